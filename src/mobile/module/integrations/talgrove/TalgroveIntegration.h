#pragma once

namespace mobile::module::integrations::talgrove {

// The Talgrove edition: part of every build, switched on at start-up only
// when the bound retailer's name is exactly NAME (DoTalgroveMappingCommand).
struct TalgroveIntegration {
    static constexpr bool ENABLED = true;
    static constexpr const char* NAME = "talgrove";
};

}  // namespace mobile::module::integrations::talgrove

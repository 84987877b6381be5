#pragma once

#include <optional>

#include "mobile/module/navigation/NavProcessMapper.h"

namespace mobile::module::integrations::talgrove {

// The edition's flows in place of the standard ones, wherever a flow is
// opened by its standard class: "LoginProcess" gives "TGLoginProcess",
// "CartProcess" gives "TGCartProcess", "HomeProcess" gives "TGHomeProcess";
// every other class is itself, and an empty name is no class.
class TGNavProcessMapperImpl : public navigation::NavProcessMapper {
public:
    std::optional<navigation::ProcessClass> classForProcess(const navigation::ProcessClass& process) const override;
};

}  // namespace mobile::module::integrations::talgrove

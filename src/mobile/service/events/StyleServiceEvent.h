/*
 * Hands over a style sheet with its version under a success type or a failure type; both members
 * are const, so listeners cannot alter what later ones see.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/core/Event.h"

namespace mobile::service::events {

// The retailer's joined style sheet, or its failure (no sheet, version -1).
class StyleServiceEvent : public platform::Event {
public:
    static constexpr const char* STYLES_DOWNLOAD_COMPLETE = "stylesDownloadComplete";
    static constexpr const char* STYLES_DOWNLOAD_FAILED = "stylesDownloadFailed";

    StyleServiceEvent(std::string type, std::optional<std::string> css, int version)
        : Event(std::move(type)), css(std::move(css)), version(version) {}
    platform::EventPtr clone() const override { return std::make_shared<StyleServiceEvent>(*this); }

    // Test for presence before reading: a failure carries no sheet, whereas a present but empty
    // text is still a sheet.
    const std::optional<std::string> css;
    const int version;
};

}  // namespace mobile::service::events

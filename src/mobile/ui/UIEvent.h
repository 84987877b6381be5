#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/Event.h"

namespace mobile::ui {

// Asks for the layouts and styles to be loaded again, with `cssFile` as the
// retailer's style sheet (none: the shipped styles alone). Made once and
// never changed. The start-up's style step sends it and the UI module's
// reload hears it, so it is the toolkit's.
class UIEvent : public platform::Event {
public:
    static constexpr const char* STYLE_UPDATE_REQUESTED = "styleUpdateRequested";

    explicit UIEvent(std::string type = STYLE_UPDATE_REQUESTED,
                     std::optional<std::filesystem::path> cssFile = std::nullopt)
        : Event(std::move(type)), cssFile_(std::move(cssFile)) {}
    platform::EventPtr clone() const override { return std::make_shared<UIEvent>(*this); }

    const std::optional<std::filesystem::path>& cssFile() const { return cssFile_; }

private:
    std::optional<std::filesystem::path> cssFile_;
};

}  // namespace mobile::ui

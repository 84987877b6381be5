/*
 * Defines the change notices of a design page, which carry only their type and flags, so a
 * listener must read the new state elsewhere.
 */
#pragma once

#include <memory>
#include <string>

#include "platform/core/Event.h"

namespace project_designer::events {

// Change events of a design page.
class PageVOEvent : public platform::Event {
public:
    static constexpr const char* BACKGROUND_CHANGE = "backgroundChange";
    static constexpr const char* FULL_PAGE_IMAGE_CHANGE = "fullPageImageChange";
    static constexpr const char* HOLDERS_CHANGE = "holdersChange";

    explicit PageVOEvent(std::string type, bool bubbles = false, bool cancelable = false)
        : platform::Event(std::move(type), bubbles, cancelable) {}

    // Copies as a PageVOEvent, so the clone keeps its class, type and flags.
    std::shared_ptr<platform::Event> clone() const override {
        return std::make_shared<PageVOEvent>(*this);
    }
};

}  // namespace project_designer::events

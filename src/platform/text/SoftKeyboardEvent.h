/*
 * Carries the news that a text field's soft keyboard opened or closed, together with a string
 * telling what triggered it.
 */
#pragma once

#include <string>

#include "platform/core/Event.h"

namespace platform {

// The soft keyboard of a text entry field shows or hides.
class SoftKeyboardEvent : public Event {
public:
    static constexpr const char* SOFT_KEYBOARD_ACTIVATE = "softKeyboardActivate";
    static constexpr const char* SOFT_KEYBOARD_ACTIVATING = "softKeyboardActivating";
    static constexpr const char* SOFT_KEYBOARD_DEACTIVATE = "softKeyboardDeactivate";
    // Trigger types.
    static constexpr const char* USER_TRIGGERED = "userTriggered";
    // StageText sends this when the focus leaves, and the user trigger when the keyboard is closed
    // while the focus stays.
    static constexpr const char* CONTENT_TRIGGERED = "contentTriggered";

    SoftKeyboardEvent(std::string type, std::string triggerType)
        : Event(std::move(type), false, false), triggerType_(std::move(triggerType)) {}
    const std::string& triggerType() const { return triggerType_; }
    std::shared_ptr<Event> clone() const override { return std::make_shared<SoftKeyboardEvent>(*this); }

private:
    std::string triggerType_;
};

}  // namespace platform

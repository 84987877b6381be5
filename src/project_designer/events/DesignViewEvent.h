/*
 * Carries the canvas view's two completion notices in one event class, told apart by their type
 * string.
 */
#pragma once

#include <memory>
#include <string>

#include "platform/core/Event.h"

namespace project_designer::views::components {
class Page;
}

namespace project_designer::events {

// What the canvas view tells: one design area drawn (with its page), or all.
class DesignViewEvent : public platform::Event {
public:
    static constexpr const char* DESIGN_HOLDER_COMPLETE = "designHolderComplete";
    static constexpr const char* DESIGN_VIEW_COMPLETE = "designViewComplete";

    explicit DesignViewEvent(std::string type, views::components::Page* designHolderView = nullptr)
        : Event(std::move(type)), designHolderView_(designHolderView) {}

    views::components::Page* designHolderView() const { return designHolderView_; }

    // The copy points to the same page as the original.
    std::shared_ptr<platform::Event> clone() const override { return std::make_shared<DesignViewEvent>(*this); }

private:
    // Not owned: the event does not keep the page alive. Null when the sender names no page.
    views::components::Page* designHolderView_;
};

}  // namespace project_designer::events

#pragma once

#include <memory>
#include <string>

#include "platform/core/Event.h"

namespace project_designer::views::components {
class PageElement;
}

namespace project_designer::events {

// What a page element tells its page and its loader. Dispatched once, by the
// element; `element` is valid during the dispatch.
class PageElementEvent : public platform::Event {
public:
    static constexpr const char* ELEMENT_COMPLETE = "element_complete";
    static constexpr const char* ELEMENT_HOLDER_CHANGED = "element_holder_changed";
    static constexpr const char* ELEMENT_HOLDER_POSITION_CHANGED = "element_holder_position_changed";
    static constexpr const char* ELEMENT_LOAD_ERROR = "element_load_error";

    PageElementEvent(std::string type, views::components::PageElement* element)
        : Event(std::move(type)), element_(element) {}

    views::components::PageElement* element() const { return element_; }

    std::shared_ptr<platform::Event> clone() const override { return std::make_shared<PageElementEvent>(*this); }

private:
    views::components::PageElement* element_;
};

}  // namespace project_designer::events

#pragma once

#include <memory>
#include <string>

#include "platform/core/Event.h"

namespace project_designer::views::components {
class Page;
class PageElement;
}

namespace project_designer::events {

// What a live page tells its design module (and the module its screen). The
// modules forward it: a copy keeps page and element. The pointers are valid
// during the dispatch (the event owns nothing).
class PageEvent : public platform::Event {
public:
    static constexpr const char* PAGE_CONTENT_CHANGE = "page_content_change";
    static constexpr const char* PAGE_HOLDER_POSITION_CHANGE = "page_holder_position_change";
    static constexpr const char* PAGE_COMPLETE = "page_complete";
    static constexpr const char* PAGE_IMAGE_HOLDER_ADDED_TO_STAGE = "image_holder_added_to_stage";
    static constexpr const char* PAGE_ELEMENT_LOAD_ERROR = "page_element_load_error";
    static constexpr const char* PAGE_EDIT_REQUESTED = "page_edit_requested";

    PageEvent(std::string type, views::components::Page* page, views::components::PageElement* element = nullptr)
        : Event(std::move(type)), page_(page), element_(element) {}

    views::components::Page* page() const { return page_; }
    views::components::PageElement* element() const { return element_; }

    std::shared_ptr<platform::Event> clone() const override { return std::make_shared<PageEvent>(*this); }
    std::string toString() const override { return "[PageEvent type=\"" + type() + "\"]"; }

private:
    views::components::Page* page_;
    views::components::PageElement* element_;
};

}  // namespace project_designer::events

#pragma once

#include "platform/core/EventDispatcher.h"
#include "project_designer/events/PageEvent.h"
#include "project_designer/factories/CleanUpSupport.h"
#include "project_designer/views/components/Page.h"

namespace project_designer::views::components {

// What a design module passes on of a drawn page: "page_edit_requested",
// "page_content_change", "page_element_load_error" and
// "page_holder_position_change", dispatched again by `module` (a copy keeps
// page and element). The records sit in `support`; removeAll(page) ends them.
inline void relayPageEvents(factories::CleanUpSupport& support, Page& page, platform::EventDispatcher& module) {
    auto forward = factories::CleanUpSupport::listener([&module](platform::Event& e) { module.dispatchEvent(e.clone()); });
    for (const char* type : {events::PageEvent::PAGE_EDIT_REQUESTED, events::PageEvent::PAGE_CONTENT_CHANGE,
                             events::PageEvent::PAGE_ELEMENT_LOAD_ERROR, events::PageEvent::PAGE_HOLDER_POSITION_CHANGE})
        support.make(page, type, forward);
}

}  // namespace project_designer::views::components

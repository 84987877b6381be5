/*
 * Checks that design events keep their data when a container sends them on, and that events built
 * without data report none. The forwarding test chains two dispatchers: the child dispatches,
 * Forwarder clones the event and dispatches the copy, and the outer listeners record what arrives.
 */
#include <gtest/gtest.h>

#include "platform/core/EventDispatcher.h"
#include "project_designer/events/DesignViewEvent.h"
#include "project_designer/events/DesignerErrorEvent.h"
#include "project_designer/events/DragEvent.h"
#include "project_designer/events/EditEvent.h"
#include "project_designer/events/HolderEvent.h"
#include "project_designer/events/PageElementEvent.h"
#include "project_designer/events/PageEvent.h"
#include "project_designer/events/UtilEvent.h"

namespace {

using namespace project_designer::events;

// A container that dispatches the events of its child again from itself, as
// the design modules do.
struct Forwarder : platform::EventDispatcher {
    // Relies on clone() keeping the derived class and its fields, since listeners cast the copy
    // back to the concrete event. The callback captures this, so the forwarder must outlive the
    // subscription.
    platform::Subscription forwardFrom(platform::EventDispatcher& child, const std::string& type) {
        return child.subscribe(type, [this](platform::Event& e) { dispatchEvent(e.clone()); });
    }
};

TEST(DesignerEvents, ForwardedCopiesKeepTheirData) {
    platform::EventDispatcher child;
    Forwarder module;
    // Made-up addresses are enough here: the test compares the pointers and never follows them, so
    // no real page or element has to be built.
    auto* page = reinterpret_cast<project_designer::views::components::Page*>(0x1000);
    auto* element = reinterpret_cast<project_designer::views::components::PageElement*>(0x2000);
    std::vector<platform::Subscription> subs;
    subs.push_back(module.forwardFrom(child, PageEvent::PAGE_CONTENT_CHANGE));
    subs.push_back(module.forwardFrom(child, DesignerErrorEvent::ERROR));
    const PageEvent* heardPage = nullptr;
    std::string heardKind;
    std::shared_ptr<platform::Event> keep;
    subs.push_back(module.subscribe(PageEvent::PAGE_CONTENT_CHANGE, [&](platform::Event& e) {
        // heardPage points into the forwarded copy and is read after the dispatch has ended, so
        // this reference keeps the copy alive until then.
        keep = e.shared_from_this();
        heardPage = static_cast<const PageEvent*>(&e);
    }));
    subs.push_back(module.subscribe(DesignerErrorEvent::ERROR, [&](platform::Event& e) {
        heardKind = static_cast<DesignerErrorEvent&>(e).errorType();
    }));
    child.dispatch<PageEvent>(PageEvent::PAGE_CONTENT_CHANGE, page, element);
    child.dispatch<DesignerErrorEvent>(DesignerErrorEvent::ERROR, DesignerErrorEvent::ERROR_TYPE_INVALID_DATA);
    ASSERT_TRUE(heardPage);
    EXPECT_EQ(heardPage->page(), page);
    EXPECT_EQ(heardPage->element(), element);
    // The text differs from the constant's name: ERROR_TYPE_INVALID_DATA holds
    // "ERROR_INVALID_DATA".
    EXPECT_EQ(heardKind, "ERROR_INVALID_DATA");
}

TEST(DesignerEvents, TypesWithoutDataCarryNone) {
    HolderEvent moved(HolderEvent::POSITION_CHANGE, nullptr);
    EXPECT_FALSE(moved.previousVO());
    EditEvent cancel(EditEvent::CANCEL);
    // Absent data tests as false instead of showing up as a default value, so a listener can tell
    // the two apart.
    EXPECT_FALSE(cancel.internalGraphic);
    EXPECT_FALSE(cancel.holderDim);
    EXPECT_FALSE(cancel.filters);
    EXPECT_FALSE(moved.bubbles());
    EXPECT_FALSE(moved.cancelable());
}

}  // namespace

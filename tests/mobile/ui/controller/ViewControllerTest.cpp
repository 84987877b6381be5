/*
 * Checks how a controller loads its view on first access and what disposing it takes along: its
 * own hook, its child controllers, its mapped listeners and its view. Test controllers keep a
 * pointer to the view they made and record their disposal in a shared journal. A controller whose
 * view was never loaded ignores dispose(), so most tests call view() first.
 */
#include "mobile/ui/controller/ViewController.h"

#include <gtest/gtest.h>

#include "support/ErrorText.h"
#include "ui/layout/LinearLayout.h"
#include "ui/view/ViewContainer.h"

namespace mobile::ui::controller {
namespace {

using ::ui::view::View;
using ::ui::view::ViewContainer;
using ::ui::view::ViewPtr;

// Static, so it carries over between tests; the fixture's constructor empties it.
std::vector<std::string>& controllerJournal() {
    static std::vector<std::string> entries;
    return entries;
}

// `made` is a second owner of the view, so a test can inspect it after the controller has let go
// of it. `loads` shows whether loadView() ran more than once, and eventMap is made public so a
// test can map listeners.
class Recorded : public ViewController {
public:
    using ViewController::ViewController;
    std::string tag = "parent";
    int loads = 0;
    ViewPtr made;
    using ViewController::eventMap;

protected:
    ViewPtr loadView() override {
        ++loads;
        made = std::make_shared<ViewContainer>(std::make_shared<::ui::layout::Layout>(), nullptr);
        return made;
    }
    void onDispose() override { controllerJournal().push_back(tag + ".onDispose"); }
};

class Child : public Recorded {
public:
    explicit Child(platform::Injector& in) : Recorded(in) { tag = "child"; }
};

// Leaves loadView() as it is in the base class, to reach the base's error.
class Bare : public ViewController {
public:
    using ViewController::ViewController;
};

class ViewControllerTest : public ::testing::Test {
protected:
    // Member initialisers run before this body, so `bus` exists when it is mapped, and the mapping
    // is in place before a test instantiates a controller.
    ViewControllerTest() {
        controllerJournal().clear();
        injector.mapValue(bus);
    }
    platform::Injector injector;
    std::shared_ptr<platform::EventDispatcher> bus = std::make_shared<platform::EventDispatcher>();
};

TEST_F(ViewControllerTest, TheViewIsLoadedOnceOnFirstAccess) {
    auto controller = injector.instantiate<Recorded>();
    EXPECT_FALSE(controller->hasView());
    const ViewPtr& first = controller->view();
    EXPECT_EQ(controller->view(), first);
    EXPECT_EQ(controller->loads, 1);
}

TEST_F(ViewControllerTest, TheBaseHasNoView) {
    auto controller = injector.instantiate<Bare>();
    // The message is compared as a whole, spelling included.
    EXPECT_EQ(test_support::errorOf([&] { controller->view(); }), "ViewController.loadView must be overriden");
}

TEST_F(ViewControllerTest, DisposingWithoutAViewDoesNothing) {
    auto controller = injector.instantiate<Recorded>();
    auto child = controller->addController<Child>();
    // Here the child has a view and the parent has none. The dispose stops at the parent, so the
    // child's hook does not run and its view stays alive.
    child->view();
    controller->dispose();
    EXPECT_TRUE(controllerJournal().empty());
    EXPECT_FALSE(child->made->disposed());
}

TEST_F(ViewControllerTest, ChildrenAreNestedAndDisposedAfterTheParentsHook) {
    auto controller = injector.instantiate<Recorded>();
    auto child = controller->addController<Child>();
    auto second = controller->addController<Child>();
    second->tag = "second";
    auto removed = controller->addController<Child>();
    removed->tag = "removed";
    EXPECT_TRUE(child->isNestedModeEnabled());
    EXPECT_FALSE(controller->isNestedModeEnabled());
    // A removed controller is no longer the parent's concern: the dispose below must leave its
    // view alone and its tag out of the journal.
    controller->removeController(removed);
    // Views are loaded for all four, since without one a controller would be skipped for that
    // reason alone. The casts give the list a single pointer type.
    for (auto* c : {static_cast<Recorded*>(controller.get()), static_cast<Recorded*>(child.get()),
                    static_cast<Recorded*>(second.get()), static_cast<Recorded*>(removed.get())})
        c->view();
    int heard = 0;
    controller->eventMap().mapListener(bus, "ping", [&](platform::Event&) { ++heard; });
    controller->dispose();
    // The parent's hook comes first, then the children in the order they were added.
    EXPECT_EQ(controllerJournal(), (std::vector<std::string>{"parent.onDispose", "child.onDispose", "second.onDispose"}));
    EXPECT_FALSE(removed->made->disposed());
    // Disposing does not empty the list of children; the two that were not removed are still in
    // it.
    EXPECT_EQ(controller->controllers().size(), 2u);
    bus->dispatchEvent(std::make_shared<platform::Event>("ping"));
    EXPECT_EQ(heard, 0);
    controller->dispose();
    EXPECT_EQ(controllerJournal().size(), 3u);  // a second dispose does nothing
}

TEST_F(ViewControllerTest, TheViewLeavesItsParentAndIsDisposed) {
    auto parent = std::make_shared<ViewContainer>(std::make_shared<::ui::layout::Layout>(), nullptr);
    auto controller = injector.instantiate<Recorded>();
    parent->addView(controller->view());
    // Copied before the dispose, after which the controller has no view to ask for.
    auto view = controller->made;
    controller->dispose();
    EXPECT_EQ(parent->numChildren(), 0u);
    EXPECT_TRUE(view->disposed());
    EXPECT_FALSE(controller->hasView());
}

}  // namespace
}  // namespace mobile::ui::controller

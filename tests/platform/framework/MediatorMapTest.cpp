/*
 * Runs a MediatorMap against a real event bus and injector but a hand-driven view tree, so a test
 * decides when a view appears or goes by calling tree->add and tree->remove. PanelMediator writes
 * what happens to it into a log shared through the injector, and the tests compare those lines, in
 * order, with the expected history. The log must be mapped before the first PanelMediator is made,
 * because its constructor asks the injector for it.
 */
#include "platform/framework/MediatorMap.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/FrameLoop.h"

namespace platform {
namespace {

// Shared between the fixture and the mediators, so the lines can still be read after a mediator is
// gone.
struct MediatorLog {
    std::vector<std::string> lines;
};

class PanelView : public EventDispatcher {
public:
    explicit PanelView(std::string name = "panel") : name(std::move(name)) {}
    std::string name;
};
class SpecialPanelView : public PanelView {};
class MediatorRootView : public EventDispatcher {};

class PanelMediator : public MediatorOf<PanelView> {
public:
    // The view has to be fetched here rather than in a later callback: the map makes it injectable
    // only while the mediator is being constructed.
    explicit PanelMediator(Injector& in) : log_(in.get<MediatorLog>()), injectedView_(in.get<PanelView>()) {}
    void onRegister() override {
        // The suffix shows that the injector handed out the very view this mediator serves. For
        // panel "a" the line is "register a (injected)"; with any other PanelView it would be just
        // "register a".
        log_->lines.push_back("register " + view()->name + (injectedView_ == view() ? " (injected)" : ""));
        // This one listens on the context's bus, the next one on the view itself. onRemove takes
        // neither off, so their silence after a removal is the work of the framework.
        addContextListener("refresh", [this](Event&) { log_->lines.push_back("refresh " + view()->name); });
        addViewListener("tap", [this](Event&) { log_->lines.push_back("tap " + view()->name); });
        // Runs last, when the register line is logged and both listeners are attached, so whatever
        // the hook triggers is logged after this mediator's own registration.
        if (onRegistered) onRegistered(*this);
    }
    void onRemove() override { log_->lines.push_back("remove " + view()->name); }
    // Static because the map constructs the mediators itself, leaving a test no instance to set up
    // beforehand.
    static inline std::function<void(PanelMediator&)> onRegistered;
    using Mediator::addViewListener;
    using Mediator::dispatch;
    using Mediator::mediatorMap;

private:
    std::shared_ptr<MediatorLog> log_;
    std::shared_ptr<PanelView> injectedView_;
};

class MediatorMapTest : public ::testing::Test {
protected:
    void SetUp() override {
        injector.mapValue(log);
        PanelMediator::onRegistered = nullptr;
    }
    // A hook may capture locals of the test body by reference, so it must not outlive the test.
    void TearDown() override { PanelMediator::onRegistered = nullptr; }
    std::vector<std::string>& lines() { return log->lines; }

    std::shared_ptr<MediatorLog> log = std::make_shared<MediatorLog>();
    EventDispatcher bus;
    Injector injector;
    std::shared_ptr<MediatorRootView> root = std::make_shared<MediatorRootView>();
    std::shared_ptr<ManualViewLifecycle> tree = std::make_shared<ManualViewLifecycle>();
    // Has to stay the last member: it is built from the bus, injector, root and tree above, and
    // members are constructed in declaration order and destroyed in reverse.
    MediatorMap map{bus, injector, root, tree};
};

TEST_F(MediatorMapTest, MediatorComesWithTheViewAndGoesWithIt) {
    map.mapView<PanelView, PanelMediator>();
    auto panel = std::make_shared<PanelView>("a");
    tree->add(panel);
    ASSERT_TRUE(map.hasMediatorForView(*panel));
    bus.dispatch("refresh");
    panel->dispatch("tap");
    tree->remove(panel);
    EXPECT_FALSE(map.hasMediatorForView(*panel));
    bus.dispatch("refresh");
    panel->dispatch("tap");
    // Each event was sent twice but is logged once, since the second round came after the removal.
    EXPECT_EQ(lines(), (std::vector<std::string>{"register a (injected)", "refresh a", "tap a", "remove a"}));
    EXPECT_FALSE(injector.hasMapping<PanelView>()) << "the view is injectable only while its mediator is made";
}

TEST_F(MediatorMapTest, ViewsAlreadyThereGetTheirMediatorWhenTheClassIsMapped) {
    auto early = std::make_shared<PanelView>("early");
    tree->add(early);
    // A view whose class has no mapping; it must not add to the count of 1 below.
    tree->add(std::make_shared<MediatorRootView>());
    map.mapView<PanelView, PanelMediator>();
    EXPECT_EQ(lines(), (std::vector<std::string>{"register early (injected)"}));
    EXPECT_EQ(map.mediatorCount(), 1u);
}

class RootMediator : public MediatorOf<MediatorRootView> {
public:
    // The flag is raised before the dispatch, so a listener on the bus that reads it as true knows
    // the event came from a registration already under way.
    void onRegister() override { registered = true; dispatch<Event>("mappingComplete"); }
    static inline bool registered = false;
};

TEST_F(MediatorMapTest, ContextViewIsMediatedAtOnceAndMayDispatchInsideItsRegistration) {
    RootMediator::registered = false;
    bool heard = false;
    bus.addEventListener("mappingComplete", [&](Event&) { heard = RootMediator::registered; });
    // No tree->add is needed: the map was given root when it was constructed and mediates it
    // within this call.
    map.mapView<MediatorRootView, RootMediator>();
    EXPECT_TRUE(heard);
    auto mediator = std::dynamic_pointer_cast<RootMediator>(map.retrieveMediator(*root));
    ASSERT_TRUE(mediator);
    EXPECT_EQ(mediator->view(), root);
}

TEST_F(MediatorMapTest, OnlyTheExactClassMatches) {
    map.mapView<PanelView, PanelMediator>();
    // SpecialPanelView derives from PanelView, yet the mapping of the base class does not reach
    // it.
    tree->add(std::make_shared<SpecialPanelView>());
    EXPECT_EQ(map.mediatorCount(), 0u);
}

TEST_F(MediatorMapTest, ViewMappingOfTheSameClassSurvivesMediatorCreation) {
    auto bound = std::make_shared<PanelView>("bound");
    injector.mapValue(bound);  // as the composition root binds the root view
    map.mapView<PanelView, PanelMediator>();
    tree->add(std::make_shared<PanelView>("other"));
    // Making the mediator for "other" binds that view to PanelView for a moment. Afterwards the
    // earlier binding has to be back, neither replaced by "other" nor erased.
    EXPECT_EQ(injector.get<PanelView>(), bound);
}

TEST_F(MediatorMapTest, SecondMappingOfAClassIsRefused) {
    map.mapView<PanelView, PanelMediator>();
    // The extra parentheses keep the preprocessor from taking the comma between the template
    // arguments as a separator of macro arguments.
    EXPECT_THROW((map.mapView<PanelView, PanelMediator>()), std::logic_error);
}

TEST_F(MediatorMapTest, UnmappingRemovesItsMediatorsAndStopsNewOnes) {
    map.mapView<PanelView, PanelMediator>();
    tree->add(std::make_shared<PanelView>("a"));
    tree->add(std::make_shared<PanelView>("b"));
    map.unmapView<PanelView>();
    tree->add(std::make_shared<PanelView>("c"));
    // Mediators go in the reverse order of their creation, b before a, and panel c leaves no line
    // because it was added after the unmapping.
    EXPECT_EQ(lines(), (std::vector<std::string>{"register a (injected)", "register b (injected)", "remove b",
                                                 "remove a"}));
    EXPECT_FALSE(map.hasMapping<PanelView>());
}

TEST_F(MediatorMapTest, WithoutAutoRemoveTheMediatorStays) {
    map.mapView<PanelView, PanelMediator>(true, false);
    auto panel = std::make_shared<PanelView>("kept");
    tree->add(panel);
    tree->remove(panel);
    EXPECT_TRUE(map.hasMediatorForView(*panel));
    tree->add(panel);  // back again: still the one mediator
    EXPECT_EQ(map.mediatorCount(), 1u);
    map.removeMediatorByView(*panel);
    EXPECT_EQ(lines().back(), "remove kept");
}

TEST_F(MediatorMapTest, NestedViewAddedDuringRegistrationGetsItsOwnMediator) {
    map.mapView<PanelView, PanelMediator>();
    auto child = std::make_shared<PanelView>("child");
    PanelMediator::onRegistered = [&](PanelMediator& m) {
        // The child's own registration runs this same hook; without the check it would add the
        // child once more from inside its own registration.
        if (m.view() != child) tree->add(child);
    };
    tree->add(std::make_shared<PanelView>("parent"));
    EXPECT_EQ(lines(), (std::vector<std::string>{"register parent (injected)", "register child (injected)"}));
    EXPECT_EQ(map.mediatorCount(), 2u);
}

TEST_F(MediatorMapTest, MediatorRemovingItsOwnViewFromItsHandlerIsSafe) {
    map.mapView<PanelView, PanelMediator>();
    auto panel = std::make_shared<PanelView>("self");
    std::weak_ptr<Mediator> weak;
    PanelMediator::onRegistered = [&](PanelMediator& m) {
        // Kept as a weak pointer so that the test can watch the mediator's lifetime without
        // prolonging it.
        weak = m.mediatorMap().retrieveMediator(*m.view());
        m.addViewListener("close", [&, view = std::weak_ptr<PanelView>(m.view()), mp = &m](Event&) {
            tree->remove(view.lock());
            // Uses the mediator after its view has been removed, which works only because the map
            // does not destroy it while its handler may still be running.
            lines().push_back(mp->isRegistered() ? "still registered" : "no longer registered");
        });
    };
    tree->add(panel);
    PanelMediator::onRegistered = nullptr;
    panel->dispatch("close");
    EXPECT_EQ(lines(), (std::vector<std::string>{"register self (injected)", "remove self", "no longer registered"}));
    EXPECT_FALSE(weak.expired());
    // One turn of the main loop lets go of the removed mediator: the weak pointer is alive before
    // it and expired after it.
    FrameLoop::main().turn(false);
    EXPECT_TRUE(weak.expired());
}

TEST_F(MediatorMapTest, ManualMediatorsAndRemoveAll) {
    auto panel = std::make_shared<PanelView>("manual");
    auto mediator = std::make_shared<RootMediator>();
    RootMediator::registered = false;
    // No class is mapped in this test, as a mediator made by hand needs no mapping. RootMediator
    // can serve a panel here because its onRegister does not touch view().
    map.registerMediator(panel, mediator);
    EXPECT_TRUE(RootMediator::registered);
    EXPECT_THROW(map.registerMediator(panel, std::make_shared<RootMediator>()), std::logic_error);
    EXPECT_EQ(map.createMediator(std::make_shared<PanelView>()), nullptr) << "class not mapped";
    map.removeAll();
    EXPECT_EQ(map.mediatorCount(), 0u);
    EXPECT_FALSE(mediator->isRegistered());
}

}  // namespace
}  // namespace platform

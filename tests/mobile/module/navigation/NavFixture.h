/*
 * Drives a real NavManager with scripted flows and screens, so that tests can check the order of
 * navigation hooks without any real screen. A test starts a root flow by name and calls the flow's
 * operations itself, while flows and screens write each recorded hook to one shared journal.
 * Transitions take frames to run, so a test settles before it looks at a screen that slides in.
 * The journal outlives a single test and is emptied during set-up.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "mobile/module/navigation/NavManager.h"
#include "mobile/module/navigation/NavProcess.h"
#include "mobile/module/navigation/NavProcessMapper.h"
#include "mobile/module/navigation/NavRegistry.h"
#include "mobile/module/navigation/NavViewController.h"
#include "platform/core/EventDispatcher.h"
#include "platform/framework/Injector.h"
#include "ui/UITestSupport.h"

namespace mobile::module::navigation::test {

// What the scripted flows and screens did, in order.
inline std::vector<std::string>& journal() {
    // Created at the first call and, as the function is inline, the same list for every source
    // file that includes this header.
    static std::vector<std::string> lines;
    return lines;
}

// A screen of a fixed size that records its hooks and keeps a view state.
class ProbeScreen : public NavViewController {
public:
    using NavViewController::NavViewController;
    // What a test puts in state is handed out when the manager saves the screen; restored shows
    // what came back. Both are null until then, so an untouched restored means that nothing but
    // null was given back.
    platform::Value state = nullptr;
    platform::Value restored = nullptr;
    platform::Value encodeViewState() override { return state; }
    void restoreViewState(const platform::Value& s) override { restored = s; }
    bool backPressed = false;

protected:
    ::ui::view::ViewPtr loadView() override { return ui_test::probe(320, 480); }
    void enableController() override { journal().push_back("enable " + className()); }
    void disableController() override { journal().push_back("disable " + className()); }
    // Records the key and does not navigate, so a screen change after it cannot come from here.
    void onBackKeyPressed() override {
        backPressed = true;
        journal().push_back("back key " + className());
    }
};

// A flow whose operations the test drives; hooks are recorded.
class ScriptProcess : public NavProcess {
public:
    using NavProcess::NavProcess;
    bool returnAllowed = true;
    // When set, the flow leaves a leave request open, and the test has to answer it through
    // notifyLeaveRequestResult. This makes it possible to look at the state between question and
    // answer.
    bool answerLeaveLater = false;
    bool allowReturn() const override { return returnAllowed; }

    using NavProcess::finish;
    using NavProcess::notifyLeaveRequestResult;
    using NavProcess::pop;
    using NavProcess::presentAlert;
    using NavProcess::presentProcess;
    using NavProcess::push;
    using NavProcess::pushProcess;

    // Pushes no screen, so a started flow stays empty until the test pushes one, as rootShowingS1
    // does.
    void start() override { journal().push_back("start " + className()); }
    void navigateBack() override { pop(); }

protected:
    void onNavControllerCreated(NavViewController& c, bool isNavBack) override {
        journal().push_back("created " + c.className() + (isNavBack ? " (back)" : ""));
    }
    void onLeaveProcessRequested() override {
        journal().push_back("leave? " + className());
        if (!answerLeaveLater) notifyLeaveRequestResult(true);
    }
    void onChildProcessFinished(NavProcess& p) override { journal().push_back(className() + " child finished " + p.className()); }
    void onChildProcessCancelled(NavProcess& p) override { journal().push_back(className() + " child cancelled " + p.className()); }
    void onProcessTerminated() override { journal().push_back("terminated " + className()); }
};

class NavTest : public ui_test::UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        journal().clear();
        startEngine(320, 480);
        injector.mapValue<platform::EventDispatcher>(bus);
        // The mapper has to be known before flows and screens are mapped by name below, and the
        // bus and mapper are in the injector before the manager is built with it.
        injector.mapSingletonOf<NavProcessMapper, NavProcessMapperImpl>();
        manager = std::make_shared<NavManager>(injector, backKey());
        injector.mapValue<NavManager>(manager);
        for (const char* p : {"RootA", "RootB", "Child", "Presented", "Other"}) mapProcess<ScriptProcess>(injector, p);
        for (const char* s : {"S1", "S2", "S3", "S4"}) mapScreen<ProbeScreen>(injector, s);
    }
    void TearDown() override {
        // The manager is disposed while the engine still runs; the base class tears down after it.
        manager->dispose();
        UITest::TearDown();
    }
    // Called from SetUp and not from a constructor, so a derived fixture can override it to test
    // another key.
    virtual std::uint32_t backKey() const { return NavManager::ANDROID_BACK_KEY; }

    // Runs frames until the running transition has ended.
    void settle() {
        // At most 200 frames, so a transition that never ends makes a test fail instead of hang.
        // The extra frame lets work left for after the transition run.
        for (int i = 0; i < 200 && manager->isTransitioning(); ++i) frames(1);
        frames(1);
    }
    // Returns the flow that is active after the call, which is null if that is not a
    // ScriptProcess. With animate on, the slide may still be running.
    std::shared_ptr<ScriptProcess> root(const char* name = "RootA", bool animate = true) {
        manager->setCurrentProcess(name, animate, true);
        return active();
    }
    // The root flow RootA showing S1, its slide ended.
    std::shared_ptr<ScriptProcess> rootShowingS1() {
        auto a = root();
        a->push("S1");
        settle();
        return a;
    }
    // The flow Child that `parent` pushes.
    static std::shared_ptr<ScriptProcess> childOf(ScriptProcess& parent) {
        return std::dynamic_pointer_cast<ScriptProcess>(parent.pushProcess("Child"));
    }
    std::shared_ptr<ScriptProcess> active() { return std::dynamic_pointer_cast<ScriptProcess>(manager->activeProcess()); }
    std::shared_ptr<ProbeScreen> top() { return std::dynamic_pointer_cast<ProbeScreen>(manager->topController()); }
    bool locked() { return engine().isTransitionLock(manager.get()); }

    // Members are destroyed in reverse order, so the injector and the bus, declared before the
    // manager, outlive it.
    platform::Injector injector;
    std::shared_ptr<platform::EventDispatcher> bus = std::make_shared<platform::EventDispatcher>();
    std::shared_ptr<NavManager> manager;
};

}  // namespace mobile::module::navigation::test

#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "mobile/ane/CorvaneExtension.h"
#include "mobile/ane/DebugConsole.h"
#include "mobile/ane/com/nimbra/ClearCookies.h"
#include "mobile/ane/ui/ImageSelectionView.h"
#include "platform/core/Clock.h"
#include "platform/core/FrameLoop.h"
#include "platform/native/ScriptedNativeRuntime.h"
#include "support/CapturedDiagnostics.h"

namespace ane_test {

// Every test starts from an unconfigured hub on a scripted runtime of the
// chosen platform, with a virtual clock and the debug console captured.
class AneFixture : public ::testing::Test {
protected:
    void SetUp() override {
        reset();
        mobile::ane::DebugConsole::setSink([this](const std::string& l) { console.push_back(l); });
    }
    void TearDown() override {
        if (auto v = mobile::ane::ImageSelectionView::selectionView()) v->dispose();
        reset();
        mobile::ane::DebugConsole::setSink(nullptr);
        flush();
        runtimeScope.reset();
    }

    // Installs a scripted runtime of "iOS", "Android" or "Desktop".
    platform::ScriptedNativeRuntime& use(const std::string& platformName) {
        runtimeScope.reset();
        runtime = std::make_shared<platform::ScriptedNativeRuntime>(platformName);
        runtimeScope = std::make_unique<platform::ScopedNativeRuntime>(runtime);
        mobile::ane::CorvaneExtension::resetForTesting();
        return *runtime;
    }
    void init(mobile::ane::ExtensionConfig config = {}) {
        if (!runtime) use("Android");
        mobile::ane::CorvaneExtension::init(config);
    }
    // Runs the loop's posted work (where queued statuses are delivered).
    static void flush() {
        for (int i = 0; i < 3; ++i) platform::FrameLoop::main().turn(false);
    }
    std::shared_ptr<platform::ScriptedNativeContext> ctx(const std::string& type) {
        return runtime ? runtime->context(type) : nullptr;
    }
    bool consoleHas(const std::string& part) const {
        for (auto& l : console)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }

    static void reset() {
        mobile::ane::CorvaneExtension::resetForTesting();
        mobile::ane::com::nimbra::ClearCookies::resetForTesting();
    }

    test_support::CapturedDiagnostics diagnostics;  // warnings of bad input land here
    platform::ScopedVirtualClock clock{1000};
    std::shared_ptr<platform::ScriptedNativeRuntime> runtime;
    std::unique_ptr<platform::ScopedNativeRuntime> runtimeScope;
    std::vector<std::string> console;
};

// Collects the events of one type that a dispatcher sends.
template <class E>
struct Collected {
    std::vector<std::shared_ptr<E>> events;
    void attach(platform::EventDispatcher& d, const std::string& type) {
        d.addEventListener(type, [this](platform::Event& e) {
            events.push_back(std::static_pointer_cast<E>(e.clone()));
        });
    }
    size_t size() const { return events.size(); }
    const E& operator[](size_t i) const { return *events.at(i); }
};

}  // namespace ane_test

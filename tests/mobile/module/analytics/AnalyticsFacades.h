#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "mobile/ane/CorvaneExtension.h"
#include "mobile/ane/analytics/FacebookSDK.h"
#include "mobile/ane/analytics/Mixpanel.h"
#include "platform/core/FrameLoop.h"
#include "platform/native/ScriptedNativeRuntime.h"

namespace analytics_test {

// Both analytics facades over recording native contexts of a phone whose
// configuration supports them: every call that reaches the native side is
// kept with its arguments. start() before use, stop() after.
class RecordingFacades {
public:
    void start() {
        runtime = std::make_shared<platform::ScriptedNativeRuntime>("Android");
        scope = std::make_unique<platform::ScopedNativeRuntime>(runtime);
        mobile::ane::CorvaneExtension::resetForTesting();
        mobile::ane::ExtensionConfig config;
        config.mixpanelSupported = config.facebookSupported = true;
        config.mixpanelToken = "project-token";
        mobile::ane::CorvaneExtension::init(config);
    }
    void stop() {
        mobile::ane::CorvaneExtension::resetForTesting();
        for (int i = 0; i < 3; ++i) platform::FrameLoop::main().turn(false);
        scope.reset();
    }

    static mobile::ane::Mixpanel& mixpanel() { return *mobile::ane::Mixpanel::API(); }
    static mobile::ane::FacebookSDK& facebook() { return *mobile::ane::FacebookSDK::instance(); }
    platform::ScriptedNativeContext& mixpanelSide() const { return *runtime->context("Mixpanel"); }
    platform::ScriptedNativeContext& facebookSide() const { return *runtime->context("FacebookSDK"); }

    // The reports sent to Mixpanel, one text each: "name <canonical JSON>" for
    // an event (keys sorted, integers and fractions told apart), the function
    // and its argument for the others.
    std::vector<std::string> mixpanelReports() const {
        std::vector<std::string> out;
        for (const auto& call : mixpanelSide().calls()) {
            if (call.function == "init" || call.function == "updateOptOutTracking") continue;
            std::string text = call.function;
            for (const auto& arg : call.args) text += " " + canonical(arg.toString());
            out.push_back(text);
        }
        return out;
    }
    // A JSON text with sorted keys, or the text itself when it is not JSON.
    static std::string canonical(const std::string& text) {
        auto json = nlohmann::json::parse(text, nullptr, false);
        return json.is_discarded() || !(json.is_object() || json.is_array() || json.is_null()) ? text : json.dump();
    }

    // Every argument of every call that reached either native side, but the
    // initialisations (which carry the project's token, not the user's data).
    std::vector<std::string> everythingSent() const {
        std::vector<std::string> out;
        for (const auto* side : {&mixpanelSide(), &facebookSide()})
            for (const auto& call : side->calls())
                if (call.function != "init")
                    for (const auto& arg : call.args) out.push_back(call.function + " " + arg.toString());
        return out;
    }

    std::shared_ptr<platform::ScriptedNativeRuntime> runtime;
    std::unique_ptr<platform::ScopedNativeRuntime> scope;
};

class AnalyticsFacades : public ::testing::Test, public RecordingFacades {
protected:
    void SetUp() override { start(); }
    void TearDown() override { stop(); }
};

}  // namespace analytics_test

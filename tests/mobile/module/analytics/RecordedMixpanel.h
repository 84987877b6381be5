#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "mobile/ane/CorvaneExtension.h"
#include "mobile/ane/analytics/Mixpanel.h"
#include "platform/core/Value.h"
#include "platform/native/ScriptedNativeRuntime.h"

namespace analytics_test {

// The events as they reach the Mixpanel facade's native side of a phone:
// each one's name, in order, and the properties of the last. Made before
// the composition, whose native hub (configured with Mixpanel supported)
// then runs on it; consent() once the hub is configured, so that reports
// leave at once.
class RecordedMixpanel {
public:
    using Listener = std::function<void(const std::string& event, const platform::Value& properties)>;

    explicit RecordedMixpanel(Listener onTrack = {})
        : runtime_(std::make_shared<platform::ScriptedNativeRuntime>("Android")) {
        runtime_->onCreate("Mixpanel", [this, onTrack](platform::ScriptedNativeContext& side) {
            side.onCall([this, onTrack](const platform::ScriptedNativeContext::Call& call) {
                if (call.function != "track") return;
                std::string event = call.args.at(0).asText();
                auto properties = platform::Value::parseJson(call.args.at(1).asText()).value_or(platform::Value());
                events.push_back(event);
                last = properties;
                if (onTrack) onTrack(event, properties);
            });
        });
        scope_ = std::make_unique<platform::ScopedNativeRuntime>(runtime_);
    }
    ~RecordedMixpanel() { mobile::ane::CorvaneExtension::resetForTesting(); }
    RecordedMixpanel(const RecordedMixpanel&) = delete;
    RecordedMixpanel& operator=(const RecordedMixpanel&) = delete;

    static void consent() { mobile::ane::Mixpanel::API()->init(false); }

    std::vector<std::string> events;
    platform::Value last;

private:
    std::shared_ptr<platform::ScriptedNativeRuntime> runtime_;
    std::unique_ptr<platform::ScopedNativeRuntime> scope_;
};

}  // namespace analytics_test

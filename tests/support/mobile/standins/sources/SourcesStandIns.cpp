/*
 * Provides a social login web view that never opens, as an injector singleton. Choosing a source
 * is only logged, and a flow that waits for the dismissal goes on at once.
 */
#include "support/mobile/standins/sources/SourcesStandIns.h"

#include "common/util/logging/Log.h"
#include "mobile/module/social/SocialWebViewProvider.h"
#include "platform/framework/Injector.h"

namespace mobile::standins::sources {

using common::util::logging::Log;

namespace {

// No login dialogue is ever shown, so it is always dismissed.
class SilentWebViewProvider final : public module::social::SocialWebViewProvider {
public:
    void setActiveSource(const std::string& sourceId) override {
        Log::d("login web view armed for " + sourceId, "SocialWebViewProvider");
    }
    bool isDismissed() const override { return true; }
    void dismiss(std::function<void()> onDismissed) override {
        // Runs before dismiss() returns, so callers must be ready for the callback inside their
        // own call; an empty callback is skipped.
        if (onDismissed) onDismissed();
    }
};

}  // namespace

void mapStandIns(platform::Injector& injector, platform::CommandMap&) {
    injector.mapSingletonOf<module::social::SocialWebViewProvider, SilentWebViewProvider>();
}

}  // namespace mobile::standins::sources

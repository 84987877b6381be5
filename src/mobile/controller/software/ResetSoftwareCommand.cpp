/*
 * Tears the running context down and has the root view start again, with or without deleting the
 * stored data. execute() first silences and frees what the context shares with the process.
 * Without resetData it then calls finish() directly; otherwise finish() waits until the database,
 * the properties and the files have been dealt with, in that order. A separate command ends the
 * main frame loop on a shutdown request.
 */
#include "mobile/controller/software/ResetSoftwareCommand.h"

#include <system_error>

#include "common/util/logging/Log.h"
#include "mobile/ane/CorvaneExtension.h"
#include "mobile/ane/analytics/Mixpanel.h"
#include "mobile/controller/notifications/NotificationsLock.h"
#include "mobile/controller/software/events/ResetSoftwareEvent.h"
#include "mobile/service/local/ApplicationProperties.h"
#include "mobile/service/local/LocalPersistence.h"
#include "mobile/service/local/SplashLogoCache.h"
#include "mobile/controller/startup/StartupNavigation.h"
#include "mobile/controller/startup/facts/StartupFacts.h"
#include "mobile/model/Account.h"
#include "mobile/ui/dialogues/CommunicationProxy.h"
#include "mobile/ui/style/CSSUtil.h"
#include "mobile/view/BrisolaContextView.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/Lifetime.h"
#include "platform/framework/CommandMap.h"
#include "platform/framework/Context.h"
#include "platform/framework/ContextEvent.h"
#include "platform/framework/Injector.h"
#include "util/concurrency/AsyncTaskExecutor.h"
#include "util/system/Platform.h"

namespace mobile::controller::software {

using common::util::logging::Log;

std::vector<std::filesystem::path> ResetSoftwareCommand::dataPaths(const std::filesystem::path& cacheFolder) {
    return {cacheFolder / "cache", cacheFolder / "locale", cacheFolder / "style" / "retailerStyle.css",
            cacheFolder / "style" / "native_assets"};
}

void ResetSoftwareCommand::execute() {
    Log::d("execute", TAG);
    bool resetData = eventAs<events::ResetSoftwareEvent>().resetData;
    dispatch<platform::ContextEvent>(platform::ContextEvent::SHUTDOWN);
    injector().get<ui::dialogues::CommunicationProxy>()->wait(WAIT_MESSAGE);
    resetAnalyticsIdentity();
    // The SHUTDOWN dispatch and the wait panel come before this: once the mappings are gone, no
    // command mapped in this context answers an event.
    commandMap().unmapEvents();
    ::util::concurrency::AsyncTaskExecutor::cancelAll();
    ane::CorvaneExtension::reset();
    notifications::NotificationsLock::resetForNewContext();
    // Product population, stock writes and the backend connection stop with
    // their subsystems' objects, which go with this context.
    if (!resetData) return finish();
    mobile::ui::style::CSSUtil::deleteCachedRetailerCSS();
    // The logo file goes with the retailer's data; a cached entry would name nothing.
    service::local::SplashLogoCache::updateLogo(std::nullopt);
    // The database, then the stored properties, are gone before the next
    // context opens its own: it starts as a fresh installation.
    detain();
    auto properties = injector().get<service::local::ApplicationProperties>();
    // Each removal reports through a callback, and the next step starts only from there, so the
    // order holds even when the answer comes later. The bool results are ignored: a failed removal
    // still leads on to finish(). Both callbacks are tied to life_, and release() comes last
    // because finish() still uses this command's injector.
    injector().get<service::local::LocalPersistence>()->remove(
        platform::whileAlive<bool>(life_.tracker(), std::function<void(bool)>([this, properties](bool) {
            properties->remove(platform::whileAlive<bool>(life_.tracker(), std::function<void(bool)>([this](bool) {
                deleteData();
                finish();
                release();
            })));
        })));
}

// Runs exactly once per reset, on either path. The navigation is optional and is disposed before
// SHUTDOWN_COMPLETE goes out; the root view's reset is the last step, since it replaces the
// context this command works in.
void ResetSoftwareCommand::finish() {
    if (auto nav = injector().tryGet<startup::StartupNavigation>()) nav->dispose();
    dispatch<platform::ContextEvent>(platform::ContextEvent::SHUTDOWN_COMPLETE);
    Log::d("reset complete", TAG);
    auto& context = *injector().get<platform::Context>();
    if (auto root = std::dynamic_pointer_cast<view::BrisolaContextView>(context.contextView())) root->reset();
}

// A registered customer's identity is not carried into the next context.
void ResetSoftwareCommand::resetAnalyticsIdentity() {
    auto account = injector().tryGet<model::Account>();
    auto customer = account ? account->customer() : nullptr;
    // Guests and customers without a positive remote id, such as 0, keep the current analytics
    // identity.
    if (!customer || customer->isGuest || customer->getRemoteId() <= 0) return;
    if (auto* mixpanel = ane::Mixpanel::API()) mixpanel->resetIdentity();
}

void ResetSoftwareCommand::deleteData() {
    auto paths = dataPaths(injector().get<startup::facts::StartupFacts>()->cacheFolder());
    // Walks the list backwards: native assets, retailer style, locale, then cache.
    for (auto it = paths.rbegin(); it != paths.rend(); ++it) {
        // With an error code remove_all reports a failure instead of throwing, so one locked
        // folder does not keep the remaining paths from being tried.
        std::error_code error;
        std::filesystem::remove_all(*it, error);
        if (error) Log::w("could not delete " + it->filename().string() + ": " + error.message(), TAG);
    }
}

void ShutdownRequestCommand::execute() {
    if (::util::system::Platform::current() == ::util::system::Platform::IOS) return;
    platform::FrameLoop::main().quit();
}

}  // namespace mobile::controller::software

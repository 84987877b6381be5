/*
 * Builds the settings screen's view and fills in what depends on the running app: the version
 * line, the close button, the social accounts entry and the cache size. createMultiSectionContent
 * does this once for each view it inflates, while updateClearCacheLabel can also be called later
 * on its own. Both helpers reach the view through content_, so that has to be set before they run.
 */
#include "mobile/module/settings/SettingsController.h"

#include "common/data/SoftwareVersion.h"
#include "mobile/module/navigation/NavProcess.h"
#include "mobile/module/ui/OptionViews.h"
#include "mobile/service/local/ApplicationProperties.h"
#include "mobile/service/remote/SocialService.h"
#include "mobile/ui/controls/Button.h"
#include "mobile/ui/controls/TabMenu.h"
#include "mobile/ui/view/ClassRegistry.h"
#include "mobile/ui/view/LinearViewFactory.h"
#include "mobile/ui/view/ViewInflater.h"
#include "mobile/util/FileCacheUtil.h"
#include "platform/framework/Injector.h"
#include "ui/view/TextView.h"
#include "util/system/Platform.h"

namespace mobile::module::settings {

SettingsController::SettingsController(platform::Injector& injector) : MultiSectionController(injector) {}

std::string SettingsController::versionText(const common::data::SoftwareVersion& version,
                                            const ::util::system::Platform& platform) {
    return "v. " + version.toString() + " (" + platform.toString() + ")";
}

std::shared_ptr<ui::MultiSectionContent> SettingsController::createMultiSectionContent() {
    auto content = inflater->inflate<SettingsContent>();
    // The layout itself is required, but each child is checked before use because a layout may
    // omit it.
    if (!content) throw std::logic_error("The settings screen's layout SettingsContent cannot be inflated");
    // Held weakly, so the controller does not keep the view alive; the helpers return early once
    // it is gone.
    content_ = content;
    if (content->versionView)
        if (auto properties = injector().tryGet<service::local::ApplicationProperties>())
            content->versionView->setText(versionText(properties->softwareVersion(), ::util::system::Platform::current()));
    hideSocialAccountsWhenNoneIsActive();
    // The handler captures this, so its connection is kept in close_, a member of the controller.
    // Without a navigation process a tap does nothing.
    if (content->closeButton && content->closeButton->clicked())
        close_ = content->closeButton->clicked()->connect([this](::ui::controls::BaseControl*) {
            if (auto process = navProcess()) process->navigateBack();
        });
    updateClearCacheLabel();
    return content;
}

// A missing SocialAccounts counts as no active account. The entry is taken out of the menu rather
// than made invisible, so an account that becomes active later shows up only when the content is
// created again.
void SettingsController::hideSocialAccountsWhenNoneIsActive() {
    auto content = content_.lock();
    if (!content || !content->sectionsMenu) return;
    auto accounts = injector().tryGet<service::remote::SocialAccounts>();
    if (accounts && accounts->hasActiveAccounts()) return;
    // The cast gives null both when the menu has no such tab and when the tab is not a view, and
    // either way the menu stays as it is.
    auto* entry = dynamic_cast<::ui::view::View*>(content->sectionsMenu->getTab(std::string(ONLINE_ACCOUNTS)));
    if (entry) content->sectionsMenu->removeView(entry);
}

void SettingsController::updateClearCacheLabel() {
    auto content = content_.lock();
    if (!content || !content->clearCache || !content->clearCache->titleView) return;
    // Without a file cache (a composition without one) the size is left out.
    auto cache = injector().tryGet<util::FileCacheUtil>();
    // The size goes in as a parameter of the localized text, so the label has to be set again
    // whenever the cache changes.
    content->clearCache->titleView->setLocale(
        CLEAR_CACHE, {::ui::localization::LocaleParam(cache ? cache->formattedSize() : std::string())});
}

void defineSettingsViews(mobile::ui::view::ClassRegistry& registry) {
    using mobile::ui::view::childProperty;
    // The base class is looked up in the registry during this call, so it has to be defined
    // earlier; defineViews runs the UI module's definitions first.
    registry
        .define<SettingsContent>("SettingsContent", &registry.of<ui::MultiSectionContent>(),
                                 mobile::ui::view::LayoutKind::Linear, mobile::ui::view::linearViewFactory<SettingsContent>())
        .property("versionView", childProperty(&SettingsContent::versionView))
        .property("clearCache", childProperty(&SettingsContent::clearCache))
        .property("closeButton", childProperty(&SettingsContent::closeButton));
}

}  // namespace mobile::module::settings

/*
 * Registers the settings module's view classes and maps its screens. defineViews works on the
 * shared registry and takes effect once, so mapScreens and the module's mapping command may both
 * call it, in either order. The screens are mapped into the given injector on every call.
 */
#include "mobile/module/settings/SettingsModule.h"

#include "mobile/module/navigation/NavRegistry.h"
#include "mobile/module/settings/SettingsController.h"
#include "mobile/module/settings/view/ApplicationUpdateController.h"
#include "mobile/module/settings/view/LegalScreens.h"
#include "mobile/module/settings/view/SettingSwitchView.h"
#include "mobile/module/settings/view/SettingsSections.h"
#include "mobile/module/settings/view/SocialAccountsController.h"
#include "mobile/module/ui/DoUIMappingCommand.h"
#include "mobile/ui/view/ClassRegistry.h"

namespace mobile::module::settings {

void defineViews() {
    static bool defined = false;
    if (defined) return;
    // Set before the work starts, so a nested call made during the definitions returns at once.
    defined = true;
    ui::defineModuleViews();  // the menu's entries are option rows of the UI module
    auto& registry = mobile::ui::view::ClassRegistry::shared();
    defineSettingsViews(registry);
    defineApplicationUpdateViews(registry);
    defineSettingSwitchView(registry);
    defineSocialAccountsViews(registry);
    defineSettingsSectionViews(registry);
    defineLegalViews(registry);
}

void mapScreens(platform::Injector& injector) {
    // The screens inflate their content by class, so the classes have to be known before one of
    // them is opened.
    defineViews();
    navigation::mapScreen<SettingsController>(injector);
    navigation::mapScreen<ApplicationUpdateController>(injector);
    navigation::mapScreen<DataUpdateController>(injector);
    navigation::mapScreen<UploadsSettingsController>(injector);
    navigation::mapScreen<SocialAccountsController>(injector);
    navigation::mapScreen<ClearCacheController>(injector);
    navigation::mapScreen<ResetController>(injector);
    navigation::mapScreen<TermsContentController>(injector);
    navigation::mapScreen<PrivacyContentController>(injector);
}

}  // namespace mobile::module::settings

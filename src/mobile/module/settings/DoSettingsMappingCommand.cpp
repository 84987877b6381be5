/*
 * Prepares the settings singleton and the module's view classes, and offers the switch row to the
 * inflater as a component.
 */
#include "mobile/module/settings/DoSettingsMappingCommand.h"

#include "mobile/module/settings/SettingsModule.h"
#include "mobile/module/settings/view/SettingSwitchView.h"
#include "mobile/service/local/AppSettings.h"
#include "mobile/ui/view/ClassRegistry.h"
#include "mobile/ui/view/ViewInflater.h"
#include "platform/framework/Injector.h"

namespace mobile::module::settings {

void DoSettingsMappingCommand::execute() {
    injector().mapSingleton<service::local::AppSettings>();
    // Layouts may name the switch row as an element.
    defineViews();
    // Comes after defineViews because the class is looked up in the registry here. Without a
    // mapped inflater this step is skipped.
    if (auto inflater = injector().tryGet<mobile::ui::view::ViewInflater>())
        inflater->addComponents({&mobile::ui::view::ClassRegistry::shared().of<SettingSwitchView>()});
}

}  // namespace mobile::module::settings

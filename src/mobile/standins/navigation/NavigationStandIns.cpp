#include "mobile/standins/navigation/NavigationStandIns.h"

#include "mobile/standins/navigation/CommunicationProxy.h"

#include "common/util/logging/Log.h"
#include "mobile/controller/asset/GraphicAssetsManager.h"
#include "mobile/controller/startup/BindingSupport.h"
#include "mobile/module/ui/UILibrary.h"
#include "mobile/module/ui/UpdateUIStylesCommand.h"
#include "mobile/ui/UIEvent.h"
#include "mobile/ui/view/ToolkitClasses.h"
#include "mobile/ui/view/ViewInflater.h"
#include "platform/framework/CommandMap.h"
#include "platform/framework/Injector.h"

namespace mobile::standins::navigation {

using common::util::logging::Log;
using platform::Injector;

void LoggedAlerts::show(const std::string&, const std::string&, const std::string&, std::function<void()>) {
    Log::i("alert shown", "CommunicationProxy");
}

void LoggedAlerts::ask(const std::string& titleKey, const std::string& messageKey, const std::vector<std::string>&,
                       std::function<void(const std::string&)>) {
    Log::i("question " + titleKey + "/" + messageKey, "CommunicationProxy");
}

void LoggedAlerts::toast(const std::string& messageKey, double) { Log::i("toast " + messageKey, "CommunicationProxy"); }

void mapStandIns(Injector& injector, platform::CommandMap& commands) {
    injector.mapSingletonOf<controller::notifications::CommunicationProxy, LoggedAlerts>();
    injector.mapSingletonOf<CommunicationProxy, ToolkitCommunicationProxy>();
    controller::startup::mapLazySingleton<ui::view::ViewInflater>(injector, [](Injector& in) {
        auto library = std::make_shared<module::ui::UILibrary>(in.get<controller::asset::GraphicAssetsManager>());
        return std::make_shared<ui::view::ViewInflater>(library, ui::view::toolkitComponents());
    });
    commands.mapEvent<module::ui::UpdateUIStylesCommand, ui::UIEvent>(ui::UIEvent::STYLE_UPDATE_REQUESTED);
}

}  // namespace mobile::standins::navigation

#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "mobile/controller/asset/GraphicAssetsManager.h"
#include "mobile/ui/dialogues/RecordedAlerts.h"
#include "mobile/controller/startup/ApplicationModule.h"
#include "mobile/module/account/AccountDataCommands.h"
#include "mobile/module/retailers/DoRetailersMappingCommand.h"
#include "mobile/module/settings/DoSettingsMappingCommand.h"
#include "mobile/service/media/MediaServices.h"
#include "mobile/module/albumSource/SourceCommands.h"
#include "support/mobile/standins/sources/SourcesStandIns.h"
#include "mobile/ui/IViewAssetLibrary.h"
#include "mobile/ui/UIEvent.h"
#include "mobile/ui/layout/IUILayoutStyleProvider.h"
#include "mobile/ui/view/ToolkitClasses.h"
#include "mobile/ui/view/ViewInflater.h"
#include "platform/framework/Command.h"
#include "platform/framework/CommandMap.h"
#include "platform/framework/Injector.h"

namespace mobile_test {

// The module list the start-up tests run in place of the application's,
// whose modules (the UI module, navigation, the screens and the stand-ins
// that answer them) lie above start-up: the services the lower subsystems
// call (the media services, the account and retailer data commands, the
// photo sources' rows) and as core modules the settings module and only
// what the start-up steps use of the screens: the one inflater over the
// loaded graphic library, loaded again with the device's packages on every
// "styleUpdateRequested", and an alert service that records what it is
// asked to show. No navigation is mapped, so the steps that make a flow
// current do nothing, and nothing answers the cart's read-back or a mode
// change. A test may add core modules after these and sub-modules.
class TestModules : public mobile::controller::startup::ApplicationModule {
public:
    explicit TestModules(std::vector<ModuleCommand> extraCore = {}, std::vector<ModuleCommand> extraSub = {})
        : extraCore_(std::move(extraCore)), extraSub_(std::move(extraSub)) {}

    std::vector<ModuleCommand> getCoreModules() const override {
        std::vector<ModuleCommand> list{command<MapTestUi>("MapTestUi"),
                                        command<mobile::module::settings::DoSettingsMappingCommand>(
                                            "DoSettingsMappingCommand")};
        list.insert(list.end(), extraCore_.begin(), extraCore_.end());
        return list;
    }
    std::vector<ModuleCommand> getSubModules() const override { return extraSub_; }
    void mapServices(platform::Injector& injector, platform::CommandMap& commands) const override {
        mobile::service::media::mapMediaServices(injector);
        mobile::module::account::mapAccountData(injector, commands);
        mobile::module::retailers::mapRetailerListCommands(commands);
        mobile::module::albumSource::mapSourceServices(injector, commands);
        mobile::standins::sources::mapStandIns(injector, commands);
    }
    // What mapping the core modules maps, for a test that runs no chain.
    static void mapCoreModules(platform::CommandMap& map) {
        map.execute<MapTestUi>();
        map.execute<mobile::module::settings::DoSettingsMappingCommand>();
    }

private:
    std::vector<ModuleCommand> extraCore_;
    std::vector<ModuleCommand> extraSub_;

    class LoadedGraphics : public mobile::ui::IViewAssetLibrary {
    public:
        explicit LoadedGraphics(std::shared_ptr<mobile::controller::asset::GraphicAssetsManager> manager)
            : manager_(std::move(manager)) {}
        mobile::controller::asset::GraphicTypePtr getAsset(std::string_view name) const override {
            return manager_->graphicLibrary().getGraphicType(name);
        }

    private:
        std::shared_ptr<mobile::controller::asset::GraphicAssetsManager> manager_;
    };

    class LoadStyles : public platform::Command {
    public:
        void execute() override {
            auto provider = injector().get<mobile::ui::layout::IUILayoutStyleProvider>();
            injector().get<mobile::ui::view::ViewInflater>()->load(
                provider->getLayout(), provider->getStyle(eventAs<mobile::ui::UIEvent>().cssFile()));
        }
    };

    class MapTestUi : public platform::Command {
    public:
        void execute() override {
            auto& in = injector();
            auto graphics = std::make_shared<LoadedGraphics>(in.get<mobile::controller::asset::GraphicAssetsManager>());
            in.mapValue<mobile::ui::view::ViewInflater>(
                std::make_shared<mobile::ui::view::ViewInflater>(graphics, mobile::ui::view::toolkitComponents()));
            commandMap().mapEvent<LoadStyles, mobile::ui::UIEvent>(mobile::ui::UIEvent::STYLE_UPDATE_REQUESTED);
            in.mapValue<mobile::ui::dialogues::CommunicationProxy>(std::make_shared<RecordedAlerts>());
        }
    };
};

}  // namespace mobile_test

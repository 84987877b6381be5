#pragma once

#include <memory>
#include <string_view>

#include "mobile/controller/asset/GraphicAssetsManager.h"
#include "mobile/controller/startup/ApplicationModules.h"
#include "mobile/module/settings/DoSettingsMappingCommand.h"
#include "mobile/startup/RecordedAlerts.h"
#include "mobile/ui/IViewAssetLibrary.h"
#include "mobile/ui/layout/IUILayoutStyleProvider.h"
#include "mobile/ui/style/UIEvent.h"
#include "mobile/ui/view/ToolkitClasses.h"
#include "mobile/ui/view/ViewInflater.h"
#include "platform/framework/Command.h"
#include "platform/framework/CommandMap.h"
#include "platform/framework/Injector.h"

namespace mobile_test {

using mobile::controller::startup::ApplicationModules;

// The module list the start-up tests run in place of the application's,
// whose modules (the UI module, navigation, the screens) lie above
// start-up: the settings module, and only what the start-up steps use of
// the UI module, the one inflater over
// the loaded graphic library, loaded again with the device's packages on
// every "styleUpdateRequested", and an alert service that records what it
// is asked to show. No navigation is mapped, so the steps that make a flow
// current do nothing.
class TestModules {
public:
    // The test list, with these entries after its own core modules and as
    // its sub-modules.
    static void install(ApplicationModules::List extraCore = {}, ApplicationModules::List extraSub = {}) {
        ApplicationModules::install({[extraCore] {
                                         ApplicationModules::List list{
                                             ApplicationModules::Module::of<MapUi>("MapUi"),
                                             ApplicationModules::Module::of<mobile::module::settings::DoSettingsMappingCommand>(
                                                 "DoSettingsMappingCommand")};
                                         list.insert(list.end(), extraCore.begin(), extraCore.end());
                                         return list;
                                     },
                                     [extraSub] { return extraSub; }});
    }
    static void uninstall() { ApplicationModules::install({}); }
    // What mapping the core modules maps, for a test that runs no chain.
    static void mapCoreModules(platform::CommandMap& map) {
        mapUi(map);
        map.execute<mobile::module::settings::DoSettingsMappingCommand>();
    }

private:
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
                provider->getLayout(), provider->getStyle(eventAs<mobile::ui::style::UIEvent>().cssFile()));
        }
    };

    class MapUi : public platform::Command {
    public:
        void execute() override { mapUi(commandMap()); }
    };

    static void mapUi(platform::CommandMap& map) {
        auto& in = map.injector();
        auto graphics = std::make_shared<LoadedGraphics>(in.get<mobile::controller::asset::GraphicAssetsManager>());
        in.mapValue<mobile::ui::view::ViewInflater>(
            std::make_shared<mobile::ui::view::ViewInflater>(graphics, mobile::ui::view::toolkitComponents()));
        map.mapEvent<LoadStyles, mobile::ui::style::UIEvent>(mobile::ui::style::UIEvent::STYLE_UPDATE_REQUESTED);
        in.mapValue<mobile::ui::dialogues::CommunicationProxy>(std::make_shared<RecordedAlerts>());
    }
};

}  // namespace mobile_test

#include "mobile/standins/retail/RetailStandIns.h"

#include "common/util/logging/Log.h"
#include "mobile/controller/navDef/FlowServices.h"
#include "mobile/controller/navDef/events/NavEvents.h"
#include "mobile/controller/software/events/SoftwareEvent.h"
#include "mobile/controller/startup/RegisteredStep.h"
#include "mobile/model/ShoppingCart.h"
#include "mobile/model/domain/Store.h"
#include "mobile/model/events/RetailerSelectEvent.h"
#include "mobile/module/ui/StandInScreens.h"
#include "mobile/service/local/ApplicationProperties.h"
#include "mobile/service/stock/UpdateServiceRequestEvent.h"
#include "mobile/service/stock/sync/AppModeEvent.h"
#include "platform/framework/Command.h"
#include "platform/framework/CommandMap.h"
#include "platform/framework/Injector.h"

namespace mobile::standins::retail {

using common::util::logging::Log;
using model::domain::Retailer;
using model::domain::Store;
using module::navigation::NavData;
using model::events::RetailerSelectEvent;
using service::stock::sync::AppModeEvent;
using module::ui::StandInAnswer;
using module::ui::StandInSpec;
namespace nav = controller::navDef;

namespace {

NavData demoRetailer(platform::Injector& in) {
    auto properties = in.get<service::local::ApplicationProperties>();
    auto retailer = std::make_shared<Retailer>();
    retailer->business = "Demo retailer";
    retailer->userGroupRemoteId = properties->headOfficeUserGroupId();
    return retailer;
}

NavData demoStore(platform::Injector& in) {
    auto properties = in.get<service::local::ApplicationProperties>();
    if (auto current = std::dynamic_pointer_cast<Store>(properties->store())) return current;
    auto store = std::make_shared<Store>();
    store->business = "Demo store";
    store->userGroupRemoteId = properties->userGroupId();
    return store;
}

class SaveRetailerCommand : public platform::Command {
public:
    void execute() override {
        auto& event = eventAs<RetailerSelectEvent>();
        auto retailer = event.retailers && !event.retailers->empty() ? event.retailers->front() : nullptr;
        if (!retailer) return failed();
        detain();
        injector().get<service::local::ApplicationProperties>()->setRetailer(*retailer, [this](bool success) {
            if (success)
                dispatch<RetailerSelectEvent>(RetailerSelectEvent::SELECTED_RETAILER_SAVED);
            else
                failed();
            release();
        });
    }

private:
    void failed() { dispatch<RetailerSelectEvent>(RetailerSelectEvent::SET_SELECTED_RETAILER_ERROR); }
};

// A mode or store change the user made: written, the cart emptied, the stock reloaded.
void changeMode(platform::Injector& in, const std::string& mode, const std::shared_ptr<Store>& store) {
    auto properties = in.get<service::local::ApplicationProperties>();
    if (store) properties->assignExtendedProperties(store);
    properties->changeMode(mode, true);
    if (auto cart = in.tryGet<model::ShoppingCart>()) cart->clear();
    auto bus = in.get<platform::EventDispatcher>();
    bus->dispatchEvent(std::make_shared<service::stock::RemoteDataEvent>(service::stock::RemoteDataEvent::UPDATE_ALL_STOCK_REQUESTED));
}

class AppModeChangeCommand : public platform::Command {
public:
    void execute() override {
        changeMode(injector(), eventAs<AppModeEvent>().mode, nullptr);
    }
};

class StoreChangeCommand : public platform::Command {
public:
    void execute() override {
        auto store = std::dynamic_pointer_cast<Store>(eventAs<nav::events::BYODDataEvent>().store);
        changeMode(injector(), "mode_byod_kiosk", store);
    }
};

class TransferSelectMediaAdapter : public nav::ISelectMediaDestination {
public:
    void startAddingImages(int mode) override {
        if (mode != nav::ImageSelectionMode::MULTI_IMAGE)
            throw std::logic_error("Only ImageSelectionMode.MULTI_IMAGE mode is supported");
        collecting_ = true;
    }
    void finishAddingImages(bool) override { collecting_ = false; }

private:
    bool collecting_ = false;
};

void mapScreens(platform::Injector& in) {
    auto toMode = [](const char* mode) { return [mode](platform::Injector&) { return NavData(mode); }; };
    const std::pair<const char*, StandInSpec> screens[] = {
        {"RetailerByCodeController",
         {{StandInAnswer::continueWith("Demo retailer", demoRetailer), StandInAnswer::continueWith("Retailer list")},
          true}},
        {"RetailerListController",
         {{StandInAnswer::continueWith("Demo retailer", demoRetailer), StandInAnswer::goBack()}}},
        {"AppModeSelectionController",
         {{StandInAnswer::continueWith("mode_standard", toMode("mode_standard")),
           StandInAnswer::continueWith("mode_byod_kiosk", toMode("mode_byod_kiosk")), StandInAnswer::goBack()}}},
        {"BYODStoreSummaryController",
         {{StandInAnswer::continueWith("Continue with the store", demoStore), StandInAnswer::continueWith("Change store"),
           StandInAnswer::goBack()},
          true}},
        {"BYODLocationStoreSelectionController",
         {{StandInAnswer::continueWith("Demo store", demoStore), StandInAnswer::continueWith("All stores"),
           StandInAnswer::goBack()}}},
        {"BYODStoreSelectionController", {{StandInAnswer::continueWith("Demo store", demoStore), StandInAnswer::goBack()}}},
        {"BYODCurrentStoreController", {{StandInAnswer::continueWith("Change store"), StandInAnswer::goBack()}}},
        {"BrisolaAirHomeController", {{}}},
        {"TransferCodeController", {{StandInAnswer::continueWith("continueWithData"), StandInAnswer::goBack()}}},
        {"TransferProgressController", {{StandInAnswer::continueWith("continueWithData")}}},
        {"TransferCompleteController", {{StandInAnswer::continueWith("Done")}}},
        {"ContactUsController", {{StandInAnswer::continueWith("continueWithData"), StandInAnswer::goBack()}}},
    };
    for (const auto& [name, spec] : screens) module::ui::mapStandInScreen(in, name, spec);
}

}  // namespace

void mapStandIns(platform::Injector& in, platform::CommandMap& commands) {
    controller::startup::registerStep<InitGenericCommand, controller::software::events::SoftwareEvent>(
        in, controller::startup::INIT_GENERIC_STEP);
    mapScreens(in);
    in.mapSingletonOf<nav::ISelectMediaDestination, TransferSelectMediaAdapter>("TransferSelectMediaAdapter");
    commands.mapEvent<SaveRetailerCommand, RetailerSelectEvent>(RetailerSelectEvent::SET_SELECTED_RETAILER);
    commands.mapEvent<AppModeChangeCommand, AppModeEvent>(AppModeEvent::APP_MODE_CHANGE_REQUESTED);
    commands.mapEvent<StoreChangeCommand, nav::events::BYODDataEvent>(nav::events::BYODDataEvent::STORE_CHANGE_REQUESTED);
}

}  // namespace mobile::standins::retail

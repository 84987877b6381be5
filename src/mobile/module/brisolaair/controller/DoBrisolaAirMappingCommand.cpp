#include "mobile/module/brisolaair/controller/DoBrisolaAirMappingCommand.h"

#include "mobile/module/brisolaair/model/TransferSelectMediaAdapter.h"
#include "mobile/module/brisolaair/model/TransferSelectionDestination.h"
#include "mobile/service/local/transfer/DeviceImageTransferServiceImpl.h"
#include "platform/framework/Injector.h"

namespace mobile::module::brisolaair {

void DoBrisolaAirMappingCommand::execute() {
    auto& in = injector();
    using service::local::transfer::DeviceImageTransferService;
    using service::local::transfer::DeviceImageTransferServiceImpl;
    if (!in.hasMapping<DeviceImageTransferService>())
        in.mapSingletonOf<DeviceImageTransferService, DeviceImageTransferServiceImpl>();
    in.mapSingleton<TransferSelectMediaAdapter>();
    in.mapAlias<service::local::transfer::TransferSelectMediaAdapter, TransferSelectMediaAdapter>();
    // The selection screen's destination of the transfer's photos.
    in.mapSingleton<TransferSelectionDestination>();
    in.mapAlias<controller::navDef::ISelectMediaDestination, TransferSelectionDestination>({}, "TransferSelectMediaAdapter");
}

}  // namespace mobile::module::brisolaair

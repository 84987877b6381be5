/*
 * Puts the photo transfer service and one shared selection adapter into the injector, where the
 * adapter answers to several types.
 */
#include "mobile/module/brisolaair/controller/DoBrisolaAirMappingCommand.h"

#include "mobile/module/brisolaair/model/TransferSelectMediaAdapter.h"
#include "mobile/service/local/transfer/DeviceImageTransferServiceImpl.h"
#include "platform/framework/Injector.h"

namespace mobile::module::brisolaair {

void DoBrisolaAirMappingCommand::execute() {
    auto& in = injector();
    using service::local::transfer::DeviceImageTransferService;
    using service::local::transfer::DeviceImageTransferServiceImpl;
    // An existing mapping wins, so a service mapped before this command runs is kept.
    if (!in.hasMapping<DeviceImageTransferService>())
        in.mapSingletonOf<DeviceImageTransferService, DeviceImageTransferServiceImpl>();
    in.mapSingleton<TransferSelectMediaAdapter>();
    // The first type is the service's base class of the same name. The alias leads to the
    // singleton above, so photos picked through one type are seen through the other.
    in.mapAlias<service::local::transfer::TransferSelectMediaAdapter, TransferSelectMediaAdapter>();
    // The composition maps the selection screen's destination over this
    // adapter under the name (module::mapTransferSelection).
    if (!in.hasMapping<controller::navDef::ISelectMediaDestination>("TransferSelectMediaAdapter"))
        in.mapAlias<controller::navDef::ISelectMediaDestination, TransferSelectMediaAdapter>({}, "TransferSelectMediaAdapter");
}

}  // namespace mobile::module::brisolaair

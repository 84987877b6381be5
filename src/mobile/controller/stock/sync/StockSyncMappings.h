#pragma once

namespace platform {
class CommandMap;
class Injector;
}

namespace mobile::controller::stock::sync {

// Binds the stock downloader, the update monitor, the stock synchroniser and
// the image service as singletons under their interfaces. They read
// ApplicationProperties, Stock, StockDataVersions, AssetResolver and (the
// monitor) UpdateCheckServices from the injector when used, so those may be
// bound later, before the first download.
void mapStockSyncServices(platform::Injector& injector);

// The persistent mappings: the first download and its completeness test,
// the full reload and the retry prompts, the update run.
void mapStockSyncCommands(platform::CommandMap& commands);

// The start-up's once-mappings of the data-build run's end: the image
// stage on "appModeValidated", the kiosk stage on "loadBYODDataRequested",
// the end on "buildDataLoadComplete".
void mapDataBuildCommands(platform::CommandMap& commands);

}  // namespace mobile::controller::stock::sync

#pragma once

namespace platform {
class CommandMap;
}

namespace mobile::controller::stock {

// Every persistent mapping of the stock pipeline's request, store and load
// commands: request events to their service calls, responses to their store
// commands, local updates and requests to their load commands. The commands
// take from the injector the UpdateService, LocalPersistence,
// RawDataManipulator, ObjectTranslator, ProductConversion,
// StockPersistenceQueue, StockDataVersions, Stock and AppModeSettingsHelper
// when their events come.
void mapStockCommands(platform::CommandMap& commands);

}  // namespace mobile::controller::stock

/*
 * Passes the one command map to the mapping function of each stock command group in turn, so a
 * caller sets up the whole pipeline with a single call.
 */
#include "mobile/controller/stock/StockCommandMapping.h"

#include "mobile/controller/stock/DirectStoreCommands.h"
#include "mobile/controller/stock/LoadCommands.h"
#include "mobile/controller/stock/PageLayoutStoreCommand.h"
#include "mobile/controller/stock/ProductStoreCommands.h"
#include "mobile/controller/stock/QueuedStoreCommands.h"
#include "mobile/controller/stock/RequestCommands.h"
#include "mobile/controller/stock/SettingsStoreCommands.h"

namespace mobile::controller::stock {

void mapStockCommands(platform::CommandMap& commands) {
    // A group whose mapping function is not called in this list gets no mapping from here.
    mapStockRequestCommands(commands);
    mapDirectStoreCommands(commands);
    mapQueuedStoreCommands(commands);
    mapSettingsStoreCommands(commands);
    mapProductStoreCommands(commands);
    mapPageLayoutStoreCommand(commands);
    mapStockLoadCommands(commands);
}

}  // namespace mobile::controller::stock

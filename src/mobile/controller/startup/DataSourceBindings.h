#pragma once

#include "platform/framework/Command.h"

namespace mobile::controller::startup {

// "mapping", after the services: the list data sources, each one shared
// instance, so every screen that injects one shares its data and loading
// state. Bound: StockLoadQueue, the stock sources of main categories, paper
// types, page layouts, promotions, group levels, states, countries, the
// kiosk and pick-up stores and logistics, and their IStockSourceServices
// (the pipeline's two request events and the data versions). The per-category
// sources, design templates, best sellers and the account sources come with
// their subsystems.
class MapDataSourcesCommand : public platform::Command {
public:
    void execute() override;
};

}  // namespace mobile::controller::startup

#pragma once

#include <memory>

#include "platform/framework/Command.h"

namespace platform {
class CommandMap;
}
namespace mobile::service::remote {
class UpdateService;
}
namespace mobile::service::stock {
class UpdateServiceRequestEvent;
}

namespace mobile::controller::stock {

// The first step of the stock pipeline: one request event, one call of the
// stock-data service (injected as service::remote::UpdateService), nothing
// else. No command checks connectivity, versions or duplicates; the outcome
// is the service's response or failure event, which the store commands and
// whoever asked listen for.
class StockRequestCommand : public platform::Command {
public:
    explicit StockRequestCommand(platform::Injector& injector);
    void execute() override;

protected:
    virtual void request(service::remote::UpdateService& service,
                         const service::stock::UpdateServiceRequestEvent& event) = 0;

private:
    std::shared_ptr<service::remote::UpdateService> service_;
};

#define BRISOLA_STOCK_REQUEST_COMMAND(Name)                                                   \
    class Name : public StockRequestCommand {                                                 \
    public:                                                                                   \
        using StockRequestCommand::StockRequestCommand;                                       \
                                                                                              \
    protected:                                                                                \
        void request(service::remote::UpdateService& service,                                 \
                     const service::stock::UpdateServiceRequestEvent& event) override;        \
    };

BRISOLA_STOCK_REQUEST_COMMAND(GetGeneralSettingsCommand)
BRISOLA_STOCK_REQUEST_COMMAND(GetAppModeSettingsCommand)
BRISOLA_STOCK_REQUEST_COMMAND(GetLanguagesCommand)
// The value as an integer; none or not a number asks for language 0.
BRISOLA_STOCK_REQUEST_COMMAND(GetLocalizationCommand)
BRISOLA_STOCK_REQUEST_COMMAND(GetAssetsCommand)
BRISOLA_STOCK_REQUEST_COMMAND(GetMaincatsCommand)
BRISOLA_STOCK_REQUEST_COMMAND(GetProductsCommand)
BRISOLA_STOCK_REQUEST_COMMAND(GetProductsPricesCommand)
BRISOLA_STOCK_REQUEST_COMMAND(GetGroupLevelsCommand)
BRISOLA_STOCK_REQUEST_COMMAND(GetGroupLevelProductsCommand)
BRISOLA_STOCK_REQUEST_COMMAND(GetStatesCommand)
BRISOLA_STOCK_REQUEST_COMMAND(GetCountriesCommand)
BRISOLA_STOCK_REQUEST_COMMAND(GetLogisticsCommand)
BRISOLA_STOCK_REQUEST_COMMAND(GetPromotionsCommand)
BRISOLA_STOCK_REQUEST_COMMAND(GetPaperTypesCommand)
BRISOLA_STOCK_REQUEST_COMMAND(GetPageLayoutsCommand)
// "getStoresRequested": the retailer's stores; "getBYODStoresRequested": the
// kiosk stores, filtered by "BYODIOS" on iOS and "BYODAndroid" elsewhere.
BRISOLA_STOCK_REQUEST_COMMAND(GetStoresCommand)
#undef BRISOLA_STOCK_REQUEST_COMMAND

// "getSkinsRequested": the retailer style of the current user group, through
// the StyleDownloader (no completion); the stock-data service is not used.
class GetSkinsCommand : public platform::Command {
public:
    void execute() override;
};

// Maps every request type to its command (persistent: one command per event).
void mapStockRequestCommands(platform::CommandMap& commands);

}  // namespace mobile::controller::stock

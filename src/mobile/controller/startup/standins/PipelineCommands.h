/*
 * Gives each listed command name a class of its own, so that the mappings compile and their events
 * reach a command. Most names are generated by a macro as subclasses of one logging base; the
 * others are aliases of classes in the stock namespace. Code that maps a command uses the same
 * name in either case, so it need not know which kind it gets. The generated classes differ only
 * in the two texts they pass to the base.
 */
#pragma once

// The commands of the running application's mappings whose subsystems are
// not in this build yet: the stock pipeline's requests, storing and local
// loads (subsystem 9) and the device albums (subsystem 16). Each only logs
// that it was asked, so its row is in place and its event heard; the real
// command replaces the line of its name here when it lands.

#include "mobile/controller/stock/CartPriceRefreshCommands.h"
#include "platform/framework/Command.h"

namespace mobile::controller::startup::standins {

// Holds the shared behaviour, so a generated subclass adds only a constructor.
class NotYetBuiltCommand : public platform::Command {
public:
    // Overridden once here; the generated classes inherit it and tell themselves apart by name_
    // and subsystem_.
    void execute() override;

protected:
    // Protected, so the base cannot be created by itself, only as part of a named command.
    NotYetBuiltCommand(const char* name, const char* subsystem) : name_(name), subsystem_(subsystem) {}

private:
    // Plain pointers, not copies: the texts must outlive the command. The macro passes string
    // literals, which last as long as the program.
    const char* name_;
    const char* subsystem_;
};

// The # operator turns an argument into text and adjacent literals are joined: (GetAssetsCommand,
// 9) defines class GetAssetsCommand with the texts "GetAssetsCommand" and "subsystem 9". The
// constructor is public and takes no arguments, unlike the base's.
#define BRISOLA_NOT_YET_BUILT(Name, Subsystem)                          \
    class Name : public NotYetBuiltCommand {                            \
    public:                                                             \
        Name() : NotYetBuiltCommand(#Name, "subsystem " #Subsystem) {}  \
    };

// Separate classes matter because CommandMap takes the command as a template argument: two rows
// sharing one class could not be told apart by hasEventCommand.
BRISOLA_NOT_YET_BUILT(RetrieveAllStockDataCommand, 9)
BRISOLA_NOT_YET_BUILT(UpdateAllStockCommand, 9)
BRISOLA_NOT_YET_BUILT(RetryRetrieveStockDataCommand, 9)
BRISOLA_NOT_YET_BUILT(MapLocalDataCheckCommand, 9)
BRISOLA_NOT_YET_BUILT(GetMaincatsCommand, 9)
BRISOLA_NOT_YET_BUILT(GetLanguagesCommand, 9)
BRISOLA_NOT_YET_BUILT(GetSkinsCommand, 9)
BRISOLA_NOT_YET_BUILT(GetStatesCommand, 9)
BRISOLA_NOT_YET_BUILT(GetAssetsCommand, 9)
BRISOLA_NOT_YET_BUILT(GetPromotionsCommand, 9)
BRISOLA_NOT_YET_BUILT(GetPaperTypesCommand, 9)
BRISOLA_NOT_YET_BUILT(GetPageLayoutsCommand, 9)
BRISOLA_NOT_YET_BUILT(GetLocalizationCommand, 9)
BRISOLA_NOT_YET_BUILT(GetCountriesCommand, 9)
BRISOLA_NOT_YET_BUILT(GetLogisticsCommand, 9)
BRISOLA_NOT_YET_BUILT(GetProductsPricesCommand, 9)
BRISOLA_NOT_YET_BUILT(GetProductsCommand, 9)
using GetPricesForProductsInCartCommand = stock::GetPricesForProductsInCartCommand;
using GetPaperTypesForProductsInCartCommand = stock::GetPaperTypesForProductsInCartCommand;
// The two aliases above take the place of macro lines; a name can have one or the other, since
// both would declare it twice in this namespace.
BRISOLA_NOT_YET_BUILT(GetGroupLevelsCommand, 9)
BRISOLA_NOT_YET_BUILT(GetGroupLevelProductsCommand, 9)
BRISOLA_NOT_YET_BUILT(GetStoresCommand, 9)
BRISOLA_NOT_YET_BUILT(GetGeneralSettingsCommand, 9)
BRISOLA_NOT_YET_BUILT(GetAppModeSettingsCommand, 9)
BRISOLA_NOT_YET_BUILT(UpdateCommand, 9)
BRISOLA_NOT_YET_BUILT(AppModeSettingsCreateCommand, 9)
BRISOLA_NOT_YET_BUILT(SkinsCreateCommand, 9)
BRISOLA_NOT_YET_BUILT(AssetsCreateCommand, 9)
BRISOLA_NOT_YET_BUILT(LanguagesCreateCommand, 9)
BRISOLA_NOT_YET_BUILT(LocalizationCreateCommand, 9)
using ProductsAddOnUpdateForSpecificProductsCommand = stock::ProductsAddOnUpdateForSpecificProductsCommand;
using ProductsPriceBreaksUpdateForSpecificProductsCommand = stock::ProductsPriceBreaksUpdateForSpecificProductsCommand;
// An alias is the same type as the class it names, so a mapping made through it runs the stock
// command and logs nothing from here.
BRISOLA_NOT_YET_BUILT(PopulateStoresCommand, 9)
BRISOLA_NOT_YET_BUILT(PaymentConfigCreateCommand, 9)
BRISOLA_NOT_YET_BUILT(SocialIntegrationConfigCreateCommand, 9)
BRISOLA_NOT_YET_BUILT(GeneralSettingsCreateCommand, 9)
BRISOLA_NOT_YET_BUILT(ProductsCreateCommand, 9)
BRISOLA_NOT_YET_BUILT(PaperTypesCreateCommand, 9)
BRISOLA_NOT_YET_BUILT(PageLayoutCreateCommand, 9)
using ProductsAddOnCreateForSpecificProductCommand = stock::ProductsAddOnCreateForSpecificProductCommand;
// The order of these lines has no effect on when a command runs; they only define classes, and the
// mappings decide the rest.
BRISOLA_NOT_YET_BUILT(LoadLocalStockCommand, 9)
BRISOLA_NOT_YET_BUILT(MaincatsRetrieveCommand, 9)
BRISOLA_NOT_YET_BUILT(LanguagesRetrieveCommand, 9)
BRISOLA_NOT_YET_BUILT(LocalizationRetrieveCommand, 9)
BRISOLA_NOT_YET_BUILT(GenericLocalizationRetrieveCommand, 9)
BRISOLA_NOT_YET_BUILT(StatesRetrieveCommand, 9)
BRISOLA_NOT_YET_BUILT(AssetsRetrieveCommand, 9)
BRISOLA_NOT_YET_BUILT(CountriesRetrieveCommand, 9)
BRISOLA_NOT_YET_BUILT(PaperTypesRetrieveCommand, 9)
BRISOLA_NOT_YET_BUILT(ProductsRetrieveCommand, 9)
BRISOLA_NOT_YET_BUILT(GeneralSettingsRetrieveCommand, 9)
BRISOLA_NOT_YET_BUILT(PaymentConfigRetrieveCommand, 9)
BRISOLA_NOT_YET_BUILT(SocialIntegrationConfigRetrieveCommand, 9)
BRISOLA_NOT_YET_BUILT(LogisticsRetrieveCommand, 9)
BRISOLA_NOT_YET_BUILT(ProductsPriceBreaksRetrieveCommand, 9)
BRISOLA_NOT_YET_BUILT(PromotionsRetrieveCommand, 9)
BRISOLA_NOT_YET_BUILT(PageLayoutsRetrieveCommand, 9)
BRISOLA_NOT_YET_BUILT(GroupLevelsRetrieveCommand, 9)
BRISOLA_NOT_YET_BUILT(GroupLevelProductsRetrieveCommand, 9)
BRISOLA_NOT_YET_BUILT(StockPromotionsUpdatedCommand, 9)
BRISOLA_NOT_YET_BUILT(LoadDeviceAlbumsCommand, 16)
BRISOLA_NOT_YET_BUILT(LoadDeviceAllPhotosAlbumCommand, 16)
BRISOLA_NOT_YET_BUILT(GetBackgroundsCommand, 9)
#undef BRISOLA_NOT_YET_BUILT

}  // namespace mobile::controller::startup::standins

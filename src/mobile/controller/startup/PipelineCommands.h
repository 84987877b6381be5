#pragma once

// The commands of the running application's mappings, by the names its
// table uses: the stock pipeline's (subsystem 9); the device albums' rows are
// the photo sources module's (mapSourceServices).

#include "mobile/controller/stock/AssetCommands.h"
#include "mobile/controller/stock/CartPriceRefreshCommands.h"
#include "mobile/controller/stock/LanguageCommands.h"
#include "mobile/controller/stock/LoadCommandsEntities.h"
#include "mobile/controller/stock/LocalizationCommands.h"
#include "mobile/controller/stock/PageLayoutStoreCommand.h"
#include "mobile/controller/stock/ProductStoreCommands.h"
#include "mobile/controller/stock/RequestCommands.h"
#include "mobile/controller/stock/SettingsStoreCommands.h"
#include "mobile/controller/stock/SkinsCreateCommand.h"
#include "mobile/controller/stock/SolidColourBackgrounds.h"
#include "mobile/controller/stock/sync/DownloadCommands.h"
#include "mobile/controller/stock/sync/ReloadCommands.h"
#include "mobile/controller/stock/sync/UpdateCommand.h"

namespace mobile::controller::startup::pipeline {

using RetrieveAllStockDataCommand = stock::sync::RetrieveAllStockDataCommand;
using UpdateAllStockCommand = stock::sync::UpdateAllStockCommand;
using RetryRetrieveStockDataCommand = stock::sync::RetryRetrieveStockDataCommand;
using MapLocalDataCheckCommand = stock::sync::MapLocalDataCheckCommand;
using GetMaincatsCommand = stock::GetMaincatsCommand;
using GetLanguagesCommand = stock::GetLanguagesCommand;
using GetSkinsCommand = stock::GetSkinsCommand;
using GetStatesCommand = stock::GetStatesCommand;
using GetAssetsCommand = stock::GetAssetsCommand;
using GetPromotionsCommand = stock::GetPromotionsCommand;
using GetPaperTypesCommand = stock::GetPaperTypesCommand;
using GetPageLayoutsCommand = stock::GetPageLayoutsCommand;
using GetLocalizationCommand = stock::GetLocalizationCommand;
using GetCountriesCommand = stock::GetCountriesCommand;
using GetLogisticsCommand = stock::GetLogisticsCommand;
using GetProductsPricesCommand = stock::GetProductsPricesCommand;
using GetProductsCommand = stock::GetProductsCommand;
using GetPricesForProductsInCartCommand = stock::GetPricesForProductsInCartCommand;
using GetPaperTypesForProductsInCartCommand = stock::GetPaperTypesForProductsInCartCommand;
using GetGroupLevelsCommand = stock::GetGroupLevelsCommand;
using GetGroupLevelProductsCommand = stock::GetGroupLevelProductsCommand;
using GetStoresCommand = stock::GetStoresCommand;
using GetGeneralSettingsCommand = stock::GetGeneralSettingsCommand;
using GetAppModeSettingsCommand = stock::GetAppModeSettingsCommand;
using UpdateCommand = stock::sync::UpdateCommand;
using AppModeSettingsCreateCommand = stock::AppModeSettingsCreateCommand;
using SkinsCreateCommand = stock::SkinsCreateCommand;
using AssetsCreateCommand = stock::AssetsCreateCommand;
using LanguagesCreateCommand = stock::LanguagesCreateCommand;
using LocalizationCreateCommand = stock::LocalizationCreateCommand;
using ProductsAddOnUpdateForSpecificProductsCommand = stock::ProductsAddOnUpdateForSpecificProductsCommand;
using ProductsPriceBreaksUpdateForSpecificProductsCommand = stock::ProductsPriceBreaksUpdateForSpecificProductsCommand;
using PopulateStoresCommand = stock::PopulateStoresCommand;
using PaymentConfigCreateCommand = stock::PaymentConfigCreateCommand;
using SocialIntegrationConfigCreateCommand = stock::SocialIntegrationConfigCreateCommand;
using GeneralSettingsCreateCommand = stock::GeneralSettingsCreateCommand;
using ProductsCreateCommand = stock::ProductsCreateCommand;
using PaperTypesCreateCommand = stock::PaperTypesCreateCommand;
using PageLayoutCreateCommand = stock::PageLayoutCreateCommand;
using ProductsAddOnCreateForSpecificProductCommand = stock::ProductsAddOnCreateForSpecificProductCommand;
using LoadLocalStockCommand = stock::sync::LoadLocalStockCommand;
using MaincatsRetrieveCommand = stock::MaincatsRetrieveCommand;
using LanguagesRetrieveCommand = stock::LanguagesRetrieveCommand;
using LocalizationRetrieveCommand = stock::LocalizationRetrieveCommand;
using GenericLocalizationRetrieveCommand = stock::GenericLocalizationRetrieveCommand;
using StatesRetrieveCommand = stock::StatesRetrieveCommand;
using AssetsRetrieveCommand = stock::AssetsRetrieveCommand;
using CountriesRetrieveCommand = stock::CountriesRetrieveCommand;
using PaperTypesRetrieveCommand = stock::PaperTypesRetrieveCommand;
using ProductsRetrieveCommand = stock::ProductsRetrieveCommand;
using GeneralSettingsRetrieveCommand = stock::GeneralSettingsRetrieveCommand;
using PaymentConfigRetrieveCommand = stock::PaymentConfigRetrieveCommand;
using SocialIntegrationConfigRetrieveCommand = stock::SocialIntegrationConfigRetrieveCommand;
using LogisticsRetrieveCommand = stock::LogisticsRetrieveCommand;
using ProductsPriceBreaksRetrieveCommand = stock::ProductsPriceBreaksRetrieveCommand;
using PromotionsRetrieveCommand = stock::PromotionsRetrieveCommand;
using PageLayoutsRetrieveCommand = stock::PageLayoutsRetrieveCommand;
using GroupLevelsRetrieveCommand = stock::GroupLevelsRetrieveCommand;
using GroupLevelProductsRetrieveCommand = stock::GroupLevelProductsRetrieveCommand;
using StockPromotionsUpdatedCommand = stock::StockPromotionsUpdatedCommand;
using GetBackgroundsCommand = stock::GetBackgroundsCommand;

}  // namespace mobile::controller::startup::pipeline

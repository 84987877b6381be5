/*
 * Carries a change of stock data through the event dispatch: a type string says what changed and
 * an optional main category says whose data it was. Both are given at construction, and a listener
 * reads the category back through maincatCode(). A listener bound to one category has to compare
 * that value itself, since the type string is the same for each category.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/core/Event.h"

namespace mobile::model::events {

// A change of the stock model. Events of one main category's data (products,
// prices, category links, design categories) name that category, so that a
// per-category listener can tell its own answer from another's.
class StockEvent : public platform::Event {
public:
    // The names are plain character pointers, so compare them with an event's type as text;
    // comparing two pointers would compare addresses.
    static constexpr const char* STOCK_COMPLETE = "stockComplete";
    static constexpr const char* STOCK_CLEARED = "stockCleared";
    static constexpr const char* STOCK_DATA_FAILURE = "stockDataFailure";
    static constexpr const char* STOCK_MAINCATS_UPDATED = "stockMaincatsUpdated";
    static constexpr const char* STOCK_LANGUAGES_UPDATED = "stockLanguagesUpdated";
    static constexpr const char* STOCK_LANGUAGES_VERIFIED = "stockLanguagesVerified";
    static constexpr const char* STOCK_LOCALIZATION_UPDATED = "stockLocalizationUpdated";
    static constexpr const char* STOCK_PRODUCTS_UPDATED = "stockProductsUpdated";
    static constexpr const char* STOCK_PRODUCTS_PRICES_UPDATED = "stockProductsPricesUpdated";
    static constexpr const char* STOCK_STORES_UPDATED = "stockStoresUpdated";
    static constexpr const char* STOCK_GENERAL_SETTINGS_UPDATED = "stockGeneralSettingsUpdated";
    static constexpr const char* STOCK_PROMOTIONS_UPDATED = "stockPromotionsUpdated";
    static constexpr const char* STOCK_PAPER_TYPES_UPDATED = "stockPaperTypesUpdated";
    static constexpr const char* STOCK_UPDATE_FINISHED = "stockUpdateFinished";
    static constexpr const char* STOCK_SOCIAL_INTEGRATIONS_UPDATED = "stockSocialIntegrationsUpdated";
    static constexpr const char* STOCK_LOGISTICS_UPDATED = "stockLogisticsUpdated";
    static constexpr const char* STOCK_STATES_UPDATED = "stockStatesUpdated";
    static constexpr const char* STOCK_COUNTRIES_UPDATED = "stockCountriesUpdated";
    static constexpr const char* STOCK_ASSETS_UPDATED = "stockAssetsUpdated";
    static constexpr const char* STOCK_GROUP_LEVELS_UPDATED = "stockGroupLevelsUpdated";
    static constexpr const char* STOCK_GROUP_LEVEL_PRODUCTS_UPDATED = "stockGroupLevelProductsUpdated";
    static constexpr const char* STOCK_PAGE_LAYOUTS_UPDATED = "stockpageLayoutsUpdated";
    static constexpr const char* STOCK_DESIGN_CATEGORIES_UPDATED = "stockDesignCategoriesUpdated";

    // Leaving the code out gives an empty optional, which differs from passing an empty string:
    // that still counts as a named category.
    explicit StockEvent(std::string type, std::optional<std::string> maincatCode = std::nullopt)
        : platform::Event(std::move(type)), maincatCode_(std::move(maincatCode)) {}

    // The main category the change is for; none for whole-stock changes.
    const std::optional<std::string>& maincatCode() const { return maincatCode_; }

    // Copies through the concrete type, so the category code survives; a subclass needs its own
    // override, or its copy would be cut down to a StockEvent.
    std::shared_ptr<platform::Event> clone() const override { return std::make_shared<StockEvent>(*this); }

private:
    // maincatCode() hands out a reference to this, so copy the value if it must outlive the event.
    std::optional<std::string> maincatCode_;
};

}  // namespace mobile::model::events

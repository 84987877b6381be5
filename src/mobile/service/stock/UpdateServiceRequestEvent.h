/*
 * Carries requests for stock data through the event system. The string constants are the event
 * types, and an event object adds the optional value that narrows a request to one part of an
 * entity. Both classes override the clone operation with their own copy constructor, so a
 * duplicated event keeps its concrete class and what it carries. Only the first class has a
 * payload of its own; the second speaks through its type alone.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/core/Event.h"

namespace mobile::service::stock {

// Asks for one stock entity, for one main category or language when `value`
// is given. Each type is mapped to one command; every mapping is persistent.
class UpdateServiceRequestEvent : public platform::Event {
public:
    static constexpr const char* GET_GENERAL_SETTINGS_REQUESTED = "getGeneralSettingsRequested";
    static constexpr const char* GET_LOGISTICS_REQUESTED = "getLogisticsRequested";
    static constexpr const char* GET_MAINCATS_REQUESTED = "getMaincatsRequested";
    static constexpr const char* GET_ASSETS_REQUESTED = "getAssetsRequested";
    static constexpr const char* GET_PRODUCTS_PRICES_REQUESTED = "getProductsPricesRequested";
    static constexpr const char* GET_PRODUCTS_REQUESTED = "getProductsRequested";
    static constexpr const char* GET_STORES_REQUESTED = "getStoresRequested";
    static constexpr const char* GET_BYOD_STORES_REQUESTED = "getBYODStoresRequested";
    // The text differs from the constant's name, so trace this event by
    // "getUpdatedPricesRequested".
    static constexpr const char* GET_PRICES_FOR_PRODUCTS_IN_CART_REQUESTED = "getUpdatedPricesRequested";
    static constexpr const char* GET_PAPER_TYPES_PRODUCTS_IN_CART_REQUESTED = "getPaperTypesInCartRequested";
    static constexpr const char* GET_PROMOTIONS_REQUESTED = "getPromotionsRequested";
    static constexpr const char* GET_PAPER_TYPES_REQUESTED = "getPaperTypesRequested";
    static constexpr const char* GET_PAGE_LAYOUT_REQUESTED = "getPageLayoutRequested";
    static constexpr const char* GET_STATES_REQUESTED = "getStatesRequested";
    static constexpr const char* GET_COUNTRIES_REQUESTED = "getCountriesRequested";
    static constexpr const char* GET_LANGUAGES_REQUESTED = "getLanguagesRequested";
    static constexpr const char* GET_LOCALIZATION_REQUESTED = "getLocalizationRequested";
    static constexpr const char* GET_SKINS_REQUESTED = "getSkinsRequested";
    // The text is singular although the constant is plural; a literal typed from the constant's
    // name would not match.
    static constexpr const char* GET_BACKGROUNDS_REQUESTED = "getBackgroundRequested";
    static constexpr const char* CHANGE_LOCALIZATION_REQUESTED = "changeLocalizationRequested";
    static constexpr const char* GET_APP_MODE_SETTINGS_REQUESTED = "getAppModeSettingsRequested";
    static constexpr const char* GET_GROUP_LEVELS_REQUESTED = "getGroupLevelsRequested";
    static constexpr const char* GET_GROUP_LEVEL_PRODUCTS_REQUESTED = "getMainCatGroupLevelProductsRequested";

    // Without a value the request is for the entity as a whole. In the initialiser the inner
    // `value` is the parameter, which hides the member of the same name.
    explicit UpdateServiceRequestEvent(std::string type, std::optional<std::string> value = std::nullopt)
        : Event(std::move(type)), value(std::move(value)) {}
    // A copy made as a plain Event would lose `value`, so a subclass with further fields needs its
    // own override.
    std::shared_ptr<platform::Event> clone() const override {
        return std::make_shared<UpdateServiceRequestEvent>(*this);
    }

    // Being const, it keeps its value from construction on and rules out assigning one event to
    // another; copy construction, which clone uses, still works. An empty optional is not the same
    // as one that holds "".
    const std::optional<std::string> value;
};

// Asks for the whole stock, or announces its download.
class RemoteDataEvent : public platform::Event {
public:
    static constexpr const char* RETRIEVE_ALL_STOCK_REQUESTED = "retrieveAllStockRequested";
    static constexpr const char* UPDATE_ALL_STOCK_REQUESTED = "updateAllStockRequested";
    static constexpr const char* ALL_STOCK_DATA_LOADING = "allStockDataLoading";

    using Event::Event;
    // Copying as RemoteDataEvent lets a receiver of the clone still cast it to this class.
    std::shared_ptr<platform::Event> clone() const override { return std::make_shared<RemoteDataEvent>(*this); }
};

}  // namespace mobile::service::stock

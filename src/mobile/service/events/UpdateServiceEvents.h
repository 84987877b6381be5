/*
 * Carries the outcomes of stock-data operations in two separate families: response events with
 * unpacked rows, and failure events with a fault. Each family has an abstract-named base holding
 * the payload and a concrete class listing the types, one per operation. A listener that must
 * learn how an operation ended registers for both its response and its failure type. The row data
 * can be large, so the response base also governs where it is released.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "mobile/service/remote/ResponseFault.h"
#include "platform/core/BackgroundWork.h"
#include "platform/core/Event.h"
#include "platform/core/Value.h"

namespace mobile::service::events {

// An outcome already unpacked into rows (`loadedData`, may be absent).
class AbstractServiceResponseEvent : public platform::Event {
public:
    // Takes the rows by value and moves them in, so a caller that moves its own value keeps no
    // extra hold on them and the event can be the last owner.
    AbstractServiceResponseEvent(std::string type, platform::Value loadedData)
        : Event(std::move(type)), loadedData(std::move(loadedData)) {}
    // A stock answer can hold a hundred thousand rows: what nobody else
    // holds any more is freed on the background thread, not in a frame.
    ~AbstractServiceResponseEvent() override { platform::releaseInBackground(std::move(loadedData)); }

    // Not const only so that the destructor can hand it over; never changed.
    platform::Value loadedData;
};

// One stock-data answer: its rows, the data version (-9999: none came), the
// entity's qualifier (a maincat code, a language id) and the ids asked for.
class UpdateServiceResponseEvent : public AbstractServiceResponseEvent {
public:
    // Default of the constructor's versionNumber. Compare with it before storing or ordering
    // versions, since -9999 is smaller than any ordinary version number.
    static constexpr int NO_VERSION = -9999;
    static constexpr const char* GET_LOGISTICS_RESPONSE = "getLogisticsResponse";
    static constexpr const char* GET_MAINCATS_RESPONSE = "getMaincatsResponse";
    // The matching failure text is "getPricesForSpecificProductsPricesFailure", with a second
    // "Prices", so one text cannot be derived from the other by swapping the ending.
    static constexpr const char* GET_PRICES_FOR_SPECIFIC_PRODUCTS_RESPONSE = "getPricesForSpecificProductsResponse";
    static constexpr const char* GET_ASSETS_RESPONSE = "getAssetsResponse";
    static constexpr const char* GET_PRODUCTS_RESPONSE = "getProductsResponse";
    // BYOD products, prices and paper types have types of their own beside the plain ones; a
    // listener for getProductsResponse does not hear this one.
    static constexpr const char* GET_BYOD_PRODUCTS_RESPONSE = "getBYODProductsResponse";
    static constexpr const char* GET_PRODUCTS_PRICES_RESPONSE = "getProductsPricesResponse";
    static constexpr const char* GET_BYOD_PRODUCTS_PRICES_RESPONSE = "getBYODProductsPricesResponse";
    static constexpr const char* GET_STORES_RESPONSE = "getStoresResponse";
    static constexpr const char* GET_GENERAL_SETTINGS_RESPONSE = "getGeneralSettingsResponse";
    // Singular here, while the failure counterpart is GET_UPDATES_FAILURE with the text
    // "getUpdatesFailure".
    static constexpr const char* GET_UPDATE_RESPONSE = "getUpdateResponse";
    static constexpr const char* GET_PROMOTIONS_RESPONSE = "getPromotionsResponse";
    static constexpr const char* GET_PAPER_TYPES_RESPONSE = "getPaperTypesResponse";
    static constexpr const char* GET_BYOD_PAPER_TYPES_RESPONSE = "getBYODPaperTypesResponse";
    // An answer for chosen ids, kept apart from getPaperTypesResponse so that a listener can tell
    // a partial list from the general one.
    static constexpr const char* GET_PAPER_TYPES_BY_IDS_RESPONSE = "getPaperTypesByIdsResponse";
    static constexpr const char* GET_STATES_RESPONSE = "getStatesResponse";
    static constexpr const char* GET_COUNTRIES_RESPONSE = "getCountriesResponse";
    static constexpr const char* GET_LANGUAGES_RESPONSE = "getLanguagesResponse";
    static constexpr const char* GET_LOCALIZATION_RESPONSE = "getLocalizationResponse";
    static constexpr const char* GET_APP_MODE_SETTINGS_RESPONSE = "getAppModeSettingsResponse";
    static constexpr const char* GET_GROUP_LEVELS_RESPONSE = "getGroupLevelsResponse";
    // The text contains "MainCat", which the constant's name leaves out; the failure type follows
    // the same pattern.
    static constexpr const char* GET_GROUP_LEVEL_PRODUCTS_RESPONSE = "getMainCatGroupLevelProductsResponse";
    // The texts of this constant and the three after it are not spelled like their names. Sender
    // and listener agree only by exact text, so use the constants and change a text only when
    // every user of it changes too.
    static constexpr const char* GET_SPECIFIC_PRODUCTS_ADD_ON_RESPONSE = "getSpecofocProductsAddOnReponse";
    static constexpr const char* GET_PAGE_LAYOUTS_RESPONSE = "getPageLayoutsReponse";
    static constexpr const char* GET_DESIGNS_FOR_PRODUCT_RESPONSE = "getDesignsForProductReponse";
    static constexpr const char* GET_DESIGN_CATEGORIES_RESPONSE = "getDesignCategoriesReponse";

    // With only type and rows given, versionNumber is -9999, value is unset and argumentIds is
    // undefined. An answer with a qualifier but no version has to pass NO_VERSION explicitly,
    // because the version comes first.
    UpdateServiceResponseEvent(std::string type, platform::Value loadedData, int versionNumber = NO_VERSION,
                               std::optional<std::string> value = std::nullopt,
                               platform::Value argumentIds = platform::Value())
        : AbstractServiceResponseEvent(std::move(type), std::move(loadedData)),
          versionNumber(versionNumber),
          value(std::move(value)),
          argumentIds(std::move(argumentIds)) {}

    const int versionNumber;
    // Tells apart answers of the same type, for instance the localization of two languages; unset
    // when the operation has no qualifier.
    const std::optional<std::string> value;
    const platform::Value argumentIds;  // undefined when none was given
};

// A failure with its fault; `error()` is the fault's error.
class AbstractServiceFailureEvent : public platform::Event {
public:
    // The fault must not be null: error() follows it without a check, unlike
    // PromotionFailureEvent::error(), which returns null in that case.
    AbstractServiceFailureEvent(std::string type, remote::ResponseFaultPtr fault)
        : Event(std::move(type)), fault(std::move(fault)) {}

    // Returns a reference into the fault, not a copy, so copy the pointer if it has to outlive the
    // event.
    const remote::ResponseErrorPtr& error() const { return fault->error(); }
    const remote::ResponseFaultPtr fault;
};

// The failure of one stock-data operation. Countries fail under a type of
// their own, so that a listener for states never hears them.
class UpdateServiceFailureEvent : public AbstractServiceFailureEvent {
public:
    // These types reach listeners as an UpdateServiceFailureEvent, which has no rows, version or
    // qualifier; a handler shared with the response types must not cast to the response class.
    static constexpr const char* GET_GENERAL_SETTINGS_FAILURE = "getGeneralSettingsFailure";
    static constexpr const char* GET_LOGISTICS_FAILURE = "getLogisticsFailure";
    static constexpr const char* GET_MAINCATS_FAILURE = "getMaincatsFailure";
    static constexpr const char* GET_PRICES_FOR_SPECIFIC_PRODUCTS_FAILURE = "getPricesForSpecificProductsPricesFailure";
    static constexpr const char* GET_ASSETS_FAILURE = "getAssetsFailure";
    static constexpr const char* GET_PRODUCTS_FAILURE = "getProductsFailure";
    static constexpr const char* GET_BYOD_PRODUCTS_FAILURE = "getBYODProductsFailure";
    static constexpr const char* GET_PRODUCTS_PRICES_FAILURE = "getProductsPricesFailure";
    static constexpr const char* GET_BYOD_PRODUCTS_PRICES_FAILURE = "getBYODProductsPricesFailure";
    static constexpr const char* GET_STORES_FAILURE = "getStoresFailure";
    static constexpr const char* GET_UPDATES_FAILURE = "getUpdatesFailure";
    static constexpr const char* GET_PROMOTIONS_FAILURE = "getPromotionsFailure";
    static constexpr const char* GET_PAPER_TYPES_FAILURE = "getPaperTypesFailure";
    static constexpr const char* GET_BYOD_PAPER_TYPES_FAILURE = "getBYODPaperTypesFailure";
    static constexpr const char* GET_PAPER_TYPES_BY_IDS_FAILURE = "getPaperTypesByIdsFailure";
    static constexpr const char* GET_PAGE_LAYOUTS_FAILURE = "getPageLayoutsFailure";
    static constexpr const char* GET_STATES_FAILURE = "getStatesFailure";
    static constexpr const char* GET_COUNTRIES_FAILURE = "getCountriesFailure";
    static constexpr const char* GET_LANGUAGES_FAILURE = "getLanguagesFailure";
    static constexpr const char* GET_LOCALIZATION_FAILURE = "getLocalizationFailure";
    static constexpr const char* GET_APP_MODE_SETTINGS_FAILURE = "getAppModeSettingsFailure";
    static constexpr const char* GET_GROUP_LEVELS_FAILURE = "getGroupLevelsFailure";
    static constexpr const char* GET_GROUP_LEVEL_PRODUCTS_FAILURE = "getMainCatGroupLevelProductsFailure";
    // Spelled in full, unlike the response text "getSpecofocProductsAddOnReponse"; the two are
    // tied together only by their constants' names.
    static constexpr const char* GET_SPECIFIC_PRODUCTS_ADD_ON_FAILURE = "getSpecificProductsAddOnFailure";
    static constexpr const char* GET_DESIGNS_FOR_PRODUCT_FAILURE = "getDesignsForProductFailure";
    static constexpr const char* GET_DESIGN_CATEGORIES_FAILURE = "getDesignCategoriesFailure";

    using AbstractServiceFailureEvent::AbstractServiceFailureEvent;
};

}  // namespace mobile::service::events

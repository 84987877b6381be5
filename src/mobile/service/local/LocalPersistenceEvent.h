/*
 * Gives local data traffic one event class, in which the type text says what happened and two
 * optional fields carry the payload. A sender passes a type constant with records, a string, both
 * or neither; a receiver looks at type() first and then tests which field is present. clone()
 * rebuilds the event from the type and both fields, so a payload field added later has to be
 * passed on there too.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "mobile/service/local/LocalPersistence.h"
#include "platform/core/Event.h"

namespace mobile::service::local {

// Local data stored (the Updated types, carrying the records just stored) or
// wanted from the database (the Requested types, carrying none), and a few
// announcements of account, album, cart and upload data. `dataString` is the
// main-category code for entities held per category, or the downloaded
// translation text for the localisation types. An Updated event with an empty
// list still carries records.
class LocalPersistenceEvent : public platform::Event {
public:
    // Down to the localisation pair, the types come as an Updated and a Requested text for the
    // same entity. The constants are plain character pointers, so == between two of them compares
    // addresses; make one side a std::string to compare the text.
    static constexpr const char* LOCAL_MAINCATS_UPDATED = "localMaincatsUpdated";
    static constexpr const char* LOCAL_MAINCATS_REQUESTED = "localMaincatsRequested";
    static constexpr const char* LOCAL_PRODUCTS_UPDATED = "localProductsUpdated";
    static constexpr const char* LOCAL_PRODUCTS_REQUESTED = "localProductsRequested";
    static constexpr const char* LOCAL_PRODUCTS_PRICE_BREAKS_UPDATED = "localProductsPriceBreaksUpdated";
    static constexpr const char* LOCAL_PRODUCTS_PRICE_BREAKS_REQUESTED = "localProductsPriceBreaksRequested";
    static constexpr const char* LOCAL_GROUP_LEVELS_UPDATED = "localGroupLevelsUpdated";
    static constexpr const char* LOCAL_GROUP_LEVELS_REQUESTED = "localGroupLevelsRequested";
    static constexpr const char* LOCAL_GROUP_LEVEL_PRODUCTS_UPDATED = "localGroupLevelProductsUpdated";
    static constexpr const char* LOCAL_GROUP_LEVEL_PRODUCTS_REQUESTED = "localGroupLevelProductsRequested";
    static constexpr const char* LOCAL_PAGE_LAYOUTS_UPDATED = "localPageLayoutsUpdated";
    static constexpr const char* LOCAL_PAGE_LAYOUTS_REQUESTED = "localPageLayoutsRequested";
    static constexpr const char* LOCAL_PAPER_TYPES_UPDATED = "localPaperTypesUpdated";
    static constexpr const char* LOCAL_PAPER_TYPES_REQUESTED = "localPaperTypesRequested";
    static constexpr const char* LOCAL_PROMOTIONS_UPDATED = "localPromotionsUpdated";
    static constexpr const char* LOCAL_PROMOTIONS_REQUESTED = "localPromotionsRequested";
    static constexpr const char* LOCAL_LOGISTICS_UPDATED = "localLogisticsUpdated";
    static constexpr const char* LOCAL_LOGISTICS_REQUESTED = "localLogisticsRequested";
    static constexpr const char* LOCAL_GENERAL_SETTINGS_UPDATED = "localGeneralSettingsUpdated";
    static constexpr const char* LOCAL_GENERAL_SETTINGS_REQUESTED = "localGeneralSettingsRequested";
    static constexpr const char* LOCAL_PAYMENT_CONFIGS_UPDATED = "localPaymentConfigsUpdated";
    static constexpr const char* LOCAL_PAYMENT_CONFIGS_REQUESTED = "localPaymentConfigsRequested";
    static constexpr const char* LOCAL_SOCIAL_INTEGRATIONS_UPDATED = "localSocialIntegrationsUpdated";
    static constexpr const char* LOCAL_SOCIAL_INTEGRATIONS_REQUESTED = "localSocialIntegrationsRequested";
    static constexpr const char* LOCAL_LANGUAGES_UPDATED = "localLanguagesUpdated";
    static constexpr const char* LOCAL_LANGUAGES_REQUESTED = "localLanguagesRequested";
    // Spelt so on the bus.
    static constexpr const char* LOCAL_COUNTRIES_UPDATED = "localContriesUpdated";
    // Spelt like its Updated partner; code that writes the text itself instead of using the
    // constant has to match it letter for letter.
    static constexpr const char* LOCAL_COUNTRIES_REQUESTED = "localContriesRequested";
    static constexpr const char* LOCAL_STATES_UPDATED = "localStatesUpdated";
    static constexpr const char* LOCAL_STATES_REQUESTED = "localStatesRequested";
    static constexpr const char* LOCAL_ASSETS_UPDATED = "localAssetsUpdated";
    static constexpr const char* LOCAL_ASSETS_REQUESTED = "localAssetsRequested";
    static constexpr const char* LOCAL_LOCALIZATION_UPDATED = "localLocalizationUpdated";
    static constexpr const char* LOCAL_LOCALIZATION_REQUESTED = "localLocalizationRequested";

    // From here on the types stand alone, without an Updated or Requested partner.
    static constexpr const char* ALL_LOCAL_DATA_REQUESTED = "allLocalDataRequested";
    // The text leaves out the LKS of the constant's name, so a search for one does not find the
    // other.
    static constexpr const char* LOCAL_PRODUCTS_ADD_ON_LKS_UPDATED = "localProductsAddOnUpdated";
    static constexpr const char* GENERIC_LOCALIZATION_UPDATED = "genericLocalizationUpdated";
    static constexpr const char* LOCAL_APP_MODE_SETTINGS_UPDATED = "localAppModeSettingsUpdated";
    static constexpr const char* LOCAL_ALBUMS_RETRIEVED = "localAlbumsRetrieved";
    static constexpr const char* LOCAL_ALBUMS_REFRESHED = "localAlbumsRefreshed";
    static constexpr const char* LOCAL_ALBUMS_SAVED = "localAlbumsSaved";
    static constexpr const char* LOCAL_CART_ITEMS_RETRIEVED = "localCartItemsRetrieved";
    static constexpr const char* LOCAL_PENDING_UPLOADS_RETRIEVED = "localPendingUploadsRetrieved";

    // Leaving out `data` gives nullopt, while Records{} gives a present list of size 0: after
    // LocalPersistenceEvent(LOCAL_STATES_UPDATED, Records{}), data.has_value() and data->empty()
    // are both true. Passing {} means nullopt again.
    explicit LocalPersistenceEvent(std::string type, std::optional<Records> data = std::nullopt,
                                   std::optional<std::string> dataString = std::nullopt)
        : Event(std::move(type)), data(std::move(data)), dataString(std::move(dataString)) {}

    // Test has_value() before using *data, since dereferencing an empty optional is undefined.
    std::optional<Records> data;
    std::optional<std::string> dataString;

    // Lets code that holds just a platform::Event copy the whole derived event. The list is copied
    // but its elements are pointers, so a change to a record shows in both events.
    std::shared_ptr<platform::Event> clone() const override {
        return std::make_shared<LocalPersistenceEvent>(type(), data, dataString);
    }
};

}  // namespace mobile::service::local

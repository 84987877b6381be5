/*
 * Turns each stock operation into one remote call and the answer into one event on the bus. An
 * operation hands its arguments and an `Outcome` (both event types, the reading and perhaps a
 * qualifier) to `call` or `callRest`, which build the two handlers and a preparation from them.
 * The preparation runs `unpack` away from the main loop and packs what it made into a single
 * value; `announceResult` opens that value again, or runs `unpack` itself when there is none. Both
 * ways go through the same function, so the event is the same whichever was taken.
 */
#include "mobile/service/remote/UpdateServiceImpl.h"

#include <memory>

#include "common/util/types/Lax.h"
#include "mobile/service/events/UpdateServiceEvents.h"
#include "mobile/service/remote/RESTfulEndpoint.h"
#include "mobile/service/remote/vo/StockResults.h"
#include "mobile/util/system/ImageSizeCalculator.h"

namespace mobile::service::remote {

using common::util::types::Lax;
using events::UpdateServiceFailureEvent;
using events::UpdateServiceResponseEvent;
using platform::Value;
using Reading = UpdateServiceImpl::Reading;

namespace {

using R = UpdateServiceResponseEvent;
using F = UpdateServiceFailureEvent;

// A single value counts as a list of one, so a lone record gives [record], while a null or missing
// one gives an empty `Value` and not a list holding a null.
Value asList(const Value& v) {
    if (v.isArray()) return vo::coerceRows(v);
    if (v.isNullish()) return Value();
    return vo::coerceRows(Value::array({v}));
}

// The number sits one level down: {"version": {"version": 12}} gives 12, but {"version": 12} is no
// record and gives `NO_VERSION`.
int versionOf(const Value& result) {
    const Value version = result["version"];
    return version.isObject() ? Lax::toInt(version["version"]) : R::NO_VERSION;
}

// The order and any duplicates are kept, and no ids at all give an empty list.
Value idList(const UpdateService::Ids& ids) {
    Value::Array out(ids.begin(), ids.end());
    return Value(std::move(out));
}

// The dictionary as delivered: a text stays a text, anything else is sent
// on as its JSON text (a dictionary's text form would say nothing).
std::string dictionaryText(const Value& data) {
    if (data.isText()) return data.asText();
    // Missing data becomes an empty text, so the rows of a translation hold one text in every
    // case.
    if (data.isNullish()) return "";
    return data.toJsonText();
}

// What an event needs from an answer. `value` is the qualifier, absent where the reading has none;
// `argumentIds` is filled only by `ChosenPrices` and `ByIds`, which hand back the ids asked for.
struct Unpacked {
    Value rows;
    int version = R::NO_VERSION;
    std::optional<std::string> value;
    Value argumentIds;
};

// `sent` is the call's second argument (the code or the ids asked for).
Unpacked unpack(Reading reading, const Value& result, const Value& sent, std::optional<std::string> value) {
    // `List` and `ByIds` accept only an answer that is itself an array and otherwise give an empty
    // `Value`; `Versioned` and `Record` go through `asList`, which wraps a single record. Each
    // enumerator returns from within the switch, so a new one needs a case here, or it falls
    // through to the empty result at the end.
    switch (reading) {
        case Reading::Versioned: return {asList(result["data"]), versionOf(result), std::move(value), {}};
        case Reading::List: return {result.isArray() ? vo::coerceRows(result) : Value(), R::NO_VERSION, value, {}};
        case Reading::Record: return {asList(result), R::NO_VERSION, std::nullopt, {}};
        // The code comes from the second argument of the call and not from `value`, so a call read
        // this way must carry the code there. The rows are a list with one composite record in it,
        // not the products themselves.
        case Reading::Products: {
            const std::string code = Lax::toString(sent);
            return {Value::array({vo::productAndObjects(code, result)}), versionOf(result), code, {}};
        }
        case Reading::ChosenPrices:
            // The position tells the two lists apart: products at 0, prices at 1. A part that is
            // not an array stays in its place as it came, so the prices never move up.
            return {Value::array({vo::coerceRows(result["products"]), vo::coerceRows(result["prices"])}),
                    R::NO_VERSION, std::nullopt, sent};
        case Reading::Localisation:
            // The qualifier is the language the answer names, which may differ from the one asked
            // for, as when -1 was sent.
            return {Value::array({dictionaryText(result["data"])}), versionOf(result),
                    std::to_string(Lax::toInt(result["language_id"])), {}};
        case Reading::ByIds: return {result.isArray() ? vo::coerceRows(result) : Value(), R::NO_VERSION, {}, sent};
        case Reading::PageLayouts:
            return {Value::array({vo::pageLayoutsResult(result["data"])}), versionOf(result), std::nullopt, {}};
    }
    return {};
}

// An unpacked answer as one value, so that it can be made off the frame.
Value pack(Unpacked u) {
    // The order is shared with `unpacked`, which reads by index: rows 0, version 1, qualifier 2,
    // ids 3. Products of code "A" at version 7 become [rows, 7, "A", empty]. A change here must be
    // made there too.
    return Value::array({std::move(u.rows), u.version, u.value ? Value(*u.value) : Value::null(),
                         std::move(u.argumentIds)});
}

Unpacked unpacked(const Value& packed) {
    const Value value = packed[2];
    // Only a text becomes a qualifier again; the null that `pack` writes for an absent one turns
    // back into `nullopt`.
    return {packed[0], static_cast<int>(packed[1].toInt()),
            value.isText() ? std::optional<std::string>(value.asText()) : std::nullopt, packed[3]};
}

// The unpacking of a result, run on the background thread. What it reads
// besides the result is its own: the second argument is copied whole.
ResultPreparationPtr preparation(Reading reading, const Value::Array& arguments, std::optional<std::string> value) {
    // Index 1 is the argument behind the user group in most calls. A call with a single argument
    // leaves `sent` empty, which is fine for the readings that do not look at it.
    Value sent = arguments.size() > 1 ? arguments[1].clone() : Value();
    return std::make_shared<const ResultPreparation>(
        ResultPreparation{[reading, sent, value](const Value& result) { return pack(unpack(reading, result, sent, value)); }});
}

Value iconSize(bool width) {
    // Where no icon size can be worked out, 200 by 260 is asked for. The size is computed anew for
    // each side, so one products call does it twice.
    const auto size = util::system::ImageSizeCalculator::productIconSize().value_or(common::geometry::Dimensions(200, 260));
    return width ? size.width() : size.height();
}

}  // namespace

UpdateServiceImpl::UpdateServiceImpl(platform::EventDispatcher& bus, Connection& connection,
                                     const ServiceProperties& properties)
    : AbstractServiceImpl(connection, properties), bus_(bus), props_(properties) {}

// Gives the group as an integer. Some remote methods are sent it as text instead; their callers
// add `toString`, so the type at each call is part of what is sent.
Value UpdateServiceImpl::userGroup() const { return Lax::toInt(Value(props_.userGroupId())); }

// Makes the handler for a good answer. `preparedBy` is asked for the result of exactly this
// preparation; when the answer was made with another caller's, it gives null and the unpacking is
// done here, with the second argument read from the request. `outcome` is held by value because
// the handler outlives the call that made it.
ResponseHandler UpdateServiceImpl::announceResult(Outcome outcome, ResultPreparationPtr prepared) {
    return [this, outcome, prepared](const Response& response) {
        const Value* made = response.preparedBy(prepared);
        Unpacked u = made ? unpacked(*made)
                          : unpack(outcome.reading, response.result(), response.requestArguments()[1], outcome.value);
        bus_.dispatch<R>(outcome.response, std::move(u.rows), u.version, std::move(u.value), std::move(u.argumentIds));
    };
}

// Only the pointer is kept until the answer comes, so `failure` must be a constant that lasts,
// such as the event type names passed here, and not the text of a temporary string.
ResponseHandler UpdateServiceImpl::announceFailure(const char* failure) {
    return [this, failure](const Response& response) { bus_.dispatch<F>(failure, response.fault()); };
}

void UpdateServiceImpl::call(const char* method, Value::Array arguments, Outcome outcome, int timeout,
                             PlatformInfo info) {
    // This must come before the arguments are moved into the call on the next line: it copies the
    // second one, and afterwards the ids or the code would be gone.
    auto prepare = preparation(outcome.reading, arguments, outcome.value);
    callMethod(method, Value(std::move(arguments)), announceResult(outcome, prepare), announceFailure(outcome.failure),
               timeout, std::move(info), this, true, prepare);
}

// The preparation gets no arguments, so only readings that do not use `sent` fit here, as `List`
// and `Record` do. A qualifier has to come in `outcome.value`. The handlers are wrapped in
// `whileServing` here because the connection is called directly and not through `callMethod`.
void UpdateServiceImpl::callRest(const std::string& route, Outcome outcome) {
    // A REST call sends no arguments of its own: nothing is read from them.
    auto prepare = preparation(outcome.reading, {}, outcome.value);
    connection_.callRESTfulService(route, whileServing(announceResult(outcome, prepare)),
                                   whileServing(announceFailure(outcome.failure)), nullptr,
                                   "GET", this, prepare);
}

void UpdateServiceImpl::loadAppModeSettings() {
    call("getAppSettings", {userGroup()},
         {R::GET_APP_MODE_SETTINGS_RESPONSE, F::GET_APP_MODE_SETTINGS_FAILURE, Reading::Versioned});
}

void UpdateServiceImpl::loadGroupLevels() {
    call("getAllGroupLevels", {userGroup()},
         {R::GET_GROUP_LEVELS_RESPONSE, F::GET_GROUP_LEVELS_FAILURE, Reading::Versioned});
}

// The code is given twice: once as an argument for the server and once in the outcome, because a
// `Versioned` reading takes its qualifier only from there.
void UpdateServiceImpl::loadGroupLevelProducs(const std::string& maincatCode) {
    call("getMainCatGroupLevelProducts", {userGroup(), maincatCode},
         {R::GET_GROUP_LEVEL_PRODUCTS_RESPONSE, F::GET_GROUP_LEVEL_PRODUCTS_FAILURE, Reading::Versioned, maincatCode});
}

void UpdateServiceImpl::loadLogistics() {
    call("getLogistics", {userGroup().toString()},
         {R::GET_LOGISTICS_RESPONSE, F::GET_LOGISTICS_FAILURE, Reading::Versioned});
}

void UpdateServiceImpl::loadMaincats() {
    // The platform name and the version stand between the group and the language here, so the
    // `false` keeps the base from adding them a second time.
    call("getMaincats",
         {userGroup(), props_.platformForServer(), props_.applicationVersion(), Value(props_.languageId())},
         {R::GET_MAINCATS_RESPONSE, F::GET_MAINCATS_FAILURE, Reading::Versioned}, -1, {false, -1, std::nullopt});
}

void UpdateServiceImpl::loadStates() {
    call("getStates", {userGroup()}, {R::GET_STATES_RESPONSE, F::GET_STATES_FAILURE, Reading::Versioned});
}

void UpdateServiceImpl::loadCountries() {
    call("getCountries", {userGroup()}, {R::GET_COUNTRIES_RESPONSE, F::GET_COUNTRIES_FAILURE, Reading::Versioned});
}

void UpdateServiceImpl::loadLanguages() {
    call("getLanguages", {userGroup()}, {R::GET_LANGUAGES_RESPONSE, F::GET_LANGUAGES_FAILURE, Reading::Versioned});
}

void UpdateServiceImpl::loadLocalization(int languageId) {
    // Language 0 goes out as [group, -1]. In the BrisolaAir mode an empty list follows at index 2,
    // and `appendedAt` 2 puts the platform data in front of it: group, language, platform data,
    // empty list.
    Value::Array arguments{userGroup(), languageId == 0 ? -1 : languageId};
    PlatformInfo info;
    if (props_.isBrisolaAir()) {
        arguments.push_back(Value::array());
        info.appendedAt = 2;
    }
    call("getTranslation", std::move(arguments),
         {R::GET_LOCALIZATION_RESPONSE, F::GET_LOCALIZATION_FAILURE, Reading::Localisation},
         connection_.timeoutLong(), info);
}

void UpdateServiceImpl::loadProducts(const std::string& maincatCode) {
    // The code must stay the second argument, since the `Products` reading takes it from index 1
    // for both the record and the qualifier.
    call("getProducts", {userGroup(), maincatCode, iconSize(true), iconSize(false)},
         {R::GET_PRODUCTS_RESPONSE, F::GET_PRODUCTS_FAILURE, Reading::Products}, connection_.timeoutLong());
}

void UpdateServiceImpl::loadStores(std::optional<std::string> platform) {
    // The store list belongs to the head office in the BYOD mode, so its group replaces the user's
    // own. The answer is a bare list, hence without a version.
    Value group = props_.isBYOD() ? Value(props_.headOfficeUserGroupId()) : userGroup();
    call("getStores", {group}, {R::GET_STORES_RESPONSE, F::GET_STORES_FAILURE, Reading::List}, -1,
         {true, -1, std::move(platform)});
}

void UpdateServiceImpl::loadGeneralSettings() {
    call("getStoreInfo", {userGroup()},
         {R::GET_GENERAL_SETTINGS_RESPONSE, F::GET_GENERAL_SETTINGS_FAILURE, Reading::Versioned});
}

void UpdateServiceImpl::loadProductPrices(const std::string& maincatCode) {
    call("getProductPrices", {userGroup(), maincatCode},
         {R::GET_PRODUCTS_PRICES_RESPONSE, F::GET_PRODUCTS_PRICES_FAILURE, Reading::Versioned, maincatCode},
         connection_.timeoutLong());
}

void UpdateServiceImpl::loadUpdate(const std::string&) {
    call("getUpdate", {userGroup()}, {R::GET_UPDATE_RESPONSE, F::GET_UPDATES_FAILURE, Reading::List});
}

void UpdateServiceImpl::loadPricesForSpecificProducts(const Ids& productsRemoteIds) {
    // The ids travel back in the event, so a listener can also tell which of the products asked
    // for got no price.
    call("getPricesByProducts", {userGroup(), idList(productsRemoteIds)},
         {R::GET_PRICES_FOR_SPECIFIC_PRODUCTS_RESPONSE, F::GET_PRICES_FOR_SPECIFIC_PRODUCTS_FAILURE,
          Reading::ChosenPrices});
}

void UpdateServiceImpl::loadAssets() {
    call("getScreenTemplateAssets", {userGroup()}, {R::GET_ASSETS_RESPONSE, F::GET_ASSETS_FAILURE, Reading::Versioned});
}

void UpdateServiceImpl::loadPromotions() {
    call("getPromotions", {userGroup()},
         {R::GET_PROMOTIONS_RESPONSE, F::GET_PROMOTIONS_FAILURE, Reading::Versioned});
}

void UpdateServiceImpl::loadPaperTypes() {
    call("getPaperTypes", {userGroup()},
         {R::GET_PAPER_TYPES_RESPONSE, F::GET_PAPER_TYPES_FAILURE, Reading::Versioned});
}

void UpdateServiceImpl::loadPaperTypesByIds(const Ids& paperTypeRemoteIds) {
    call("getPaperTypesByIds", {userGroup(), idList(paperTypeRemoteIds)},
         {R::GET_PAPER_TYPES_BY_IDS_RESPONSE, F::GET_PAPER_TYPES_BY_IDS_FAILURE, Reading::ByIds});
}

void UpdateServiceImpl::loadPageLayouts() {
    call("getAllPageLayouts", {userGroup().toString()},
         {R::GET_PAGE_LAYOUTS_RESPONSE, F::GET_PAGE_LAYOUTS_FAILURE, Reading::PageLayouts});
}

void UpdateServiceImpl::loadSpecificProductAddOns(const Ids& productAddOnIds) {
    // The ids come first and the group second here, the reverse of the other calls. `List` does
    // not look at the arguments; `ByIds` would take index 1 and report the group as the ids.
    call("getProductsById", {idList(productAddOnIds), userGroup().toString()},
         {R::GET_SPECIFIC_PRODUCTS_ADD_ON_RESPONSE, F::GET_SPECIFIC_PRODUCTS_ADD_ON_FAILURE, Reading::List});
}

void UpdateServiceImpl::loadDesignTemplateCategories(const std::string& maincatCode) {
    // The template is built once, on the first call, and only filled afterwards. The values are
    // given in the order of its placeholders, so both must change together.
    static const RESTfulEndpoint categories("/{userGroupId}/design_template/categories/{maincatCode}/{languageId}");
    callRest(categories.route({userGroup(), maincatCode, Value(props_.languageId())}),
             {R::GET_DESIGN_CATEGORIES_RESPONSE, F::GET_DESIGN_CATEGORIES_FAILURE, Reading::List, maincatCode});
}

void UpdateServiceImpl::loadDesignTemplatesForProduct(std::int64_t productRemoteId, std::optional<PrintArea> area) {
    static const RESTfulEndpoint byProduct("/{userGroupId}/design_template/by_product/{productId}/{languageId}");
    static const RESTfulEndpoint bySize(
        "/{userGroupId}/design_template/by_product/{productId}/size/{width}/{height}/padding/{paddingX}/{paddingY}/"
        "{languageId}");
    const Value language(props_.languageId());
    // With an area the longer template is used, where `x` and `y` fill the two padding places.
    // Without one the sized route is not used at all, so an absent area is not the same as one of
    // zeros.
    const std::string route =
        area ? bySize.route({userGroup(), productRemoteId, area->width, area->height, area->x, area->y, language})
             : byProduct.route({userGroup(), productRemoteId, language});
    callRest(route, {R::GET_DESIGNS_FOR_PRODUCT_RESPONSE, F::GET_DESIGNS_FOR_PRODUCT_FAILURE, Reading::Record});
}

void UpdateServiceImpl::loadBYODStoreProducts(std::int64_t storeUserGroupId, const std::string& maincatCode) {
    // The same remote method as for the own store, but with the group given and with event types
    // of its own; the default time-out applies instead of the long one.
    call("getProducts", {storeUserGroupId, maincatCode, iconSize(true), iconSize(false)},
         {R::GET_BYOD_PRODUCTS_RESPONSE, F::GET_BYOD_PRODUCTS_FAILURE, Reading::Products});
}

void UpdateServiceImpl::loadBYODStorePrices(std::int64_t storeUserGroupId, const std::string& maincatCode) {
    call("getProductPrices", {storeUserGroupId, maincatCode},
         {R::GET_BYOD_PRODUCTS_PRICES_RESPONSE, F::GET_BYOD_PRODUCTS_PRICES_FAILURE, Reading::Versioned, maincatCode});
}

void UpdateServiceImpl::loadBYODStorePaperTypes(std::int64_t storeUserGroupId) {
    call("getPaperTypes", {storeUserGroupId},
         {R::GET_BYOD_PAPER_TYPES_RESPONSE, F::GET_BYOD_PAPER_TYPES_FAILURE, Reading::Versioned});
}

}  // namespace mobile::service::remote

/*
 * Turns the JSON description of the stock calls into handlers registered on an AmfGateway.
 * readStockData loads and merges the documents and fills in the store contacts; its result then
 * goes to addStockMethods, which sets the data versions and registers one handler per described
 * method, plus getUpdate. Each handler owns copies of its method's data and settings but refers to
 * the caller's DataVersions and origin, so a version changed later shows in the next answer. On a
 * call it checks the user group, finds the version and the rows, applies what is particular to the
 * store, and shapes the reply. Malformed descriptions throw while methods are being registered,
 * before any call reaches them.
 */
#include "demo/backend/StockMethods.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>
#include <vector>

#include "demo/backend/RemoteFault.h"
#include "demo/backend/StockRows.h"

namespace demo::backend {

using platform::Value;

namespace {

constexpr const char* kUpdateAlias = "com.corvane.quenlow.mobile.UpdateVO";
// The one service whose getUpdate rows are split by language; every other service gets a single
// row.
constexpr const char* kTranslationService = "GET_TRANSLATION_MOBILE";

}  // namespace

std::set<long long> storeGroupsOf(const nlohmann::json& methods) {
    std::set<long long> groups;
    const nlohmann::json stores = methods.value("getStores", nlohmann::json::object()).value("data", nlohmann::json::array());
    // A missing user_group_id reads as null and so fails the integer test: such a row is skipped,
    // not an error. Stores sharing a group collapse into one entry of the set.
    for (const nlohmann::json& store : stores)
        if (store.is_object() && store.value("user_group_id", nlohmann::json()).is_number_integer())
            groups.insert(store["user_group_id"].get<long long>());
    return groups;
}

namespace {

// The retailer's user group, or one of `stores` given as a number or its text.
void checkGroupAmong(const Value& argument, const RetailerConfig& config, const std::set<long long>& stores) {
    // The text form must match exactly: for group 42 the text "42" passes here, while "042" does
    // not and is left to checkUserGroup.
    for (long long group : stores)
        if ((argument.isNumber() && argument.toInt64() == group) ||
            (argument.isText() && argument.asText() == std::to_string(group)))
            return;
    // No store matched, so checkUserGroup has the last word; its fault, if it raises one, ends the
    // call before any data is looked up.
    checkUserGroup(argument, config);
}

// How a handler wraps its rows: Versioned puts them beside a version record, List returns them
// bare, and Record adds the version to the data's own fields. Only List may go without a service
// name.
enum class Shape { Versioned, List, Record };

Shape shapeOf(const std::string& name, const std::string& text) {
    if (text == "versioned") return Shape::Versioned;
    if (text == "list") return Shape::List;
    if (text == "record") return Shape::Record;
    throw std::runtime_error("stock.json: " + name + " has the unknown result \"" + text + "\"");
}

// The data of one call: all of it, or, for a method keyed by an argument
// (the maincat code of getProducts), the entry of that argument's text.
const nlohmann::json& dataFor(const nlohmann::json& data, int byArgument, const Value::Array& own) {
    // Static because the function returns a reference: an unknown key must give something that
    // outlives the call. Under the Record shape this empty list becomes an empty record that
    // carries only its version.
    static const nlohmann::json none = nlohmann::json::array();
    if (byArgument < 0) return data;
    // The index is in range for the declared arguments because stockMethod refuses a byArgument
    // that is not below ownArguments.
    auto it = data.find(own[static_cast<std::size_t>(byArgument)].toString());
    return it == data.end() ? none : *it;
}

// A keyed method's service name may hold "{key}": one data version per
// maincat ("D_GET_PRODUCTS_MOBILE").
std::string serviceFor(const std::string& service, int byArgument, const Value::Array& own) {
    auto at = service.find("{key}");
    if (byArgument < 0 || at == std::string::npos) return service;
    // 5 is the length of "{key}", and only its first occurrence is replaced. With the key text
    // "A", "D_{key}_X" becomes "D_A_X", the name under which the version is then looked up.
    return std::string(service).replace(at, 5, own[static_cast<std::size_t>(byArgument)].toString());
}

Value answerFor(Shape shape, const nlohmann::json& data, const std::string& alias, long long version,
                const std::string& origin) {
    // The version is nested once more on purpose: a reader of the reply finds the number at
    // version.version, in both the Versioned and the Record shape.
    Value versionRecord = Value::object({{"version", version}});
    switch (shape) {
        case Shape::List:
            return stockRows(data, alias, origin);
        case Shape::Versioned:
            return Value::object({{"data", stockRows(data, alias, origin)}, {"version", versionRecord}});
        case Shape::Record: {
            // Data that is not an object is swapped for an empty one, so that there is always a
            // record to set the version on.
            Value record = stockRows(data.is_object() ? data : nlohmann::json::object(), alias, origin);
            record.set("version", versionRecord);
            return record;
        }
    }
    return Value();
}

// Whether `row` holds every field of `pattern` with the same value.
bool rowMatches(const nlohmann::json& row, const nlohmann::json& pattern) {
    // Rows that are not objects never match, and fields the pattern does not mention are ignored.
    // An empty pattern object matches every object row.
    if (!row.is_object()) return false;
    for (const auto& [key, value] : pattern.items()) {
        auto it = row.find(key);
        if (it == row.end() || *it != value) return false;
    }
    return true;
}

// `data` with every row matching one of `lacks` dropped, at any depth: a
// store's own catalogue is the retailer's less what it does not sell.
nlohmann::json withoutRows(const nlohmann::json& data, const nlohmann::json& lacks) {
    // An object is never dropped itself, only searched for lists further down; rows are removed
    // solely as elements of an array. With lacks [{"id": 5}], the list [{"id": 5, "x": 1}, {"id":
    // 6}] becomes [{"id": 6}].
    if (data.is_object()) {
        nlohmann::json kept = nlohmann::json::object();
        for (const auto& [key, value] : data.items()) kept[key] = withoutRows(value, lacks);
        return kept;
    }
    if (!data.is_array()) return data;
    nlohmann::json kept = nlohmann::json::array();
    for (const nlohmann::json& row : data) {
        bool lacked = false;
        for (const nlohmann::json& pattern : lacks) lacked = lacked || rowMatches(row, pattern);
        // Kept rows are filtered in turn, so a list nested inside a surviving row loses its
        // matching entries too.
        if (!lacked) kept.push_back(withoutRows(row, lacks));
    }
    return kept;
}

// The rows a store given as the first argument lacks ("storeLacks": user
// group to row patterns), or none.
const nlohmann::json* lacksOf(const nlohmann::json& storeLacks, const Value& group) {
    // JSON object keys are text, so a numeric group is turned into text to compare: 77 finds the
    // entry "77". The pointer returned points into storeLacks, which must therefore outlive its
    // use; the handler passes its own copy.
    for (const auto& [key, rows] : storeLacks.items())
        if (rows.is_array() && ((group.isNumber() && std::to_string(group.toInt64()) == key) ||
                                (group.isText() && group.asText() == key)))
            return &rows;
    return nullptr;
}

// The fields a store given as the first argument has of its own
// ("storeOverrides": user group to fields), or none.
const nlohmann::json* overridesOf(const nlohmann::json& storeOverrides, const Value& group) {
    // Groups are matched as in lacksOf, but an entry counts only when it is an object of fields.
    for (const auto& [key, fields] : storeOverrides.items())
        if (fields.is_object() && ((group.isNumber() && std::to_string(group.toInt64()) == key) ||
                                   (group.isText() && group.asText() == key)))
            return &fields;
    return nullptr;
}

RemoteMethod stockMethod(const std::string& name, const nlohmann::json& spec, const RetailerConfig& config,
                         DataVersions& versions, const std::string& origin, std::set<long long> storeGroups) {
    auto ownArguments = spec.value("ownArguments", 1);
    // The handler reads own[0] as the user group on every call, so a method declaring no arguments
    // is refused here.
    if (ownArguments < 1) throw std::runtime_error("stock.json: " + name + " needs the user group argument");
    Shape shape = shapeOf(name, spec.value("result", "versioned"));
    std::string service = spec.value("service", "");
    if (shape != Shape::List && service.empty()) throw std::runtime_error("stock.json: " + name + " has no service name");
    int byArgument = spec.value("byArgument", -1);
    // A negative byArgument, the default, means the data is not keyed and is served whole.
    if (byArgument >= ownArguments) throw std::runtime_error("stock.json: " + name + " is keyed by a missing argument");
    std::string alias = spec.value("alias", "");
    // Rows kept for other calls only (the promo-code promotions, given for a typed code).
    const nlohmann::json data = withoutRows(spec.value("data", nlohmann::json::array()),
                                            spec.value("unserved", nlohmann::json::array()));
    const nlohmann::json storeLacks = spec.value("storeLacks", nlohmann::json::object());
    const nlohmann::json storeOverrides = spec.value("storeOverrides", nlohmann::json::object());
    RemoteMethod method;
    method.ownArguments = static_cast<std::size_t>(ownArguments);
    method.platformAppended = spec.value("platformAppended", true);
    method.trailingListAllowed = spec.value("trailingListAllowed", false);
    // A generic build downloads the chosen retailer's skins before it is bound
    // to it: every retailer of the list is served the demo's skins.
    if (name == "getSkins")
        for (const auto& other : config.genericRetailers) storeGroups.insert(other.userGroupId());
    // The method's settings, the config and the group set are copied into the handler, while
    // versions and origin stay references to the caller's objects. Both must outlive the handler,
    // and origin may be filled in after registration.
    method.handler = [=, &versions, &origin](const Value::Array& own) {
        checkGroupAmong(own[0], config, storeGroups);
        long long version = versions.get(serviceFor(service, byArgument, own));
        const nlohmann::json& all = dataFor(data, byArgument, own);
        // Lacks take precedence: a store with an entry here is answered at once, and its overrides
        // are not looked up.
        if (const nlohmann::json* lacks = lacksOf(storeLacks, own[0]))
            return answerFor(shape, withoutRows(all, *lacks), alias, version, origin);
        if (const nlohmann::json* fields = overridesOf(storeOverrides, own[0]); fields && all.is_object()) {
            nlohmann::json mine = all;
            // update replaces whole top-level fields and adds new ones; it does not merge nested
            // objects as mergeStockData does. It works on a copy, so the shared data stays as it
            // was for other groups.
            mine.update(*fields);
            return answerFor(shape, mine, alias, version, origin);
        }
        return answerFor(shape, all, alias, version, origin);
    };
    return method;
}

// Texts are versioned per language: the translation service has one row per
// language, naming it in "values" as the application reads it.
RemoteMethod updateMethod(const RetailerConfig& config, DataVersions& versions, std::vector<long long> languages) {
    RemoteMethod method;
    method.ownArguments = 1;
    method.handler = [config, &versions, languages](const Value::Array& own) {
        // Goes straight to checkUserGroup, without first trying the store groups as the stock
        // handlers do.
        checkUserGroup(own[0], config);
        Value list = Value::array();
        auto row = [&](const std::string& service, long long version, const std::string& values) {
            list.push(Value::typedObject(kUpdateAlias, {{"core_version", config.coreVersion},
                                                        {"is_critical", 0},
                                                        {"service_name", service},
                                                        {"version_no", version},
                                                        {"values", values}}));
        };
        for (const auto& [service, version] : versions.all()) {
            if (service != kTranslationService || languages.empty()) {
                row(service, version, "[]");
                continue;
            }
            // With languages 1 and 2 this gives two rows of the same version, whose values are
            // ["1"] and ["2"]. With no languages the service falls back to the plain "[]" row
            // above.
            for (long long language : languages) row(service, version, "[\"" + std::to_string(language) + "\"]");
        }
        return list;
    };
    return method;
}

// The ids of the languages the stock data serves, in their order.
std::vector<long long> languageIds(const nlohmann::json& methods) {
    std::vector<long long> ids;
    auto languages = methods.find("getLanguages");
    // Without getLanguages the list is empty, which updateMethod takes as no split by language.
    if (languages == methods.end()) return ids;
    for (const auto& row : languages->value("data", nlohmann::json::array()))
        if (row.is_object() && row.value("language_id", nlohmann::json()).is_number_integer())
            ids.push_back(row["language_id"].get<long long>());
    return ids;
}

nlohmann::json readObject(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) throw std::runtime_error(file.string() + ": cannot be read");
    // Parsing without exceptions yields a discarded value on bad JSON. That is not an object, so
    // malformed text and a wrong top-level type end in the same error, which names the file.
    nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (!doc.is_object()) throw std::runtime_error(file.string() + ": not a JSON object");
    return doc;
}

// A store's own settings name the store as their contact, which the
// application keeps as the store it orders for: the store's row of
// "getStores" under the settings' field names, as overrides of the store's
// user group ("storeOverrides"), where the data gives none of its own.
void addStoreContacts(nlohmann::json& doc) {
    auto methods = doc.find("methods");
    if (methods == doc.end() || !methods->is_object()) return;
    auto info = methods->find("getStoreInfo");
    if (info == methods->end() || !info->is_object()) return;
    const nlohmann::json stores =
        methods->value("getStores", nlohmann::json::object()).value("data", nlohmann::json::array());
    if (!stores.is_array()) return;
    // The lookup creates the entry when it is absent, as null, and the next line turns it into an
    // object.
    auto& overrides = (*info)["storeOverrides"];
    if (!overrides.is_object()) overrides = nlohmann::json::object();
    // Pairs of a store row's field and the settings field it fills. Only country_code changes its
    // name on the way.
    static const std::pair<const char*, const char*> kContact[] = {
        {"business", "business"},       {"address", "address"},
        {"suburb", "suburb"},           {"state", "state"},
        {"postcode", "postcode"},       {"country", "country"},
        {"country_code", "countryCode"}, {"phone", "phone"},
        {"email", "email"},             {"pickup_store", "pickup_store"},
        {"user_group_id", "user_group_id"}, {"ho_user_id", "ho_user_id"},
        {"fulfill_user_id", "fulfill_user_id"}, {"user_type_id", "user_type_id"},
        {"latitude", "latitude"},       {"longitude", "longitude"}};
    for (const nlohmann::json& store : stores) {
        if (!store.is_object() || !store.value("user_group_id", nlohmann::json()).is_number_integer()) continue;
        // The key is the group as decimal text, the form overridesOf compares with.
        auto& mine = overrides[std::to_string(store["user_group_id"].get<long long>())];
        if (!mine.is_object()) mine = nlohmann::json::object();
        // A field already present wins, so overrides written in the data are kept, and of two rows
        // with the same group the first to give a field decides it.
        for (const auto& [from, to] : kContact)
            if (store.contains(from) && !mine.contains(to)) mine[to] = store[from];
    }
}

}  // namespace

// Merging {"a": [1], "b": 2} with {"a": [3], "b": 5} gives {"a": [1, 3], "b": 5}. Values of
// differing kinds, such as a list against an object, are replaced whole.
void mergeStockData(nlohmann::json& into, const nlohmann::json& more) {
    if (into.is_object() && more.is_object()) {
        for (const auto& [key, value] : more.items()) {
            if (into.contains(key)) {
                mergeStockData(into[key], value);
            } else {
                into[key] = value;
            }
        }
    } else if (into.is_array() && more.is_array()) {
        // Duplicates are not removed, so merging the same document twice doubles its rows. The two
        // arguments must be distinct values, since a list cannot be given a range of itself to
        // insert.
        into.insert(into.end(), more.begin(), more.end());
    } else {
        into = more;
    }
}

nlohmann::json readStockData(const std::filesystem::path& dataFolder) {
    nlohmann::json doc = readObject(dataFolder / "stock.json");
    const std::filesystem::path catalogue = dataFolder / "catalogue.json";
    // The catalogue is optional, but one that exists and cannot be read or parsed still throws.
    if (std::filesystem::exists(catalogue)) mergeStockData(doc, readObject(catalogue));
    // Runs after the merge so that stores added by the catalogue get their contacts too, and
    // before registration because stockMethod copies the overrides.
    addStoreContacts(doc);
    return doc;
}

void addStockMethods(AmfGateway& gateway, const RetailerConfig& config, DataVersions& versions,
                     const nlohmann::json& doc, const std::string& origin) {
    const nlohmann::json versionTable = doc.value("versions", nlohmann::json::object());
    for (const auto& [service, version] : versionTable.items()) {
        // Versions are set one by one, so those before a bad entry have already been stored when
        // this throws.
        if (!version.is_number_integer()) throw std::runtime_error("stock.json: the version of " + service + " is no integer");
        versions.set(service, version.get<long long>());
    }
    const nlohmann::json methods = doc.value("methods", nlohmann::json::object());
    // Collected once from the merged data and copied into each handler: the groups a handler
    // accepts are those known when it was registered.
    const std::set<long long> storeGroups = storeGroupsOf(methods);
    for (const auto& [name, spec] : methods.items()) {
        gateway.add(name, stockMethod(name, spec, config, versions, origin, storeGroups));
    }
    // The language ids are fixed here, whereas the services and their versions are read afresh on
    // each getUpdate call.
    gateway.add("getUpdate", updateMethod(config, versions, languageIds(methods)));
}

// Pass a document prepared by readStockData: the store contacts reach getStoreInfo only as
// overrides in its description. Store groups are gathered again for this method alone; the other
// handlers keep theirs.
void replaceStockMethod(AmfGateway& gateway, const RetailerConfig& config, DataVersions& versions,
                        const nlohmann::json& doc, const std::string& name, const std::string& origin) {
    const nlohmann::json methods = doc.value("methods", nlohmann::json::object());
    const auto spec = methods.find(name);
    if (spec == methods.end()) throw std::runtime_error("stock.json: there is no method " + name);
    gateway.add(name, stockMethod(name, *spec, config, versions, origin, storeGroupsOf(methods)));
}

}  // namespace demo::backend

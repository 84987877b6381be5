/*
 * Registers the two REST routes and two AMF methods that answer before a retailer is known. Both
 * routes check the platform name first and then answer from their own copy of the configuration.
 * The AMF methods answer from the languages and translations taken out of `stock` at registration,
 * so later changes to `stock` do not reach them. A failed lookup leaves as a RemoteFault.
 */
#include "demo/backend/GenericCalls.h"

#include <pugixml.hpp>
#include <sstream>

#include "demo/backend/RemoteFault.h"

namespace demo::backend {

using platform::Value;

namespace {

std::string scalarText(const nlohmann::json& value) {
    // dump() would put a string in quotes, so strings are taken as they are; a number 3 becomes
    // "3" and true becomes "true".
    return value.is_string() ? value.get<std::string>() : value.dump();
}

std::string languagesXml(const nlohmann::json& languages, const std::string& origin) {
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child("languages");
    root.append_attribute("imageDir") = (origin + "/quenlowPHP/images/").c_str();
    for (const nlohmann::json& language : languages) {
        pugi::xml_node node = root.append_child("language");
        for (const auto& [key, value] : language.items()) {
            if (key != "$alias") node.append_child(key.c_str()).text() = scalarText(value).c_str();
        }
    }
    std::ostringstream out;
    doc.save(out, "", pugi::format_raw);
    return out.str();
}

void checkPlatform(const std::string& name) {
    if (!isKnownPlatform(name)) throw RemoteFault("UNKNOWN_PLATFORM", "Unknown platform", 400);
}

}  // namespace

void addGenericCalls(RestRouter& router, AmfGateway& gateway, const RetailerConfig& config,
                     const nlohmann::json& stock, const std::string& origin) {
    router.add("GET", "/{applicationPlatformName}/generic_retailers", [config](const RestCall& call) {
        checkPlatform(call.values[0]);
        // The configured retailer's own record comes first, then those of `genericRetailers` in
        // their order.
        nlohmann::json list = nlohmann::json::array({config.record});
        for (const auto& other : config.genericRetailers) list.push_back(other.record);
        return list;
    });
    router.add("GET", "/{applicationPlatformName}/store_code/{mobileStoreCode}", [config](const RestCall& call) {
        checkPlatform(call.values[0]);
        const nlohmann::json* record = config.recordForCode(call.values[1]);
        if (!record) throw RemoteFault("INVALID_STORE_CODE", "No retailer has this code", 404);
        return *record;
    });
    const nlohmann::json methods = stock.value("methods", nlohmann::json::object());
    // Missing stock entries fall back to empty ones, which gives a <languages> element without
    // children.
    nlohmann::json languages = methods.value("getLanguages", nlohmann::json::object()).value("data", nlohmann::json::array());
    RemoteMethod languagesMethod;
    languagesMethod.ownArguments = 0;
    // `languages` is copied but `origin` is held by reference and read at each call, so the
    // caller's string must outlive the gateway.
    languagesMethod.handler = [languages, &origin](const Value::Array&) { return Value(languagesXml(languages, origin)); };
    gateway.add("getGenericLanguagesXml", std::move(languagesMethod));

    nlohmann::json translations = methods.value("getTranslation", nlohmann::json::object()).value("data", nlohmann::json::object());
    RemoteMethod translationsMethod;
    translationsMethod.ownArguments = 1;
    translationsMethod.handler = [translations](const Value::Array& own) {
        auto it = translations.find(own[0].toString());
        if (it == translations.end()) throw RemoteFault("UNKNOWN_LANGUAGE", "No translation for this language");
        // A language listed without "data" answers "{}", not a fault.
        return Value(it->value("data", nlohmann::json::object()).dump());
    };
    gateway.add("getGenericTranslations", std::move(translationsMethod));
}

}  // namespace demo::backend

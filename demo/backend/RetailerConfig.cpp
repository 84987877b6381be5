/*
 * Loads the retailer's settings from a JSON file, stopping at the first missing or mistyped entry
 * with an error that names the file. The result also answers lookups of a retailer record by its
 * code.
 */
#include "demo/backend/RetailerConfig.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace demo::backend {

namespace {

// A key that is present but null counts as the wrong type for texts and numbers. With T as json
// any value passes, which is why load() tests the records with is_object() itself.
template <class T>
T required(const nlohmann::json& doc, const char* key, const std::string& file) {
    auto it = doc.find(key);
    if (it == doc.end()) throw std::runtime_error(file + ": missing \"" + key + "\"");
    try {
        return it->get<T>();
    } catch (const nlohmann::json::exception&) {
        throw std::runtime_error(file + ": \"" + key + "\" has the wrong type");
    }
}

}  // namespace

RetailerConfig RetailerConfig::load(const std::filesystem::path& dataFolder) {
    const std::string file = (dataFolder / "retailer.json").string();
    std::ifstream in(file);
    if (!in) throw std::runtime_error(file + ": cannot be read");
    nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (!doc.is_object()) throw std::runtime_error(file + ": not a JSON object");
    RetailerConfig c;
    c.userGroupId = required<long long>(doc, "userGroupId", file);
    c.retailerName = required<std::string>(doc, "retailerName", file);
    c.mobileStoreCode = required<std::string>(doc, "mobileStoreCode", file);
    c.coreVersion = required<std::string>(doc, "coreVersion", file);
    c.latestMobileVersion = required<std::string>(doc, "latestMobileVersion", file);
    c.restUserName = required<std::string>(doc, "restUserName", file);
    c.restPassword = required<std::string>(doc, "restPassword", file);
    c.record = required<nlohmann::json>(doc, "record", file);
    if (!c.record.is_object()) throw std::runtime_error(file + ": \"record\" has the wrong type");
    // The list is optional. An entry that is no object is reported as missing "code", since find()
    // on it yields end().
    for (const nlohmann::json& other : doc.value("genericRetailers", nlohmann::json::array())) {
        GenericRetailer r{required<std::string>(other, "code", file), required<nlohmann::json>(other, "record", file)};
        if (!r.record.is_object()) throw std::runtime_error(file + ": a generic retailer's \"record\" has the wrong type");
        c.genericRetailers.push_back(std::move(r));
    }
    // storeUserGroups is still empty here; it has to be filled before the config is copied into
    // call handlers.
    return c;
}

// The retailer's own code wins over an equal generic one. The pointer leads into this object, so
// it must not outlive it or a change of genericRetailers.
const nlohmann::json* RetailerConfig::recordForCode(const std::string& code) const {
    if (code == mobileStoreCode) return &record;
    for (const auto& other : genericRetailers)
        if (other.code == code) return &other.record;
    return nullptr;
}

}  // namespace demo::backend

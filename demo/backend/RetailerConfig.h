#pragma once

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace demo::backend {

// Who the backend is: the demo retailer's identity and the backend's own
// settings, read from "retailer.json" in the retailer data folder. The REST
// credential lives there rather than in code, and is never logged.
struct RetailerConfig {
    long long userGroupId = 0;
    std::string retailerName;
    std::string mobileStoreCode;
    std::string coreVersion;          // the server core version every app version resolves to
    std::string latestMobileVersion;  // "" when none is announced
    std::string restUserName;
    std::string restPassword;
    // The retailer as the generic build's retailer list and code check send
    // it (camel-case keys, its chain stores under "chains").
    nlohmann::json record;
    // The other retailers a generic build may choose, each with its own code
    // ("genericRetailers"); only their list entries, code checks and skins
    // are served.
    struct GenericRetailer {
        std::string code;
        nlohmann::json record;
        long long userGroupId() const { return record.value("userGroupId", 0LL); }
    };
    std::vector<GenericRetailer> genericRetailers;
    // The user groups of the retailer's kiosk stores: an in-store customer
    // orders with the chosen store's group, so every call that names a user
    // group takes these as the retailer's own (the stores sell its catalogue).
    std::set<long long> storeUserGroups;

    // The record whose code this is (the demo retailer's or another's), or null.
    const nlohmann::json* recordForCode(const std::string& code) const;

    // std::runtime_error naming the file and the missing or wrong key.
    static RetailerConfig load(const std::filesystem::path& dataFolder);
};

}  // namespace demo::backend

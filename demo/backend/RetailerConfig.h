#pragma once

#include <filesystem>
#include <string>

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

    // std::runtime_error naming the file and the missing or wrong key.
    static RetailerConfig load(const std::filesystem::path& dataFolder);
};

}  // namespace demo::backend

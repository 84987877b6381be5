#pragma once

#include <optional>
#include <string>

namespace mobile::model::domain {

// A downloadable asset of the retailer.
class RetailerAsset {
public:
    virtual ~RetailerAsset() = default;
    // None or empty when there is no address.
    std::optional<std::string> remoteUrl;
};

}  // namespace mobile::model::domain

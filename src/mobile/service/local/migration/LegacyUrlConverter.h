#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace mobile::service::local::migration {

// The photo library's conversion of device photo addresses to their newer
// form (iOS): one converted address, or none, for each given address.
class LegacyUrlConverter {
public:
    using Result = std::function<void(std::optional<std::vector<std::optional<std::string>>>)>;
    virtual ~LegacyUrlConverter() = default;
    // Whether the photo library reports access as authorised.
    virtual bool isAuthorised() const = 0;
    virtual void convert(const std::vector<std::string>& urls, Result onComplete) = 0;
};

}  // namespace mobile::service::local::migration

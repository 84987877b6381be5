#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace mobile::model::domain {

// A record with a stock image.
class IDomainObjectWithImageInfo {
public:
    virtual ~IDomainObjectWithImageInfo() = default;
    // Below 1: no remote image.
    virtual int32_t getImageRemoteId() const = 0;
    // Possibly none or empty.
    virtual std::optional<std::string> getImageExtension() const = 0;
    virtual std::optional<std::string> getSubdirectory() const = 0;
    // The file name of an image installed with the application, or none.
    virtual std::optional<std::string> getDefaultImage() const = 0;
};

}  // namespace mobile::model::domain

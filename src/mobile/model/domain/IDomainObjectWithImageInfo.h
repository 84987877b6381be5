#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace mobile::model::domain {

// An object whose picture is a stock image of the backend: the asset
// resolver turns these four values into its download address and local file.
class IDomainObjectWithImageInfo {
public:
    virtual ~IDomainObjectWithImageInfo() = default;
    // Below 1: the object has no remote image.
    virtual int32_t getImageRemoteId() const = 0;
    // The extension without the dot; none or empty for none.
    virtual std::optional<std::string> getImageExtension() const = 0;
    // A sub-folder of the local stock-image folder, or none.
    virtual std::optional<std::string> getSubdirectory() const = 0;
    // The file name of a picture installed with the application, or none.
    virtual std::optional<std::string> getDefaultImage() const = 0;

    // Whether an extension may become part of a local file name: none, empty,
    // or 1 to 8 ASCII letters and digits. The extension comes from the
    // backend, so anything else (dots, slashes) must never reach a path.
    static bool isSafeImageExtension(const std::optional<std::string>& extension);
};

// An object whose picture is fetched from an address that depends on the
// requested size, cached under a sub-folder.
class IDomainObjectWithImageUrl {
public:
    virtual ~IDomainObjectWithImageUrl() = default;
    virtual std::string getImageUrl(int32_t width, int32_t height) const = 0;
    virtual std::optional<std::string> getSubdirectory() const = 0;
};

}  // namespace mobile::model::domain

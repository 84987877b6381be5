#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace mobile::model::domain {

// One size variant of a photo: its name ("small", "medium", "large",
// "original", or none), its remote address and its pixel size, and where a
// local copy lies. Variants are shared and told apart by identity.
class AlbumImageSize {
public:
    explicit AlbumImageSize(std::optional<std::string> remoteUrl = std::nullopt, int32_t width = -1,
                            int32_t height = -1, bool isRemoteAvailable = true,
                            std::optional<std::string> id = std::nullopt)
        : id(std::move(id)), remoteUrl(std::move(remoteUrl)), width(width), height(height),
          remoteAvailable_(isRemoteAvailable) {}

    std::optional<std::string> id;
    std::optional<std::string> remoteUrl;
    int32_t width;
    int32_t height;

    const std::optional<std::string>& getLocalUrl() const { return localUrl_; }
    void setLocalUrl(std::optional<std::string> value) { localUrl_ = std::move(value); }
    bool isRemoteAvailable() const { return remoteAvailable_; }
    void flagRemoteUnavailable() { remoteAvailable_ = false; }

private:
    std::optional<std::string> localUrl_;
    bool remoteAvailable_;
};

using AlbumImageSizePtr = std::shared_ptr<AlbumImageSize>;

}  // namespace mobile::model::domain

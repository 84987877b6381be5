#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace mobile::model::domain {

// A group of photos: an online album of the account (remote id above 0), the
// customer's temporary album (0), a device album (-2) or a social album (-4).
class Album {
public:
    explicit Album(int32_t remoteId = 0, std::optional<std::string> externalId = std::nullopt)
        : remoteId(remoteId), externalId_(std::move(externalId)) {}
    virtual ~Album() = default;

    int32_t remoteId;
    const std::optional<std::string>& getExternalId() const { return externalId_; }

private:
    std::optional<std::string> externalId_;
};

using AlbumPtr = std::shared_ptr<Album>;

}  // namespace mobile::model::domain

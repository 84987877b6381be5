#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace mobile::model::domain {

class AlbumImageSize;
using AlbumImageSizePtr = std::shared_ptr<AlbumImageSize>;

// One size variant of a photo: its name ("small", "medium", "large",
// "original", or none), its address at the source and its pixel size, and
// where a local copy lies. Variants are shared and told apart by identity;
// only the four public members are written to a photo's stored variants.
class AlbumImageSize {
public:
    static constexpr const char* TACTIC_CLOSEST = "tacticClosest";
    static constexpr const char* TACTIC_SMALLER = "tacticSmaller";
    static constexpr const char* TACTIC_BIGGER = "tacticBigger";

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

    // The variant that suits a width x height box best by the tactic
    // ("tacticBigger": the smallest that covers the box; "tacticSmaller", and
    // any unknown tactic: one that fits inside; "tacticClosest": the best
    // fit). "original" variants are never chosen, nor, with needRemote, those
    // whose address does not work. A variant of exactly the box's size wins
    // at once. None when no variant qualifies.
    static AlbumImageSizePtr selectSize(const std::vector<AlbumImageSizePtr>& sizes, int32_t width, int32_t height,
                                        std::string_view tactic, bool needRemote);

private:
    std::optional<std::string> localUrl_;
    bool remoteAvailable_;
};

}  // namespace mobile::model::domain

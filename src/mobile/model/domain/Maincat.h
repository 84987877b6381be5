#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "mobile/model/domain/IDomainObjectWithImageInfo.h"

namespace mobile::model::domain {

// The main category of products; its code selects the product family.
class Maincat : public IDomainObjectWithImageInfo {
public:
    static constexpr const char* CANVAS = "C";
    static constexpr const char* DIGITAL_PRINTS = "D";
    static constexpr const char* GIFTS = "G";
    static constexpr const char* POSTERS = "Y";
    static constexpr const char* CALENDARS = "S";
    static constexpr const char* PHOTO_BOOK = "F";
    static constexpr const char* PERSONALISED_STYLE = "L";
    static constexpr const char* CARDS = "Q";
    static constexpr const char* EXTRA_PAGE = "EP";
    static constexpr std::array<std::string_view, 8> SUPPORTED_MAINCATS = {"C", "D", "G", "Y", "F", "L", "Q", "S"};

    std::string code;
    int32_t imageRemoteId = 0;
    std::optional<std::string> imageExtension;
    int32_t tabletImageRemoteId = 0;
    std::optional<std::string> tabletImageExtension;

    // Wide image mode (tablet layouts): the tablet image and the "-wide" default.
    static bool wideImageMode;

    int32_t getImageRemoteId() const override { return wideImageMode ? tabletImageRemoteId : imageRemoteId; }
    std::optional<std::string> getImageExtension() const override {
        return wideImageMode ? tabletImageExtension : imageExtension;
    }
    std::optional<std::string> getSubdirectory() const override { return std::string("maincats"); }
    std::optional<std::string> getDefaultImage() const override {
        return code + (wideImageMode ? "-wide.jpg" : ".jpg");
    }
};

inline bool Maincat::wideImageMode = false;

}  // namespace mobile::model::domain

#pragma once

namespace mobile::service::local {

// The constant texts of the application's configuration.
struct ApplicationValues {
    // retailer_choice_method of a generic build (the user chooses the retailer).
    static constexpr const char* TYPE_CODE_DRIVEN = "code_driven";
    // Skin and retailer name of the generic build.
    static constexpr const char* DEFAULT_SKIN = "vantrel";
    static constexpr const char* MODE_STANDARD = "mode_standard";
    static constexpr const char* MODE_BYOD_KIOSK = "mode_byod_kiosk";
    // Platform names the backend expects.
    static constexpr const char* PLATFORM_BYOD_IOS = "BYODIOS";
    static constexpr const char* PLATFORM_BYOD_ANDROID = "BYODAndroid";
    static constexpr const char* PLATFORM_MOBILE_IOS = "MobileIOS";
    static constexpr const char* PLATFORM_MOBILE_ANDROID = "MobileAndroid";
};

}  // namespace mobile::service::local

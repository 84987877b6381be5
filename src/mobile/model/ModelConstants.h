#pragma once

namespace mobile::model {

// Names of the retailer's downloadable assets as the backend's asset records
// carry them.
struct RetailerAssetNames {
    static constexpr const char* LOGO_SPLASH = "LOGO_SPLASH";
    static constexpr const char* LOGO_HEADER = "LOGO_HEADER";
    static constexpr const char* LOGO_ICON = "LOGO_ICON";
    static constexpr const char* MOBILE_MODE = "MOBILE_MODE_IMAGE";
    static constexpr const char* BYOD_MODE = "BYOD_MODE_IMAGE";
    static constexpr const char* BRISOLAAIR_IMAGE = "BRISOLAAIR_PHONE_IMAGE";
    static constexpr const char* BRISOLAAIR_TRANSFER_ICON = "BRISOLAAIR_TRANSFER_ICON";
    // A prefix: every asset whose name begins with it is a home slide.
    static constexpr const char* HOME_SLIDESHOW = "HOME_SLIDESHOW_";
};

// Paper-type add-on vocabulary: the add-on and order-line type, and the two
// values of a paper type's chargeBy.
struct AddOns {
    static constexpr const char* PAPER_TYPE = "PAPER_TYPE";
    static constexpr const char* CHARGE_BY_PAGE = "PAGE";
    static constexpr const char* CHARGE_BY_JOB = "JOB";
};

// The property-store group and keys that remember which help overlays were
// shown; an absent key reads as NOT_SHOWN and nothing ever writes it back.
struct HelpOverlay {
    static constexpr const char* HELP_OVERLAY_PROPERTY = "helpOverlay";
    static constexpr const char* ALREADY_SHOWN = "1";
    static constexpr const char* NOT_SHOWN = "0";
    static constexpr const char* BOOK_DESIGN_SCREEN = "bookDesignScreen";
    static constexpr const char* PAGE_EDIT_SCREEN = "canvasDesignScreen";
    static constexpr const char* ARRANGE_PICTURES_SCREEN = "arrangePicturesScreen";
};

}  // namespace mobile::model

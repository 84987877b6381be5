/*
 * Carries the settings that ImageSelectionView::createView() hands to the native grid: the fields
 * are filled in first, then toNative() copies them into one value object. createView() gives the
 * same selectionMode to the view's selection data, so grid and records work in one mode.
 */
#pragma once

#include "platform/core/Value.h"

namespace mobile::ane::ui {

// The frame and layout of the native photo grid, read by name on the native
// side. Subclasses may add fields through toNative().
class ImageSelectionConfig {
public:
    static constexpr int MODE_MULTI_IMAGE = 0;
    static constexpr int MODE_SINGLE_IMAGE = 1;
    static constexpr int MODE_ADD_IMAGES = 2;

    virtual ~ImageSelectionConfig() = default;

    int x = 0, y = 0, width = 0, height = 0;
    int offsetX = 0, offsetY = 0;
    int margin = 0;
    int imagesPerRow = 0;
    int imagesSpacing = 0;
    int thumbSize = 0;
    int thumbnailBackground = 0x666666;
    bool disableSelection = false;
    int screenWidth = 0, screenHeight = 0;
    int selectionMode = MODE_MULTI_IMAGE;

    // The result is a snapshot: a field changed afterwards doesn't alter an object already built.
    // An override should extend this object rather than build its own, or the keys listed here are
    // lost. Values go out as they stand, so an untouched width is sent as 0.
    virtual platform::Value toNative() const {
        return platform::Value::object({{"x", x},
                                        {"y", y},
                                        {"width", width},
                                        {"height", height},
                                        {"offsetX", offsetX},
                                        {"offsetY", offsetY},
                                        {"margin", margin},
                                        {"imagesPerRow", imagesPerRow},
                                        {"imagesSpacing", imagesSpacing},
                                        {"thumbSize", thumbSize},
                                        {"thumbnailBackground", thumbnailBackground},
                                        {"disableSelection", disableSelection},
                                        {"screenWidth", screenWidth},
                                        {"screenHeight", screenHeight},
                                        {"selectionMode", selectionMode}});
    }
};

}  // namespace mobile::ane::ui

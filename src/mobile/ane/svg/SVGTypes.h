#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/core/Value.h"

namespace mobile::ane::svg {

// The style of a text run, read by name on the native side.
struct TSpanStyle {
    int fill = 0;  // 0xRRGGBB
    double fontSize = 0;
    std::string fontFile;  // a file registered with registerFont

    platform::Value toNative() const;
};

// How renderText lays out a plain text.
struct SVGTextRenderingParams {
    static constexpr int ALIGN_LEFT = 0;
    static constexpr int ALIGN_RIGHT = 1;
    static constexpr int ALIGN_CENTER = 2;

    double width = 0;
    double height = 0;
    int align = ALIGN_LEFT;
    bool multiline = false;
    std::string file;  // the image file to write
    std::optional<TSpanStyle> style;

    platform::Value toNative() const;
};

// One positioned run of text.
struct TSpan {
    TSpan() = default;
    explicit TSpan(std::string text) : text(std::move(text)) {}

    std::string text;
    std::optional<double> x;
    std::optional<double> y;
    double dx = 0;
    double dy = 0;
    std::optional<TSpanStyle> style;

    // text always; x and y only when set; style only when present.
    platform::Value toNative() const;
    // Every known property of a native span object, by name.
    static TSpan fromNative(const platform::Value& object);
};

struct SVGRect {
    double x = 0, y = 0, width = 0, height = 0;
};

struct SVGRenderedTextResult {
    bool success = false;
    std::vector<TSpan> tspans;
    SVGRect rect;
    std::string file;
};

}  // namespace mobile::ane::svg

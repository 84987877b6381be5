#pragma once

#include "ui/style/Style.h"

namespace ui::style {

class ArrowStyle;
using ArrowStylePtr = std::shared_ptr<ArrowStyle>;

// The style of an arrow line: the line colour is the style's colour.
class ArrowStyle : public Style {
public:
    explicit ArrowStyle(display::IBackgroundProviderPtr backgroundProvider = nullptr)
        : Style(std::move(backgroundProvider)) {}

    // Length of each arm of the head (pixels); 0 draws no head.
    int arrowSize = 0;
    // Line thickness (pixels).
    int thickness = 3;
    // Space kept free at the ends (pixels).
    int gap = 5;

    bool assignField(const std::string& name, const StyleValue& value) override;

protected:
    StylePtr createInstance() const override { return std::make_shared<ArrowStyle>(backgroundProvider()); }
    StylePtr copyProperties(StylePtr clonedStyle, bool cloneStates) const override;
};

}  // namespace ui::style

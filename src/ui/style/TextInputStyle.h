#pragma once

#include <memory>

#include "ui/style/TextStyle.h"

namespace ui::style {

class TextInputStyle;
using TextInputStylePtr = std::shared_ptr<TextInputStyle>;

// The style of a text input: a text style with the label and error colours,
// the error text size and the multi-line flag that style sheets give it (the
// form fields read them; the engine does not).
class TextInputStyle : public TextStyle {
public:
    explicit TextInputStyle(display::IBackgroundProviderPtr backgroundProvider = nullptr)
        : TextStyle(std::move(backgroundProvider)) {}

    int labelColor = COLOR_TRANSPARENT;
    int errorColor = COLOR_TRANSPARENT;
    int errorSize = 0;
    bool multiline = false;

    bool assignField(const std::string& name, const StyleValue& value) override;

protected:
    StylePtr createInstance() const override { return std::make_shared<TextInputStyle>(backgroundProvider()); }
    StylePtr copyProperties(StylePtr clonedStyle, bool cloneStates) const override;
};

}  // namespace ui::style

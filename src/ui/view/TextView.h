#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/core/Signal.h"
#include "platform/text/TextField.h"
#include "ui/Badge.h"
#include "ui/geom/Size.h"
#include "ui/localization/ILocaleResolver.h"
#include "ui/localization/LocaleParam.h"
#include "ui/style/TextStyle.h"
#include "ui/view/ScrollableView.h"

namespace ui::controls {
class TextInput;
}

namespace ui::view {

class LocalizedText;
class TextView;
using TextViewPtr = std::shared_ptr<TextView>;

// The view for a text: plain, HTML, or given by a locale key (with
// parameters and a default text) or by any object that describes itself as
// text. It measures itself from its text where its layout asks for that,
// cuts a plain text in the default font that does not fit with "...",
// scrolls long text when its layout scrolls, and follows language changes.
//
// Sizes account for the text field's gutter of 2 pixels on each side.
class TextView : public ScrollableView {
public:
    static constexpr const char* TAG = "TextView";

    explicit TextView(layout::LayoutPtr layoutParams = nullptr, style::TextStylePtr textStyle = nullptr);
    ~TextView() override;

    // The one resolver of all text views (set once at start-up).
    static void setLocaleResolver(std::shared_ptr<localization::ILocaleResolver> resolver);
    static const std::shared_ptr<localization::ILocaleResolver>& localeResolver();

    // The laid-out height of `text` in the style's font (leading 0) + 1.
    static int calculateTextHeight(const std::string& text, const style::TextStyle& textStyle);

    // The text shown, already localised.
    const std::string& text() const { return text_; }
    void setText(const std::string& value);
    void setHtmlText(const std::string& value);
    bool isHTML() const { return isHTML_; }
    // The text as it reads: an HTML text with its tags left out.
    std::string readText() const;

    // Password display; a change shows at the next render.
    bool displayAsPassword() const { return displayAsPassword_; }
    void setDisplayAsPassword(bool value);

    // Shows localizeObject(object) now and after every language change; none
    // clears the text.
    void setLocalizable(const localization::LocaleParam& object, bool isHTML = false);
    // Shows the text of a locale key (the default text when it has no translation).
    void setLocale(const std::string& key, localization::LocaleParams params = {},
                   std::optional<std::string> unlocalizedText = std::nullopt, bool isHTML = false);
    bool hasLocalizable() const { return !localizable_.isNone(); }

    // engine-internal: stores the text and gives it straight to the display
    // without invalidating anything (text inputs).
    void renderText(const std::string& value, bool isHTML, Badge<controls::TextInput>);

    // The size the display gives its text field (gutters included).
    const geom::Size& textAreaSize() const { return textAreaSize_; }
    bool sizeDependsOnText() const { return sizeDependsOnText_; }
    bool textHandedOver() const { return textHandedOver_; }

protected:
    void onMeasure(bool changedConstraints, int widthConstraint, int heightConstraint) override;
    display::IDisplayPtr onRender(const display::IDisplayPtr& currentDisplay, bool changedSize) override;
    void onDispose() override;

private:
    void storeText(const std::string& value, bool flagChanged);
    void resolve();
    void detachResolver();
    const style::TextStyle& textStyle() const;

    std::string text_;
    bool isHTML_ = false;
    bool displayAsPassword_ = false;
    bool textHandedOver_ = false;
    geom::Size textAreaSize_;
    bool sizeDependsOnText_ = false;
    localization::LocaleParam localizable_;
    bool localizableHTML_ = false;
    std::shared_ptr<LocalizedText> ownedText_;
    platform::Connection languageConnection_;
};

}  // namespace ui::view

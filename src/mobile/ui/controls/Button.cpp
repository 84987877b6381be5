/*
 * Forwards captions and images to the optional child views, with getters returning an empty result
 * and setters doing nothing when the child is absent.
 */
#include "mobile/ui/controls/Button.h"

namespace mobile::ui::controls {

// Returning nullopt lets a caller tell a missing label view from one whose text is empty.
std::optional<std::string> Button::label() const {
    if (!labelView) return std::nullopt;
    return labelView->text();
}

void Button::setLabel(const std::string& localeKey) {
    if (labelView) labelView->setLocale(localeKey);
}

// Goes through setText() and not setLocale(), so the text is not treated as a locale key.
void Button::setUnlocalizedLabel(const std::string& text) {
    if (labelView) labelView->setText(text);
}

std::optional<std::string> Button::description() const {
    if (!descriptionView) return std::nullopt;
    return descriptionView->text();
}

void Button::setDescription(const std::string& localeKey) {
    if (descriptionView) descriptionView->setLocale(localeKey);
}

platform::DisplayObjectPtr Button::image() const { return imageView ? imageView->image() : nullptr; }

void Button::setImage(platform::DisplayObjectPtr image) {
    if (imageView) imageView->setImage(std::move(image));
}

std::optional<std::string> Button::localUrl() const {
    if (!imageView) return std::nullopt;
    return imageView->localUrl();
}

void Button::setLocalUrl(const std::string& url) {
    if (imageView) imageView->setLocalUrl(url);
}

}  // namespace mobile::ui::controls

/*
 * Builds the caption of a check box from a localized text with a link button set into it.
 * initLabel stores what the caption needs, and buildCaption lays it out, first right away and then
 * after each language change. The link button is made once and kept through later builds, while
 * the text pieces are thrown away and made anew.
 */
#include "mobile/ui/input/CheckBoxWithLinkField.h"

#include "mobile/ui/parsing/Parser.h"
#include "mobile/ui/view/ViewInflater.h"

namespace mobile::ui::input {

void CheckBoxWithLinkField::initLabel(std::shared_ptr<::ui::localization::ILocaleResolver> resolver,
                                      view::ViewInflater& inflater, std::string labelLocale, std::string linkLocale) {
    resolver_ = std::move(resolver);
    // Kept as a plain pointer, so the inflater must live until the link button has been made.
    inflater_ = &inflater;
    labelLocale_ = std::move(labelLocale);
    linkLocale_ = std::move(linkLocale);
    if (resolver_)
        languageChanged_ = platform::ScopedConnection(resolver_->languageChanged().connect([this] { buildCaption(); }));
    buildCaption();
}

void CheckBoxWithLinkField::buildCaption() {
    if (!labelsContainer || !resolver_) return;
    // Empties the container from the end. The link button is only detached, not disposed, because
    // it goes back in below.
    while (labelsContainer->numChildren() > 0) {
        auto last = labelsContainer->getViewAt(labelsContainer->numChildren() - 1);
        last->removeFromParent();
        if (last != linkButton) last->dispose();
    }
    std::string caption = resolver_->getLocalizedText(labelLocale_, {std::string(MARKER)}).value_or("");
    // One default layout and text style for every piece.
    static const auto pieceLayout = std::make_shared<::ui::layout::Layout>();
    std::size_t from = 0;
    bool first = true;
    for (;;) {
        std::size_t at = caption.find(MARKER, from);
        auto piece = std::make_shared<::ui::view::TextView>(pieceLayout);
        piece->setText(caption.substr(from, at == std::string::npos ? std::string::npos : at - from));
        labelsContainer->addView(piece);
        if (first) {
            first = false;
            if (!linkButton) {
                linkButton = std::dynamic_pointer_cast<controls::Button>(inflater_->inflateResource("LinkButton"));
                if (linkButton && checkToggle) checkToggle->enableChildControl(*linkButton);
            }
            if (linkButton) {
                if (linkButton->labelView)
                    linkButton->labelView->setText(resolver_->getLocalizedText(linkLocale_).value_or(linkLocale_));
                labelsContainer->addView(linkButton);
            }
        }
        if (at == std::string::npos) break;
        from = at + std::string(MARKER).size();
    }
}

void CheckBoxWithLinkField::onDispose() {
    // The handler holds a bare this, so it is cut off before the field is torn down.
    languageChanged_.disconnect();
    CheckBoxField::onDispose();
}

}  // namespace mobile::ui::input

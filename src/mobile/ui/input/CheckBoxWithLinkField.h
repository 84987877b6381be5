#pragma once

#include <memory>
#include <string>

#include "mobile/ui/controls/Button.h"
#include "mobile/ui/input/CheckBoxField.h"
#include "ui/localization/ILocaleResolver.h"

namespace mobile::ui::view {
class ViewInflater;
}

namespace mobile::ui::input {

// A check box whose caption holds a link ("I accept the {1}"): the caption
// is rebuilt on every language change as text pieces around the link
// button, which is one child control of the box, so a touch on the link
// does not tick the box. The screen listens to the link's clicked.
class CheckBoxWithLinkField : public CheckBoxField {
public:
    static constexpr const char* MARKER = "~|~";

    using CheckBoxField::CheckBoxField;

    std::shared_ptr<::ui::view::LinearContainer> labelsContainer;
    controls::ButtonPtr linkButton;

    void initLabel(std::shared_ptr<::ui::localization::ILocaleResolver> resolver, view::ViewInflater& inflater,
                   std::string labelLocale, std::string linkLocale);

protected:
    void onDispose() override;

private:
    void buildCaption();

    std::shared_ptr<::ui::localization::ILocaleResolver> resolver_;
    view::ViewInflater* inflater_ = nullptr;
    std::string labelLocale_;
    std::string linkLocale_;
    platform::ScopedConnection languageChanged_;
};

}  // namespace mobile::ui::input

#pragma once

#include <memory>

#include "mobile/ui/controls/Button.h"
#include "mobile/ui/input/TextInputField.h"
#include "ui/view/ImageView.h"
#include "ui/view/ViewContainer.h"

namespace mobile::module::retailers {

// The first screen of a generic build (layout "RetailerByCodeScreen", phone
// and tablet with the same ids): over the kiosk background, the language
// button above a panel holding the logo, the welcome and hint texts, the
// code field, the search and submit buttons and, below a line, the photo
// transfer to a kiosk.
class RetailerByCodeScreen : public ::ui::view::ViewContainer {
public:
    using ViewContainer::ViewContainer;

    mobile::ui::controls::ButtonPtr languageButton;
    std::shared_ptr<::ui::view::ImageView> logoView;
    std::shared_ptr<mobile::ui::input::TextInputField> codeInput;
    mobile::ui::controls::ButtonPtr codeEnterButton;
    mobile::ui::controls::ButtonPtr searchButton;
    mobile::ui::controls::ButtonPtr transferButton;
};

// Defines the retailer module's view classes (once).
void defineRetailerViews();

}  // namespace mobile::module::retailers

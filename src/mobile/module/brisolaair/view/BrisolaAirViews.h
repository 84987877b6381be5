#pragma once

#include <memory>

#include "mobile/ui/controls/ProgressBar.h"
#include "mobile/ui/controls/Button.h"
#include "mobile/ui/input/TextInputField.h"
#include "mobile/module/ui/UIListAdapter.h"
#include "mobile/ui/view/NavigableScreen.h"
#include "ui/view/AdapterView.h"
#include "ui/view/ImageView.h"
#include "ui/view/LinearContainer.h"
#include "ui/view/TextView.h"

namespace mobile::module::brisolaair {

// The transfer mode's home (layout "BrisolaAirHome"): the kiosk
// background, the language button and a column of two panels, the logo
// with the welcome text and the transfer panel with its start button.
class BrisolaAirHome : public ::ui::view::ViewContainer {
public:
    BrisolaAirHome(::ui::layout::LayoutPtr layout, ::ui::style::StylePtr style)
        : ViewContainer(std::move(layout), std::move(style)) {}
    mobile::ui::controls::ButtonPtr languageButton;
    std::shared_ptr<::ui::view::ImageView> logoView;
    mobile::ui::controls::ButtonPtr transferButton;
    std::shared_ptr<::ui::view::ViewContainer> brisolaAirTransferContent;
};

// The kiosk code entry (layout "TransferCode"): two numbered steps, the
// digits-only code field and the submit button.
class TransferCode : public ::ui::view::LinearContainer {
public:
    using LinearContainer::LinearContainer;
    std::shared_ptr<::ui::view::ViewContainer> panel;
    std::shared_ptr<mobile::ui::input::TextInputField> codeInput;
    mobile::ui::controls::ButtonPtr submitButton;
};

// The alert content of a kiosk that could not be found ("TransferConnectError").
class TransferConnectError : public ::ui::view::LinearContainer {
public:
    using LinearContainer::LinearContainer;
};

// The progress of the remaining transfers (layout "TransferProgress").
class TransferProgress : public ::ui::view::LinearContainer {
public:
    using LinearContainer::LinearContainer;
    std::shared_ptr<::ui::view::ImageView> imageView;
    std::shared_ptr<mobile::ui::controls::ProgressBar> progressBar;
    std::shared_ptr<::ui::view::TextView> progressInfoView;
    mobile::ui::controls::ButtonPtr cancelButton;
};

// The alert content offering the failed photos again ("TransferFailedImages").
class TransferFailedImages : public ::ui::view::LinearContainer {
public:
    using LinearContainer::LinearContainer;
    std::shared_ptr<::ui::view::TextView> messageView;
    std::shared_ptr<::ui::view::AdapterView> imagesList;
    mobile::ui::controls::ButtonPtr skipButton;
    mobile::ui::controls::ButtonPtr retryButton;
};

// One failed photo in the failed-photos grid (layout "FailedTransferView"):
// the photo filling the cell, from the list's cached picture when it has
// one, else loaded at the cell's size with the photo's rotation.
class FailedTransferView : public module::ui::UIItemView {
public:
    using UIItemView::UIItemView;
    std::shared_ptr<::ui::view::ImageView> imageView;
    void update(const ::ui::view::AdapterItem& item, const ::util::memory::ICacheEntryPtr& cachedContent) override;
};

// The end of a transfer (layout "TransferComplete").
class TransferComplete : public ::ui::view::LinearContainer {
public:
    using LinearContainer::LinearContainer;
    mobile::ui::controls::ButtonPtr doneButton;
    mobile::ui::controls::ButtonPtr infoButton;
};

// Defines the module's view classes (once).
void defineBrisolaAirViews();

}  // namespace mobile::module::brisolaair

/*
 * Lists the payment methods offered for the order and passes the tapped one to the navigation
 * process. The controller boxes each method into an adapter item, the adapter hands the items to
 * PaymentMethodView rows, and a row keeps its method so that the click handler can read it back.
 * The adapter belongs to the controller and is disposed with it.
 */
#include "mobile/module/payment/view/PaymentSelectionController.h"

#include <filesystem>

#include "mobile/module/navigation/NavProcess.h"
#include "mobile/service/local/ApplicationProperties.h"
#include "mobile/ui/assets/AssetLibrary.h"
#include "mobile/ui/view/ClassRegistry.h"
#include "mobile/ui/view/LinearViewFactory.h"
#include "mobile/ui/view/ListConfig.h"
#include "mobile/ui/view/ViewInflater.h"
#include "platform/framework/Injector.h"
#include "ui/display/CachedImage.h"

namespace mobile::module::payment {

using mobile::ui::assets::AssetLibrary;
using mobile::ui::view::ClassRegistry;
using mobile::ui::view::LayoutKind;

// Visibility is set both ways for each part, so a row that showed another method before keeps
// nothing of it.
void PaymentMethodView::update(const ::ui::view::AdapterItem& item, const ::util::memory::ICacheEntryPtr& cachedContent) {
    auto chosen = item.as<PaymentMethod>();
    method = chosen ? std::optional<PaymentMethod>(*chosen) : std::nullopt;
    // An item without a method leaves the views as they were, but method is already cleared, so a
    // tap on the row does nothing.
    if (!method) return;
    const auto& logo = facts(*method).logo;
    if (logoView) {
        logoView->setVisible(!logo.empty());
        // A picture handed in from the cache wins over both lookups below, which spares the file
        // check and the loading.
        if (auto cached = std::dynamic_pointer_cast<::ui::display::CachedImage>(cachedContent)) {
            logoView->setImage(cached);
        } else if (!logo.empty()) {
            auto own = AssetLibrary::getRetailerChromeAsset(logo);
            // The overload with an error code makes a failing file check count as "not there"
            // instead of throwing, and the built-in logo is used.
            std::error_code missing;
            if (own && std::filesystem::exists(*own, missing)) logoView->load(own->string());
            else logoView->setImage(AssetLibrary::paymentLogo(logo));
        } else {
            logoView->setImage(nullptr);
        }
    }
    if (titleView) {
        titleView->setVisible(logo.empty());
        // The method's code serves as the locale key. It is set even when a logo hides the title.
        titleView->setLocale(PaymentMethods::code(*method).value_or(""));
    }
    if (infoView) {
        const auto& info = facts(*method).infoLocale;
        infoView->setVisible(!info.empty());
        if (!info.empty()) infoView->setLocale(info);
    }
}

::util::memory::ICacheEntryPtr PaymentMethodView::getContentForCaching() {
    // The counterpart of the cached branch in update: only a row with a logo offers its image,
    // others return null.
    return logoView && method && !facts(*method).logo.empty() ? logoView->getCachedImage() : nullptr;
}

// The adapter is fetched with get, not tryGet, as the later methods use it without a null test.
PaymentSelectionController::PaymentSelectionController(platform::Injector& injector)
    : NavScreenController(injector), adapter_(injector.get<mobile::ui::view::ListAdapter>()) {}

std::shared_ptr<mobile::ui::view::NavigableScreen> PaymentSelectionController::createNavScreen() {
    auto frame = NavScreenController::createNavScreen();
    if (frame && frame->navBar && appProperties && appProperties->isBYOD()) frame->navBar->setVisible(false);
    return frame;
}

::ui::view::ViewPtr PaymentSelectionController::createContentView() {
    content_ = inflater->inflate<PaymentSelection>();
    // A missing layout is treated as a setup error and thrown, so the code below can use content_
    // unchecked.
    if (!content_) throw std::logic_error("The payment selection's layout PaymentSelection cannot be inflated");
    adapter_->setConfig(mobile::ui::view::ListConfig(ClassRegistry::shared().of<PaymentMethodView>()));
    auto items = std::make_shared<mobile::ui::view::ItemList>();
    // Without the payment choices the list stays empty. Each method is boxed in a shared pointer
    // of its own, the type that update asks for with as<PaymentMethod>().
    if (auto choices = injector().tryGet<controller::navDef::PaymentChoices>())
        for (PaymentMethod method : choices->options()) items->emplace_back(std::make_shared<PaymentMethod>(method));
    adapter_->setItems(items);
    if (content_->paymentMethodsList) content_->paymentMethodsList->setAdapter(adapter_);
    return content_;
}

void PaymentSelectionController::enableController() {
    clicks_ = adapter_->itemClicked().connect([this](mobile::ui::view::ItemView* row) {
        auto* view = dynamic_cast<PaymentMethodView*>(row);
        if (!view || !view->method) return;
        // A fresh copy of the method goes to the process, so it does not depend on the row, which
        // may be updated or removed.
        if (auto process = navProcess()) process->continueWithData(std::make_shared<PaymentMethod>(*view->method));
    });
}

void PaymentSelectionController::disableController() { clicks_.disconnect(); }

// The click connection goes first, then the adapter that emits the signal, then the base class.
void PaymentSelectionController::onDispose() {
    clicks_.disconnect();
    adapter_->dispose();
    NavScreenController::onDispose();
}

// Rows and content are registered under the names the layouts use. The property names must match
// the layouts, since they fill the child fields that update and createContentView test for null.
void defineSelectionViews(ClassRegistry& registry) {
    using mobile::ui::view::childProperty;
    using V = PaymentMethodView;
    registry
        .define<V>("PaymentMethodView", &registry.of<ui::UIItemView>(), LayoutKind::Plain,
                   [](::ui::layout::LayoutPtr l, ::ui::style::StylePtr s) -> ::ui::view::ViewPtr {
                       return std::make_shared<V>(l, s);
                   })
        .property("logoView", childProperty(&V::logoView))
        .property("titleView", childProperty(&V::titleView))
        .property("infoView", childProperty(&V::infoView));
    registry
        .define<PaymentSelection>("PaymentSelection", &registry.of<::ui::view::LinearContainer>(), LayoutKind::Linear,
                                  mobile::ui::view::linearViewFactory<PaymentSelection>())
        .property("paymentMethodsList", childProperty(&PaymentSelection::paymentMethodsList));
}

}  // namespace mobile::module::payment

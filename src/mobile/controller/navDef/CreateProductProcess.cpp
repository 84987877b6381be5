/*
 * Takes a customer from the choice of a product to a designed item in the cart. start() locks the
 * file cache and may show the terms; afterTerms then uses a preselected product or opens the
 * selection screen. selectProduct loads the product if needed and adds it to the cart, and
 * continueWithCartItem picks the next child flow by product family. The finished children lead on
 * to the editor and then to CartProcess. The cart item exists from the selection on, so
 * onProcessTerminated removes it again unless the editor was finished.
 */
#include "mobile/controller/navDef/MediaProcesses.h"
#include "mobile/controller/navDef/ProductProcesses.h"

#include "mobile/ane/analytics/FacebookSDK.h"
#include "mobile/model/ShoppingCart.h"
#include "mobile/model/Stock.h"
#include "mobile/model/domain/Cover.h"
#include "mobile/model/domain/FairyStyle.h"
#include "mobile/model/domain/Maincat.h"
#include "mobile/model/transient/CatalogueValues.h"
#include "mobile/module/analytics/events/MPCatalogueEvents.h"
#include "mobile/module/navigation/NavManager.h"
#include "mobile/service/local/AppSettings.h"
#include "mobile/service/local/ApplicationProperties.h"
#include "mobile/ui/dialogues/CommunicationProxy.h"
#include "mobile/util/FileCacheUtil.h"
#include "mobile/util/MaincatUtil.h"

namespace mobile::controller::navDef {

using model::domain::IAdditionalObjPtr;
using module::analytics::events::MPCategorySelected;
using model::transient::ProductPriceBreaksLks;
using model::transient::ProductPriceBreaksLksPtr;
using util::MaincatUtil;

namespace {
// Asks for the interface first and then for the two concrete types, so an object is found
// whichever of the three it was passed as; other data gives null.
IAdditionalObjPtr additionalObjOf(const NavData& data) {
    if (auto obj = data.as<model::domain::IAdditionalObj>()) return obj;
    if (auto cover = data.as<model::domain::Cover>()) return cover;
    if (auto style = data.as<model::domain::FairyStyle>()) return style;
    return nullptr;
}
}  // namespace

CreateProductProcess::CreateProductProcess(platform::Injector& injector)
    : Flow(injector),
      shoppingCart_(injector.tryGet<model::ShoppingCart>()),
      stock_(injector.tryGet<model::Stock>()),
      fileCache_(injector.tryGet<util::FileCacheUtil>()) {}

// The cart item's own code wins over the chosen category's; with neither the result is empty,
// which callers compare like any other code.
std::string CreateProductProcess::code() const {
    if (cartItem_ && cartItem_->maincatCode()) return *cartItem_->maincatCode();
    return maincat_ ? maincat_->code : std::string();
}

// --- start ---------------------------------------------------------------------

void CreateProductProcess::start() {
    if (fileCache_) {
        fileCache_->lockCache();
        // Remembers that this flow took the lock, so that its end releases it once and only if it
        // was taken.
        cacheLocked_ = true;
    }
    auto settings = service<service::local::AppSettings>();
    auto general = stock_ ? stock_->generalSettings() : nullptr;
    bool termsOff = general && general->termsConditionsOff;
    bool agreed = settings && settings->getSetting(service::local::AppSettings::TERMS_OF_SERVICE_AGREED) == "true";
    // A missing agreement setting counts as not agreed, and missing general settings count as
    // terms switched on, so in doubt the terms are shown.
    if (appProperties && appProperties->isBYOD() && !termsOff && !agreed) {
        presentAlert("TermsController");
        return;
    }
    afterTerms();
}

void CreateProductProcess::afterTerms() {
    if (!shoppingCart_) return;
    auto& selected = shoppingCart_->selectedProduct;
    ProductPriceBreaksLksPtr product;
    IAdditionalObjPtr additionalObj;
    if (auto* lks = std::get_if<ProductPriceBreaksLksPtr>(&selected)) {
        product = *lks;
    } else if (auto* pair = std::get_if<std::shared_ptr<model::transient::ProductAdditionalObjLks>>(&selected)) {
        if (*pair) {
            // If the cast fails the product stays null, and the flow falls through to the
            // selection screen as if nothing had been preselected.
            product = std::dynamic_pointer_cast<ProductPriceBreaksLks>((*pair)->productPriceBreaksLks);
            additionalObj = (*pair)->additionalObj;
        }
    }
    if (product) {
        auto maincat = stock_ ? stock_->getMaincatByCode(product->getMaincatCode()) : nullptr;
        shoppingCart_->selectedMaincat = maincat;
        // The preselection is used up here, so a later flow does not jump to the same product; the
        // local pointer keeps the product alive after the reset.
        shoppingCart_->selectedProduct = std::monostate{};
        maincat_ = maincat;
        if (maincat_) MPCategorySelected(*maincat_).track();
        selectProduct(product, additionalObj);
        return;
    }
    maincat_ = shoppingCart_->selectedMaincat;
    if (maincat_) MPCategorySelected(*maincat_).track();
    nodes_.clear();
    push("ProductSelectionController");
}

// --- the screens' answers -----------------------------------------------------------

void CreateProductProcess::continueWithData(const NavData& data) {
    if (topIs("TermsController")) return afterTerms();
    if (topIs("ProductSelectionController")) {
        if (auto pair = data.as<model::transient::ProductAdditionalObjLks>()) {
            selectProduct(std::dynamic_pointer_cast<ProductPriceBreaksLks>(pair->productPriceBreaksLks),
                          pair->additionalObj);
        } else if (auto product = data.as<ProductPriceBreaksLks>()) {
            selectProduct(product, nullptr);
        } else if (auto node = data.as<model::transient::GroupLevelNode>()) {
            // Added before the push, because the new screen is given currentNode() when it is
            // created. The nodes run one behind the selection screens: after two group choices
            // there are three screens and two nodes.
            nodes_.push_back(node);
            push("ProductSelectionController");
        }
        return;
    }
    if (topIs("AdditionalObjSelectionController") && cartItem_) {
        auto obj = additionalObjOf(data);
        if (!obj) return;
        if (std::dynamic_pointer_cast<model::domain::Cover>(obj))
            track(FlowAnalytics::addOnOptionSelected(*cartItem_, "cover", obj->getTitle()));
        cartItem_->additionalObj = obj;
        // Second pass for the same item: with the object now set, the question is not asked again
        // and the flow moves on to the design.
        continueWithCartItem();
    }
}

void CreateProductProcess::navigateBack() {
    // Removed before the pop, so that the screen returned to is initialised with its own level and
    // not with the one just left.
    if (topIs("ProductSelectionController") && !nodes_.empty()) nodes_.pop_back();
    pop();
}

void CreateProductProcess::onNavControllerCreated(NavViewController& controller, bool isNavBack) {
    if (controller.isKindOf("ProductSelectionController")) {
        // Back on the selection, the item added by the earlier choice is withdrawn; otherwise
        // choosing another product would leave both in the cart.
        if (isNavBack && cartItem_) {
            if (shoppingCart_) shoppingCart_->removeCartItem(cartItem_);
            cartItem_.reset();
        }
        if (auto* screen = dynamic_cast<IProductSelectionScreen*>(&controller)) screen->init(currentNode());
    } else if (controller.isKindOf("AdditionalObjSelectionController")) {
        if (auto* screen = dynamic_cast<IAdditionalObjSelectionScreen*>(&controller)) screen->init(additionalObjs_);
    }
}

// --- the product ---------------------------------------------------------------------

bool CreateProductProcess::supported(const model::domain::Product& product) const {
    return !MaincatUtil::isViewBased(product.maincatCode) || product.isViewsValid();
}

// Runs up to twice for one choice: the first pass may only start the loading, and
// onProductPopulated calls again with populated set, which skips the loading check so that it
// cannot loop.
void CreateProductProcess::selectProduct(const ProductPriceBreaksLksPtr& product, const IAdditionalObjPtr& additionalObj,
                                         bool populated) {
    if (!product || !product->getProduct() || !shoppingCart_) return;
    const auto& record = product->getProduct();
    auto populator = service<ProductPopulator>();
    if (!populated && !record->isPopulated() && populator) {
        if (commProxy) commProxy->wait("loading");
        // Connected before populate is called, so an answer given during that call is not missed.
        populated_ = platform::ScopedConnection(populator->productPopulated().connect(
            guarded<std::shared_ptr<model::domain::Product>>([this, product, additionalObj](std::shared_ptr<model::domain::Product> p) {
                onProductPopulated(p, product, additionalObj);
            })));
        populator->populate(record);
        return;
    }
    // Checked before addCartItem, so a refused product does not enter the cart.
    if (!supported(*record)) return refuseUnsupported();
    shoppingCart_->addCartItem(product);
    // Relies on addCartItem having made the new item the current one; the object must be set
    // before continueWithCartItem, which would otherwise ask for it.
    if (additionalObj && shoppingCart_->currentCartItem()) shoppingCart_->currentCartItem()->additionalObj = additionalObj;
    if (auto item = shoppingCart_->currentCartItem()) {
        track(FlowAnalytics::productSelected(*item, currentNode().get()));
        if (auto* facebook = mobile::ane::analytics::FacebookSDK::instance())
            facebook->logItemView(std::to_string(product->getRemoteId()), "product_view");
    }
    continueWithCartItem();
}

void CreateProductProcess::onProductPopulated(const std::shared_ptr<model::domain::Product>& populated,
                                              const ProductPriceBreaksLksPtr& product,
                                              const IAdditionalObjPtr& additionalObj) {
    // The signal may announce another product; only the very record being waited for counts, and
    // the wait panel stays up until it arrives.
    if (!populated || populated != product->getProduct()) return;
    if (commProxy) commProxy->clearWait();
    populated_.disconnect();
    selectProduct(product, additionalObj, true);
}

// A product whose views are not one view with one holder cannot be designed.
// When the flow went straight to it (a search hit) it has no screen of its
// own, so it ends once the alert is closed.
void CreateProductProcess::refuseUnsupported() {
    if (!commProxy) return;
    commProxy->show("productNotSupported", std::string("errorLoadingProduct"), std::nullopt, guarded([this] {
                        if (!topController() && navManager().activeProcess().get() == this) cancel();
                    }));
}

// Decides the next step from the state of the current cart item, so it can be called again
// whenever that state has changed.
void CreateProductProcess::continueWithCartItem() {
    if (!shoppingCart_) return;
    // A source or album left selected by earlier work would otherwise carry over to this item.
    if (auto sources = service<SourceManager>()) {
        sources->setSelectedSource(nullptr);
        sources->setSelectedAlbum(nullptr);
    }
    cartItem_ = shoppingCart_->currentCartItem();
    if (!cartItem_) return;
    const std::string family = code();
    // Prints choose a paper in place of a design and are not asked for an additional object.
    if (MaincatUtil::isPrints(family)) {
        pushProcess("SelectPaperProcess");
        return;
    }
    if (MaincatUtil::isAdditionalObjSupported(family) && !cartItem_->additionalObj) {
        auto first = cartItem_->getFirstProduct();
        const auto& offered = first && first->getProduct() ? first->getProduct()->getAdditionalObjs() : std::nullopt;
        std::vector<IAdditionalObjPtr> objs = offered ? *offered : std::vector<IAdditionalObjPtr>{};
        // A single offer is taken without asking: with 1 object it is set and the repeated call
        // goes on to the design, with 3 the selection screen opens.
        if (objs.size() == 1) {
            cartItem_->additionalObj = objs.front();
            return continueWithCartItem();
        }
        // Stored before the push, since onNavControllerCreated hands this list to the screen.
        additionalObjs_ = std::move(objs);
        push("AdditionalObjSelectionController");
        return;
    }
    pushProcess("DesignSelectionProcess");
}

// --- children ---------------------------------------------------------------------

void CreateProductProcess::onChildProcessCreated(NavProcess& process) {
    auto* media = dynamic_cast<SelectMediaProcess*>(&process);
    if (!media || !cartItem_) return;
    // The organiser has to be on the item before the media selection starts; without layout groups
    // it is made from an empty list.
    if (code() == "F") {
        auto organisers = service<LayoutOrganisers>();
        if (organisers && stock_) {
            const auto& groups = stock_->pageLayoutsGroups();
            cartItem_->productLayoutOrganiser = organisers->make(
                cartItem_->getFirstProduct(), groups ? *groups : std::vector<std::shared_ptr<model::domain::PageLayoutGroup>>{});
        }
    }
    media->init(service<ISelectMediaDestination>("CartSelectMediaAdapter"), ImageSelectionMode::MULTI_IMAGE);
}

void CreateProductProcess::onChildProcessFinished(NavProcess& process) {
    if (process.isKindOf("SelectPaperProcess")) {
        pushProcess("SelectMediaProcess");
    } else if (process.isKindOf("DesignSelectionProcess")) {
        // A design that needs no images skips the media selection: 0 required goes straight to the
        // editor, 1 or more asks for media first.
        pushProcess(cartItem_ && cartItem_->minImagesRequired() > 0 ? "SelectMediaProcess" : "EditProductProcess");
    } else if (process.isKindOf("SelectMediaProcess")) {
        pushProcess("EditProductProcess");
    } else if (process.isKindOf("EditProductProcess")) {
        // Set before CartProcess takes over, because onProcessTerminated would otherwise remove
        // the finished item from the cart.
        addedToCart_ = true;
        navManager().setCurrentProcess("CartProcess", true);
    }
}

void CreateProductProcess::onChildProcessCancelled(NavProcess&) {
    // A preselected product leaves this flow without a screen of its own, so a cancelled child
    // would uncover nothing and the flow ends too. With a selection screen below, the user returns
    // to it.
    if (navManager().activeProcess().get() == this && !topController()) cancel();
}

void CreateProductProcess::onProcessTerminated() {
    // A product still loading must not answer into a flow that has ended.
    populated_.disconnect();
    if (cacheLocked_ && fileCache_) fileCache_->unlockCache();
    cacheLocked_ = false;
    auto active = navManager().activeProcess();
    // When another creation flow has already taken over, selectedMaincat may be the category it is
    // to start with, so it is left alone.
    bool newCreation = active && active.get() != this && active->isKindOf("CreateProductProcess");
    if (maincat_ && shoppingCart_ && !newCreation) shoppingCart_->selectedMaincat = nullptr;
    // The organiser serves only while the item is being created and is dropped even when the item
    // stays in the cart.
    if (cartItem_) cartItem_->productLayoutOrganiser = nullptr;
    if (!addedToCart_ && cartItem_ && shoppingCart_) shoppingCart_->removeCartItem(cartItem_);
}

}  // namespace mobile::controller::navDef

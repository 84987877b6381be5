/*
 * Builds a strip of products on demand and installs it as the header of a grid that it holds only
 * weakly. init starts one load, and both the final answer and the partial updates end in update,
 * which creates the strip for the first usable list and hands later lists to the products manager.
 * The strip's first render sets displayed_, applies the saved scroll position and starts the
 * strip's half of the scroll arbitration; listenToContainer sets up the grid's half. dispose goes
 * through disable, so the callbacks are cut before the views go.
 */
#include "mobile/module/product/bestsellers/BestSellersController.h"

#include <string>

#include "common/util/logging/Log.h"
#include "mobile/model/dataSources/BestSellersSource.h"
#include "mobile/ui/view/ClassRegistry.h"
#include "mobile/ui/view/LinearViewFactory.h"
#include "mobile/ui/view/ViewInflater.h"
#include "platform/framework/Injector.h"
#include "ui/interaction/SwipeManager.h"

namespace mobile::module::product {

using mobile::ui::view::ClassRegistry;
using Products = std::shared_ptr<const std::vector<model::transient::ProductPriceBreaksLksPtr>>;

BestSellersController::BestSellersController(platform::Injector& injector)
    : productsManager_(injector.get<ProductListManager>()),
      bestSellers_(injector.tryGet<model::dataSources::BestSellersSource>()),
      inflater_(injector.tryGet<mobile::ui::view::ViewInflater>()) {}

// The load callback captures this, so a load that is still pending must be cancelled before the
// object goes.
BestSellersController::~BestSellersController() {
    if (bestSellers_ && loaded_) bestSellers_->cancel(loaded_);
}

void BestSellersController::init(const std::shared_ptr<::ui::view::AdapterView>& container, const ::ui::view::ViewPtr& slideShow) {
    container_ = container;
    slideShow_ = slideShow;
    if (bestSellers_) {
        bestSellers_->synchronize();
        // The final answer ends the partial updates only: the strip's and the
        // grid's scroll listeners stay, or a strip moving at that moment
        // would leave the grid switched off for good.
        loaded_ = mobile::ui::makeLoadCallback([this](const mobile::ui::DataList& data, const mobile::ui::ErrorLocale&) {
            partialUpdates_.disconnect();
            if (data) update(data.as<model::transient::ProductPriceBreaksLksPtr>());
        });
        // load may answer before it returns, and then its callback has already run. Partial
        // updates are therefore subscribed to only while an answer is pending, since that answer
        // is what disconnects them.
        const bool pending = bestSellers_->load(loaded_);
        if (pending)
            partialUpdates_ = bestSellers_->productsUpdated().connect([this](const Products& products) { update(products); });
    }
    // A load answered within the call may already have built the strip and placed the slide show;
    // setting the header here as well would push the strip out again.
    if (!strip_ && slideShow && container) container->setHeaderView(slideShow, false);
}

void BestSellersController::update(const Products& products) {
    // An empty or null list changes nothing: it builds no strip, and a strip already shown keeps
    // its products.
    if (!products || products->empty()) return;
    // The manager gets a vector of its own, so later changes to the source's vector do not reach
    // it; the products themselves are still shared through their pointers.
    auto copy = std::make_shared<const std::vector<model::transient::ProductPriceBreaksLksPtr>>(*products);
    if (strip_) return productsManager_->updateProducts(copy);
    auto container = container_.lock();
    if (!inflater_ || !container) return;
    // If inflation fails below, strip_ stays null, so the next non-empty list tries the whole
    // build again.
    productsManager_->init(copy, ClassRegistry::shared().of<BestSellerView>());
    strip_ = inflater_->inflate<BestSellersContent>();
    if (!strip_) return;
    // The slide show leaves the header slot before it gets a new parent, and only if it is the
    // current header, so another header is not cleared by mistake. With a strip layout 200 high
    // and a slide show 150 high, the header ends up 350 high.
    if (slideShow_ && strip_->slideShowContainer) {
        if (container->headerView() == slideShow_) container->setHeaderView(nullptr, false);
        strip_->slideShowContainer->addView(slideShow_);
        // The layout's height is the strip's own rows; the header, whose
        // height is fixed, holds the slide show above them as well.
        strip_->layoutParams()->height += slideShow_->layoutParams()->height;
    }
    if (strip_->productsList) {
        strip_->productsList->setAdapter(productsManager_->adapter());
        connections_.emplace_back(strip_->productsList->displayRendered().connect([this](::ui::view::View*) { stripRendered(); }));
    }
    container->setHeaderView(strip_, !strip_->slideShowContainer);
    common::util::logging::Log::i("best sellers shown: " + std::to_string(copy->size()), "BestSellersController");
    listenToContainer();
}

// Connected to a signal that can fire at every render, hence the displayed_ test: the listener and
// the scroll position are set up once. Setting the flag also makes restoreScrollPostion ignore
// later calls.
void BestSellersController::stripRendered() {
    if (displayed_ || !strip_ || !strip_->productsList) return;
    displayed_ = true;
    if (auto& swipe = strip_->productsList->swipeManager())
        connections_.emplace_back(swipe->scrollUpdated().connect([this](::ui::interaction::SwipeManager*) {
            arbitrate(strip_->productsList.get(), container_.lock().get());
        }));
    // No keywords are passed; the call serves to hand over the starting position, for example 120
    // after restoreScrollPostion(120), or 0 if nothing was restored.
    productsManager_->filterByKeywords({}, initialScroll_);
}

void BestSellersController::listenToContainer() {
    auto container = container_.lock();
    if (!container) return;
    auto listen = [this](::ui::view::AdapterView& list) {
        if (auto& swipe = list.swipeManager())
            connections_.emplace_back(swipe->scrollUpdated().connect([this](::ui::interaction::SwipeManager*) {
                if (strip_) arbitrate(container_.lock().get(), strip_->productsList.get());
            }));
    };
    // The grid may have no swipe manager until it has been rendered, so the listener is attached
    // now if there is one and otherwise from the render signal.
    if (container->swipeManager()) return listen(*container);
    connections_.emplace_back(container->displayRendered().connect([this, listen](::ui::view::View*) {
        if (auto c = container_.lock(); c && c->swipeManager()) listen(*c);
    }));
}

// Runs on every scroll update of the moving list. While it reports scrolling, the other list is
// disabled; the update that arrives with isScrolling() false enables it again. Nothing happens
// unless both lists exist and have a swipe manager.
void BestSellersController::arbitrate(::ui::view::AdapterView* moving, ::ui::view::AdapterView* other) {
    if (!moving || !other || !moving->swipeManager() || !other->swipeManager()) return;
    other->swipeManager()->setDisabled(moving->swipeManager()->isScrolling());
}

int BestSellersController::scrollPosition() const {
    return strip_ && strip_->productsList ? strip_->productsList->scrollPosition() : -1;
}

void BestSellersController::restoreScrollPostion(int initialPosition) {
    if (!displayed_) initialScroll_ = initialPosition;
}

// Cuts every path by which a list or a scroll event could call back into this object. The strip
// itself stays in place, and dispose is what releases it.
void BestSellersController::disable() {
    productsManager_->disable();
    if (bestSellers_ && loaded_) bestSellers_->cancel(loaded_);
    partialUpdates_.disconnect();
    connections_.clear();
}

void BestSellersController::dispose() {
    disable();
    if (strip_) strip_->dispose();
    productsManager_->dispose();
}

void defineBestSellerViews(ClassRegistry& registry) {
    using mobile::ui::view::LayoutKind;
    registry.define<BestSellerView>("BestSellerView", &registry.of<ProductView>(), LayoutKind::Plain,
                                    [](::ui::layout::LayoutPtr l, ::ui::style::StylePtr s) -> ::ui::view::ViewPtr {
                                        return std::make_shared<BestSellerView>(l, s);
                                    });
    registry
        .define<BestSellersContent>("BestSellersContent", &registry.of<::ui::view::LinearContainer>(), LayoutKind::Linear,
                                    mobile::ui::view::linearViewFactory<BestSellersContent>())
        .property("productsList", mobile::ui::view::childProperty(&BestSellersContent::productsList))
        .property("slideShowContainer", mobile::ui::view::childProperty(&BestSellersContent::slideShowContainer));
}

}  // namespace mobile::module::product

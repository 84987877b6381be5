/*
 * Runs the home screen: the main categories with best sellers and a slide show, and a product list
 * that takes their place while a search has keywords. loadMaincats() starts the categories, and
 * maincatsArrived() then creates the best sellers and applies a search made in the meantime. A
 * chosen category, best seller or product ends in continueWith(), which passes it to the
 * navigation process. Connections are grouped by lifetime: enabledConnections_ lasts until
 * disableController(), contentConnections_ until onDispose().
 */
#include "mobile/module/home/HomeScreenController.h"

#include "common/util/logging/Log.h"
#include "common/util/text/TextSearchUtil.h"
#include "mobile/ane/analytics/FacebookSDK.h"
#include "mobile/controller/navDef/FlowServices.h"
#include "mobile/controller/notifications/AutomaticNotificationEvent.h"
#include "mobile/model/ModelConstants.h"
#include "mobile/model/Stock.h"
#include "mobile/model/dataSources/CatalogueSources.h"
#include "mobile/model/dataSources/DataSourceWrapper.h"
#include "mobile/model/dataSources/StockSources.h"
#include "mobile/module/analytics/events/MPAppEvents.h"
#include "mobile/module/navigation/NavManager.h"
#include "mobile/module/navigation/NavProcess.h"
#include "mobile/module/ui/SlideShowView.h"
#include "mobile/service/local/ApplicationProperties.h"
#include "mobile/ui/ImageMaster.h"
#include "mobile/service/remote/PushNotificationsService.h"
#include "mobile/ui/view/ClassRegistry.h"
#include "mobile/ui/view/ListAdapter.h"
#include "mobile/ui/view/ViewInflater.h"
#include "mobile/util/AssetResolver.h"
#include "platform/framework/Injector.h"
#include "ui/localization/ILocaleResolver.h"

namespace mobile::module::home {

using common::util::logging::Log;
using controller::notifications::AutomaticNotificationEvent;
using mobile::ui::view::ClassRegistry;

namespace {
// encodeViewState() writes these keys and restoreViewState() reads them, so renaming one loses
// that part of a state saved under the old name.
constexpr const char* SCROLL_MAINCATS = "scrollMaincats";
constexpr const char* SCROLL_BEST_SELLERS = "scrollBestSellers";
constexpr const char* SEARCH_QUERY = "searchQuery";
constexpr const char* SCROLL_PRODUCTS = "scrollProducts";

int scrollOf(const std::shared_ptr<::ui::view::AdapterView>& list) { return list ? list->scrollPosition() : 0; }
}  // namespace

// Collaborators fetched with tryGet may be missing: without push_, texts_, maincatsSource_ or
// allProducts_ the step that needs it is skipped. maincatsAdapter_ and productListManager_ are
// used without a check.
HomeScreenController::HomeScreenController(platform::Injector& injector)
    : NavScreenController(injector),
      master_(injector.tryGet<mobile::ui::ImageMaster>()),
      maincatsAdapter_(injector.get<mobile::ui::view::ListAdapter>()),
      resolver_(injector.tryGet<util::AssetResolver>()),
      push_(injector.tryGet<service::remote::PushNotificationsService>()),
      texts_(injector.tryGet<::ui::localization::ILocaleResolver>()),
      maincatsSource_(injector.tryGet<model::dataSources::MaincatsSource>()),
      productListManager_(injector.get<ui::IProductListManager>()),
      allProducts_(injector.tryGet<model::dataSources::AllProductPricesLksSource>()) {}

HomeScreenController::~HomeScreenController() {
    // The load callback captures this, and the source is shared and may live longer than the
    // controller, so a load still under way must not call back.
    if (allProducts_ && productsLoaded_) allProducts_->cancel(productsLoaded_);
}

std::shared_ptr<mobile::ui::view::NavigableScreen> HomeScreenController::createNavScreen() {
    homeScreen = inflater->inflate<HomeScreen>();
    if (!homeScreen) throw std::logic_error("The home screen's layout HomeScreen cannot be inflated");
    if (homeScreen->navBar && homeScreen->navBar->homeButton) homeScreen->navBar->homeButton->setSelected(true);
    return homeScreen;
}

::ui::view::ViewPtr HomeScreenController::createContentView() {
    // Content made earlier is used again. homeContent has to be set before the steps below,
    // because they read its children, and maincatsArrived() passes its list and slide show to the
    // best sellers.
    if (!homeContent) homeContent = inflater->inflate<HomeContent>();
    if (!homeContent) throw std::logic_error("The home screen's layout HomeContent cannot be inflated");
    // The categories are what shows first; applyKeywordFilter() swaps the two lists once there are
    // keywords.
    if (homeContent->productsList) homeContent->productsList->setVisible(false);
    setupModePanel();
    if (auto* show = slideShow()) {
        show->init(master_);
        // Its place is the category grid's header, where the best sellers put
        // it once the categories arrive; it does not show in the column before.
        show->removeFromParent();
    }
    setupTransferButton();
    // This gives the logo and slides their first content; later calls come from languageChanged.
    applyLanguage();
    loadMaincats();
    if (homeContent->maincatsList) homeContent->maincatsList->setAdapter(maincatsAdapter_);
    if (homeContent->productsList) homeContent->productsList->setAdapter(productListManager_->adapter());
    return homeContent;
}

// The panel is hidden when the properties are missing or do not allow a choice of mode. Otherwise
// its title follows the current mode and its link opens the selection process.
void HomeScreenController::setupModePanel() {
    auto& panel = homeContent->appModePanel;
    if (!panel) return;
    if (!appProperties || !appProperties->isModeSelectionAllowed()) {
        panel->setVisible(false);
        return;
    }
    if (homeContent->appModeTitle)
        homeContent->appModeTitle->setLocale(appProperties->isBYOD() ? "printStore" : "printAnywhere");
    auto& link = homeContent->changeModeButton;
    if (!link || !link->clicked()) return;
    // The link belongs to the content's connections, so disableController() does not cut it.
    contentConnections_.emplace_back(link->clicked()->connect([this](::ui::controls::BaseControl*) {
        analytics::events::MPScreenViewed(analytics::events::MPScreenViewed::CHANGE_MODE).track();
        if (navManager) navManager->presentProcess("AppModeSelectionProcess");
    }));
}

void HomeScreenController::setupTransferButton() {
    auto& button = homeContent->transferButton;
    if (!button) return;
    if (!appProperties || !appProperties->allowDeviceTransfers()) {
        // Hiding the button also decides its behaviour: enableController() connects the click only
        // if the button is visible.
        button->setVisible(false);
        return;
    }
    auto icon = master_ ? master_->getAssetSource(model::RetailerAssetNames::BRISOLAAIR_TRANSFER_ICON) : nullptr;
    if (icon && button->imageView) button->imageView->loadSource(icon);
}

void HomeScreenController::applyLanguage() {
    if (homeScreen && homeScreen->headerLogo) {
        auto logo = master_ ? master_->getAssetSource(model::RetailerAssetNames::LOGO_HEADER) : nullptr;
        // Without a logo the image is cleared, so the one of the previous language does not stay
        // on screen.
        if (logo) homeScreen->headerLogo->loadSource(logo);
        else homeScreen->headerLogo->setImage(nullptr);
    }
    if (auto* show = slideShow()) {
        ui::SlideShowView::AssetList assets;
        // Without stock the slide show is given an empty list, which replaces the slides it had.
        if (stock)
            for (auto& asset : stock->getAssets(model::RetailerAssetNames::HOME_SLIDESHOW)) assets.push_back(std::move(asset));
        show->setAssets(std::move(assets));
    }
}

void HomeScreenController::loadMaincats() {
    if (!maincatsSource_) return;
    maincatsSource_->synchronize();
    maincatsAdapter_->setConfig(mobile::ui::view::ListConfig(ClassRegistry::shared().of<MaincatView>(),
                                                             [this](mobile::ui::view::ItemView& row) {
                                                                 // Each category tile gets the resolver as its row is
                                                                 // configured; a row of another class is left alone.
                                                                 if (auto* tile = dynamic_cast<MaincatView*>(&row))
                                                                     tile->resolver = resolver_;
                                                             }));
    // The wrapper runs the arriving data through maincatsArrived(), which hands it on unchanged.
    // The call is there for its side effects: it marks the categories as present and sets up the
    // best sellers.
    maincatsAdapter_->setSource(std::make_shared<model::dataSources::DataSourceWrapper>(
        maincatsSource_, [this](const mobile::ui::DataList& data) { return maincatsArrived(data); }));
}

mobile::ui::DataList HomeScreenController::maincatsArrived(const mobile::ui::DataList& data) {
    hasMaincats = true;
    // The data may arrive more than once, so the previous best sellers are disconnected and
    // disposed before a new controller takes their place.
    bestSellerChoices_.disconnect();
    if (bestSellers) bestSellers->dispose();
    bestSellers = injector().get<ui::IBestSellersController>();
    bestSellers->init(homeContent ? homeContent->maincatsList : nullptr, homeContent ? homeContent->slideShow : nullptr);
    bestSellerChoices_ = bestSellers->productSelected().connect([this](const ::ui::view::AdapterItem& p) { continueWith(p); });
    // A search made before the categories arrived was held back by hasMaincats. Its keywords and
    // scroll position are still stored, so it takes effect here.
    applyKeywordFilter();
    Log::i("main categories shown: " + std::to_string(data.size()), TAG);
    return data;
}

void HomeScreenController::search() {
    auto& field = homeContent->searchInput;
    // A missing field counts as empty text. The keywords are stored even if the filter cannot be
    // applied yet.
    keywords = common::util::text::TextSearchUtil::convertQueryToKeywords(field && field->textInput ? field->textInput->text()
                                                                                                      : std::string());
    applyKeywordFilter();
}

void HomeScreenController::applyKeywordFilter() {
    // Nothing is switched before the categories have arrived; maincatsArrived() calls this again
    // when they do.
    if (!hasMaincats || !homeContent) return;
    auto& maincats = homeContent->maincatsList;
    auto& products = homeContent->productsList;
    if (keywords.empty()) {
        if (maincats) maincats->setVisible(true);
        if (products) products->setVisible(false);
        return;
    }
    // The products are prepared on the first search that gets this far, so a visit without a
    // search does not load them from here.
    if (!productListManager_->isInited()) prepareProducts();
    productListManager_->filterByKeywords(keywords, initialProductsScroll);
    // The restored position serves one filtering only. With 420 restored, the first call passes
    // 420 and the next keystroke passes -1.
    initialProductsScroll = -1;
    if (products) products->setVisible(true);
    if (maincats) maincats->setVisible(false);
}

void HomeScreenController::prepareProducts() {
    // Initialised first: the product list may already grow during the load call.
    productListManager_->initWithProductRows(nullptr);
    if (!allProducts_) return;
    allProducts_->reset();
    allProducts_->synchronize();
    // The callback is kept in a member because the destructor needs the same object to cancel the
    // load. It cuts the updates only if at least one has arrived.
    productsLoaded_ = mobile::ui::makeLoadCallback([this](const mobile::ui::DataList&, const mobile::ui::ErrorLocale&) {
        // The load is over: the updates said everything there is to say.
        if (hasProducts) productUpdates_.disconnect();
    });
    // Connected before load(), since updates sent during that call would otherwise be missed.
    productUpdates_ = allProducts_->productsUpdated().connect(
        [this](const auto& gathered) { productsUpdated(gathered); });
    const bool loading = allProducts_->load(productsLoaded_);
    // With no load under way there are no further updates to wait for.
    if (!loading) productUpdates_.disconnect();
    // Products already at hand go straight to the manager; otherwise the adapter takes the source
    // itself. The else belongs to this test, not to the one on loading.
    if (auto products = allProducts_->products()) productListManager_->updateProducts(products);
    else productListManager_->adapter()->setSource(allProducts_);
}

void HomeScreenController::productsUpdated(
    const std::shared_ptr<const std::vector<model::transient::ProductPriceBreaksLksPtr>>& products) {
    // The flag tells the load callback that the updates have delivered products.
    hasProducts = true;
    productListManager_->updateProducts(products);
}

void HomeScreenController::continueWith(const ::ui::view::AdapterItem& choice) {
    if (!choice) return;
    // An empty choice, or a screen without a process, makes the tap do nothing.
    if (auto process = navProcess()) process->continueWithData(choice);
}

ui::SlideShowView* HomeScreenController::slideShow() const {
    return homeContent ? homeContent->slideShow.get() : nullptr;
}

platform::Value HomeScreenController::encodeViewState() {
    auto state = platform::Value::object();
    state.set(SCROLL_MAINCATS, homeContent ? scrollOf(homeContent->maincatsList) : 0);
    // -1 stands for no best sellers, which differs from 0, the position of a list that exists but
    // has not been scrolled.
    state.set(SCROLL_BEST_SELLERS, bestSellers ? bestSellers->scrollPosition() : -1);
    // The query is saved only while a search is in force, and as the typed text rather than the
    // keywords, so the field can show it again. A search for "mug" scrolled to 420 adds
    // searchQuery "mug" and scrollProducts 420.
    if (!keywords.empty() && homeContent) {
        auto& field = homeContent->searchInput;
        state.set(SEARCH_QUERY, field && field->textInput ? field->textInput->text() : std::string());
        state.set(SCROLL_PRODUCTS, scrollOf(homeContent->productsList));
    }
    return state;
}

void HomeScreenController::restoreViewState(const platform::Value& encodedState) {
    if (!encodedState.isObject() || !homeContent) return;
    auto query = encodedState.get(SEARCH_QUERY);
    if (query.isText() && homeContent->searchInput && homeContent->searchInput->textInput) {
        homeContent->searchInput->textInput->setText(query.asText());
        // The position has to be set before search(), because the filtering that search() starts
        // uses it up. A missing or non-numeric value becomes -1.
        initialProductsScroll = encodedState.get(SCROLL_PRODUCTS).isNumber() ? encodedState.get(SCROLL_PRODUCTS).toInt() : -1;
        // Called directly, so the restored query takes effect even while the field's change signal
        // is not connected.
        search();
    }
    if (bestSellers && encodedState.get(SCROLL_BEST_SELLERS).isNumber())
        bestSellers->restoreScrollPostion(encodedState.get(SCROLL_BEST_SELLERS).toInt());
    if (homeContent->maincatsList && encodedState.get(SCROLL_MAINCATS).isNumber())
        homeContent->maincatsList->scrollTo(encodedState.get(SCROLL_MAINCATS).toInt());
}

void HomeScreenController::enableController() {
    // The connections made below are collected in enabledConnections_ and dropped together by
    // disableController(), so each must be made again on the next enabling.
    if (push_) push_->register_();
    enabledConnections_.emplace_back(maincatsAdapter_->itemClicked().connect([this](mobile::ui::view::ItemView* row) {
        // The cast gives null for a null row or one of another class, and a tile without a
        // category is ignored too.
        if (auto* tile = dynamic_cast<MaincatView*>(row); tile && tile->maincat) continueWith(tile->maincat);
    }));
    enabledConnections_.emplace_back(
        productListManager_->productSelected().connect([this](const ::ui::view::AdapterItem& p) { continueWith(p); }));
    auto transfer = homeContent ? homeContent->transferButton : nullptr;
    if (transfer && transfer->visible() && transfer->clicked())
        enabledConnections_.emplace_back(transfer->clicked()->connect([this](::ui::controls::BaseControl*) {
            if (navManager) navManager->presentProcess("BrisolaAirTransferProcess");
        }));
    if (texts_) enabledConnections_.emplace_back(texts_->languageChanged().connect([this] { applyLanguage(); }));
    if (homeContent && homeContent->searchInput)
        enabledConnections_.emplace_back(homeContent->searchInput->inputChanged().connect(
            [this](mobile::ui::components::SearchTextInput*) { search(); }));
}

void HomeScreenController::disableController() {
    enabledConnections_.clear();
    // Product updates stop here as well, but the load itself goes on; its callback is cancelled in
    // the destructor.
    productUpdates_.disconnect();
    if (bestSellers) bestSellers->disable();
    productListManager_->disable();
}

// Mirrors viewBecameInactive(): notifications, the search field and the slide show are switched on
// here and off there, so a change to one usually needs its counterpart in the other.
void HomeScreenController::viewBecameActive() {
    dispatch<AutomaticNotificationEvent>(AutomaticNotificationEvent::ENABLE);
    if (homeContent && homeContent->searchInput) homeContent->searchInput->setInteractionEnabled(true);
    if (auto* show = slideShow()) show->play();
    if (auto* facebook = ane::FacebookSDK::instance()) facebook->logItemView("", "home_view");
}

void HomeScreenController::viewBecameInactive() {
    dispatch<AutomaticNotificationEvent>(AutomaticNotificationEvent::DISABLE);
    if (homeContent && homeContent->searchInput) homeContent->searchInput->setInteractionEnabled(false);
    if (auto* show = slideShow()) show->pause();
}

// The signals are cut before the objects behind them are disposed, so a choice reported during the
// disposal no longer reaches continueWith() through the best sellers.
void HomeScreenController::onDispose() {
    if (homeScreen && homeScreen->headerLogo) homeScreen->headerLogo->destroy();
    contentConnections_.clear();
    bestSellerChoices_.disconnect();
    maincatsAdapter_->dispose();
    if (bestSellers) bestSellers->dispose();
    productListManager_->dispose();
}

}  // namespace mobile::module::home

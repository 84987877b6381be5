#pragma once

#include <memory>
#include <string>
#include <vector>

#include "mobile/model/transient/ProductPriceBreaksLks.h"
#include "mobile/module/home/HomeViews.h"
#include "mobile/module/ui/NavScreenController.h"
#include "mobile/module/ui/ProductLists.h"
#include "mobile/ui/IDataSource.h"
#include "platform/core/Signal.h"

namespace ui::localization {
class ILocaleResolver;
}
namespace mobile::model::dataSources {
class AllProductPricesLksSource;
struct MaincatsSource;
}
namespace mobile::ui {
class ImageMaster;
}
namespace mobile::service::remote {
class PushNotificationsService;
}

namespace mobile::ui::view {
class ListAdapter;
}

namespace mobile::module::ui {
class SlideShowView;
}

namespace mobile::module::home {

// The home screen, where ordering starts: the retailer's header logo, the
// main categories as a grid of tiles, the best sellers, a keyword search over
// every product, the ordering-mode panel (where the retailer allows both
// modes) and the wireless transfer button (where it allows device
// transfers). A tapped category or a chosen product goes to the home flow.
//
// - The main categories load through a wrapper of their source; when they
//   arrive (each load) the best sellers are made and the keyword filter is
//   applied, and "main categories shown: N" is logged.
// - Search: the field's text split into lower-case keywords. Before the main
//   categories arrive nothing shows; without keywords the category grid
//   shows; with keywords the first search loads every product (the results
//   grow category by category) and the results grid shows the matches.
// - Saved view state: "scrollMaincats", "scrollBestSellers" (-1 without a
//   panel), and with keywords "searchQuery" and "scrollProducts"; a restored
//   search runs at once, without the field's delay.
// - Enabling registers the device for push notifications (once per run, the
//   service's rule); becoming active allows automatic prompts, typing and
//   the slideshow and logs the home's item view; becoming inactive holds
//   them back.
// A subclass (an edition's home) may set `homeContent` to its own view with
// the same ids before the base completes the content.
class HomeScreenController : public ui::NavScreenController {
public:
    BRISOLA_NAV_CLASS(HomeScreenController, NavScreenController)
    static constexpr const char* TAG = "HomeScreenController";

    explicit HomeScreenController(platform::Injector& injector);
    ~HomeScreenController() override;

    platform::Value encodeViewState() override;
    void restoreViewState(const platform::Value& encodedState) override;

    // --- state, open to subclasses ------------------------------------------
    std::shared_ptr<HomeScreen> homeScreen;
    std::shared_ptr<HomeContent> homeContent;
    bool hasMaincats = false;
    bool hasProducts = false;
    std::vector<std::string> keywords;
    int initialProductsScroll = -1;
    std::shared_ptr<ui::IBestSellersController> bestSellers;

protected:
    std::shared_ptr<mobile::ui::view::NavigableScreen> createNavScreen() override;
    ::ui::view::ViewPtr createContentView() override;
    void enableController() override;
    void disableController() override;
    void viewBecameActive() override;
    void viewBecameInactive() override;
    void onDispose() override;

private:
    void setupModePanel();
    void setupTransferButton();
    void applyLanguage();
    void loadMaincats();
    mobile::ui::DataList maincatsArrived(const mobile::ui::DataList& data);
    void search();
    void applyKeywordFilter();
    void prepareProducts();
    void productsUpdated(const std::shared_ptr<const std::vector<model::transient::ProductPriceBreaksLksPtr>>& products);
    void continueWith(const ::ui::view::AdapterItem& choice);
    ui::SlideShowView* slideShow() const;

    std::shared_ptr<mobile::ui::ImageMaster> master_;
    std::shared_ptr<mobile::ui::view::ListAdapter> maincatsAdapter_;
    std::shared_ptr<util::AssetResolver> resolver_;
    std::shared_ptr<service::remote::PushNotificationsService> push_;
    std::shared_ptr<::ui::localization::ILocaleResolver> texts_;
    std::shared_ptr<model::dataSources::MaincatsSource> maincatsSource_;
    std::shared_ptr<ui::IProductListManager> productListManager_;
    std::shared_ptr<model::dataSources::AllProductPricesLksSource> allProducts_;
    mobile::ui::LoadCallback productsLoaded_;
    std::vector<platform::ScopedConnection> contentConnections_;
    std::vector<platform::ScopedConnection> enabledConnections_;
    platform::ScopedConnection productUpdates_;
    platform::ScopedConnection bestSellerChoices_;
};

}  // namespace mobile::module::home

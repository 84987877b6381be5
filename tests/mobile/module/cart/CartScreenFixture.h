/*
 * Runs the real cart screen inside the test application and gives tests the means to drive it and
 * look at it. open() replaces the collaborators that would act by themselves, fills stock and
 * cart, starts the flow and waits for the screen to show something. From then on requests records
 * what the screen asks for, and answer, fail, reportVersions and checkOut send back the replies a
 * test chooses. rows and content read what is displayed, while review and expectGolden turn it
 * into pictures and compare them. Helpers that touch the screen need open() to have run first.
 */
#pragma once

// The cart screen as it runs in the composition, on a pinned phone or
// tablet with the application's English texts: pushed by a flow of the
// test's own that keeps what the screen hands on, over a stock of prints
// ("D"), photo books ("K") and calendars ("C") and cart items put straight
// into the cart. The update monitor and the stock re-fetches are the test's:
// it answers them.

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/ReviewPicture.h"
#include "mobile/model/dataSources/IRemoteDataSource.h"
#include "mobile/model/domain/GeneralSettings.h"
#include "mobile/model/domain/PaperType.h"
#include "mobile/model/domain/Product.h"
#include "mobile/model/domain/ProductPriceBreak.h"
#include "mobile/model/domain/SavedCartItem.h"
#include "mobile/model/events/CheckImagesEvent.h"
#include "mobile/model/events/StockEvent.h"
#include "mobile/module/cart/CheckImagesUploadedExistCommand.h"
#include "mobile/module/cart/view/CartControllerImpl.h"
#include "mobile/module/cart/view/ItemConflictController.h"
#include "mobile/module/navigation/NavRegistry.h"
#include "mobile/module/ui/AppScreens.h"
#include "mobile/service/events/UpdateServiceEvents.h"
#include "mobile/service/stock/StockDataVersions.h"
#include "mobile/service/stock/UpdateServiceRequestEvent.h"
#include "mobile/service/stock/sync/SynchronisationEvent.h"
#include "mobile/ui/components/IconMenu.h"
#include "platform/io/Folders.h"
#include "promotion/PromotionFixtures.h"

namespace cart_screen_test {

namespace domain = mobile::model::domain;
using mobile::module::cart::CartControllerImpl;
using mobile::module::cart::CartItemViewPhone;
using mobile::module::cart::CartItemViewTablet;
using mobile::module::navigation::NavData;
using mobile::module::ui::test::Device;
using mobile::module::ui::test::PHONE;
using mobile::module::ui::test::TABLET;
using mobile::model::transient::CartItemPtr;

// Pushes the cart screen and keeps what it hands on.
class CartScreenProcess : public mobile::module::navigation::NavProcess {
public:
    BRISOLA_NAV_CLASS(CartScreenProcess, NavProcess)
    using NavProcess::NavProcess;
    // What the screen passed on, oldest first; the flow only stores it and pushes nothing further.
    std::vector<NavData> handed;
    void start() override { push("CartController", false); }
    // Ends the journey here, so a test can inspect the data without a next screen appearing.
    void continueWithData(const NavData& data) override { handed.push_back(data); }
};

// The monitor's check answers as the test says (nothing by default).
class ScriptedMonitor : public mobile::module::ui::test::IdleUpdatesMonitor {
public:
    // Counted before onCheck runs, so the callback already sees its own check included, and
    // counted even when no callback is set.
    int checks = 0;
    std::function<void()> onCheck;
    void check() override {
        ++checks;
        if (onCheck) onCheck();
    }
};

// The cart's loaded items at once (the catalogue they rest on is the
// stock's here), or held until deliver() while `held`.
class LoadedCartItems : public mobile::model::dataSources::IRemoteDataSource {
public:
    explicit LoadedCartItems(std::shared_ptr<mobile::model::ShoppingCart> cart) : cart_(std::move(cart)) {}
    // Set it before a load to keep the screen waiting. Inside open() the fill callback is the last
    // place to do so before the screen's first load.
    bool held = false;
    std::optional<std::string> loadingLocale() const override { return "loadingCartItems"; }
    // Returns true while the answer is still to come and false when the callback has already run
    // within the call.
    bool load(const mobile::ui::LoadCallback& onComplete) override {
        // Stored before the held check because deliver() takes the callback from here in both
        // cases.
        waiting_ = onComplete;
        if (held) return true;
        deliver();
        return false;
    }
    void cancel(const mobile::ui::LoadCallback& onComplete) override {
        // Only the callback now waiting can be cancelled; a cancel for an older one leaves the
        // current load alone.
        if (waiting_ == onComplete) waiting_ = nullptr;
    }
    void synchronize() override {}
    // Also lifts the hold, so later loads are answered at once. With no load waiting it does
    // nothing more.
    void deliver() {
        held = false;
        // The callback is taken out before it is called, so it runs once, and a new load started
        // from within it can register its own without being wiped.
        if (auto callback = std::exchange(waiting_, nullptr))
            (*callback)(mobile::ui::DataList::of<CartItemPtr>(cart_->loadedCartItems()), std::nullopt);
    }

private:
    std::shared_ptr<mobile::model::ShoppingCart> cart_;
    mobile::ui::LoadCallback waiting_;
};

// Builds on the application fixture and replaces only what has to answer on the test's terms:
// update monitor, stock versions, photo check and item source.
class CartScreens : public mobile::module::ui::test::AppScreens {
protected:
    // The composition on `device` with the application's texts, the stock
    // and the cart's items made by `fill`, then the cart screen.
    void open(const Device& device, const std::function<void()>& fill = {}, const std::string& mode = "mode_standard") {
        // The composition has to exist first, as its injector, commands, stock and cart are used
        // by the lines that follow.
        start(device, mode);
        monitor = std::make_shared<ScriptedMonitor>();
        injector->mapValue<mobile::service::stock::sync::UpdatesMonitor>(monitor);
        versions = std::make_shared<mobile::service::stock::StockDataVersions>(*store);
        injector->mapValue(versions);
        mobile::module::navigation::mapProcess<CartScreenProcess>(*injector);
        // The photo check is the test's (checkOut() answers it).
        commands->unmapEvent<mobile::module::cart::CheckImagesUploadedExistCommand, mobile::model::events::CheckImagesEvent>(
            mobile::model::events::CheckImagesEvent::CHECK_IMAGE_UPLOADED_EXIST);
        // Mapped by name before the flow starts, so the screen finds this source when it looks up
        // "CartItemsSource".
        items = std::make_shared<LoadedCartItems>(cart);
        injector->mapValue<mobile::model::dataSources::IRemoteDataSource>(items, "CartItemsSource");
        stockOfTheCart();
        // Runs after the stock is filled because addItem looks its product up there.
        if (fill) fill();
        // The screen opens with no item selected, whatever fill left as the current one.
        cart->setCurrentCartItem(nullptr);
        // Subscribed after fill and before the flow starts: requests caused by preparing the items
        // are not recorded, those made by the opening screen are.
        for (const char* type : {"getMaincatsRequested", "getPaperTypesInCartRequested", "getUpdatedPricesRequested",
                                 "getGeneralSettingsRequested", "checkImageUploadedExist", "checkPromotion",
                                 "updateSavedCartItemRequest", "cartItemRemovalRequest"})
            heard.push_back(bus->subscribe(type, [this](platform::Event& e) { requests.push_back(e.type()); }));
        manager->setCurrentProcess("CartScreenProcess", false, true);
        settle();
        // Either a filled row or the empty-cart message counts as ready. screen() is tested first
        // because content() dereferences it. The wait is bounded, so it can also end with neither
        // showing.
        until([&] { return screen() && (!rows().empty() || content().emptyCartMessageView->visible()); });
        settle();
    }

    // Prints (D) of products 1 and 2, photo books (K) of 11 and 12, calendars (C) of 21.
    void stockOfTheCart() {
        stockWith({{"D", "prints_desc", "Photo prints"}, {"K", "books_desc", "Photo books"}, {"C", "calendars_desc", "Calendars"}}, 1);
        const std::pair<const char*, std::vector<std::pair<int32_t, const char*>>> catalogue[] = {
            {"D", {{1, "Print 4x6"}, {2, "Print 5x7"}}},
            {"K", {{11, "Classic photo book"}, {12, "Lay-flat photo book"}}},
            {"C", {{21, "Wall calendar"}}}};
        for (const auto& [code, products] : catalogue) {
            auto list = std::make_shared<std::vector<domain::ProductPtr>>();
            auto breaks = std::make_shared<std::vector<domain::ProductPriceBreakPtr>>();
            for (const auto& [id, title] : products) {
                auto product = std::make_shared<domain::Product>(id);
                product->maincatCode = code;
                product->title = title;
                product->flagPopulated();
                list->push_back(product);
                // Ids below 10 are the prints at 0.5 each; books 11 and 12 and calendar 21 cost
                // 24.95, all from quantity 1.
                breaks->push_back(std::make_shared<domain::ProductPriceBreak>(id < 10 ? 0.5 : 24.95, 1, id));
            }
            stock->updateProducts(list, code);
            stock->updatePriceBreaks(breaks, code);
        }
        stock->setProductPaperTypes(std::make_shared<std::vector<domain::PaperTypePtr>>());
        if (!stock->generalSettings()) stock->setGeneralSettings(std::make_shared<domain::GeneralSettings>());
        stock->setComplete();
    }

    // A saved item of `code` for the product, at `quantity`.
    CartItemPtr addItem(int32_t productId, int32_t quantity, const std::string& code = "K") {
        auto entry = stock->getProductsPriceBreaksLksById(productId, code);
        EXPECT_TRUE(entry) << productId;
        // Restored, as from the database: created on a fixed date (2026-12-01 09:30 UTC).
        auto saved = std::make_shared<domain::SavedCartItem>(1, quantity, "project-" + std::to_string(++made), "<project/>",
                                                             code, "1.0", "1.0", 1796117400000.0, 1796117400000.0);
        // Restoring takes the path of a stored item, so the result already has its saved record.
        // The ids run project-1, project-2 and so on, which keeps items of the same product
        // distinct.
        auto item = cart->restoreCartItem(saved, entry);
        item->setQuantity(quantity);
        return item;
    }
    // Applies a 20 % promotion to the item's product, as the promotion check does.
    void discount(const CartItemPtr& item) {
        // With 20 percent off, a book at 24.95 comes to 19.96. The promotion is put on the product
        // directly, so the cart's cost signal is emitted by hand to let its listeners know.
        item->getFirstProduct()->setPromotion(promotion_test::promo(7, {"PERCENT", 20, 0, "ALL", "", true}));
        cart->costChanged().emit();
        settle();
    }

    // Null while some other controller is on top, which is why open() checks it before reading the
    // content.
    std::shared_ptr<CartControllerImpl> screen() { return std::dynamic_pointer_cast<CartControllerImpl>(manager->topController()); }
    std::shared_ptr<CartScreenProcess> flow() { return active<CartScreenProcess>(); }
    // Valid only while the cart screen is the top controller.
    mobile::module::cart::CartContent& content() { return *screen()->cartContent(); }

    // The rows the list shows now, in order.
    template <class Row = CartItemViewPhone>
    std::vector<Row*> rows() {
        // Row picks the view class to look for; tests of the tablet layout can name
        // CartItemViewTablet.
        std::vector<Row*> found;
        collect(content().cartItemsList, found);
        return found;
    }
    // Walks the view tree depth first in child order and does not descend into a row once found.
    // Rows that are hidden or hold no item are skipped, so views merely kept around by the list
    // are not counted.
    template <class Row>
    static void collect(const ::ui::view::ViewPtr& view, std::vector<Row*>& found) {
        if (auto* row = dynamic_cast<Row*>(view.get())) {
            if (row->visible() && row->cartItem) found.push_back(row);
            return;
        }
        if (auto container = std::dynamic_pointer_cast<::ui::view::ViewContainer>(view))
            for (unsigned i = 0; i < container->numChildren(); ++i) collect(container->getViewAt(i), found);
    }
    void selectTab(const char* tab) {
        // Any text other than "cart" selects the saved-for-later tab.
        tap(std::string(tab) == "cart" ? content().cartTabButton : content().savedForLaterTabButton);
        settle();
    }
    // Counts since open(), and only for the types subscribed there; any other type gives 0.
    std::size_t heardCount(const std::string& type) const { return std::count(requests.begin(), requests.end(), type); }
    // Plays the stock's reply: the type given here is dispatched as a StockEvent, after which the
    // screen is given time to react.
    void answer(const std::string& type) {
        bus->dispatchEvent(std::make_shared<mobile::model::events::StockEvent>(type));
        settle();
    }
    // The counterpart of answer() for a failed fetch, sent with no further detail.
    void fail(const std::string& type) {
        bus->dispatchEvent(std::make_shared<mobile::service::events::UpdateServiceFailureEvent>(type, nullptr));
        settle();
    }
    // Ends a version check, either completed or failed, in place of the monitor, whose check()
    // does not report by itself.
    void reportVersions(bool complete) {
        using mobile::service::stock::sync::SynchronisationEvent;
        bus->dispatchEvent(std::make_shared<SynchronisationEvent>(complete ? SynchronisationEvent::UPDATES_CHECK_COMPLETE
                                                                           : SynchronisationEvent::UPDATES_CHECK_FAILED));
        settle();
    }
    // Every entity the gate asks about stored at version 3, announced at 3.
    void versionsCurrent() {
        // Stored and latest numbers are equal, so nothing counts as outdated. To make one entity
        // stale, a test can raise its latest version afterwards, for example to 4 against the
        // stored 3.
        for (const char* entity : {"Maincat", "PaperType", "GeneralSettings"}) {
            versions->setVersionNumber(entity, 3);
            versions->setLatestVersion(entity, 3);
        }
        // Prices are versioned for each category separately, so every code in the stock needs its
        // own pair.
        for (const char* code : {"D", "K", "C"}) {
            versions->setVersionNumber("ProductPriceBreak", 3, std::string(code));
            versions->setLatestVersion("ProductPriceBreak", 3, std::string(code));
        }
    }
    // Presses check-out; the photo check answers with the given missing ids.
    void checkOut(std::vector<int32_t> missing = {}) {
        // Listening begins before the tap so the request cannot be missed. The reply is dispatched
        // from inside the handler, and the default empty list means that no photo is missing.
        auto answerCheck = bus->subscribe("checkImageUploadedExist", [this, missing](platform::Event&) {
            bus->dispatchEvent(std::make_shared<mobile::model::events::CheckImagesEvent>(
                mobile::model::events::CheckImagesEvent::CHECK_IMAGE_UPLOADED_FINISH, "online", missing));
        });
        tap(content().checkOutButton);
        settle();
    }
    template <class F>
    void until(F done, int most = 2000) {
        // Tests the condition before each frame, so one already met costs no frame. After the
        // limit it returns silently, and the caller has to assert the result itself.
        for (int i = 0; i < most && !done(); ++i) frames(1);
    }

    // build/review/cart/<name>-<device>.png
    platform::BitmapDataPtr review(const std::string& name, const Device& device) {
        // Pending work and two more frames go by first, so the snapshot shows the settled screen.
        // The folder is taken from the current working directory and created if needed.
        settle();
        frames(2);
        auto picture = stage->snapshot();
        auto folder = std::filesystem::current_path() / "review" / "cart";
        std::filesystem::create_directories(folder);
        test_support::writeReviewPicture(*picture, folder / (name + "-" + device.name + ".png"));
        return picture;
    }
    // The name must include the device part when the picture comes from review(), as that is how
    // the files are named there. A golden that cannot be decoded ends this helper only; the
    // calling test carries on.
    static void expectGolden(const platform::BitmapData& taken, const std::string& name) {
        const auto golden = std::filesystem::path(BRISOLA_TEST_DATA) / "review" / "cart" / (name + ".png");
        auto expected = platform::ImageCodec::decodeFile(golden.string());
        ASSERT_TRUE(expected.bitmap) << golden << ": " << expected.error;
        // The limit is exclusive: a differing share of 0.009 passes and 0.01 fails.
        EXPECT_LT(test_support::differingShare(taken, *expected.bitmap), 0.01) << "compare " << golden;
    }

    std::shared_ptr<ScriptedMonitor> monitor;
    std::shared_ptr<LoadedCartItems> items;
    // Number of items made so far, the source of the project ids in addItem.
    int made = 0;
    std::shared_ptr<mobile::service::stock::StockDataVersions> versions;
    // Types in the order heard. The fixture never empties it, so a test interested in later
    // requests compares counts or clears it.
    std::vector<std::string> requests;
    std::vector<platform::Subscription> heard;
};

}  // namespace cart_screen_test

#pragma once

// The home screen over a catalogue of the test's own: the main categories,
// their products and the data the priced catalogue needs, read "from the
// database" only when the test answers the reads (so a test decides when the
// main categories arrive) and a counting push registration.

#include <deque>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "mobile/controller/navDef/FlowServices.h"
#include "mobile/model/Stock.h"
#include "mobile/model/dataSources/CatalogueSources.h"
#include "mobile/model/dataSources/IStockSourceServices.h"
#include "mobile/model/dataSources/StockLoadQueue.h"
#include "mobile/model/dataSources/StockSources.h"
#include "mobile/model/domain/Maincat.h"
#include "mobile/model/domain/Product.h"
#include "mobile/model/domain/ProductPriceBreak.h"
#include "mobile/module/ShellScreens.h"
#include "mobile/module/home/HomeScreenController.h"
#include "mobile/service/remote/PushNotificationsService.h"
#include "util/concurrency/AsyncTaskExecutor.h"

namespace mobile::module::home::test {

namespace d = model::domain;
using model::dataSources::IStockSourceServices;

// Reports every entity as held locally and up to date and drops backend requests, so database
// reads are the only ones left to answer.
struct Reads : IStockSourceServices {
    // Oldest request first. Repeated requests are not merged, so the same read asked for twice is
    // answered twice.
    std::deque<std::pair<std::string, Value>> pending;
    void requestFromBackend(const std::string&, const Value&) override {}
    void requestFromDatabase(const std::string& type, const Value& v) override { pending.emplace_back(type, v); }
    bool hasLocalVersion(const std::string&, const Value&) const override { return true; }
    bool isEntityUpToDate(const std::string&, const Value&) const override { return true; }
};

struct CountingPush : service::remote::PushNotificationsService {
    int registrations = 0;
    void initialize() override {}
    void register_() override { ++registrations; }
    void update() override {}
    std::optional<ane::notifications::Notification> clearPendingNotification() override { return std::nullopt; }
};

// One main category of the catalogue: its code, name key, name and product titles.
struct Category {
    // Must differ from the other codes in its first character, from which answer() derives product
    // numbers and colourOf() the picture's colour.
    std::string code;
    std::string key;
    std::string name;
    std::vector<std::string> products;
};

class HomeFixture : public shell_test::ShellScreens {
protected:
    // The task executor's state is static and outlives the fixture, so leftover tasks and the
    // execution time of 0 set by composeHome() would otherwise reach the next test.
    void TearDown() override {
        ::util::concurrency::AsyncTaskExecutor::cancelAll();
        ::util::concurrency::AsyncTaskExecutor::setExecutionTime(::util::concurrency::AsyncTaskExecutor::DEFAULT_EXECUTION_TIME);
        ShellScreens::TearDown();
    }

    // Changes to the catalogue's codes belong before this call, since the pictures are registered
    // here once per code, while answer() reads the catalogue anew each time.
    void composeHome(const ui::test::Device& device, const std::string& mode = "mode_standard", bool bothModes = false) {
        compose(device, mode, bothModes);
        auto& in = *injector;
        // The cast makes the interface the mapped type, which is what the sources can ask for; the
        // same holds for the explicit type given for push below.
        in.mapValue(std::shared_ptr<IStockSourceServices>(reads));
        in.mapValue(std::make_shared<model::dataSources::StockLoadQueue>());
        in.mapSingleton<model::dataSources::MaincatsSource>();
        in.mapSingleton<model::dataSources::PaperTypesSource>();
        in.mapSingleton<model::dataSources::PromotionsSource>();
        in.mapSingleton<model::dataSources::PageLayoutsSource>();
        in.mapSingleton<model::dataSources::ProductPricesLksSources>();
        in.mapSingleton<model::dataSources::AllProductPricesLksSource>();
        in.mapValue<service::remote::PushNotificationsService>(push);
        ::util::concurrency::AsyncTaskExecutor::setExecutionTime(0);
        for (const auto& c : catalogue) pictures->maincats[c.code] = picture("maincat-" + c.code, colourOf(c.code));
    }

    // Answers no reads itself. The result is null when the top controller is not the home.
    std::shared_ptr<HomeScreenController> openHome() {
        manager->setCurrentProcess("HomeProcess", false, true);
        settle();
        return home();
    }
    // The helpers below use the result without a null check, so they need the home on top.
    std::shared_ptr<HomeScreenController> home() {
        return std::dynamic_pointer_cast<HomeScreenController>(manager->topController());
    }

    // Answers the database reads (and what they lead to) until all is quiet.
    void serve() {
        // Each step answers one read or runs one frame; the bound stops reads that keep causing
        // new ones from hanging the test.
        for (int i = 0; i < 2000; ++i) {
            if (!reads->pending.empty()) {
                // The pair is copied before it is popped, because answer() may lead to new
                // requests that change the queue.
                auto [type, code] = reads->pending.front();
                reads->pending.pop_front();
                answer(type, code.value_or(""));
            } else if (!::util::concurrency::AsyncTaskExecutor::isIdle()) {
                frames(1);
            } else {
                break;
            }
        }
        frames(3);
    }
    // Can also be called directly to deliver data nobody queued; that leaves pending untouched. An
    // unknown type changes nothing.
    void answer(const std::string& type, const std::string& code) {
        if (type == "localMaincatsRequested") {
            std::vector<std::shared_ptr<d::Maincat>> maincats;
            for (const auto& c : catalogue) {
                auto m = std::make_shared<d::Maincat>();
                m->code = c.code;
                m->brisolaIdDescription = c.key;
                m->description = c.name;
                maincats.push_back(m);
            }
            stock->setMaincats(std::make_shared<const std::vector<std::shared_ptr<d::Maincat>>>(std::move(maincats)));
            return;
        }
        // Stays null for a code outside the catalogue; products and price breaks are then
        // delivered as empty lists.
        const Category* category = nullptr;
        for (const auto& c : catalogue)
            if (c.code == code) category = &c;
        // Spaces categories 100 numbers apart per letter: "D" is 68, so its three products get
        // 6800 to 6802, and "F" starts at 7000. More than 100 products could run into the next
        // letter's range.
        const int32_t base = code.empty() ? 0 : code[0] * 100;
        if (type == "localProductsRequested") {
            std::vector<std::shared_ptr<d::Product>> products;
            for (std::size_t k = 0; category && k < category->products.size(); ++k) {
                products.push_back(std::make_shared<d::Product>(base + static_cast<int32_t>(k)));
                products.back()->maincatCode = code;
                products.back()->title = category->products[k];
                // One above the product's own number: "Print 4x6" has number 6800 and key 6801, so
                // the two must not be interchanged.
                products.back()->setPrimaryKey(base + static_cast<int32_t>(k) + 1);  // stored, as the stock's are
            }
            stock->updateProducts(std::make_shared<const std::vector<std::shared_ptr<d::Product>>>(std::move(products)), code);
        } else if (type == "localProductsPriceBreaksRequested") {
            std::vector<std::shared_ptr<d::ProductPriceBreak>> breaks;
            // Repeats the numbering of the products branch, which ties each price break to its
            // product; change both together.
            for (std::size_t k = 0; category && k < category->products.size(); ++k)
                breaks.push_back(std::make_shared<d::ProductPriceBreak>(1.0, 1, base + static_cast<int32_t>(k)));
            stock->updatePriceBreaks(std::make_shared<const std::vector<std::shared_ptr<d::ProductPriceBreak>>>(std::move(breaks)),
                                     code);
        } else if (type == "localPaperTypesRequested") {
            stock->setProductPaperTypes(std::make_shared<const std::vector<std::shared_ptr<d::PaperType>>>());
        } else if (type == "localPromotionsRequested") {
            stock->setPromotions(std::make_shared<const std::vector<std::shared_ptr<d::Promotion>>>());
        } else if (type == "localPageLayoutsRequested") {
            stock->setPageLayoutsGroups(std::make_shared<const std::vector<std::shared_ptr<d::PageLayoutGroup>>>());
        }
    }

    // Types into the search field as a user does (the field reports a second later).
    void type(const std::string& text) {
        // The signal is emitted by hand after the text is set, so listeners find the new text.
        // Only one frame follows, so the caller must let the delay pass before reading results().
        auto& field = home()->homeContent->searchInput;
        field->textInput->setText(text);
        field->textInput->inputChanged().emit(field->textInput.get());
        frames(1);
    }
    bool showsCategories() { return home()->homeContent->maincatsList->visible(); }
    bool showsResults() { return home()->homeContent->productsList->visible(); }
    // The titles of the results, in order.
    std::vector<std::string> results() {
        // Empty also when the list has no adapter or items yet, and entries of another type are
        // skipped.
        std::vector<std::string> titles;
        auto adapter = std::dynamic_pointer_cast<mobile::ui::view::ListAdapter>(home()->homeContent->productsList->adapter());
        if (!adapter || !adapter->items()) return titles;
        for (const auto& item : *adapter->items())
            if (auto p = item.as<model::transient::ProductPriceBreaksLks>()) titles.push_back(p->getTitle());
        return titles;
    }
    std::vector<std::string> tileNames() {
        std::vector<std::string> names;
        auto& grid = home()->homeContent->maincatsList;
        for (unsigned i = 0; i < grid->numChildren(); ++i)
            if (auto tile = std::dynamic_pointer_cast<MaincatView>(grid->getViewAt(i))) names.push_back(tile->labelView->text());
        return names;
    }
    // For "D" (0x44) this gives 0xFF44CDDC. ASCII codes stay within the lower 24 bits, so the
    // opaque alpha is kept and different first letters give different colours.
    static uint32_t colourOf(const std::string& code) { return 0xFF000000u | (static_cast<uint32_t>(code[0]) * 0x010307u); }

    std::vector<Category> catalogue = {
        {"D", "maincatPrints", "Prints", {"Print 4x6", "Print 5x7", "Poster print A3"}},
        {"F", "maincatPhotoBooks", "Photo books", {"Photo book A4", "Photo book square"}},
        {"S", "maincatCalendars", "Calendars", {"Wall calendar A3"}},
        {"Q", "maincatCards", "Cards", {"Greeting card"}},
    };
    // Made with the fixture and shared with the injector, so a test sees the very queue the
    // sources fill.
    std::shared_ptr<Reads> reads = std::make_shared<Reads>();
    std::shared_ptr<CountingPush> push = std::make_shared<CountingPush>();
};

}  // namespace mobile::module::home::test

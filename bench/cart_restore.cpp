// Restoring a stored cart of 500 items (prints, photo books and calendars;
// two photos each, every fifth item sharing one with the item before it;
// prints with a chosen paper type; the catalogue already in the stock
// model) through the cart module's restore command over the real local
// database, against reading the same saved items, option links and photos
// with raw SQLite prepared statements and parsing each project XML once with
// pugixml. Both sides alternate in this process, on the same database file.
// Then the re-validation of the restored items after
// "stockProductsPricesUpdated", timed as the one frame it runs in.
// Goals: restore at most 3 times the floor; the re-validation within one
// 33 ms frame.
// Counters:
//   restore_over_floor_{min,median}  wall time of the restore / the floor's
//   restore_ms_median, floor_ms_median  both sides' wall ms
//   floor_sql_share_median           the floor's share spent in SQLite (the rest: pugixml)
//   revalidation_ms_{min,median,max} the re-validation frame's wall ms
//   items_restored                   items in the cart after the restore
#include <benchmark/benchmark.h>

#include <sqlite3.h>

#include <chrono>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "FrameRuns.h"
#include "PairedStats.h"
#include "mobile/model/domain/Cover.h"
#include "mobile/model/domain/FairyStyle.h"
#include "mobile/model/domain/PaperType.h"
#include "mobile/model/events/StockEvent.h"
#include "mobile/module/cart/CartFixture.h"

namespace {

namespace domain = mobile::model::domain;
using bench_frames::msSince;

constexpr int ITEMS = 500;
constexpr int PRODUCTS_PER_CODE = 10;
// This id ties three places together: the paper type in the stock, its links to the print products
// and the option link stored with each print item.
constexpr int PAPER_TYPE = 7;
constexpr double FRAME_BUDGET_MS = 33.3;

// The main categories: digital prints, photo books (with a cover), calendars (with a style).
struct Category {
    const char* code;
    // Product ids run from here for PRODUCTS_PER_CODE ids: 101 to 110, 201 to 210 and 301 to 310.
    // A larger count must keep the ranges apart, since the id alone names a product in the XML.
    int32_t firstProduct;
};
constexpr Category CATEGORIES[] = {{"D", 101}, {"F", 201}, {"L", 301}};

// A page of a design: three picture holders, the item's photos among them.
std::string pageOf(int page, int64_t a, int64_t b) {
    std::string xml = "<page id=\"" + std::to_string(page) + "\" layout=\"grid3\">";
    // The holders sit 300 apart, at x 10, 310 and 610, and show a, b and a, so each page uses both
    // photos.
    for (int h = 0; h < 3; ++h)
        xml += "<holder x=\"" + std::to_string(10 + 300 * h) + "\" y=\"40\" w=\"280\" h=\"420\" rotation=\"0\">"
               "<image local_image_id=\"" + std::to_string(h % 2 ? b : a) +
               "\" crop=\"0.0,0.0,1.0,1.0\" filter=\"none\"/></holder>";
    return xml + "<text x=\"10\" y=\"480\" font=\"Arial\" size=\"14\">Page " + std::to_string(page) + "</text></page>";
}

// The project XML a saved item of `code` keeps.
std::string projectOf(const Category& category, int32_t product, int64_t a, int64_t b) {
    // Held as a std::string so that the comparisons below compare text and not pointers.
    const std::string code = category.code;
    std::string xml = "<project maincat=\"" + code + "\"><description><items>";
    // This top list names each photo once. It is the list the floor walks to find the photos to
    // read; the images inside the pages repeat the same ids and only add to the XML to be parsed.
    for (auto photo : {a, b}) xml += "<item><local_image_id>" + std::to_string(photo) + "</local_image_id></item>";
    xml += "</items><template>";
    const std::string id = std::to_string(product);
    // The category decides the shape and size of the XML: a print has one page, a photo book 24
    // and a calendar 13. Prints and books keep their pages in the module element, while a calendar
    // keeps them in an items list inside its module type and leaves the module element empty.
    if (code == "D") {
        xml += "<print><prodId>" + id + "</prodId><quantity>2</quantity></print></template></description><module>" +
               pageOf(1, a, b) + "</module></project>";
        return xml;
    }
    if (code == "F") {
        // The cover id is the product id times ten, so product 205 asks for cover 2050. makeStock
        // builds its covers by the same rule, and the calendars' styles follow it too; change both
        // places together.
        xml += "<moduleType><value><prodId>" + id + "</prodId><description_1>Photo book</description_1></value></moduleType>"
               "<coverType><value><coverProdId>" + std::to_string(product * 10) + "</coverProdId></value></coverType>"
               "</template></description><module>";
        for (int page = 1; page <= 24; ++page) xml += pageOf(page, a, b);
        return xml + "</module></project>";
    }
    xml += "<moduleType><value><prodId>" + id + "</prodId><styleId>" + std::to_string(product * 10) +
           "</styleId><description_1>Calendar</description_1><items>";
    for (int page = 1; page <= 13; ++page) xml += pageOf(page, a, b);
    return xml + "</items></value></moduleType></template></description><module/></project>";
}

// The cart module's tests' composition (a real local database), driven from here.
class Harness : public cart_module_test::LoggedCartTest {
public:
    // The test base class leaves this pure virtual. An empty body lets the benchmark create the
    // object itself and call open and close in place of a test runner.
    void TestBody() override {}
    void open() {
        SetUp();
        // Comes after SetUp and before the bulk of the work, so that log history is not recorded
        // during the timed runs.
        common::util::logging::Log::setRecordingHistory(false);
        makeStock();
        storeCart();
    }
    void close() { TearDown(); }

    // The restore's wall ms; the cart emptied first (the stored rows stay).
    double restoreOnce() {
        // Emptying the cart and the event list happens before the clock starts, so only the
        // restore is timed. Without it, the count checked after each repetition could include
        // items from the one before.
        for (const auto& item : cart->loadedCartItems()) cart->removeCartItem(item);
        events.clear();
        const auto start = std::chrono::steady_clock::now();
        restore();
        return msSince(start);
    }
    // The floor's wall ms, and of them the ms spent in SQLite.
    double floorOnce(double& sqlMs) {
        // Two clocks run here. The returned time covers everything from opening the database to
        // closing it, while sqlMs sums only the spans that step through items, links and photos.
        // Opening, preparing, parsing and closing are therefore in the total but not in sqlMs.
        sqlMs = 0;
        const auto start = std::chrono::steady_clock::now();
        sqlite3* db = nullptr;
        // Each call opens its own read-only connection and prepares its statements anew, so that
        // cost is part of the floor in every repetition.
        sqlite3_open_v2(databaseFile().c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt *items = nullptr, *links = nullptr, *photos = nullptr;
        sqlite3_prepare_v2(db, "SELECT id, customerId, projectId, quantity, frontendVersionCreated, frontendVersionUpdated, "
                               "maincatCode, projectXml, creationDate, lastUpdated FROM SavedCartItem WHERE customerId = ?",
                           -1, &items, nullptr);
        sqlite3_prepare_v2(db, "SELECT id, cartUniqueId, optionRemoteId, productRemoteId, type FROM SavedCartOptionLkItem "
                               "WHERE cartUniqueId = ?", -1, &links, nullptr);
        sqlite3_prepare_v2(db, "SELECT * FROM AlbumImage WHERE id = ?", -1, &photos, nullptr);
        sqlite3_bind_int64(items, 1, static_cast<sqlite3_int64>(customer->id));
        std::size_t seen = 0, values = 0;
        // Touches every column so that the reads are real work: text is copied into a string and
        // its length added, anything else is read as an integer, where NULL gives 0. The sum has
        // no meaning of its own; it is handed to DoNotOptimize at the end so the compiler cannot
        // drop the reads.
        auto readRow = [&values](sqlite3_stmt* statement) {
            for (int c = 0, n = sqlite3_column_count(statement); c < n; ++c)
                if (sqlite3_column_type(statement, c) == SQLITE_TEXT) values += std::string(reinterpret_cast<const char*>(sqlite3_column_text(statement, c))).size();
                else values += static_cast<std::size_t>(sqlite3_column_int64(statement, c));
        };
        struct Row {
            std::string projectId, xml;
        };
        std::vector<Row> rows;
        auto sqlStart = std::chrono::steady_clock::now();
        while (sqlite3_step(items) == SQLITE_ROW) {
            readRow(items);
            // Columns 2 and 7 are projectId and projectXml, counted from 0 in the SELECT above, so
            // reordering that list breaks this. The text is copied because SQLite's pointers are
            // valid only until the statement steps again.
            rows.push_back({reinterpret_cast<const char*>(sqlite3_column_text(items, 2)),
                            reinterpret_cast<const char*>(sqlite3_column_text(items, 7))});
        }
        sqlMs += msSince(sqlStart);
        for (const auto& row : rows) {
            sqlStart = std::chrono::steady_clock::now();
            // A statement that has been stepped must be reset before it takes a new binding;
            // otherwise SQLite refuses the bind and the old id stays in place.
            sqlite3_reset(links);
            // SQLITE_STATIC makes SQLite keep the pointer without copying. That holds because rows
            // is not changed after it is filled and lives until the statements are finalized.
            sqlite3_bind_text(links, 1, row.projectId.c_str(), -1, SQLITE_STATIC);
            while (sqlite3_step(links) == SQLITE_ROW) readRow(links);
            sqlMs += msSince(sqlStart);
            pugi::xml_document document;
            document.load_string(row.xml.c_str());
            sqlStart = std::chrono::steady_clock::now();
            // Follows direct children only, so the items list nested inside a calendar's module
            // type is not reached. Each item yields its two photo ids, and a photo shared by two
            // items is read once for each of them.
            for (auto item : document.child("project").child("description").child("items").children("item")) {
                sqlite3_reset(photos);
                sqlite3_bind_int64(photos, 1, std::strtoll(item.child("local_image_id").child_value(), nullptr, 10));
                while (sqlite3_step(photos) == SQLITE_ROW) readRow(photos);
            }
            sqlMs += msSince(sqlStart);
            ++seen;
        }
        // The statements go first, because sqlite3_close refuses to close a connection that still
        // has unfinalized ones.
        sqlite3_finalize(items);
        sqlite3_finalize(links);
        sqlite3_finalize(photos);
        sqlite3_close(db);
        benchmark::DoNotOptimize(values);
        // Kept so that the benchmark can check that the floor saw all the stored items before it
        // uses the time.
        floorItems = seen;
        return msSince(start);
    }
    // The re-validation after new prices: the frame it runs in.
    double revalidateOnce() {
        // The clock spans the dispatch and the frame after it, so the work is counted whether it
        // runs inside the dispatch or in the frame.
        const auto start = std::chrono::steady_clock::now();
        bus->dispatchEvent(std::make_shared<mobile::model::events::StockEvent>(
            mobile::model::events::StockEvent::STOCK_PRODUCTS_PRICES_UPDATED));
        platform::FrameLoop::main().runFrame();
        return msSince(start);
    }
    std::size_t restored() const { return cart->loadedCartItems().size(); }
    // Adds the flag of each item as 0 or 1. The benchmark reads it after the last re-validation,
    // so it reflects the state that one left.
    std::size_t disabled() const {
        std::size_t n = 0;
        for (const auto& item : cart->loadedCartItems()) n += item->disabled;
        return n;
    }
    std::size_t floorItems = 0;

private:
    // Must name the same file the cart's store writes to, as the floor reads the rows that
    // storeCart put there.
    std::string databaseFile() const { return (tmp / "brisola_database_cache.db").string(); }

    // Fills the stock with what the stored items refer to: the categories, the paper type and, for
    // each category, ten products with their price breaks. It has to cover every product, cover,
    // style and paper id that storeCart and projectOf write.
    void makeStock() {
        auto maincats = std::make_shared<std::vector<std::shared_ptr<domain::Maincat>>>();
        for (const auto& category : CATEGORIES) {
            auto maincat = std::make_shared<domain::Maincat>();
            maincat->code = category.code;
            maincats->push_back(maincat);
        }
        stock->setMaincats(maincats);
        auto paper = std::make_shared<domain::PaperType>(PAPER_TYPE);
        paper->chargeBy = "PAGE";
        std::vector<domain::PaperTypeProdLkPtr> paperLinks;
        // The links start at 101, the first product of the print category, so all ten print
        // products offer this paper type. A change to that category's first id must be made here
        // as well.
        for (int p = 0; p < PRODUCTS_PER_CODE; ++p) paperLinks.push_back(std::make_shared<domain::PaperTypeProdLk>(PAPER_TYPE, 101 + p));
        paper->setLinks(paperLinks);
        stock->setProductPaperTypes(std::make_shared<std::vector<domain::PaperTypePtr>>(std::vector<domain::PaperTypePtr>{paper}));
        for (const auto& category : CATEGORIES) {
            auto products = std::make_shared<std::vector<domain::ProductPtr>>();
            auto breaks = std::make_shared<std::vector<domain::ProductPriceBreakPtr>>();
            for (int p = 0; p < PRODUCTS_PER_CODE; ++p) {
                const int32_t id = category.firstProduct + p;
                auto product = std::make_shared<domain::Product>(id);
                product->maincatCode = category.code;
                product->title = std::string("Product ") + std::to_string(id);
                // Wrapping the literal in a std::string compares the characters; two plain char
                // pointers would be compared by address.
                if (category.code == std::string("F"))
                    product->setAdditionalObjs(std::vector<domain::IAdditionalObjPtr>{std::make_shared<domain::Cover>(id * 10)});
                if (category.code == std::string("L"))
                    product->setAdditionalObjs(std::vector<domain::IAdditionalObjPtr>{std::make_shared<domain::FairyStyle>(id * 10)});
                product->flagPopulated();
                products->push_back(product);
                // Each product gets three breaks, priced 4.99 from 1, 4.90 from 10 and 4.50 from
                // 50, which makes 30 for each category.
                for (int qty : {1, 10, 50}) breaks->push_back(std::make_shared<domain::ProductPriceBreak>(5.0 - qty / 100.0, qty, id));
            }
            stock->updateProducts(products, category.code);
            stock->updatePriceBreaks(breaks, category.code);
        }
        stock->setGeneralSettings(std::make_shared<domain::GeneralSettings>());
        // Called last, once the products, prices and settings are all in.
        stock->setComplete();
    }

    // Stores the photos first and the items second, because the items' XML holds the photos' ids.
    // The result is 1000 photos, 500 items and one option link for each of the 167 prints.
    void storeCart() {
        std::vector<std::shared_ptr<domain::AlbumImage>> photos;
        for (int i = 0; i < ITEMS * 2; ++i) {
            // Photos start with id 0. The ids are read only after createRecords and settle, so
            // this relies on the store writing the new row ids back into these same objects.
            auto photo = std::make_shared<domain::AlbumImage>(0);
            photo->mediaSource = "device";
            photo->filePath = "/storage/photos/IMG_" + std::to_string(1000 + i) + ".jpg";
            photo->width = 4032;
            photo->height = 3024;
            photos.push_back(photo);
        }
        store->createRecords(mobile::service::local::Records(photos.begin(), photos.end()));
        settle();
        mobile::service::local::Records rows;
        for (int i = 0; i < ITEMS; ++i) {
            // Categories take turns, giving 167 prints, 167 books and 166 calendars. Item 13 is a
            // book (13 % 3 is 1) with product 201 + 3 = 204. The quantity below uses the same
            // remainder, so prints have 1, books 2 and calendars 3.
            const auto& category = CATEGORIES[i % 3];
            const int32_t product = category.firstProduct + i % PRODUCTS_PER_CODE;
            const auto a = photos[static_cast<std::size_t>(2 * i)]->id;
            // Item i owns photos 2i and 2i + 1, but every fifth one takes the previous item's
            // second photo in place of its own. Item 4 uses photos 8 and 7, and item 3 uses 6 and
            // 7. The index cannot go below 0, as the first such item is number 4.
            const auto b = i % 5 == 4 ? photos[static_cast<std::size_t>(2 * i - 1)]->id : photos[static_cast<std::size_t>(2 * i + 1)]->id;
            const std::string id = "project-" + std::to_string(i);
            rows.push_back(std::make_shared<domain::SavedCartItem>(static_cast<int32_t>(customer->id), 1 + i % 3, id,
                                                                   projectOf(category, product, a, b), category.code,
                                                                   "1.0", "1.0", 1000, 1000));
            if (category.code == std::string("D")) {
                auto link = std::make_shared<domain::SavedCartOptionLkItem>();
                // The project id joins the link to its item; the floor looks links up by this
                // column.
                link->cartUniqueId = id;
                link->optionRemoteId = PAPER_TYPE;
                link->productRemoteId = product;
                link->type = "PAPER_TYPE";
                rows.push_back(link);
            }
        }
        store->createRecords(rows);
        settle();
    }
};

// One harness and one stored cart serve all seven repetitions. Each runs the floor, then the
// restore, then the re-validation, which needs the items the restore has just loaded.
void BM_RestoreAgainstRawReads(benchmark::State& state) {
    Harness harness;
    harness.open();
    std::vector<double> ratios, ours, floors, sqlShares, revalidations;
    for (auto _ : state) {
        for (int repetition = 0; repetition < 7; ++repetition) {
            double sql = 0;
            const double floor = harness.floorOnce(sql);
            const double restore = harness.restoreOnce();
            // Both sides must have handled all 500 items before any time is recorded, since a
            // restore that loaded fewer would look fast. The harness is closed on this way out
            // too, as open must be paired with close.
            if (harness.restored() != ITEMS || harness.floorItems != ITEMS) {
                state.SkipWithError(("restored " + std::to_string(harness.restored()) + " of " + std::to_string(ITEMS)).c_str());
                harness.close();
                return;
            }
            ratios.push_back(restore / floor);
            ours.push_back(restore);
            floors.push_back(floor);
            sqlShares.push_back(sql / floor);
            revalidations.push_back(harness.revalidateOnce());
        }
    }
    bench_stats::report(state, "restore_over_floor", ratios);
    state.counters["restore_ms_median"] = bench_stats::median(ours);
    state.counters["floor_ms_median"] = bench_stats::median(floors);
    state.counters["floor_sql_share_median"] = bench_stats::median(sqlShares);
    bench_stats::report(state, "revalidation_ms", revalidations);
    state.counters["revalidation_ms_max"] = bench_stats::maximum(revalidations);
    state.counters["frame_budget_ms"] = FRAME_BUDGET_MS;
    // Read after the loop and before close, so both item counts describe the cart of the last
    // repetition.
    state.counters["items_restored"] = static_cast<double>(harness.restored());
    state.counters["items_disabled"] = static_cast<double>(harness.disabled());
    harness.close();
}
// A single iteration, because the seven repetitions inside it are the samples behind the medians.
BENCHMARK(BM_RestoreAgainstRawReads)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

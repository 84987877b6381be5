/*
 * Reads the demo backend's catalogue through the application's own converters and checks that what
 * comes out is complete and linked the way the designers need it. An answer fetched with call()
 * holds its rows as Value trees. Products then go through products(), which runs the translating
 * task over them and their linked objects, while flat lists go through converted() or a converter
 * called directly. Conversion can drop a row without a word, so many tests compare the number of
 * records with the number of rows. The ids, counts and orders expected here are those of the demo
 * data, and the two have to change together.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <type_traits>

#include "demo/DemoBackendFixture.h"
#include "mobile/model/domain/Book.h"
#include "mobile/model/domain/Calendar.h"
#include "mobile/model/domain/Card.h"
#include "mobile/model/domain/Cover.h"
#include "mobile/model/domain/DesignViewModel.h"
#include "mobile/model/domain/FairyStyle.h"
#include "mobile/model/domain/PageLayoutRecords.h"
#include "mobile/model/domain/PaperType.h"
#include "mobile/model/domain/Product.h"
#include "mobile/model/domain/ProductPriceBreak.h"
#include "mobile/service/remote/vo/TransferClasses.h"
#include "mobile/service/stock/converters/ObjectToGeneralSettings.h"
#include "mobile/service/stock/converters/ObjectToPromotion.h"
#include "mobile/service/stock/converters/ProductObjectConverters.h"
#include "mobile/service/stock/PageLayoutLinkingTask.h"
#include "mobile/service/stock/converters/StockObjectConverters.h"
#include "mobile/service/stock/translator/ProductAndObjectsToProductsTask.h"

using namespace platform;
using namespace demo_tests;
namespace d = mobile::model::domain;
using mobile::service::stock::translator::ProductAndObjects;
using mobile::service::stock::translator::ProductAndObjectsToProductsTask;

namespace {

// The catalogue as the application's own converters read it off the wire.
class Catalogue : public DemoBackendTest {
protected:
    // The base set-up comes first, then the aliases of the remote value objects are registered, so
    // that both are in place before a test body makes its first call.
    void SetUp() override {
        DemoBackendTest::SetUp();
        mobile::service::remote::vo::registerRemoteVOAliases(aliases);
    }

    // Asks for one family and turns the answer into linked products. The check of the target does
    // not stop the run, because gtest's ASSERT macros cannot be used in a function that returns a
    // value; on a failed call the message shows the whole answer as JSON.
    std::vector<d::ProductPtr> products(const std::string& maincat) {
        AmfMessage answer = call("getProducts", {kUserGroup, maincat, 200, 260});
        EXPECT_EQ(answer.target, "/1/onResult") << answer.body.toJsonText();
        // The parts are matched by position, so their order has to follow the fields of
        // ProductAndObjects: family, product rows, their objects, the additional objects, then the
        // add-on links.
        ProductAndObjects response{maincat, answer.body["data"], answer.body["objs"], answer.body["additional_objs"],
                                   answer.body["prod_id_add_on"]};
        // The list is taken from what runSync() returns, so the second argument stays null.
        return ProductAndObjectsToProductsTask(std::move(response), nullptr).runSync();
    }
    // The remote ids of the populated (main) products, in order.
    static std::vector<int> mainIds(const std::vector<d::ProductPtr>& list) {
        std::vector<int> ids;
        for (const auto& p : list) {
            // Entries that are not populated are passed over, so a check on these ids says nothing
            // about them. Tests that walk products() directly do see them.
            if (p->isPopulated()) ids.push_back(p->getRemoteId());
        }
        return ids;
    }
    // Converts each row and keeps the order. The converter is default-made unless the caller hands
    // one in, as the price breaks do because theirs needs the family code.
    template <class Converter, class Record>
    std::vector<std::shared_ptr<Record>> converted(const Value& rows, Converter converter = {}) {
        std::vector<std::shared_ptr<Record>> out;
        for (const Value& row : rows.asArray()) {
            // A row is left out when its conversion gives null or a record of another type.
            // Nothing is reported here; a caller that cares compares the size of the result with
            // that of the rows.
            if (auto record = std::dynamic_pointer_cast<Record>(converter.convert(row))) out.push_back(record);
        }
        return out;
    }
};

}  // namespace

// The ids are compared as ordered lists, so a product that is missing, extra or out of place fails
// its family. Family Q, for example, has to give 601, 602, 603, 604 in that order.
TEST_F(Catalogue, EveryFamilyConvertsWithNoProductDropped) {
    const std::pair<const char*, std::vector<int>> families[] = {
        {"D", {101, 102, 103}}, {"F", {201, 202, 203}}, {"S", {501, 502, 503}}, {"Q", {601, 602, 603, 604}},
        {"C", {701}},           {"Y", {801}},           {"G", {901}},           {"L", {1001}}};
    for (const auto& [maincat, expected] : families) {
        SCOPED_TRACE(maincat);
        EXPECT_EQ(mainIds(products(maincat)), expected);
    }
}

// A product carries its book, card or calendar in getObj() and what goes with it, such as a book's
// covers, in getAdditionalObjs(). The tests tell the kinds apart by casting, where a null result
// means the wrong kind.
TEST_F(Catalogue, PageBasedProductsCarryTheirBookCardOrCalendar) {
    auto book = products("F").front();
    ASSERT_TRUE(std::dynamic_pointer_cast<d::Book>(book->getObj()));
    EXPECT_EQ(book->getObj()->getRemoteId(), 301);
    // ASSERT ends the test here, since the lines after it dereference the pointer and take the
    // first entry.
    ASSERT_TRUE(book->getAdditionalObjs());
    ASSERT_EQ(book->getAdditionalObjs()->size(), 1u);
    EXPECT_EQ(std::dynamic_pointer_cast<d::Cover>(book->getAdditionalObjs()->front())->getRemoteId(), 401);
    EXPECT_EQ(book->pageLayoutsGroupId, 1);

    auto cards = products("Q");
    // Cards are picked by their place in the list, which the family test above fixes: the first is
    // 601, with one fold at 74, and the second is 602, whose empty fold list means a flat card.
    auto folded = std::dynamic_pointer_cast<d::Card>(cards[0]->getObj());
    ASSERT_TRUE(folded);
    EXPECT_EQ(folded->getFolds(), std::vector<double>{74});
    EXPECT_FALSE(folded->singleSide());
    auto flat = std::dynamic_pointer_cast<d::Card>(cards[1]->getObj());
    ASSERT_TRUE(flat);
    EXPECT_TRUE(flat->getFolds().empty());

    auto calendars = products("S");
    // The A4 calendar is the first of the family and the A3 one the second, so a change in the
    // backend's order would swap the expectations below.
    auto a4 = std::dynamic_pointer_cast<d::Calendar>(calendars[0]->getObj());
    auto a3 = std::dynamic_pointer_cast<d::Calendar>(calendars[1]->getObj());
    ASSERT_TRUE(a4 && a3);
    EXPECT_EQ(a4->numPages, 13);
    EXPECT_TRUE(a4->showGridMiniCalendar());
    EXPECT_TRUE(a4->gridPersonalizationAllowed());
    // The A3 calendar gives its font sizes in millimetres, the legacy way.
    EXPECT_DOUBLE_EQ(a3->gridFontSize(), 12.0);
    EXPECT_EQ(a3->gridRowCount(), 5);
}

// What the designers are tried on: a lay-flat and a single-sided book with a
// plain, a window and a personalised cover; a double-sided calendar; a
// one-sided card with one fold and a two-sided card folded across.
TEST_F(Catalogue, TheDesignersFindEveryKindOfBookCalendarAndCard) {
    std::map<int, d::ProductPtr> byId;
    // Products of three families share one map, which works because their remote ids do not
    // overlap: 2xx for F, 5xx for S and 6xx for Q.
    for (const char* maincat : {"F", "S", "Q"})
        for (const auto& p : products(maincat)) byId[p->getRemoteId()] = p;
    // The ids are looked for with count() first, because operator[] on a missing id would insert a
    // null product and the next lines would dereference it.
    ASSERT_TRUE(byId.count(202) && byId.count(203) && byId.count(503) && byId.count(603) && byId.count(604));
    auto layFlat = std::dynamic_pointer_cast<d::Book>(byId[202]->getObj());
    auto singleSided = std::dynamic_pointer_cast<d::Book>(byId[203]->getObj());
    ASSERT_TRUE(layFlat && singleSided);
    EXPECT_TRUE(layFlat->layFlat());
    EXPECT_FALSE(layFlat->singleSide());
    EXPECT_TRUE(singleSided->singleSide());
    EXPECT_FALSE(singleSided->layFlat());
    // Both books offer the same three covers in the same order: plain, window, personalised. The
    // checks below go by that position.
    for (int book : {202, 203}) {
        ASSERT_TRUE(byId[book]->getAdditionalObjs());
        std::vector<std::shared_ptr<d::Cover>> covers;
        // An object that is not a cover becomes a null entry rather than being skipped, so the
        // size still counts it and the ASSERT on the three pointers catches it.
        for (const auto& o : *byId[book]->getAdditionalObjs()) covers.push_back(std::dynamic_pointer_cast<d::Cover>(o));
        ASSERT_EQ(covers.size(), 3u) << book;
        ASSERT_TRUE(covers[0] && covers[1] && covers[2]);
        EXPECT_FALSE(covers[0]->hasHole() || covers[0]->personalised()) << "plain";
        EXPECT_TRUE(covers[1]->hasHole());
        EXPECT_EQ(covers[1]->holeType(), "WINDOW");
        EXPECT_GT(covers[1]->holeWidth(), 0);
        EXPECT_TRUE(covers[2]->personalised());
    }
    auto doubleSided = std::dynamic_pointer_cast<d::Calendar>(byId[503]->getObj());
    ASSERT_TRUE(doubleSided);
    EXPECT_FALSE(doubleSided->singleSide());
    EXPECT_TRUE(doubleSided->hasFrontPage());
    EXPECT_TRUE(doubleSided->hasBackPage());
    // The two cards differ in sides and not in the number of folds: each has one, but 603 is
    // printed on one side, while 604 is two-sided, horizontal and folded at 105.
    auto note = std::dynamic_pointer_cast<d::Card>(byId[603]->getObj());
    auto tent = std::dynamic_pointer_cast<d::Card>(byId[604]->getObj());
    ASSERT_TRUE(note && tent);
    EXPECT_TRUE(note->singleSide());
    EXPECT_EQ(note->getFolds().size(), 1u);
    EXPECT_FALSE(tent->singleSide());
    EXPECT_EQ(tent->orientation, "HORIZONTAL");
    EXPECT_EQ(tent->getFolds(), std::vector<double>{105});
}

// The designer of the view-based products takes one view with one design
// area: every such product of the demo has exactly that, or it cannot be ordered.
TEST_F(Catalogue, EveryProductOfAViewBasedFamilyCarriesOneViewWithOneHolder) {
    for (const char* maincat : {"C", "Y", "G"}) {
        for (const auto& p : products(maincat)) {
            EXPECT_FALSE(p->getViews().empty()) << maincat << " " << p->getRemoteId();
            // The loop asks for at least one holder in each view and leaves the verdict on the
            // whole product to isViewsValid(). The counts of exactly one are looked at below, on
            // the first product of a family.
            for (const auto& view : p->getViews()) EXPECT_FALSE(view->getHolders().empty()) << p->getRemoteId();
            EXPECT_TRUE(p->isViewsValid()) << maincat << " " << p->getRemoteId() << " cannot be designed";
        }
    }
    auto canvas = products("C").front();
    ASSERT_EQ(canvas->getViews().size(), 1u);
    // The sizes are asserted before index 0 is used, here and for the mug below, so a product
    // without views or holders fails the test instead of reading past the end.
    ASSERT_EQ(canvas->getViews()[0]->getHolders().size(), 1u);
    EXPECT_EQ(canvas->getViews()[0]->getHolders()[0]->wrapX, 25);

    auto poster = products("Y").front();
    ASSERT_EQ(poster->getViews().size(), 1u);
    EXPECT_TRUE(poster->getViews()[0]->isValidHideBackground());
    auto mug = products("G").front();
    ASSERT_EQ(mug->getViews().size(), 1u);
    ASSERT_EQ(mug->getViews()[0]->getHolders().size(), 1u);
    EXPECT_EQ(mug->getViews()[0]->getHolders()[0]->printWidth, 200.0) << "the wrap-around area";
}

// A style is a tree: its children are fields, and a field may have children of its own. The types
// are compared in order, so a field that moves fails as well as one that is lost.
TEST_F(Catalogue, PersonalisedProductsCarryTheirStylesFieldsAndContents) {
    auto book = products("L").front();
    ASSERT_TRUE(book->getAdditionalObjs());
    ASSERT_EQ(book->getAdditionalObjs()->size(), 2u);
    auto space = std::dynamic_pointer_cast<d::FairyStyle>(book->getAdditionalObjs()->at(0));
    ASSERT_TRUE(space);
    EXPECT_EQ(space->getRemoteId(), 1011);
    std::vector<std::string> types;
    std::shared_ptr<d::FairyStyleField> hair;
    for (const auto& child : space->getChildren()) {
        auto field = std::dynamic_pointer_cast<d::FairyStyleField>(child);
        ASSERT_TRUE(field);
        types.push_back(field->type);
        // The field is remembered by its label for the check of its three children further down;
        // were the label to change, `hair` would stay null and the ASSERT would end the test.
        if (field->label == "Hair colour") hair = field;
    }
    EXPECT_EQ(types, (std::vector<std::string>{"TEXTINPUT", "COMBOBOX", "TEXTAREA", "IMAGE"}));
    ASSERT_TRUE(hair);
    EXPECT_EQ(hair->getChildren().size(), 3u);

    // The other style asks the backend for page previews.
    auto sea = std::dynamic_pointer_cast<d::FairyStyle>(book->getAdditionalObjs()->at(1));
    ASSERT_TRUE(sea);
    std::vector<std::string> seaTypes;
    for (const auto& child : sea->getChildren()) {
        seaTypes.push_back(std::static_pointer_cast<d::FairyStyleField>(child)->type);
    }
    EXPECT_EQ(seaTypes, (std::vector<std::string>{"TEXTINPUT", "RADIOBUTTON", "DYNAMICPREVIEW"}));
}

// Gathers the product ids of eight families and the product ids named by their price breaks, then
// compares the two sets. Products that are not populated count too, so they need a price as well.
TEST_F(Catalogue, EveryProductHasPriceBreaksAndThePaperTypesNameProductsThatExist) {
    std::set<int> productIds;
    std::set<int> priced;
    for (const char* maincat : {"D", "F", "S", "Q", "C", "Y", "G", "L"}) {
        for (const auto& p : products(maincat)) productIds.insert(p->getRemoteId());
        Value rows = call("getProductPrices", {kUserGroup, maincat}).body["data"];
        // This converter is built with the family code, so it is passed in rather than
        // default-made.
        auto breaks = converted<mobile::service::stock::converters::ObjectToProductPriceBreak, d::ProductPriceBreak>(
            rows, mobile::service::stock::converters::ObjectToProductPriceBreak(maincat));
        EXPECT_EQ(breaks.size(), rows.size()) << maincat;
        for (const auto& b : breaks) priced.insert(b->productRemoteId);
    }
    // Equality works in both directions: a product without a price break fails, and so does a
    // price break for a product that no family has.
    EXPECT_EQ(priced, productIds);

    Value paperRows = call("getPaperTypes", {kUserGroup}).body["data"];
    auto papers = converted<mobile::service::stock::converters::ObjectToPaperType, d::PaperType>(paperRows);
    EXPECT_EQ(papers.size(), paperRows.size());
    std::set<int> withPaper;
    // The product ids are read from the raw rows and not from the converted records, because it is
    // the row that ties a paper type to a product.
    for (size_t i = 0; i < paperRows.size(); ++i) withPaper.insert(paperRows[i]["product_id"].toInt());
    for (int id : withPaper) EXPECT_TRUE(productIds.contains(id)) << id;
    EXPECT_TRUE(withPaper.contains(601));
    EXPECT_TRUE(withPaper.contains(701));
}

// The backend sends a paper type once per product it is offered for, and the
// application keeps the first row of each paper type: every other row must
// carry the same facts of the paper type, its own product (the product of its
// order line, one line per job for all the job's products) among them.
TEST_F(Catalogue, EveryRowOfAPaperTypeCarriesTheSameFactsOfIt) {
    // The columns that may not differ between rows of one paper type. The row's own `product_id`
    // is left out, since that is what sets the rows apart, whereas `paper_type_product_id` belongs
    // to the paper type and is compared.
    const char* facts[] = {"sequence_no", "external_paper_type_alias", "charge_by", "paper_type_product_id",
                           "barcode", "description_1", "description_2", "brisola_id_description_1",
                           "brisola_id_description_2", "price", "cost_price", "tax_rate", "outstore_user_group_id",
                           "image_id", "image_extension", "image_updated"};
    Value rows = call("getPaperTypes", {kUserGroup}).body["data"];
    ASSERT_TRUE(rows.isArray());
    std::map<int, Value> first;
    for (const Value& row : rows.asArray()) {
        const int id = row["paper_type_id"].toInt();
        // emplace() leaves an existing entry alone, so `seen` points at the first row of this
        // paper type either way. Of two rows with the same id, the first is stored and skipped,
        // and the second finds isFirst false and is compared with the stored one.
        const auto [seen, isFirst] = first.emplace(id, row);
        if (isFirst) continue;
        for (const char* fact : facts)
            EXPECT_EQ(row[fact].toString(), seen->second[fact].toString())
                << "paper type " << id << ", product " << row["product_id"].toInt() << ": " << fact;
    }
    // With one row per paper type the loop above would compare nothing and still pass; having more
    // rows than types proves that it did some work.
    EXPECT_GT(rows.size(), first.size()) << "some paper type is offered for several products";
}

TEST_F(Catalogue, PageLayoutsConvertWithTheirMarkup) {
    Value data = call("getAllPageLayouts", {std::to_string(kUserGroup)}).body["data"];
    using mobile::service::stock::converters::ObjectToPageLayout;
    auto layouts = converted<ObjectToPageLayout, d::PageLayout>(data["page_layouts"]);
    // Equal sizes mean that no row was dropped, so layouts[1] below is the record of the second
    // row and not of a later one.
    ASSERT_EQ(layouts.size(), data["page_layouts"].size());
    EXPECT_EQ(layouts[1]->numHolders(), 2);
    const std::string& markup = layouts[1]->pageLayout();
    size_t slots = 0;
    // Counts the slots in the markup by their opening tag. Each search starts one character past
    // the last hit: with tags at 10 and 50 it finds 10, looks on from 11, finds 50, looks on from
    // 51 and ends with a count of 2.
    for (size_t at = markup.find("<rect"); at != std::string::npos; at = markup.find("<rect", at + 1)) ++slots;
    EXPECT_EQ(slots, 2u) << markup;
}

// The page-layout groups as the application links them from the demo's
// answer: one of each type, buckets of one to four holders with several
// layouts, turned slots, a layout in two groups, a group without links and a
// link to a layout the backend no longer has.
TEST_F(Catalogue, PageLayoutGroupsOfEveryTypeLinkAsTheApplicationReadsThem) {
    namespace c = mobile::service::stock::converters;
    // One answer holds all four lists, so the groups, layouts and links converted below belong to
    // the same state of the backend.
    Value data = call("getAllPageLayouts", {std::to_string(kUserGroup)}).body["data"];
    auto groups = converted<c::ObjectToPageLayoutGroup, d::PageLayoutGroup>(data["page_layouts_groups"]);
    auto layouts = converted<c::ObjectToPageLayout, d::PageLayout>(data["page_layouts"]);
    auto links = converted<c::ObjectToPageLayoutsGroupsPageLayoutLk, d::PageLayoutsGroupsPageLayoutLk>(
        data["page_layouts_groups_page_layouts_lks"]);
    auto maincats = converted<c::ObjectToPageLayoutsGroupMaincatLk, d::PageLayoutsGroupMaincatLk>(
        data["page_layouts_groups_maincat_lks"]);
    ASSERT_EQ(groups.size(), data["page_layouts_groups"].size());
    ASSERT_EQ(layouts.size(), data["page_layouts"].size());
    std::set<int> layoutIds;
    for (const auto& l : layouts) layoutIds.insert(l->getRemoteId());
    // The demo data has to contain a link to a layout that is not in the list, so that the linking
    // task below is tried on one. Were the data tidied up, this check would fail.
    bool missing = false;
    for (const auto& link : links) missing = missing || !layoutIds.count(link->pageLayoutId);
    EXPECT_TRUE(missing) << "a link names a layout that is not there";

    std::vector<std::shared_ptr<d::PageLayoutGroup>> linked;
    // The task hands over its result through the callback, which moves it into `linked`. That
    // variable is captured by reference and has to outlive the task's run.
    mobile::service::stock::PageLayoutLinkingTask task(groups, layouts, links, maincats,
                                                       [&](auto result) { linked = std::move(result); });
    // The work is done in steps: runIteration() is repeated until it returns false, then finish()
    // is called. `linked` is not read before both are done.
    while (task.runIteration()) {
    }
    task.finish();
    // An equal count shows that the callback has delivered and that no group was lost on the way,
    // the one without links included.
    ASSERT_EQ(linked.size(), groups.size());

    std::map<int, std::shared_ptr<d::PageLayoutGroup>> byId;
    std::map<std::string, int> ofType;
    for (const auto& g : linked) {
        byId[g->getRemoteId()] = g;
        ofType[g->getType()] += 1;
    }
    EXPECT_GE(ofType["DEFAULT"], 1);
    EXPECT_GE(ofType["PRODUCT"], 1);
    for (const char* code : {"F", "S", "Q", "C"}) {
        int serving = 0;
        // The condition adds 1 for a group that is of the maincat type and lists this code, and 0
        // otherwise. The sum has to be exactly 1, so two groups claiming the same family fail as
        // much as none.
        for (const auto& g : linked) serving += g->isMaincatType() && g->isMaincatExist(code);
        EXPECT_EQ(serving, 1) << code;
    }

    // The layouts in each group, by remote id.
    auto idsIn = [](const d::PageLayoutGroup& g) {
        // A set counts a layout once however many buckets of the group hold it. Layouts that are
        // not PageLayout records, which the run adds by itself, are passed over, so a group
        // holding nothing else gives an empty set.
        std::set<int> ids;
        for (const auto& bucket : g.getLayoutOrganisers())
            for (const auto& l : bucket->pageLayouts())
                if (auto record = std::dynamic_pointer_cast<d::PageLayout>(l)) ids.insert(record->getRemoteId());
        return ids;
    };
    // Counts groups per layout: a layout found in two groups goes from 0 to 1 to 2, which is what
    // the first check below looks for.
    std::map<int, int> groupsOfLayout;
    for (const auto& g : linked)
        for (int id : idsIn(*g)) groupsOfLayout[id] += 1;
    EXPECT_TRUE(std::any_of(groupsOfLayout.begin(), groupsOfLayout.end(), [](auto& e) { return e.second >= 2; }))
        << "a layout serves two groups";
    EXPECT_TRUE(std::any_of(linked.begin(), linked.end(), [&](auto& g) { return idsIn(*g).empty(); }))
        << "a group without links";

    // The default group: every bucket from one to four holders holds
    // several layouts, each with its count of slots; some slots turned.
    std::shared_ptr<d::PageLayoutGroup> all;
    for (const auto& g : linked)
        if (g->isDefaultType()) all = g;
    ASSERT_TRUE(all);
    EXPECT_EQ(all->getMinHolders(), 1);
    EXPECT_EQ(all->getMaxHolders(), 4);
    int turned = 0;
    for (int holders = 1; holders <= 4; ++holders) {
        SCOPED_TRACE(holders);
        // The bucket has to be one of exactly this many holders; the check of numHolders() below
        // would catch a lookup that settled for a neighbouring size.
        auto bucket = all->getBestLayoutOrganiserByNumImages(holders);
        ASSERT_TRUE(bucket);
        EXPECT_EQ(bucket->numHolders(), holders);
        int fromBackend = 0;
        for (const auto& l : bucket->pageLayouts()) {
            if (!std::dynamic_pointer_cast<d::PageLayout>(l)) continue;  // the run's own full-page layout
            ++fromBackend;
            // Each layout is laid out on a 400 by 400 area to get real slot positions, so the
            // count below comes from the parsed markup and not from a number the backend sent
            // along.
            auto slots = l->getHolderPostions(Rectangle(0, 0, 400, 400), Rectangle(0, 0, 400, 400));
            EXPECT_EQ(static_cast<int>(slots.size()), holders) << l->pageLayout();
            // In a rotation matrix `b` is the sine of the angle, so it is 0 for an upright slot.
            // The threshold of 0.001 absorbs rounding, while a turn of 5 degrees gives about 0.087
            // and counts. A slot without a matrix is taken as upright.
            for (const auto& s : slots)
                if (s.matrix() && std::abs(s.matrix()->b) > 1e-3) ++turned;
        }
        EXPECT_GE(fromBackend, 2);
    }
    EXPECT_GE(turned, 3) << "slots turned by rotate and by matrix";

    // The product group is the one a product names.
    int named = 0;
    // The group is looked up first, and the body runs when the product has a positive group id and
    // that group was linked. Other products are passed over.
    for (const auto& product : products("Q"))
        if (auto g = byId.find(product->pageLayoutsGroupId); product->pageLayoutsGroupId > 0 && g != byId.end()) {
            EXPECT_TRUE(g->second->isProductType()) << product->getRemoteId();
            EXPECT_FALSE(idsIn(*g->second).empty());
            ++named;
        }
    // Exactly one product of the family names such a group, which also makes sure that the checks
    // in the loop were reached.
    EXPECT_EQ(named, 1);
}

// Works from a table: each case names a call, its arguments, where the rows lie in the answer and
// which converter reads them. A new list of the backend is covered by adding a row.
TEST_F(Catalogue, EveryStockRowConvertsWithNothingLeftOut) {
    namespace c = mobile::service::stock::converters;
    using Make = std::function<std::unique_ptr<c::IObjectConverter>()>;
    // The argument is an empty tag that carries nothing but the converter's type. What comes back
    // is a factory, so each case makes a converter of its own when its turn comes.
    auto make = [](auto tag) -> Make {
        return [] { return std::make_unique<typename decltype(tag)::type>(); };
    };
    struct Case {
        std::string method;
        Value::Array args;
        std::string list;  // the rows' key under "data"; "" for "data" itself
        Make converter;
        // True unless a case says otherwise. Here getMaincats turns it off, as its own arguments
        // already name the platform.
        bool appendPlatform = true;
    };
    const std::string ug = std::to_string(kUserGroup);
    std::vector<Case> cases = {
        {"getMaincats", {kUserGroup, "MobileAndroid", "2.3.0", 1}, "", make(std::type_identity<c::ObjectToMaincat>{}),
         false},
        {"getAllGroupLevels", {kUserGroup}, "", make(std::type_identity<c::ObjectToGroupLevel>{})},
        {"getLogistics", {ug}, "", make(std::type_identity<c::ObjectToLogistic>{})},
        {"getStates", {kUserGroup}, "", make(std::type_identity<c::ObjectToState>{})},
        {"getCountries", {kUserGroup}, "", make(std::type_identity<c::ObjectToCountry>{})},
        {"getLanguages", {kUserGroup}, "", make(std::type_identity<c::ObjectToLanguage>{})},
        {"getScreenTemplateAssets", {kUserGroup}, "", make(std::type_identity<c::ObjectToRetailerAsset>{})},
        {"getPromotions", {kUserGroup}, "", make(std::type_identity<c::ObjectToPromotion>{})},
        {"getStoreInfo", {kUserGroup}, "", make(std::type_identity<c::ObjectToGeneralSettings>{})},
        {"getAllPageLayouts", {ug}, "page_layouts_groups", make(std::type_identity<c::ObjectToPageLayoutGroup>{})},
        {"getAllPageLayouts", {ug}, "page_layouts_groups_page_layouts_lks",
         make(std::type_identity<c::ObjectToPageLayoutsGroupsPageLayoutLk>{})},
        {"getAllPageLayouts", {ug}, "page_layouts_groups_maincat_lks",
         make(std::type_identity<c::ObjectToPageLayoutsGroupMaincatLk>{})},
    };
    // The links between group levels and products are fetched per family, so each of the eight
    // codes becomes a case.
    for (const char* maincat : {"D", "F", "S", "Q", "C", "Y", "G", "L"}) {
        cases.push_back({"getMainCatGroupLevelProducts", {kUserGroup, maincat}, "",
                         make(std::type_identity<c::ObjectToGroupLevelProductLk>{})});
    }
    for (const Case& k : cases) {
        SCOPED_TRACE(k.method + " " + k.list);
        AmfMessage answer = call(k.method, k.args, k.appendPlatform);
        ASSERT_EQ(answer.target, "/1/onResult") << answer.body.toJsonText();
        Value rows = k.list.empty() ? answer.body["data"] : answer.body["data"][k.list];
        // An answer may be a single record instead of a list. It is wrapped into a list of one, so
        // that the counting below works the same for both.
        if (rows.isObject()) rows = Value::array({rows});
        ASSERT_TRUE(rows.isArray());
        // An empty list would pass the comparison below as 0 equal to 0, so it is refused here.
        EXPECT_FALSE(rows.empty());
        auto converter = k.converter();
        size_t kept = 0;
        for (const Value& row : rows.asArray()) kept += converter->convert(row) ? 1 : 0;
        EXPECT_EQ(kept, rows.size());
    }
    // Stores come as a plain list.
    Value stores = call("getStores", {kUserGroup}).body;
    c::ObjectToStore storeConverter;
    for (const Value& row : stores.asArray()) EXPECT_TRUE(storeConverter.convert(row));
    // The store without a position has to convert like the others, so a missing position must not
    // make the converter drop the row.
    EXPECT_EQ(stores.size(), 4u) << "one of them without a position";
}

// Follows the add-ons along three ways that have to agree: the links returned for given products,
// the add-on products fetched by their ids, and the add-on attached to a product when its family
// is loaded.
TEST_F(Catalogue, AddOnsComeWithTheirProductsAndThroughTheCartCalls) {
    const std::vector<long long> mains = {201, 501, 601, 1001};
    // Kept in ascending order, because the lists compared with it are sorted first. Each id stands
    // at the place of its main product: 201 has 291, 501 has 591, 601 has 691 and 1001 has 1091.
    const std::vector<long long> addOns = {291, 591, 691, 1091};
    Value::Array asked(mains.begin(), mains.end());
    // The ids travel as one argument, a list, next to the user group, and not as four separate
    // arguments.
    Value links = call("getPricesByProducts", {kUserGroup, Value(asked)}).body["products"];
    std::vector<long long> named;
    for (const Value& link : links.asArray()) named.push_back(link["add_on_product_id"].toInt64());
    // Sorting makes the check independent of the order in which the backend answers. As these are
    // lists and not sets, an add-on named twice would still fail.
    std::sort(named.begin(), named.end());
    EXPECT_EQ(named, addOns);

    Value::Array addOnIds(addOns.begin(), addOns.end());
    Value rows = call("getProductsById", {Value(addOnIds), std::to_string(kUserGroup)}).body;
    mobile::service::stock::converters::ObjectToProduct converter;
    std::vector<long long> found;
    for (const Value& row : rows.asArray()) {
        auto product = std::dynamic_pointer_cast<d::Product>(converter.convert(row));
        ASSERT_TRUE(product) << row.toJsonText();
        found.push_back(product->getRemoteId());
    }
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, addOns);

    // Spelling out the first pair fixes the element type, which lets the others be written in
    // plain braces.
    for (const auto& [maincat, addOn] : {std::pair{"F", 291}, {"S", 591}, {"Q", 691}, {"L", 1091}}) {
        SCOPED_TRACE(maincat);
        auto list = products(maincat);
        // One product of the family with the right add-on is enough. The add-on pointer is tested
        // before it is used, since a product may have none.
        EXPECT_TRUE(std::any_of(list.begin(), list.end(), [&](const auto& p) {
            return p->isPopulated() && p->getProdAddOn() && p->getProdAddOn()->getRemoteId() == addOn;
        }));
    }
}

// The cover choice shows each cover's picture: every cover of every book
// names one, and the backend serves it.
TEST_F(Catalogue, EveryBookCoverCarriesAPictureTheBackendServes) {
    std::set<int> covers;
    for (const auto& book : products("F")) {
        if (!book->getAdditionalObjs()) continue;
        for (const auto& obj : *book->getAdditionalObjs()) {
            auto cover = std::dynamic_pointer_cast<d::Cover>(obj);
            ASSERT_TRUE(cover);
            // Books share covers, so a cover already seen is skipped and its picture is fetched
            // once.
            if (!covers.insert(cover->getRemoteId()).second) continue;
            SCOPED_TRACE(cover->title);
            ASSERT_GT(cover->getImageRemoteId(), 0);
            ASSERT_EQ(cover->getImageExtension(), "png");
            const HttpResponse picture = fetch(HttpRequest(
                "GET", backend().url("/quenlowPHP/images/" + std::to_string(cover->getImageRemoteId()) + ".png")));
            EXPECT_EQ(picture.status, 200);
            // The first eight bytes have to be the PNG signature, so an error page sent with
            // status 200 would not pass as a picture. The length is given so that the string holds
            // exactly these eight bytes.
            EXPECT_EQ(picture.body.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
        }
    }
    // Naming the covers found shows that the loop reached all three; with books that carry no
    // covers it would otherwise pass without fetching a picture.
    EXPECT_EQ(covers, (std::set<int>{401, 402, 403}));
}

/*
 * Checks the rules that catalogue records apply to their raw fields: picture names, print sizes,
 * parsed text, paper prices and the pruning of group level trees. Most tests fill a record, read a
 * derived value and compare it with one worked out by hand. Fields that were not set often read as
 * NaN, an empty text or a fixed default, and the tests pin these too. The paper tests share one
 * prepared paper type, and the tree tests build their nodes with small helpers.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "mobile/model/LoggedWarnings.h"
#include "mobile/model/domain/Book.h"
#include "mobile/model/domain/Calendar.h"
#include "mobile/model/domain/Card.h"
#include "mobile/model/domain/Cover.h"
#include "mobile/model/domain/DesignViewModel.h"
#include "mobile/model/domain/GroupLevel.h"
#include "mobile/model/domain/Maincat.h"
#include "mobile/model/domain/PaperType.h"
#include "mobile/model/domain/Product.h"
#include "mobile/model/transient/CatalogueValues.h"
#include "mobile/model/transient/GroupLevelNode.h"
#include "mobile/model/transient/PaperTypeEntries.h"

namespace {

using namespace mobile::model::domain;
using mobile::model::transient::AddItem;
using mobile::model::transient::CartItemPaperTypeLks;
using mobile::model::transient::GroupLevelNode;
using mobile::model::transient::GroupLevelNodePtr;
using mobile::model::transient::PaperTypePriceBreakLks;
using mobile_model_test::LoggedWarnings;

TEST(Maincat, PicturesFollowTheWideImageMode) {
    Maincat canvas;
    canvas.code = "C";
    canvas.imageRemoteId = 5;
    canvas.imageExtension = "jpg";
    canvas.tabletImageRemoteId = 6;
    canvas.tabletImageExtension = "png";
    EXPECT_EQ(canvas.getDefaultImage(), "C.jpg");
    EXPECT_EQ(canvas.getImageRemoteId(), 5);
    EXPECT_EQ(canvas.getSubdirectory(), "maincats");
    // The mode switches the remote id and the extension to the tablet pair. The default picture
    // just gains "-wide" and stays a jpg, although the tablet extension is png.
    canvas.setWideImageMode(true);
    EXPECT_EQ(canvas.getDefaultImage(), "C-wide.jpg");
    EXPECT_EQ(canvas.getImageRemoteId(), 6);
    EXPECT_EQ(canvas.getImageExtension(), "png");
}

// A code that is not in the table gives empty names, and the lookup is case-sensitive: "C" is
// known, "c" is not.
TEST(Maincat, FamilyNamesByCode) {
    const std::vector<std::tuple<const char*, const char*, const char*>> cases = {
        {"C", "CanvasOrder", "Canvases"},    {"D", "DigitalPrintsOrder", "Digital Prints"},
        {"G", "GiftOrder", "Gifts"},         {"Y", "PosterOrder", "Posters"},
        {"F", "PhotoBookOrder", "Photo Book"}, {"L", "FairyOrder", "Fairy"},
        {"Q", "CardOrder", "Cards"},         {"S", "CalendarOrder", "Calendar"},
        {"EP", "", ""},                      {"c", "", ""},
    };
    for (const auto& [code, className, projectName] : cases) {
        Maincat m;
        m.code = code;
        EXPECT_EQ(m.getClassName(), className) << code;
        EXPECT_EQ(m.getProjectMaincatName(), projectName) << code;
    }
}

TEST(Maincat, TurnaroundIsTheBackendFigureUnchanged) {
    Maincat m;
    m.maximumTurnaroundDays = 3;
    EXPECT_EQ(m.maximumTurnaroundHours(), 3);
    // NaN marks a price that was not set. It compares unequal even to itself, so it has to be
    // tested with isnan.
    EXPECT_TRUE(std::isnan(m.deliveryPrice));
}

TEST(Product, DigitalPrintsShowTheShippedPicture) {
    Product prints(1, 123, std::string("jpg"));
    prints.maincatCode = "D";
    // For code "D" the remote id 123 is hidden behind 0 and a shipped picture is named instead.
    // Code "C" does the opposite: the id is given and there is no default picture.
    EXPECT_EQ(prints.getImageRemoteId(), 0);
    EXPECT_EQ(prints.getDefaultImage(), "PrintsStock.jpg");
    Product canvas(2, 123);
    canvas.maincatCode = "C";
    EXPECT_EQ(canvas.getImageRemoteId(), 123);
    EXPECT_EQ(canvas.getDefaultImage(), std::nullopt);
}

TEST(Product, PrintOutputNeverReadsEmpty) {
    Product p;
    EXPECT_EQ(p.getPrintOutput(), "JPG");
    // Reading the column through the table gives the same fallback as the getter, so a record read
    // that way has no empty output either.
    EXPECT_EQ(Product::table().find("printOutput")->read(p).asText(), "JPG");
    p.setPrintOutput("TIFF");
    EXPECT_EQ(p.getPrintOutput(), "TIFF");
    p.setPrintOutput("");
    EXPECT_EQ(p.getPrintOutput(), "JPG");
    EXPECT_EQ(p.pageLayoutsGroupId, -1);
}

TEST(Product, ViewsAreValidWithExactlyOneViewOfOneHolder) {
    // Builds a view with the given number of holders, the one thing that differs between the
    // cases.
    const auto view = [](int holders) {
        auto v = std::make_shared<DesignViewModel>();
        for (int i = 0; i < holders; ++i) v->getHolders().push_back(std::make_shared<DesignHolder>());
        return v;
    };
    Product p;
    EXPECT_FALSE(p.isViewsValid());
    p.getViews().push_back(view(2));
    EXPECT_FALSE(p.isViewsValid());
    // getViews returns a reference, so this replaces the whole list and removes the view with two
    // holders.
    p.getViews() = {view(1)};
    EXPECT_TRUE(p.isViewsValid());
    p.getViews().push_back(view(1));
    EXPECT_FALSE(p.isViewsValid());
}

// The order is the object, the view, its holder, the add-on and then the add-on's link. The link
// is not set up by the test: satellites() makes it from the cover's id 70, the product's id 31 and
// the product's code "F".
TEST(Product, SatellitesAreStoredInOrderWithNewAddOnLinks) {
    Product book(31);
    book.maincatCode = "F";
    auto obj = std::make_shared<Book>(5);
    book.setObj(obj);
    auto view = std::make_shared<DesignViewModel>(8);
    auto holder = std::make_shared<DesignHolder>();
    view->getHolders().push_back(holder);
    book.getViews().push_back(view);
    auto cover = std::make_shared<Cover>(70);
    book.setAdditionalObjs(std::vector<IAdditionalObjPtr>{cover});
    const auto records = book.satellites();
    // Fatal on a wrong count, because the lines below index up to records[4].
    ASSERT_EQ(records.size(), 5u);
    EXPECT_EQ(records[0], obj);
    EXPECT_EQ(records[1], view);
    EXPECT_EQ(records[2], holder);
    EXPECT_EQ(records[3], cover);
    // The cast to a reference throws if the record is of another type, which fails the test
    // instead of reading a wrong object.
    const auto& link = dynamic_cast<const AdditionalObjProdLk&>(*records[4]);
    EXPECT_EQ(link.objRemoteId, 70);
    EXPECT_EQ(link.productRemoteId, 31);
    EXPECT_EQ(link.maincatCode, "F");
    EXPECT_TRUE(Product().satellites().empty());
}

TEST(PrintableObjects, PrintSizesAddTheirMargins) {
    // Gives each axis a margin of 3 + 2 = 5 per side, so a full margin adds 10.
    const auto dims = [](DomainPrintableObject& o, double w, double h) {
        o.setWidth(w);
        o.setHeight(h);
        o.setBleedX(3);
        o.setTrimX(2);
        o.setBleedY(3);
        o.setTrimY(2);
    };
    Calendar calendar;
    dims(calendar, 100, 150);
    // 100 plus 5 on both sides is 110, and the height of 150 becomes 160 in the same way.
    EXPECT_DOUBLE_EQ(calendar.getPrintWidth(), 110);
    EXPECT_DOUBLE_EQ(calendar.getPrintHeight(), 160);
    Book book;
    dims(book, 200, 150);
    EXPECT_DOUBLE_EQ(book.getPrintWidth(), 210);
    book.setLayFlat(true);
    // Lay-flat counts the horizontal margin once: 200 + 5 = 205 instead of 210.
    EXPECT_DOUBLE_EQ(book.getPrintWidth(), 205);
    Cover cover;
    dims(cover, 200, 150);
    cover.setSpineWidth(10);
    // The cover's width takes the spine and no margins, 200 + 10 = 210, while its height still
    // gets both margins, 150 + 10 = 160.
    EXPECT_DOUBLE_EQ(cover.getPrintWidth(), 210);
    EXPECT_DOUBLE_EQ(cover.getPrintHeight(), 160);
}

// Both conditions are needed, and the type is compared exactly, so lower-case "window" does not
// count.
TEST(PrintableObjects, OnlyAnOpeningOfTypeWindowMakesAWindowCover) {
    const std::vector<std::tuple<bool, const char*, bool>> cases = {
        {true, "WINDOW", true}, {true, "CUT_OUT", false}, {false, "WINDOW", false}, {true, "window", false}};
    for (const auto& [hole, type, window] : cases) {
        Cover c;
        c.setHasHole(hole);
        c.setHoleType(type);
        EXPECT_EQ(c.isWindowCover(), window) << hole << type;
    }
}

TEST(PrintableObjects, CardFoldsAreParsedOnceAndReadBackNormalised) {
    Card flat;
    EXPECT_TRUE(flat.getFolds().empty());
    EXPECT_EQ(flat.getFoldsData(), "[]");

    Card folded;
    folded.setFoldsData("[74.5, 149]");
    const auto* first = &folded.getFolds();
    EXPECT_EQ(folded.getFolds(), (std::vector<double>{74.5, 149}));
    EXPECT_EQ(&folded.getFolds(), first);
    // The text is written out from the parsed numbers, so the space of the input is gone.
    EXPECT_EQ(folded.getFoldsData(), "[74.5,149]");
    // New text has to discard the list parsed earlier, or the old folds would still be returned.
    folded.setFoldsData("[10]");
    EXPECT_EQ(folded.getFolds(), (std::vector<double>{10}));

    // Installed before the broken text is set and read, so that it catches the warning.
    LoggedWarnings log;
    Card broken;
    broken.setFoldsData("folds!");
    EXPECT_TRUE(broken.getFolds().empty());
    EXPECT_TRUE(log.anyContains("Card.foldsData"));
    EXPECT_EQ(broken.orientation, "NONE");
}

TEST(PrintableObjects, CalendarSizesStartUnset) {
    Calendar c;
    EXPECT_TRUE(std::isnan(c.gridX()));
    EXPECT_TRUE(std::isnan(c.headerFontSize()));
    EXPECT_EQ(c.gridRowCount(), 0);
}

// Product 1 has one link and product 2 has two, so the order of the links decides the alias of
// product 2.
PaperTypePtr paperWithLinks() {
    auto paper = std::make_shared<PaperType>(9);
    paper->price = 0.5;
    paper->chargeBy = "PAGE";
    paper->paperTypeProductRemoteId = 44;
    paper->setLinks({std::make_shared<PaperTypeProdLk>(9, 1, "A1"), std::make_shared<PaperTypeProdLk>(9, 2, "B1"),
                     std::make_shared<PaperTypeProdLk>(9, 2, "B2")});
    return paper;
}

TEST(PaperType, AliasesComeFromTheFirstLinkOfAProduct) {
    auto paper = paperWithLinks();
    EXPECT_EQ(paper->getAliasNo(2), "B1");
    EXPECT_EQ(paper->getAliasNo(3), "");
    EXPECT_TRUE(paper->hasProductId(1));
    EXPECT_FALSE(paper->hasProductId(3));
    EXPECT_EQ(paper->getDefaultImage(), "paperType.png");
    EXPECT_EQ(paper->getLinkProperty(), "paperTypeRemoteId");
    EXPECT_EQ(paper->getLinkValue(), 9);
    // Compares addresses: it must be the very same table object, not an equal one.
    EXPECT_EQ(&paper->getChildType(), &PaperTypeProdLk::table());
    EXPECT_EQ(paper->getChildren().size(), 3u);
}

TEST(PaperType, ACartLinkChargesTheFlatPriceAndAClonekeepsItsTotal) {
    auto paper = paperWithLinks();
    CartItemPaperTypeLks link(2, std::make_shared<PaperTypePriceBreakLks>(paper));
    // Without a quantity the total is NaN, which keeps "not known yet" apart from the real total
    // of 0 checked at the end.
    EXPECT_TRUE(std::isnan(link.getTotalPrice()));
    link.setQuantity(12);
    // The flat price times the quantity: 0.5 * 12 = 6.
    EXPECT_DOUBLE_EQ(link.getTotalPrice(), 6);
    EXPECT_EQ(link.aliasNo(), "B1");
    EXPECT_EQ(link.chargeBy(), "PAGE");
    EXPECT_EQ(link.paperTypeProductRemoteId(), 44);
    EXPECT_FALSE(link.isExtraPage());
    // The clone carries the total along. Worked out again at the new price it would be 2 * 12 =
    // 24, but it stays 6.
    auto copy = link.clone();
    paper->price = 2;
    EXPECT_DOUBLE_EQ(copy->getTotalPrice(), 6);
    EXPECT_EQ(copy->getQuantity(), 12);
    link.setQuantity(0);
    EXPECT_DOUBLE_EQ(link.getTotalPrice(), 0);
}

// The tree root -> ... built from (parent, child) pairs of fresh nodes.
GroupLevelNodePtr node(int id, bool products = false) {
    auto n = std::make_shared<GroupLevelNode>(id);
    // The list is empty but present, and presence is what counts: such a node is kept when the
    // tree is pruned.
    if (products) n->setProductsPriceBreaksLks(GroupLevelNode::Products{});
    return n;
}

// Gives an empty result both for a missing list and for an empty one, so tests that need the
// difference check has_value() themselves.
std::vector<int> childIds(const GroupLevelNode& n) {
    std::vector<int> ids;
    if (n.children())
        for (const auto& c : *n.children()) ids.push_back(c->groupLevelId());
    return ids;
}

TEST(GroupLevelTree, AChainOfSingleChildrenCollapsesIntoTheTopNode) {
    auto root = node(0), a = node(1), b = node(2, true);
    root->addChild(a);
    a->addChild(b);
    // Each level has a single child, so b's products move up to the root. The root keeps its own
    // id 0 and ends without a child list.
    root->removeUnnecessaryNodes();
    EXPECT_FALSE(root->children().has_value());
    EXPECT_TRUE(root->productsPriceBreaksLks().has_value());
    EXPECT_EQ(root->groupLevelId(), 0);
}

TEST(GroupLevelTree, LeavesWithoutProductsGoAndTheirParentLosesItsList) {
    auto root = node(0), a = node(1), b = node(2);
    root->addChild(a);
    root->addChild(b);
    root->removeUnnecessaryNodes();
    // The list itself is removed, not just emptied, once both leaves are gone.
    EXPECT_FALSE(root->children().has_value());
}

TEST(GroupLevelTree, ASingleChildsChildrenMoveUpUnderTheRoot) {
    auto root = node(0), a = node(1), c = node(3, true), d = node(4, true), e = node(5);
    root->addChild(a);
    a->addChild(c);
    a->addChild(e);
    a->addChild(d);
    // e has no products and is dropped, and a, as the single child, gives way to its own children.
    // c and d keep their order, and their parent must now be the root, since a is no longer
    // between them.
    root->removeUnnecessaryNodes();
    EXPECT_EQ(childIds(*root), (std::vector<int>{3, 4}));
    EXPECT_EQ(c->parent(), root.get());
    EXPECT_EQ(d->parent(), root.get());
}

TEST(GroupLevelTree, OrphanGroupsTakeNoChildrenAndLevelsGiveTheSequence) {
    auto orphan = node(7);
    orphan->addChild(node(8));
    auto level = std::make_shared<GroupLevel>(7);
    level->orphanGroup = true;
    level->sequence = 4;
    // Assigning a level marked as an orphan group drops the child added before, and the addChild
    // that follows is ignored.
    orphan->setGroupLevel(level);
    EXPECT_FALSE(orphan->children().has_value());
    orphan->addChild(node(9));
    EXPECT_FALSE(orphan->children().has_value());
    EXPECT_EQ(orphan->sequence(), 4);
    // Without a level the sequence is the largest 32-bit signed integer, so in ascending order no
    // other value can come after it.
    EXPECT_EQ(node(1)->sequence(), 2147483647);
}

// The text given at construction serves both as the locale key and as the string value.
TEST(CatalogueValues, AnAddItemIsItsOwnKey) {
    AddItem add("addNewAddress");
    EXPECT_EQ(add.getLocale(), "addNewAddress");
    EXPECT_EQ(add.getStringValue(), "addNewAddress");
}

}  // namespace

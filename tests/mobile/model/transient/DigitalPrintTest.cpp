/*
 * Exercises a cart item made of photo prints, where each photo carries its own quantity per size
 * and the item's own quantity does not count prints. Data runs from populate() through the
 * viewable prints to preparePrintsForSaving(), which writes the module XML, and back through
 * restoreModuleDataXML() on a second item. The tests check the XML, the job lines, the paper types
 * and the signals along that path. Collation is a static switch shared by all items, so a test
 * that turns it on has to turn it off again.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "mobile/model/transient/CartItemDigitalPrint.h"
#include "mobile/model/transient/ShoppingCartError.h"
#include "mobile/model/transient/CartItemFixtures.h"

namespace {

using namespace cart_test;
using project_designer::utils::XMLUtil;

ProductPriceBreaksLksPtr size(int32_t id, double price, double width = 102, double height = 152) {
    auto entry = product(id, {{1, price}}, "D");
    entry->getProduct()->width = width;
    entry->getProduct()->height = height;
    return entry;
}

// Holds three offered sizes, an item that starts with just the small one, and its photos. Photo i
// gets local id i, which the XML uses, and remote id 100 + i, which removeMissingImages() uses.
struct Prints {
    ProductPriceBreaksLksPtr small = size(10, 0.30), large = size(20, 1.50, 203, 254), poster = size(30, 9.00);
    std::vector<ProductPriceBreaksLksPtr> all{small, large, poster};
    std::shared_ptr<CartItemDigitalPrint> item =
        std::make_shared<CartItemDigitalPrint>(std::make_shared<FakeTranslator>(), "prints", "5.7.0", 0.0);
    std::vector<AlbumImagePtr> photos;

    explicit Prints(int count) {
        item->addProduct(small);
        for (int i = 1; i <= count; ++i) {
            photos.push_back(photo(i, 100 + i));
            item->projectImages.add(photos.back());
        }
    }
    // A restored twin of this item, over the same photos.
    std::shared_ptr<CartItemDigitalPrint> restore(const ModuleXml& xml) const {
        auto twin = std::make_shared<CartItemDigitalPrint>(std::make_shared<FakeTranslator>(), "prints", "5.7.0", 0.0);
        // The sizes and photos go in before the XML is read, because its elements refer to them by
        // product id and local image id.
        twin->populateProducts(all, small);
        for (const auto& p : photos) twin->projectImages.add(p);
        twin->savedCartItem = std::make_shared<SavedCartItem>();
        twin->restoreModuleDataXML(xml);
        return twin;
    }
};

struct PrintElement {
    std::vector<std::string> children;
    std::string localImageId, quantity, productId, type;
};

// Flattens each print element into plain strings, keeping the child names in document order so
// that a test can also check the order of the elements.
std::vector<PrintElement> printElements(const ModuleXml& xml) {
    std::vector<PrintElement> out;
    EXPECT_EQ(std::string(xml->document_element().name()), "module");
    for (pugi::xml_node print : xml->document_element().child("prints").children("print")) {
        PrintElement e;
        for (pugi::xml_node child : print.children()) e.children.push_back(child.name());
        e.localImageId = print.child("holders").child("holder").child("data").child("local_image_id").text().get();
        e.quantity = print.child("quantity").text().get();
        e.productId = print.child("productId").text().get();
        e.type = print.child("type").text().get();
        out.push_back(e);
    }
    return out;
}

const std::vector<std::string> PRINT_CHILDREN = {"holders", "quantity", "productId", "type"};

// The default quantity of 2 applies to each photo, so 3 photos make 6 prints on a single line, and
// 6 x 0.30 = 1.80. Populating also makes the other sizes available for lookup, even though no
// photo uses them yet.
TEST(DigitalPrints, PopulatingGivesEveryPhotoTheFirstSizeAtTheDefaultQuantity) {
    Prints p(3);
    p.item->setInitialQuantity(2);
    EXPECT_EQ(p.item->getQuantity(), 1) << "the item quantity never counts prints";
    p.item->populate(p.all, p.small);
    ASSERT_EQ(p.item->viewablePrints().size(), 3u);
    EXPECT_EQ(p.item->viewablePrints()[2]->getCurrentQuantity(), 2);
    EXPECT_EQ(p.item->totalQuantity(), 6);
    auto lines = p.item->getJobDetails();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]->type, "MASTER_PRODUCT");
    EXPECT_EQ(lines[0]->getQuantity(), 6);
    EXPECT_DOUBLE_EQ(p.item->getCost(), 1.80);
    EXPECT_EQ(p.item->getProduct(30), p.poster);
    EXPECT_EQ(p.item->getProduct(25), nullptr);
}

TEST(DigitalPrints, EachPhotoAndSizeWithAQuantityWritesOnePrintElement) {
    Prints p(2);
    p.item->populate(p.all, p.small);
    auto& first = *p.item->viewablePrints()[0];
    // Switching to size 20 leaves the quantity 1 of size 10 in place, so the first photo ends up
    // with two sizes and writes two elements.
    first.setCurrentProductRemoteId(20);
    first.setCurrentQuantity(3);
    p.item->viewablePrints()[1]->setCurrentQuantity(0);
    p.item->preparePrintsForSaving();
    const auto elements = printElements(p.item->moduleDataXML());
    ASSERT_EQ(elements.size(), 2u) << "a size at quantity 0 is not written";
    EXPECT_EQ(elements[0].children, PRINT_CHILDREN);
    EXPECT_EQ(elements[0].localImageId, "1");
    EXPECT_EQ(elements[0].quantity, "1");
    EXPECT_EQ(elements[0].productId, "10");
    EXPECT_EQ(elements[0].type, "type10");
    EXPECT_EQ(elements[1].quantity, "3");
    EXPECT_EQ(elements[1].productId, "20");
    EXPECT_EQ(elements[1].type, "type20");
    // Job lines are grouped by size, not by photo: one print of size 10 and three of size 20.
    auto lines = p.item->getJobDetails();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]->getQuantity(), 1);
    EXPECT_EQ(lines[1]->getQuantity(), 3);
    EXPECT_EQ(p.item->getUsedProductsIds(), (std::vector<int32_t>{10, 20}));
}

// The first photo has size 10 once and size 20 twice, the second has size 10 once, which gives
// three elements. Without collation each element comes back as its own print; with it, the two
// elements of the first photo share one print. The total stays 1 + 2 + 1 = 4.
TEST(DigitalPrints, RestoringMergesPrintsOfOnePhotoOnlyWithCollation) {
    Prints p(2);
    p.item->populate(p.all, p.small);
    p.item->viewablePrints()[0]->addProduct(p.large, 2);
    p.item->preparePrintsForSaving();
    ASSERT_EQ(printElements(p.item->moduleDataXML()).size(), 3u);

    CartItemDigitalPrint::setCollationEnabled(false);
    auto separate = p.restore(p.item->moduleDataXML());
    EXPECT_EQ(separate->viewablePrints().size(), 3u);
    CartItemDigitalPrint::setCollationEnabled(true);
    auto merged = p.restore(p.item->moduleDataXML());
    // The switch is static, so it is put back before the assertions: a failing ASSERT_EQ leaves
    // the test at once and would otherwise let the setting leak into later tests.
    CartItemDigitalPrint::setCollationEnabled(false);
    ASSERT_EQ(merged->viewablePrints().size(), 2u);
    const auto& first = *merged->viewablePrints()[0];
    EXPECT_EQ(first.getQuantityByProduct(10), 1);
    EXPECT_EQ(first.getQuantityByProduct(20), 2);
    EXPECT_NE(first.getDataByProductRemoteId(20), nullptr);
    EXPECT_EQ(merged->totalQuantity(), 4);
}

// Only the first photo is written to the XML. On restore the second still gets a print, at
// quantity 0, so it can be ordered again, but it counts neither towards the cost nor among the
// used images.
TEST(DigitalPrints, APhotoNoPrintNamesComesBackAtQuantityZero) {
    Prints p(2);
    p.item->populate(p.all, p.small);
    p.item->viewablePrints()[1]->setCurrentQuantity(0);
    p.item->preparePrintsForSaving();
    auto restored = p.restore(p.item->moduleDataXML());
    ASSERT_EQ(restored->viewablePrints().size(), 2u);
    EXPECT_EQ(restored->viewablePrints()[1]->albumImage, p.photos[1]);
    EXPECT_EQ(restored->viewablePrints()[1]->getCurrentQuantity(), 0);
    EXPECT_DOUBLE_EQ(restored->getCost(), 0.30);
    EXPECT_EQ(*restored->getUsedImages().source(), std::vector<AlbumImagePtr>{p.photos[0]});
}

// Product 99 is not among the sizes handed to the restored item, so the print cannot be matched
// and the restore throws instead of skipping it.
TEST(DigitalPrints, AnUnknownSizeFailsTheRestoreWithCodeOne) {
    Prints p(1);
    auto xmlText = "<module><prints><print><holders><holder><data><local_image_id>1</local_image_id></data></holder>"
                   "</holders><quantity>1</quantity><productId>99</productId><type>type99</type></print></prints></module>";
    try {
        p.restore(xml(xmlText));
        FAIL();
    } catch (const mobile::model::transient::ShoppingCartError& e) {
        EXPECT_EQ(e.errorId, 1);
    }
}

// A paper type per print takes the number of prints of its size, here 0 for the large one, while a
// paper type per job takes the item quantity, 1 rather than 5. Preparing for saving then drops the
// link of the unused large size.
TEST(DigitalPrints, PaperTypesFollowThePrintsOfTheirSize) {
    Prints p(5);
    p.item->populate(p.all, p.small);
    auto box = paperType(60, 2.00, "JOB", 600);
    auto matte = paperType(50, 0.10, "PRINT", 500);
    p.item->addPaperType(box, *p.small);
    p.item->addPaperType(matte, *p.large);
    EXPECT_EQ(p.item->getPaperTypeLks()[0]->getQuantity(), 1) << "per job";
    EXPECT_EQ(p.item->getPaperTypeLks()[1]->getQuantity(), 0) << "no prints of that size";
    p.item->preparePrintsForSaving();
    ASSERT_EQ(p.item->getPaperTypeLks().size(), 1u) << "a size without prints loses its paper type";
    // Item quantity 0 empties the lines and the cost even though the photos keep their own print
    // quantities.
    p.item->setQuantity(0);
    EXPECT_EQ(p.item->getPaperTypeLks()[0]->getQuantity(), 0);
    auto lines = p.item->getJobDetails();
    EXPECT_EQ(lines[0]->getQuantity(), 0);
    EXPECT_DOUBLE_EQ(p.item->getCost(), 0) << "saved for later";
}

// Removing the first photo prepares new XML with the one print left. Removing the last photo
// empties the prints but leaves the module XML as it was, so the earlier, reduced XML is still
// what the item returns.
TEST(DigitalPrints, RemovingEveryPhotoLeavesNoPrintsAndNoRewrite) {
    Prints p(2);
    p.item->populate(p.all, p.small);
    p.item->preparePrintsForSaving();
    p.item->savedCartItem = std::make_shared<SavedCartItem>();
    p.item->commitChanges();
    const auto saved = p.item->moduleDataXML();
    EXPECT_TRUE(p.item->removeMissingImages({101}));
    ASSERT_EQ(p.item->viewablePrints().size(), 1u);
    EXPECT_EQ(printElements(p.item->moduleDataXML()).size(), 1u) << "the reduced prints are prepared";
    p.item->commitChanges();
    const auto reduced = p.item->moduleDataXML();
    EXPECT_TRUE(p.item->removeMissingImages({102}));
    EXPECT_TRUE(p.item->viewablePrints().empty());
    EXPECT_EQ(p.item->moduleDataXML(), reduced);
    EXPECT_NE(saved, reduced);
}

// A saved item must not be populated, since its prints come from its XML, and prints are not saved
// through the general prepareForSaving(). Both calls are refused with a logic_error whose exact
// text is checked.
TEST(DigitalPrints, SavingAndPopulatingHaveTheirOwnEntryPoints) {
    Prints p(1);
    p.item->savedCartItem = std::make_shared<SavedCartItem>();
    try {
        p.item->populate(p.all, p.small);
        FAIL();
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "This cart item has been previously saved. It needs to restored from its XML");
    }
    try {
        p.item->prepareForSaving(xml("<module/>"));
        FAIL();
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "Unsupported method. Call preparePrintsForSaving() instead");
    }
}

}  // namespace

namespace {

using project_designer::views::containers::HolderVO;
using project_designer::views::containers::ResolutionInfo;

// The frame is 100 x 150 and the photo keeps the same 1:1.5 shape, so the pixel count is the one
// thing that differs between a sharp and a blurred holder.
std::shared_ptr<HolderVO> holder(double photoPixels) {
    auto h = std::make_shared<HolderVO>();
    h->setWidth(100);
    h->setHeight(150);
    h->setInternalWidth(100);
    h->setInternalHeight(150);
    h->setImageWidth(photoPixels);
    h->setImageHeight(photoPixels * 1.5);
    return h;
}

// Size 10 comes first in the print and size 30 second, with one sharp and one blurred holder. The
// verdict follows size 10 in both rounds, so a blurred second size does not fail the check.
TEST(DigitalPrints, OnlyThePrintsFirstQualifyingSizeIsJudgedForResolution) {
    const ResolutionInfo info(300, 200, 100);
    for (const bool sharpFirst : {true, false}) {
        Prints p(1);
        p.item->populate(p.all, p.small);
        auto& print = *p.item->viewablePrints()[0];
        print.addProduct(p.poster, 1);
        print.setDataByProductRemoteId(10, holder(sharpFirst ? 4000 : 50));
        print.setDataByProductRemoteId(30, holder(sharpFirst ? 50 : 4000));
        EXPECT_EQ(p.item->isResolutionValid(info), sharpFirst);
    }
    Prints undrawn(1);
    undrawn.item->populate(undrawn.all, undrawn.small);
    EXPECT_TRUE(undrawn.item->isResolutionValid(info)) << "no holder data yet";
}

}  // namespace

namespace {

// A print change raises cost before quantities, the reverse of the order setQuantity() gives on a
// plain cart item. The paper type link already shows 4 when the quantities signal arrives, so
// listeners can read it there.
TEST(DigitalPrints, APrintQuantityRaisesCostThenQuantitiesOfTheItem) {
    Prints p(1);
    p.item->populate(p.all, p.small);
    auto matte = paperType(50, 0.10, "PRINT", 500);
    p.item->addPaperType(matte, *p.small);
    std::vector<std::string> log;
    p.item->getCostChanged().connect([&](CartItem*) { log.push_back("cost"); });
    p.item->quantitiesChanged().connect([&](CartItem* i) {
        log.push_back("quantities " + std::to_string(i->getPaperTypeLks()[0]->getQuantity()));
    });
    auto& print = *p.item->viewablePrints()[0];
    int sizeChanges = 0;
    print.productChanged().connect([&] { ++sizeChanges; });
    print.setCurrentQuantity(4);
    EXPECT_EQ(log, (std::vector<std::string>{"cost", "quantities 4"}));
    print.setCurrentProductRemoteId(10);
    EXPECT_EQ(sizeChanges, 0) << "already current";
    print.setCurrentProductRemoteId(25);
    EXPECT_EQ(sizeChanges, 1);
    EXPECT_EQ(print.getProductPriceBreaksLks(), nullptr) << "a size the item lacks gets an invalid link";
    // The new quantity is dropped because the current link is invalid, leaving the total at the 4
    // prints of size 10. The invalid link still counts as one of the two links.
    print.setCurrentQuantity(3);
    EXPECT_EQ(print.getTotalQuantity(), 4) << "the invalid link keeps quantity 0";
    EXPECT_EQ(print.links().size(), 2u);
    EXPECT_EQ(print.toString(), "albumRemoteId=0");
}

}  // namespace

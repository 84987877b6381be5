/*
 * Checks how a cart item keeps its module XML through saving and undo, and how the photos in use
 * are worked out from that XML. prepareForSaving() puts a new design in place and keeps an undo
 * copy, reset() goes back to that copy, and commitChanges() ends the span that can be undone.
 * Local photo ids in the design link it to projectImages, from which the list of used photos is
 * made. The rebuilds counter of the test item shows which of these paths derive the item's state
 * anew.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mobile/model/transient/CartItemFixtures.h"

namespace {

using namespace cart_test;

// A null module gives "none", so a missing design appears as a text mismatch instead of a null
// dereference.
std::string textOf(const ModuleXml& module) {
    return module ? project_designer::utils::XMLUtil::toString(module->document_element()) : "none";
}

// Only the first preparation takes the undo copy. If the second took one too, reset() would return
// to <first/> and the saved design would be lost.
TEST(CartItemUndo, ASecondPreparationKeepsTheSavedDesignAsTheUndoCopy) {
    auto one = item(product(7, {{1, 1}}));
    one->savedCartItem = std::make_shared<SavedCartItem>();
    one->restoreModuleDataXML(xml("<module><saved/></module>"));
    one->prepareForSaving(xml("<module><first/></module>"));
    one->prepareForSaving(xml("<module><second/></module>"));
    one->setChanged(true);
    EXPECT_EQ(textOf(one->moduleDataXML()), "<module><second/></module>");
    one->reset();
    EXPECT_EQ(textOf(one->moduleDataXML()), "<module><saved/></module>");
    EXPECT_FALSE(one->isChanged());
}

// Without a savedCartItem there is no earlier design to return to, so reset() ends with null and
// not with <first/>, however many preparations came before.
TEST(CartItemUndo, ANewProjectAlwaysReturnsToNoDesign) {
    auto fresh = item(product(7, {{1, 1}}));
    fresh->prepareForSaving(xml("<module><first/></module>"));
    fresh->prepareForSaving(xml("<module><second/></module>"));
    fresh->reset();
    EXPECT_EQ(fresh->moduleDataXML(), nullptr);
    EXPECT_EQ(fresh->rebuilds, 0) << "the armed soft reset skips the rebuild";
}

// Restoring the design rebuilds once and reset() a second time. With no preparation there is no
// undo copy to put back, so the design itself stays.
TEST(CartItemUndo, ResetWithoutPreparationKeepsTheDesignAndRebuilds) {
    auto saved = item(product(7, {{1, 1}}));
    saved->savedCartItem = std::make_shared<SavedCartItem>();
    saved->restoreModuleDataXML(xml("<module><saved/></module>"));
    EXPECT_EQ(saved->rebuilds, 1);
    saved->reset();
    EXPECT_EQ(textOf(saved->moduleDataXML()), "<module><saved/></module>");
    EXPECT_EQ(saved->rebuilds, 2);
}

// The commit makes <first/> the design to return to. Preparing and committing cause no rebuild, so
// the single one counted comes from reset().
TEST(CartItemUndo, ACommitMakesTheNextPreparationTakeAFreshUndoCopy) {
    auto one = item(product(7, {{1, 1}}));
    one->softReset = false;
    one->prepareForSaving(xml("<module><first/></module>"));
    one->savedCartItem = std::make_shared<SavedCartItem>();
    one->commitChanges();
    one->prepareForSaving(xml("<module><second/></module>"));
    one->reset();
    EXPECT_EQ(textOf(one->moduleDataXML()), "<module><first/></module>");
    EXPECT_EQ(one->rebuilds, 1) << "no soft reset supported: undo rebuilds";
}

TEST(CartItemPhotos, TheUsedListIsOneObjectRegeneratedOnlyAfterACommit) {
    auto one = item(product(7, {{1, 1}}));
    auto a = photo(1), b = photo(2), c = photo(3), unused = photo(4);
    for (const auto& p : {a, unused, b, c}) one->projectImages.add(p);
    // The address is taken before any change and compared after the commit, since holders of the
    // list rely on it staying the same object.
    const auto* list = &one->getUsedImages();
    one->prepareForSaving(designUsing({3, 1, 2, 3}));
    EXPECT_TRUE(one->getUsedImages().source()->empty()) << "not before a commit";
    one->commitChanges();
    EXPECT_EQ(&one->getUsedImages(), list);
    // The design names 3, 1, 2, 3: the order of first use is kept, the repeated 3 appears once,
    // and photo 4 is absent because no page uses it.
    EXPECT_EQ(*one->getUsedImages().source(), (std::vector<AlbumImagePtr>{c, a, b}));
    // The list by source comes in the reverse order of the one above.
    EXPECT_EQ(one->getUsedImagesBySource("device"), (std::vector<AlbumImagePtr>{b, a, c}));
    EXPECT_TRUE(one->getUsedImagesBySource("online").empty());
}

// Photos are removed by remote id (101 to 103), while the design names them by local id (1 and 2).
// Removing 103 succeeds without a review because no page uses it; removing 101 takes a used photo
// away and sets the flag.
TEST(CartItemPhotos, RemovingAUsedPhotoAsksForReviewAndAnUnknownIdChangesNothing) {
    auto one = item(product(7, {{1, 1}}));
    auto a = photo(1, 101), b = photo(2, 102), spare = photo(3, 103);
    for (const auto& p : {a, b, spare}) one->projectImages.add(p);
    one->restoreModuleDataXML(designUsing({1, 2}));
    EXPECT_FALSE(one->removeMissingImages({999}));
    EXPECT_EQ(one->projectImages.source()->size(), 3u);
    EXPECT_TRUE(one->removeMissingImages({103}));
    EXPECT_FALSE(one->needUserReview) << "the spare photo was not used";
    EXPECT_TRUE(one->removeMissingImages({101}));
    EXPECT_TRUE(one->needUserReview);
    EXPECT_EQ(*one->getUsedImages().source(), std::vector<AlbumImagePtr>{b});
}

// The match is by local id: newer also has id 2 and takes position 1 in the project and the place
// in the used list. The same object or an unknown id returns false.
TEST(CartItemPhotos, AReplacementTakesThePlaceOfTheSameLocalPhoto) {
    auto one = item(product(7, {{1, 1}}));
    auto a = photo(1), b = photo(2);
    one->projectImages.add(a);
    one->projectImages.add(b);
    one->restoreModuleDataXML(designUsing({2}));
    auto newer = photo(2, 55);
    EXPECT_FALSE(one->replaceProjectImage(b)) << "the same object";
    EXPECT_FALSE(one->replaceProjectImage(photo(9)));
    EXPECT_TRUE(one->replaceProjectImage(newer));
    EXPECT_EQ((*one->projectImages.source())[1], newer);
    EXPECT_EQ(*one->getUsedImages().source(), std::vector<AlbumImagePtr>{newer});
}

// Inside the page the ids read 2, blank, 1, 2, which gives photo 2 and then photo 1; the 3 stands
// outside the page and is ignored. Two photos share id 1, and the later one, again, is returned.
TEST(ImagesUsedInProject, PagesOrPrintItemsNameThePhotosOnceTheLastOfEachIdAndOnlyOfTheSource) {
    FakeTranslator translator;
    auto first = photo(1), again = photo(1), online = photo(2, 0, "online"), three = photo(3);
    const std::vector<AlbumImagePtr> images = {first, online, again, three};
    auto design = xml(
        "<module><local_image_id>3</local_image_id><page><h><local_image_id>2</local_image_id></h>"
        "<h><local_image_id></local_image_id><local_image_id>1</local_image_id></h>"
        "<local_image_id>2</local_image_id></page></module>");
    EXPECT_EQ(translator.getImagesUsedInProject(design->document_element(), images),
              (std::vector<AlbumImagePtr>{online, again}))
        << "outside pages nothing counts";
    EXPECT_EQ(translator.getImagesUsedInProject(design->document_element(), images, std::string("device")),
              std::vector<AlbumImagePtr>{again});
    // A print project has no pages; here the ids are taken from its items, in item order.
    auto prints = xml(
        "<project maincat=\"D\"><description><items><item><local_image_id>3</local_image_id></item>"
        "<item><local_image_id>1</local_image_id></item></items></description></project>");
    EXPECT_EQ(translator.getImagesUsedInProject(prints->document_element(), images),
              (std::vector<AlbumImagePtr>{three, again}));
}

}  // namespace

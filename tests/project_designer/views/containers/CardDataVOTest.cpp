/*
 * Checks how a card is built from its folds, how elements are divided among the sections of a
 * side, and how all of it is written to XML and restored. Elements handed to a folded side are
 * placed by position into its sections, each with its own coordinates. Writing merges the sections
 * back into one list in side coordinates and notes the section numbers, which the restore uses to
 * divide the list again. In memory the inside is page 0 and the outside page 1, but the XML holds
 * the outside first. A card must be filled by initBlank or restoreFromXML before it can be written
 * or rescaled.
 */
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "project_designer/support/DesignTestSupport.h"
#include "project_designer/support/FakeProducts.h"
#include "project_designer/views/containers/BackgroundMovableVO.h"
#include "project_designer/views/containers/CardDataVO.h"
#include "project_designer/views/containers/EmbellishmentVO.h"
#include "project_designer/views/containers/HolderVO.h"
#include "project_designer/views/containers/SVGTextVO.h"

using namespace project_designer::views::containers;
using project_designer::utils::XMLUtil;
using namespace design_test;

namespace {

// Positions are in side coordinates, which include the bleed, when the holder is given to a whole
// side. A depth of -1 means no depth, and such a holder is written after those that have one.
HolderVOPtr holderAt(double x, double y, double w, double h, int32_t id = 0, int32_t depth = -1) {
    auto holder = std::make_shared<HolderVO>();
    holder->setX(x);
    holder->setY(y);
    holder->setWidth(w);
    holder->setHeight(h);
    holder->setId(id);
    holder->setDepth(depth);
    holder->layoutInternalHolder();
    return holder;
}

// The id has no default here because it decides how a copy on each side of a fold is written: once
// with an id, once per section with id 0.
EmbellishmentVOPtr embellishmentAt(double x, double y, double w, double h, int32_t id, int32_t depth = -1) {
    auto e = std::make_shared<EmbellishmentVO>("clip.png");
    e->setX(x);
    e->setY(y);
    e->setWidth(w);
    e->setHeight(h);
    e->setId(id);
    e->setDepth(depth);
    return e;
}

// A page keeps elements of different kinds in one list. This picks out one kind and keeps the
// order, so tests can count holders and embellishments separately.
template <class T>
std::vector<std::shared_ptr<T>> elementsOf(const PageVO& page) {
    std::vector<std::shared_ptr<T>> result;
    for (const auto& e : page.holders())
        if (auto t = std::dynamic_pointer_cast<T>(e)) result.push_back(t);
    return result;
}

// A 200 x 100 double-sided card folded once along x at `fold`, bleed 3.
struct FoldedCard {
    CardDataVO card;
    // initBlank runs here because the accessors below index into the page list, which it fills.
    explicit FoldedCard(double fold = 100, bool singleSided = false) {
        card.initBlank(singleSided, FakeDimensions(200, 100, 3), CardDataVO::ORIENTATION_VERTICAL,
                       std::vector<double>{fold});
    }
    CardPageVO& inside() { return *card.pages()[0]; }
    // Needs a double-sided card, since a single-sided one has no second side.
    CardPageVO& outside() { return *card.pages()[1]; }
};

// --- building -------------------------------------------------------------------

TEST(CardSections, VerticalFoldSectionsAndOutsideOrder) {
    FoldedCard c(80);
    CardPageVO& inside = c.inside();
    EXPECT_DOUBLE_EQ(inside.displayWidth(), 206);
    EXPECT_DOUBLE_EQ(inside.displayX(), -3);
    // A fold at 80 cuts the width of 200 into 80 and 120. In a card with two panels each panel is
    // shown with the bleed of 3 at both ends, so 80 becomes 86 and 120 becomes 126.
    ASSERT_EQ(inside.sections().size(), 2u);
    EXPECT_DOUBLE_EQ(inside.sections()[0]->width(), 80);
    EXPECT_DOUBLE_EQ(inside.sections()[1]->width(), 120);
    EXPECT_DOUBLE_EQ(inside.sections()[0]->displayWidth(), 86);
    EXPECT_DOUBLE_EQ(inside.sections()[1]->displayWidth(), 126);
    EXPECT_DOUBLE_EQ(inside.sections()[0]->displayHeight(), 106);
    EXPECT_DOUBLE_EQ(inside.sections()[0]->displayX(), -3);
    EXPECT_EQ(inside.sections()[1]->index(), 1);

    // The outside lists the far panel first.
    CardPageVO& outside = c.outside();
    ASSERT_EQ(outside.sections().size(), 2u);
    EXPECT_DOUBLE_EQ(outside.sections()[0]->width(), 120);
    // The index counts the place in this side's own list, so index 0 is the panel of 120 here but
    // the panel of 80 on the inside.
    EXPECT_EQ(outside.sections()[0]->index(), 0);
    EXPECT_DOUBLE_EQ(outside.sections()[1]->width(), 80);
    EXPECT_EQ(outside.sections()[1]->index(), 1);
    EXPECT_TRUE(outside.sections()[0]->isPreviewed());
    EXPECT_TRUE(outside.isPreviewed());
}

TEST(CardSections, MiddleSectionHasNoMarginAlongTheAxis) {
    CardDataVO card;
    // The margin here is 2 + 1 = 3, so the outer sections are 100 + 2 * 3 = 106 wide, while the
    // middle one, with a fold at both ends, stays at 100.
    card.initBlank(true, FakeDimensions(300, 100, 2, 1), CardDataVO::ORIENTATION_VERTICAL,
                   std::vector<double>{100, 200});
    const auto& s = card.pages()[0]->sections();
    ASSERT_EQ(s.size(), 3u);
    EXPECT_DOUBLE_EQ(s[0]->displayWidth(), 106);
    EXPECT_DOUBLE_EQ(s[1]->displayWidth(), 100);
    EXPECT_DOUBLE_EQ(s[1]->displayX(), 0);
    EXPECT_DOUBLE_EQ(s[2]->displayWidth(), 106);
    // A background stops at the fold. The first section uses its outer margin and its panel, 3 +
    // 100 = 103; the last one skips the 3 on its fold side and runs from 3 to 106.
    EXPECT_EQ(s[0]->backgroundArea(), platform::Rectangle(0, 0, 103, 106));
    EXPECT_EQ(s[1]->backgroundArea(), platform::Rectangle(0, 0, 100, 106));
    EXPECT_EQ(s[2]->backgroundArea(), platform::Rectangle(3, 0, 103, 106));
}

TEST(CardSections, FlatCardHasNoSectionsAndEmptyFoldListIsFlat) {
    CardDataVO card;
    // An empty fold list is treated as no folds, so the sides get no sections. A folds element
    // without entries in the XML is handled differently and gives one section.
    card.initBlank(false, FakeDimensions(100, 50), CardDataVO::ORIENTATION_NONE, std::vector<double>{});
    EXPECT_FALSE(card.folds());
    EXPECT_FALSE(card.pages()[0]->hasSections());
    EXPECT_EQ(card.pages().size(), 2u);
}

// --- lookups ---------------------------------------------------------------------

TEST(CardLookups, PagesForSectionAndErrors) {
    CardDataVO single;
    single.initBlank(true, FakeDimensions(100, 50));
    EXPECT_EQ(single.getPagesForSection(false).size(), 1u);  // one flat side: whatever is asked

    FoldedCard singleFolded(100, true);
    // Asking a folded single-sided card for its outside throws, unlike the flat card above. The
    // text is compared, so a try block is used.
    try {
        singleFolded.card.getPagesForSection(false);
        FAIL();
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "This is a single sided card");
    }
    try {
        singleFolded.card.getPagesForSection(true, 5);
        FAIL();
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "This card only has 2 sections");
    }
    // Without a section number the call returns the sections of the side, not the side itself.
    EXPECT_EQ(singleFolded.card.getPagesForSection(true).size(), 2u);
    EXPECT_EQ(singleFolded.card.getPagesForSection(true, 1)[0], singleFolded.inside().sections()[1]);
    // getSectionPage answers the same bad requests with a null pointer where getPagesForSection
    // throws, so callers have to test the result.
    EXPECT_FALSE(singleFolded.card.getSectionPage(false));
    EXPECT_EQ(singleFolded.card.getSectionPage(true, 1), singleFolded.inside().sections()[1]);
    EXPECT_FALSE(singleFolded.card.getSectionPage(true, 2));

    FoldedCard c;
    EXPECT_TRUE(c.card.isInsidePage(&c.inside()));
    EXPECT_FALSE(c.card.isInsidePage(&c.outside()));
    // The check accepts a section as well as a whole side, and a section counts as inside when its
    // side is.
    EXPECT_TRUE(c.card.isInsidePage(c.inside().sections()[1].get()));
    EXPECT_FALSE(c.card.isInsidePage(c.outside().sections()[0].get()));

    CardDataVO flat;
    flat.initBlank(false, FakeDimensions(100, 50));
    // A flat side has no sections and stands in for section 0 itself; a higher number gives null.
    EXPECT_EQ(flat.getSectionPage(false, 0), flat.pages()[1]);
    EXPECT_FALSE(flat.getSectionPage(false, 1));
}

TEST(CardLookups, UnbuiltCardRefusesXmlAndRescale) {
    CardDataVO card;
    // Writing and rescaling refuse an unbuilt card with different messages, so each text is
    // compared on its own.
    try {
        moduleXml(card);
        FAIL();
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(),
                     "No pages found, call initBlank() or restoreFromXML() before any XML data can be generated");
    }
    try {
        card.rescale(2);
        FAIL();
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(),
                     "No pages found, call initBlank() or restoreFromXML() before attempting to rescale card");
    }
}

// --- splitting ---------------------------------------------------------------------

TEST(CardSplit, HolderAcrossFoldGoesToLaterSectionOnly) {
    FoldedCard c;  // fold at side x 103 (3 bleed + 100)
    // The holder reaches from 80 to 130 and so crosses the fold at 103. Holders are not copied: it
    // goes to the later section only, where its x is 80 - 100 = -20.
    c.inside().updateHolders({holderAt(80, 10, 50, 20)});
    EXPECT_TRUE(c.inside().sections()[0]->holders().empty());
    auto later = elementsOf<HolderVO>(*c.inside().sections()[1]);
    ASSERT_EQ(later.size(), 1u);
    EXPECT_DOUBLE_EQ(later[0]->x(), -20);  // section coordinates
}

// An element whose far edge lies exactly on the fold stays in its own panel.
TEST(CardSplit, FarEdgeExactlyOnFoldStaysInItsPanel) {
    FoldedCard c;
    // Both far edges land on the fold: 50 + 53 = 103 and 60 + 43 = 103. Only an element that goes
    // beyond the fold belongs to the next panel too.
    c.inside().updateHolders({holderAt(50, 10, 53, 20), embellishmentAt(60, 10, 43, 5, 3)});
    EXPECT_EQ(elementsOf<HolderVO>(*c.inside().sections()[0]).size(), 1u);
    EXPECT_TRUE(elementsOf<HolderVO>(*c.inside().sections()[1]).empty());
    EXPECT_EQ(elementsOf<EmbellishmentVO>(*c.inside().sections()[0]).size(), 1u);
    EXPECT_TRUE(elementsOf<EmbellishmentVO>(*c.inside().sections()[1]).empty());
}

TEST(CardSplit, EmbellishmentAcrossFoldIsCopiedAndWrittenOnce) {
    FoldedCard c;
    // From 90 to 120, so it crosses the fold at 103. Unlike a holder, an embellishment gets a copy
    // in each section it touches, at 90 in the first and 90 - 100 = -10 in the second.
    auto e = embellishmentAt(90, 10, 30, 10, 5, 1);
    c.inside().updateHolders({e});
    auto first = elementsOf<EmbellishmentVO>(*c.inside().sections()[0]);
    auto second = elementsOf<EmbellishmentVO>(*c.inside().sections()[1]);
    ASSERT_EQ(first.size(), 1u);
    ASSERT_EQ(second.size(), 1u);
    // Two separate objects are needed because each copy has its own x.
    EXPECT_NE(first[0], second[0]);
    EXPECT_DOUBLE_EQ(first[0]->x(), 90);
    EXPECT_DOUBLE_EQ(second[0]->x(), -10);

    auto doc = parseXml(moduleXml(c.card));
    // Outside first, inside last.
    pugi::xml_node insidePage = root(*doc).child("pages").last_child();
    auto holders = XMLUtil::getList(insidePage, "holders");
    // Both copies carry id 5, so the writer sees them as one element. It writes one entry at its
    // place on the whole side and lists both sections.
    ASSERT_EQ(holders->size(), 1u);
    EXPECT_EQ(XMLUtil::readProperty((*holders)[0], "pageSection"), "0,1");
    EXPECT_DOUBLE_EQ(XMLUtil::readNumber((*holders)[0], "x"), 90);

    CardDataVO back;
    back.restoreFromXML(root(*doc));
    // On reading, an entry for sections "0,1" is put into both again, with its x converted for
    // each.
    auto r0 = elementsOf<EmbellishmentVO>(*back.pages()[0]->sections()[0]);
    auto r1 = elementsOf<EmbellishmentVO>(*back.pages()[0]->sections()[1]);
    ASSERT_EQ(r0.size(), 1u);
    ASSERT_EQ(r1.size(), 1u);
    EXPECT_DOUBLE_EQ(r0[0]->x(), 90);
    EXPECT_DOUBLE_EQ(r1[0]->x(), -10);
}

TEST(CardSplit, EmbellishmentWithoutIdIsWrittenPerSection) {
    FoldedCard c;
    // Id 0 does not identify an element, so the two copies cannot be matched and each is written
    // with its own section.
    c.inside().updateHolders({embellishmentAt(90, 10, 30, 10, 0)});
    auto doc = parseXml(moduleXml(c.card));
    auto holders = XMLUtil::getList(root(*doc).child("pages").last_child(), "holders");
    ASSERT_EQ(holders->size(), 2u);
    EXPECT_EQ(XMLUtil::readProperty((*holders)[0], "pageSection"), "0");
    EXPECT_EQ(XMLUtil::readProperty((*holders)[1], "pageSection"), "1");
}

TEST(CardMerge, DepthOrderAndMovableBackgroundFirst) {
    FoldedCard c;
    // The background covers the whole side of 206 x 106, so both sections get a part of it, and
    // the shared id lets the writer join them again.
    auto bg = std::make_shared<BackgroundMovableVO>("0x00FF00", true);
    bg->setId(1);
    bg->setX(0);
    bg->setY(0);
    bg->setWidth(206);
    bg->setHeight(106);
    auto text = std::make_shared<SVGTextVO>(false);
    text->setId(4);
    text->setDepth(0);
    text->setMatrix(platform::Matrix(1, 0, 0, 1, 150, 50));
    // The input order differs from the depth order on purpose. The holder at x 120 and the text go
    // to section 1, the holders at 10 and 20 to section 0.
    c.inside().updateHolders({bg, holderAt(120, 10, 20, 20, 3, 2), holderAt(10, 10, 20, 20, 2, 3), text,
                              holderAt(20, 40, 10, 10, 0, -1)});
    auto doc = parseXml(moduleXml(c.card));
    pugi::xml_node insidePage = root(*doc).child("pages").last_child();
    auto holders = XMLUtil::getList(insidePage, "holders");
    // The background counts once although it lies in both sections, and the text goes to a list of
    // its own, which leaves one background and three holders.
    ASSERT_EQ(holders->size(), 4u);
    EXPECT_EQ(XMLUtil::readTextNode((*holders)[0].child("data"), "type"), "background-colour");
    EXPECT_EQ(XMLUtil::readProperty((*holders)[0], "pageSection"), "0,1");
    // Section 0 gives depth 3 and the depthless holder, section 1 depth 2,
    // which goes before depth 3.
    EXPECT_EQ(XMLUtil::readProperty((*holders)[1], "id"), "3");
    EXPECT_EQ(XMLUtil::readProperty((*holders)[2], "id"), "2");
    EXPECT_EQ(XMLUtil::readProperty((*holders)[3], "id"), "0");
    auto texts = XMLUtil::getList(insidePage, "svg_texts");
    ASSERT_EQ(texts->size(), 1u);
    EXPECT_EQ(XMLUtil::readProperty((*texts)[0], "pageSection"), "1");

    // The shared background is written fitted to the whole side.
    EXPECT_DOUBLE_EQ(XMLUtil::readNumber((*holders)[0], "width"), 206);

    CardDataVO back;
    back.restoreFromXML(root(*doc));
    auto s1 = back.pages()[0]->sections()[1];
    auto restoredBg = std::dynamic_pointer_cast<BackgroundMovableVO>(s1->background());
    ASSERT_TRUE(restoredBg);
    EXPECT_EQ(restoredBg->hexColor(), "0x00FF00");
    // After the restore the background is fitted to the area of its own section, 103 wide and
    // starting at 3, not to the whole side.
    EXPECT_EQ(s1->backgroundArea(), platform::Rectangle(3, 0, 103, 106));
    EXPECT_DOUBLE_EQ(restoredBg->x(), 3);
    EXPECT_DOUBLE_EQ(restoredBg->width(), 103);
    auto restoredText = elementsOf<SVGTextVO>(*s1);
    ASSERT_EQ(restoredText.size(), 1u);
    // The text is placed by its matrix, not by x and y, so here the shift to section coordinates
    // shows in tx: 150 - 100 = 50.
    EXPECT_DOUBLE_EQ(restoredText[0]->matrix()->tx, 50);
}

TEST(CardMerge, TemplatesPerSectionWrittenFirst) {
    FoldedCard c;
    // Only the second section gets a template, which leaves the first without one for the checks
    // below.
    c.inside().sections()[1]->updateHolders({}, std::make_shared<const TemplateVO>("9", "T", "S"));
    auto doc = parseXml(moduleXml(c.card));
    pugi::xml_node insidePage = root(*doc).child("pages").last_child();
    EXPECT_EQ(std::string(insidePage.first_child().name()), "design_templates");
    auto templates = XMLUtil::getList(insidePage, "design_templates");
    // There is one entry per section, an empty one included, because the place in the list tells
    // which section a template belongs to.
    ASSERT_EQ(templates->size(), 2u);
    EXPECT_EQ(xmlText((*templates)[0]), "<design_template/>");
    // A side on which no section has a template writes no template list.
    EXPECT_FALSE(root(*doc).child("pages").first_child().child("design_templates"));

    CardDataVO back;
    back.restoreFromXML(root(*doc));
    EXPECT_FALSE(back.pages()[0]->sections()[0]->templateVO());
    ASSERT_TRUE(back.pages()[0]->sections()[1]->templateVO());
    EXPECT_EQ(back.pages()[0]->sections()[1]->templateVO()->id(), "9");
    // One section with a template is enough for the side to count as using one.
    EXPECT_TRUE(back.pages()[0]->isUsingTemplate());
}

// --- the half turn of a card folded once across ----------------------------------

TEST(CardHalfTurn, OutsideFirstPanelIsStoredTurnedAndRestoredExactly) {
    CardDataVO card;
    card.initBlank(false, FakeDimensions(100, 200, 3), CardDataVO::ORIENTATION_HORIZONTAL,
                   std::vector<double>{100});
    auto panel = card.pages()[1]->sections()[0];
    ASSERT_EQ(panel->index(), 0);
    // Only the outside panel is turned when stored; the inside panel at the same index has no
    // correction matrix.
    ASSERT_TRUE(panel->getCorrectionMatrix(true, false));
    EXPECT_FALSE(card.pages()[0]->sections()[0]->getCorrectionMatrix(true, false));
    panel->updateHolders({holderAt(10, 20, 30, 40, 1)});

    auto doc = parseXml(moduleXml(card));
    pugi::xml_node outsidePage = root(*doc).child("pages").first_child();
    pugi::xml_node stored = outsidePage.child("holders").child("holder");
    // Turned by half a turn about (53, 51.5): the corner (10, 20) goes to (96, 83).
    EXPECT_NEAR(XMLUtil::readNumber(stored, "x"), 96, 1e-9);
    EXPECT_NEAR(XMLUtil::readNumber(stored, "y"), 83, 1e-9);
    // The sign is dropped because 180 and -180 are the same half turn.
    EXPECT_NEAR(std::abs(XMLUtil::readNumber(stored, "rotation")), 180, 1e-9);

    CardDataVO back;
    back.restoreFromXML(root(*doc));
    // Reading undoes the turn, so the holder has its first position and no rotation again;
    // otherwise each save would turn it once more.
    auto restored = elementsOf<HolderVO>(*back.pages()[1]->sections()[0]);
    ASSERT_EQ(restored.size(), 1u);
    EXPECT_NEAR(restored[0]->x(), 10, 1e-9);
    EXPECT_NEAR(restored[0]->y(), 20, 1e-9);
    EXPECT_NEAR(restored[0]->width(), 30, 1e-9);
    EXPECT_NEAR(restored[0]->rotation(), 0, 1e-9);
}

// --- module XML -----------------------------------------------------------------------

TEST(CardModuleXml, FlatSingleSidedGolden) {
    CardDataVO card;
    // No bleed is given, so the display size equals the card size, and a flat card writes no folds
    // element.
    card.initBlank(true, FakeDimensions(100, 50));
    card.setHasFullDesign(true);
    EXPECT_EQ(moduleXml(card),
              "<module width=\"100\" height=\"50\" hasFullDesign=\"true\"><pages>"
              "<page enabled=\"true\" displayWidth=\"100\" displayHeight=\"50\"><embellishments/><texts/>"
              "<advanced_texts/><background colour=\"0xFFFFFF\"/><holders/><full_images/></page>"
              "</pages></module>");
}

TEST(CardModuleXml, FoldsAndSideOrderRoundTrip) {
    FoldedCard c;
    auto photo = holderAt(10, 10, 20, 20, 7);
    photo->setImageID(70);
    c.outside().updateHolders({photo});
    // Rescaling before writing shows that the XML keeps the unscaled units: the width is still 200
    // and the fold still 100.
    c.card.rescale(2);
    const std::string xml = moduleXml(c.card);
    auto doc = parseXml(xml);
    pugi::xml_node module = root(*doc);
    EXPECT_EQ(std::string(module.attribute("width").value()), "200");
    EXPECT_EQ(xmlText(module.child("folds")), "<folds orientation=\"VERTICAL\"><fold>100</fold></folds>");
    pugi::xml_node first = module.child("pages").first_child();
    EXPECT_EQ(XMLUtil::getList(first, "holders")->size(), 1u);  // the outside side comes first

    CardDataVO back;
    back.restoreFromXML(module);
    EXPECT_FALSE(back.singleSide());
    ASSERT_EQ(back.pages().size(), 2u);
    // The sides are stored outside first, so the restore has to swap them to put the inside back
    // at index 0.
    EXPECT_TRUE(back.pages()[0]->isInisde());
    EXPECT_FALSE(back.pages()[1]->isInisde());
    EXPECT_EQ(back.pages()[1]->sections().size(), 2u);
    EXPECT_TRUE(back.pages()[1]->isImageUsed(70));
    EXPECT_FALSE(back.pages()[0]->isImageUsed(70));
    EXPECT_FALSE(back.pages()[0]->hasContent());
    // The print width comes back as 200 + 2 * 3 = 206, without the scale.
    EXPECT_DOUBLE_EQ(back.pages()[0]->printWidth(), 206);
    // This card was never rescaled, yet it writes the same text, so the scale leaves no trace in
    // the XML.
    EXPECT_EQ(moduleXml(back), xml);
}

TEST(CardModuleXml, ReadingEdgeCases) {
    auto noPages = parseXml("<module width=\"10\" height=\"10\"><pages/></module>");
    CardDataVO card;
    try {
        // An empty page list is an error, as is a module without any list. The same card object is
        // used again below and can still be restored after both failures.
        card.restoreFromXML(root(*noPages));
        FAIL();
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "XML format is invalid, no pages list found");
    }
    auto missing = parseXml("<module/>");
    EXPECT_THROW(card.restoreFromXML(root(*missing)), std::runtime_error);

    auto one = parseXml(
        "<module width=\"100\" height=\"50\"><pages><page displayWidth=\"100\" displayHeight=\"50\"/>"
        "</pages></module>");
    card.restoreFromXML(root(*one));
    // The number of stored pages decides this: one page makes a single-sided card.
    EXPECT_TRUE(card.singleSide());
    EXPECT_FALSE(card.hasFullDesign());
    EXPECT_EQ(card.orientation(), "NONE");

    // Folds without fold children: one section over the whole side.
    auto emptyFolds = parseXml(
        "<module width=\"100\" height=\"50\"><folds orientation=\"VERTICAL\"/><pages>"
        "<page displayWidth=\"106\" displayHeight=\"56\"><holders><holder id=\"1\"><x>5</x><data>"
        "<type>images</type></data></holder></holders></page></pages></module>");
    CardDataVO flat;
    flat.restoreFromXML(root(*emptyFolds));
    ASSERT_EQ(flat.pages()[0]->sections().size(), 1u);
    // The section takes the module's width of 100, not the display width of 106 with its bleed.
    EXPECT_DOUBLE_EQ(flat.pages()[0]->sections()[0]->width(), 100);
    // An entry without pageSection belongs to section 0.
    EXPECT_EQ(flat.pages()[0]->sections()[0]->holders().size(), 1u);
}

TEST(CardClone, SectionsFollowTheClonedSide) {
    FoldedCard c;
    // At x 120 the holder lies beyond the fold, so it is in section 1, where the copy must have it
    // too.
    c.inside().updateHolders({holderAt(120, 10, 20, 20, 3)});
    auto copy = std::dynamic_pointer_cast<CardPageVO>(c.inside().clone());
    ASSERT_TRUE(copy);
    ASSERT_EQ(copy->sections().size(), 2u);
    // The cloned sections must point to the new side; with the old parent they would still be tied
    // to the original card side.
    EXPECT_EQ(copy->sections()[0]->parent(), copy.get());
    EXPECT_NE(copy->sections()[1], c.inside().sections()[1]);
    EXPECT_EQ(copy->sections()[1]->holders().size(), 1u);
    EXPECT_TRUE(copy->isInisde());
    // Passing false leaves out the elements but still builds the sections, so the fold layout is
    // kept.
    auto bare = std::dynamic_pointer_cast<CardPageVO>(c.inside().clone(false));
    EXPECT_TRUE(bare->sections()[1]->holders().empty());
}

}  // namespace

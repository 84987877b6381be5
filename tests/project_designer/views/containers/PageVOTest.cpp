/*
 * Checks a page: its sizes, the elements and background on it, the change events it sends, its
 * status bits, and what rescaling, XML and cloning do to it. Most tests build a page with
 * makePage(), fill it through updateHolders() or fromXML(), and read the result back through the
 * getters or the written XML. A page has three sizes, its own, the display size around it and the
 * print size, and the last two can be set directly just once. Events are counted from the moment
 * an EventCounter is attached, so tests attach it after their setup.
 */
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/CaseName.h"

#include "project_designer/events/PageVOEvent.h"
#include "project_designer/support/DesignTestSupport.h"
#include "project_designer/views/containers/BackgroundConstant.h"
#include "project_designer/views/containers/BackgroundMovableVO.h"
#include "project_designer/views/containers/EmbellishmentVO.h"
#include "project_designer/views/containers/HolderVO.h"
#include "project_designer/views/containers/PageStatusVO.h"
#include "project_designer/views/containers/PageVO.h"
#include "project_designer/views/containers/ResolutionInfo.h"
#include "project_designer/views/containers/SVGTextVO.h"
#include "project_designer/views/containers/SelectionVO.h"
#include "project_designer/views/layouts/DesignHolderViewData.h"

using namespace project_designer::views::containers;
using project_designer::events::PageVOEvent;
using project_designer::views::layouts::DesignHolderViewData;
using namespace design_test;
using project_designer::utils::XMLUtil;

namespace {

// The display area surrounds the page evenly. With the default sizes it sticks out (110 - 100) / 2
// = 5 on each side, so the display offset is -5, -5. The print size is twice the display size, so
// a print coordinate is twice the display coordinate.
PageVOPtr makePage(double w = 100, double h = 50, double dw = 110, double dh = 60) {
    auto page = std::make_shared<PageVO>(w, h);
    page->setDisplayX(-(dw - w) / 2);
    page->setDisplayY(-(dh - h) / 2);
    page->setDislpayDimensions(dw, dh);
    page->setPrintDimensions(dw * 2, dh * 2);
    return page;
}

HolderVOPtr makeHolder(double x, double y, double w, double h, int32_t imageId = 0,
                       bool fullPage = false) {
    auto holder = std::make_shared<HolderVO>(fullPage);
    holder->setX(x);
    holder->setY(y);
    holder->setWidth(w);
    holder->setHeight(h);
    // An id of 0 leaves the holder empty, which several tests need. Any other id gets an image of
    // 4000 by 3000 pixels.
    if (imageId > 0) {
        holder->setImageID(imageId);
        holder->setImageWidth(4000);
        holder->setImageHeight(3000);
    }
    // This runs last because the inner layout is to be made for the final frame and image size.
    holder->layoutInternalHolder();
    return holder;
}

// A green movable background covering a 100 x 50 page.
std::shared_ptr<BackgroundMovableVO> makeMovableBackground() {
    auto bg = std::make_shared<BackgroundMovableVO>("0x00FF00", true);
    bg->setX(0);
    bg->setY(0);
    bg->setWidth(100);
    bg->setHeight(50);
    return bg;
}

SelectionVOPtr makeSelection(int32_t id, int32_t w = 4000, int32_t h = 3000) {
    auto file = std::make_shared<GraphicFileVO>(id, "path", true);
    file->setGraphicWidth(w);
    file->setGraphicHeight(h);
    // One file fills both arguments, since these tests do not need the two to differ.
    return std::make_shared<SelectionVO>(file, file);
}

// Counts the page's change events by type.
struct EventCounter {
    int background = 0, holders = 0, fullPage = 0;
    // The listeners capture this, so the counter must stay at its address and outlive any event
    // the page may still send. Do not copy or move it.
    explicit EventCounter(PageVO& page) {
        page.addEventListener(PageVOEvent::BACKGROUND_CHANGE, [this](platform::Event&) { ++background; });
        page.addEventListener(PageVOEvent::HOLDERS_CHANGE, [this](platform::Event&) { ++holders; });
        page.addEventListener(PageVOEvent::FULL_PAGE_IMAGE_CHANGE, [this](platform::Event&) { ++fullPage; });
    }
};

std::string pageXml(const PageVO& page) {
    return writtenBothWays([&](auto node) { page.toXML(node); });
}

template <class F>
std::string errorOf(F f) {
    // A call that does not throw returns a text of its own, so a missing exception shows up as a
    // plain mismatch in the comparison.
    try {
        f();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "(no error)";
}

// --- construction and the once-only sizes -----------------------------------

TEST(PageVOSizes, InvalidDimensionsAreRefused) {
    // Zero is accepted as a size. Negative values and NaN are refused, and the message prints
    // whole numbers without decimals.
    EXPECT_NO_THROW(PageVO(0, 0));
    EXPECT_EQ(errorOf([] { PageVO(-1, 10); }), "Invalid dimensions: -1x10");
    EXPECT_EQ(errorOf([] { PageVO(std::nan(""), 10.5); }), "Invalid dimensions: NaNx10.5");
}

TEST(PageVOSizes, DisplayAndPrintSizeAreSetOnce) {
    PageVO page(10, 10);
    EXPECT_TRUE(std::isnan(page.displayWidth()));
    EXPECT_EQ(errorOf([&] { page.setDislpayDimensions(-2, 5); }), "Invalid dimensions: -2x5");
    // The refused call must not use up the single chance to set the size, so the valid call that
    // follows still works.
    EXPECT_TRUE(std::isnan(page.displayWidth()));
    page.setDislpayDimensions(20, 30);
    // Even the same values are refused the second time: what counts is that a size was set, not
    // whether it would change.
    EXPECT_EQ(errorOf([&] { page.setDislpayDimensions(20, 30); }),
              "Dimensions already set, they cannot be set again directly");
    page.setPrintDimensions(40, 60);
    EXPECT_EQ(errorOf([&] { page.setPrintDimensions(1, 1); }),
              "Dimensions already set, they cannot be set again directly");
    EXPECT_DOUBLE_EQ(page.displayWidth(), 20);
    EXPECT_DOUBLE_EQ(page.printHeight(), 60);
}

// --- areas --------------------------------------------------------------------

TEST(PageVOAreas, ViewablePrintAndBackgroundAreas) {
    PageVOPtr page = makePage(100, 50, 110, 60);  // print 220 x 120
    // The page lies inside the display area at the negated display offset, so -5 becomes 5, and it
    // keeps its own size.
    EXPECT_EQ(page->viewableArea(), platform::Rectangle(5, 5, 100, 50));
    // Print is 220 wide against 110 for the display, a factor of 2, which turns 5, 5, 100, 50 into
    // 10, 10, 200, 100.
    EXPECT_EQ(page->printViewableArea(), platform::Rectangle(10, 10, 200, 100));
    EXPECT_EQ(page->backgroundArea(), platform::Rectangle(0, 0, 110, 60));
    EXPECT_EQ(page->position(), "right");
}

TEST(PageVOAreas, DesignHolderViewDataLeavesOutWrapBands) {
    auto file = std::make_shared<GraphicFileVO>(1, "mask.png");
    DesignHolderViewData data(100, 80, file);
    data.setDisplayX(-5);
    data.setDisplayY(-5);
    EXPECT_TRUE(data.isPreviewed());
    EXPECT_EQ(data.viewableArea(), platform::Rectangle(5, 5, 100, 80));
    data.setWrapX(10);
    data.setWrapY(4);
    // A wrap band is taken off both sides: x is 5 + 10 = 15 and the width 100 - 2 * 10 = 80, while
    // y is 5 + 4 = 9 and the height 80 - 2 * 4 = 72.
    EXPECT_EQ(data.viewableArea(), platform::Rectangle(15, 9, 80, 72));
    EXPECT_TRUE(data.isViewValid());

    data.setX(3);
    data.setDislpayDimensions(110, 90);
    data.rescalePage(2);
    EXPECT_DOUBLE_EQ(data.x(), 6);
    // The wrap band scales with the page. Left at 10, it would cut off too little of the doubled
    // page.
    EXPECT_DOUBLE_EQ(data.wrapX(), 20);
    EXPECT_DOUBLE_EQ(data.width(), 200);

    ScopedRecordingLog rec;
    // The view is refused for a width of 0 and, in the next check, for a file with an empty path.
    EXPECT_FALSE(DesignHolderViewData(0, 10, file).isViewValid());
    EXPECT_FALSE(DesignHolderViewData(10, 10, std::make_shared<GraphicFileVO>(1, "")).isViewValid());
}

// --- background and elements -------------------------------------------------

TEST(PageVOBackground, SameValueChangesNothingNewValueDispatches) {
    PageVOPtr page = makePage();
    EventCounter events(*page);
    EXPECT_EQ(page->background(), BackgroundConstant::DEFAULT_PAGE_BG());
    // Setting the object that is already in place counts as no change, so listeners are not woken
    // for nothing.
    page->setBackground(BackgroundConstant::DEFAULT_PAGE_BG());
    EXPECT_EQ(events.background, 0);
    page->setBackground(std::make_shared<BackgroundHolderVO>("0x112233"));
    EXPECT_EQ(events.background, 1);
    EXPECT_EQ(events.fullPage, 0);
}

TEST(PageVOUpdateHolders, LeadingBackgroundIsTakenOutAndSet) {
    PageVOPtr page = makePage();
    EventCounter events(*page);
    auto bg = std::make_shared<BackgroundHolderVO>("0x00FF00");
    ElementList list{bg, makeHolder(0, 0, 10, 10)};
    // The background at the front of the list goes to the page's background, and the rest becomes
    // the element list. One call therefore sends both events, one of each kind.
    page->updateHolders(list);
    EXPECT_EQ(events.background, 1);
    EXPECT_EQ(events.holders, 1);
    EXPECT_EQ(page->background(), bg);
    ASSERT_EQ(page->holders().size(), 1u);
    EXPECT_EQ(page->holders()[0], list[1]);
}

TEST(PageVOUpdateHolders, OwnListChangesNothing) {
    PageVOPtr page = makePage();
    page->updateHolders({makeHolder(0, 0, 10, 10)});
    EventCounter events(*page);
    // Handing the page its own list back sends no event, and the holder must still be there
    // afterwards.
    page->updateHolders(page->holders());
    EXPECT_EQ(events.holders, 0);
    EXPECT_EQ(page->holders().size(), 1u);
}

TEST(PageVOUpdateHolders, PictureBackgroundOrTemplateFallsBackToDefault) {
    PageVOPtr page = makePage();
    page->setBackground(std::make_shared<BackgroundHolderVO>("pic.jpg", false));
    // The list brings no background of its own, and a picture background does not survive such an
    // update, so the page returns to its default.
    page->updateHolders({});
    EXPECT_EQ(page->background(), BackgroundConstant::DEFAULT_PAGE_BG());

    page->setBackground(std::make_shared<BackgroundHolderVO>("0x010101"));
    auto templ = std::make_shared<const TemplateVO>("t", "n", "s");
    // A plain colour would be kept here, but passing a template resets it as well.
    page->updateHolders({}, templ);
    EXPECT_EQ(page->background(), BackgroundConstant::DEFAULT_PAGE_BG());
    EXPECT_EQ(page->templateVO(), templ);
    EXPECT_TRUE(page->isUsingTemplate());
    // A template counts as content even though the page has no elements.
    EXPECT_TRUE(page->hasContent());

    page->setBackground(std::make_shared<BackgroundHolderVO>("0x010101"));
    // Leaving out the template argument removes the template. The colour stays, yet a colour alone
    // does not count as content.
    page->updateHolders({});  // colour kept, template dropped
    EXPECT_EQ(page->background()->hexColor(), "0x010101");
    EXPECT_FALSE(page->hasContent());
}

TEST(PageVOUpdateImageHolders, SelectionsFillHoldersInOrder) {
    PageVOPtr page = makePage();
    auto embellishment = std::make_shared<EmbellishmentVO>("e.png");
    auto h1 = makeHolder(0, 0, 40, 30);
    h1->setId(7);
    // The embellishment sits between image holders to show that it uses up no selection.
    page->updateHolders({h1, embellishment, makeHolder(50, 0, 40, 30), makeHolder(0, 40, 30, 30)});
    EventCounter events(*page);
    // Two selections meet three image holders, so the third one ends up empty.
    page->updateImageHolders({makeSelection(11), makeSelection(12)});
    EXPECT_EQ(events.holders, 1);
    const auto& list = page->holders();
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[1], embellishment);
    auto n1 = std::dynamic_pointer_cast<HolderVO>(list[0]);
    auto n2 = std::dynamic_pointer_cast<HolderVO>(list[2]);
    auto n3 = std::dynamic_pointer_cast<HolderVO>(list[3]);
    // The holder is replaced by a new object, so a pointer kept from before the call no longer
    // refers to an element of the page.
    EXPECT_NE(n1, h1);
    EXPECT_EQ(n1->imageID(), 11);
    EXPECT_EQ(n1->id(), 0);  // only the frame carries over
    EXPECT_EQ(n2->imageID(), 12);
    EXPECT_DOUBLE_EQ(n2->x(), 50);
    EXPECT_TRUE(n3->isEmpty());
    EXPECT_TRUE(n3->isHolderSizeValid());  // laid out with a placeholder
    EXPECT_EQ(page->numImageHolders(), 3);
    EXPECT_EQ(page->numEmptyImageHolders(), 1);
    EXPECT_EQ(page->nonEmptyImageHolders().size(), 2u);
    EXPECT_TRUE(page->isImageUsed(12));
    EXPECT_FALSE(page->isImageUsed(13));
}

// With nothing to fill the list stays as it was, and the leftover selection is dropped without an
// event.
TEST(PageVOUpdateImageHolders, NoImageHoldersNoEvent) {
    PageVOPtr page = makePage();
    page->updateHolders({std::make_shared<EmbellishmentVO>("e.png")});
    EventCounter events(*page);
    page->updateImageHolders({makeSelection(1)});
    EXPECT_EQ(events.holders, 0);
}

TEST(PageVOCounts, EditableHoldersAndFullPage) {
    PageVOPtr page = makePage();
    page->updateHolders({makeHolder(0, 0, 10, 10), std::make_shared<SVGTextVO>(true),
                         std::make_shared<SVGTextVO>(false), makeHolder(0, 0, 10, 10, 0, true)});
    // The two image holders, one of them full-page, and the text built with true are counted. The
    // text built with false is not.
    EXPECT_EQ(page->numEditableHolders(), 3);
    EXPECT_TRUE(page->hasFullPage());
}

// --- status --------------------------------------------------------------------

TEST(PageVOStatus, BitsAddUp) {
    const ResolutionInfo info(180, 100, 75);
    // A print width of 1000 mm is 1000 / 25.4 * 180, about 7087 pixels at the first resolution in
    // info. The 4000 pixels of the image fall well short of that.
    PageVOPtr page = makePage(500, 500, 500, 500);  // print 1000 mm over 500 units
    auto lowRes = makeHolder(0, 0, 500, 500, 3);   // 4000 px over ~7087 output px
    page->updateHolders({makeHolder(0, 0, 10, 10), lowRes});
    // The expected value is written as a sum because each problem adds its own bit, so one page
    // can report several at once.
    EXPECT_EQ(page->isValid(info).status, 1 + 4 + 8);
    EXPECT_EQ(page->isValid(info).page, page);

    page->setIsPreviewed(true);
    auto text = std::make_shared<SVGTextVO>(true);
    page->updateHolders({text});
    // The page is now marked as previewed and holds one text in place of the holders, so the
    // earlier bits are gone and 2 is left.
    EXPECT_EQ(page->isValid(info).status, 2);

    PageVOPtr noHolders = makePage();
    // A page without elements reports 0, so a status of 0 does not mean that the page has been
    // filled.
    EXPECT_EQ(noHolders->isValid(info).status, 0);

    auto failed = makeHolder(0, 0, 10, 10, 3);
    // The holder has an image id, but a failed load still marks the page with bit 1.
    failed->setImageFailToLoad(true);
    page->updateHolders({failed});
    EXPECT_EQ(page->isValid(info).status, 1);
}

// --- rescaling --------------------------------------------------------------------

TEST(PageVORescale, DesignScaleKeepsStoredUnits) {
    auto page = std::make_shared<PageVO>(180, 80);
    page->setDisplayX(-10);
    page->setDisplayY(-10);
    page->setDislpayDimensions(200, 100);
    page->setPrintDimensions(400, 200);
    page->updateHolders({makeHolder(10, 20, 30, 40, 1)});
    // The factors multiply to 3. The page remembers the inverse, 1/3, which leads from the present
    // scale back to the stored units.
    page->rescalePage(2);
    page->rescalePage(1.5);
    EXPECT_DOUBLE_EQ(page->originalScale(), 1.0 / 3);
    EXPECT_DOUBLE_EQ(page->displayWidth(), 600);
    EXPECT_DOUBLE_EQ(page->displayX(), -30);
    // The print size describes the paper, so it stays at 400 while the display width grows from
    // 200 to 600.
    EXPECT_DOUBLE_EQ(page->printWidth(), 400);
    auto holder = std::dynamic_pointer_cast<HolderVO>(page->holders()[0]);
    EXPECT_DOUBLE_EQ(holder->x(), 30);

    auto doc = parseXml(pageXml(*page));
    pugi::xml_node p = root(*doc);
    // Writing undoes the design scale: 600 / 3 = 200 here and 30 / 3 = 10 for the holder below.
    // The stored page is the same whatever scale it was edited at.
    EXPECT_EQ(std::string(p.attribute("displayWidth").value()), "200");
    pugi::xml_node h = p.child("holders").child("holder");
    EXPECT_NEAR(XMLUtil::readNumber(h, "x"), 10, 1e-12);
    EXPECT_NEAR(XMLUtil::readNumber(h, "height"), 40, 1e-12);
}

TEST(PageVORescale, MovableBackgroundIsRescaled) {
    PageVOPtr page = makePage(100, 50, 100, 50);
    auto bg = makeMovableBackground();
    page->setBackground(bg);
    // A movable background has its own geometry and is not among the elements, so the page has to
    // rescale it separately.
    page->rescalePage(2);
    EXPECT_DOUBLE_EQ(bg->width(), 200);
}

// --- XML ---------------------------------------------------------------------------

TEST(PageVOXml, EmptyPageGolden) {
    PageVOPtr page = makePage(100, 50, 110, 60);
    // Sections without content are still written as empty elements, and the fixed background
    // becomes a colour attribute.
    EXPECT_EQ(pageXml(*page),
              "<page enabled=\"false\" displayWidth=\"110\" displayHeight=\"60\"><embellishments/>"
              "<texts/><advanced_texts/><background colour=\"0xFFFFFF\"/><holders/><full_images/></page>");
}

TEST(PageVOXml, ElementsGoldenAndOrder) {
    PageVOPtr page = makePage(100, 50, 100, 50);
    page->setEditable(true);
    auto templ = std::make_shared<const TemplateVO>("7", "Name", "Sup");
    auto holder = makeHolder(10, 5, 40, 30, 9);
    holder->setId(1);
    holder->setDepth(0);
    auto full = makeHolder(0, 0, 100, 50, 8, true);
    auto emb = std::make_shared<EmbellishmentVO>("e.png");
    emb->setId(2);
    emb->setDepth(1);
    emb->setWidth(10);
    emb->setHeight(10);
    auto text = std::make_shared<SVGTextVO>(false);
    text->setMatrix(platform::Matrix(1, 0, 0, 1, 5, 6));
    // The elements are passed in an order that differs from the sections in the XML, so the writer
    // has to sort them by kind.
    page->updateHolders({full, holder, text, emb}, templ);
    const std::string xml = pageXml(*page);
    // The text is compared up to the holders. The elements after that are checked through the
    // parsed tree below.
    EXPECT_EQ(xml.substr(0, xml.find("<holders>")),
              "<page enabled=\"true\" displayWidth=\"100\" displayHeight=\"50\"><design_templates>"
              "<design_template><design_template_id><![CDATA[7]]></design_template_id>"
              "<design_template_name><![CDATA[Name]]></design_template_name>"
              "<design_template_supplier><![CDATA[Sup]]></design_template_supplier></design_template>"
              "</design_templates><embellishments/><texts/><advanced_texts/>"
              "<background colour=\"0xFFFFFF\"/>");
    auto doc = parseXml(xml);
    pugi::xml_node p = root(*doc);
    std::vector<std::string> order;
    for (pugi::xml_node c : p.children()) order.push_back(c.name());
    EXPECT_EQ(order, (std::vector<std::string>{"design_templates", "embellishments", "texts",
                                               "advanced_texts", "background", "holders",
                                               "svg_texts", "full_images"}));
    auto holders = XMLUtil::getList(p, "holders");
    ASSERT_EQ(holders->size(), 2u);
    EXPECT_EQ(XMLUtil::readProperty((*holders)[0], "id"), "1");
    // An embellishment is written among the holders, and its data type tells it apart. The
    // embellishments section near the top stays empty.
    EXPECT_EQ(XMLUtil::readTextNode((*holders)[1].child("data"), "type"), "embellishments");
    EXPECT_EQ(std::string(p.child("full_images").first_child().name()), "full_image");
    EXPECT_EQ(XMLUtil::getList(p, "svg_texts")->size(), 1u);

    // Read back into a fresh page: holders, then the full-page holder, then texts.
    auto back = std::make_shared<PageVO>(100, 50);
    // The new page has no display size yet, so it takes the 100 from the XML.
    back->fromXML(p);
    ASSERT_EQ(back->holders().size(), 4u);
    EXPECT_TRUE(std::dynamic_pointer_cast<HolderVO>(back->holders()[0]));
    EXPECT_TRUE(std::dynamic_pointer_cast<EmbellishmentVO>(back->holders()[1]));
    EXPECT_TRUE(std::dynamic_pointer_cast<HolderVO>(back->holders()[2])->isFullPage());
    EXPECT_TRUE(std::dynamic_pointer_cast<SVGTextVO>(back->holders()[3]));
    ASSERT_TRUE(back->templateVO());
    EXPECT_EQ(back->templateVO()->supplier(), "Sup");
    EXPECT_DOUBLE_EQ(back->displayWidth(), 100);
    EXPECT_TRUE(back->isPreviewed());
    // The full-page holder came first in the source and comes third here. The text is still the
    // same, because elements are written section by section.
    EXPECT_EQ(pageXml(*back), xml);
}

TEST(PageVOXml, OnlyTheLastFullPageHolderIsWritten) {
    PageVOPtr page = makePage(100, 50, 100, 50);
    auto first = makeHolder(0, 0, 100, 50, 1, true);
    auto last = makeHolder(0, 0, 100, 50, 2, true);
    page->updateHolders({first, last});
    auto doc = parseXml(pageXml(*page));
    auto fulls = XMLUtil::getList(root(*doc), "full_images");
    // Both full-page holders are on the page, but the XML has room for one, and the later one with
    // image id 2 wins.
    ASSERT_EQ(fulls->size(), 1u);
    EXPECT_EQ(XMLUtil::readInt((*fulls)[0].child("data"), "local_image_id"), 2);
}

TEST(PageVOXml, MovableBackgroundGoesFirstInHoldersAndReadsBackAsBackground) {
    PageVOPtr page = makePage(100, 50, 100, 50);
    auto bg = makeMovableBackground();
    auto stray = std::make_shared<BackgroundMovableVO>("0x0000FF", true);
    page->setBackground(bg);
    page->updateHolders({makeHolder(1, 1, 10, 10)});
    // updateHolders kept the colour background; add a movable background
    // inside the element list by hand through a second list.
    ElementList list = page->holders();
    // The second background goes to the end of the list, so it is not the leading one that
    // updateHolders() takes out as the page's background.
    list.push_back(stray);
    page->updateHolders(list);
    page->setBackground(bg);

    auto doc = parseXml(pageXml(*page));
    pugi::xml_node p = root(*doc);
    // A movable background replaces the background element. It is written as the first holder
    // instead, and reading depends on that place.
    EXPECT_FALSE(p.child("background"));
    auto holders = XMLUtil::getList(p, "holders");
    ASSERT_EQ(holders->size(), 2u);  // the stray one is not written
    EXPECT_EQ(XMLUtil::readTextNode((*holders)[0].child("data"), "type"), "background-colour");

    auto back = std::make_shared<PageVO>(100, 50);
    EventCounter events(*back);
    back->fromXML(p);
    // Reading changes the background and the elements without sending either event, so code that
    // shows the page has to refresh it after fromXML().
    EXPECT_EQ(events.background, 0);
    EXPECT_EQ(events.holders, 0);
    auto restored = std::dynamic_pointer_cast<BackgroundMovableVO>(back->background());
    ASSERT_TRUE(restored);
    EXPECT_EQ(restored->hexColor(), "0x00FF00");
    // The background was taken out of the holders on reading, which leaves the single image
    // holder.
    EXPECT_EQ(back->holders().size(), 1u);
}

// One run of the test below: the display width set on the page before reading, and the factor by
// which the stored values should grow, given a stored width of 200.
struct RescaleCase {
    double pageDisplayWidth;  // NaN: not set
    double expectedFactor;
};

class PageVOReadRescaleTest : public ::testing::TestWithParam<RescaleCase> {};

TEST_P(PageVOReadRescaleTest, OnePercentRule) {
    const RescaleCase& c = GetParam();
    // The input holds a frame, a picture offset inside the frame and a text matrix, because the
    // factor has to reach all three.
    auto doc = parseXml(
        "<page enabled=\"true\" displayWidth=\"200\" displayHeight=\"100\"><holders>"
        "<holder id=\"1\" depth=\"0\"><x>10</x><y>20</y><width>50</width><height>40</height>"
        "<rotation>0</rotation><data><local_image_id>3</local_image_id><type>images</type>"
        "<inside_x>-5</inside_x><inside_width>60</inside_width></data></holder></holders>"
        "<svg_texts><svg_text id=\"2\" depth=\"1\" editable=\"false\" offset=\"0\" ignoreAlign=\"true\""
        " align=\"left\" transform=\"1 0 0 1 10 10\"><tspans/></svg_text></svg_texts></page>");
    auto page = std::make_shared<PageVO>(180, 90);
    // With NaN the setter is skipped, so the page enters fromXML() without a display size.
    if (!std::isnan(c.pageDisplayWidth)) page->setDislpayDimensions(c.pageDisplayWidth, 100);
    page->fromXML(root(*doc));
    auto holder = std::dynamic_pointer_cast<HolderVO>(page->holders()[0]);
    auto text = std::dynamic_pointer_cast<SVGTextVO>(page->holders()[1]);
    // With a width of 203 the factor is 203 / 200 = 1.015, so x becomes 10.15. With 201.9 the gap
    // is below one percent, and x stays at 10.
    EXPECT_DOUBLE_EQ(holder->x(), 10 * c.expectedFactor);
    EXPECT_DOUBLE_EQ(holder->height(), 40 * c.expectedFactor);
    EXPECT_DOUBLE_EQ(holder->internalX(), -5 * c.expectedFactor);
    EXPECT_DOUBLE_EQ(text->matrix()->tx, 10 * c.expectedFactor);
    if (std::isnan(c.pageDisplayWidth)) {
        // With no size of its own the page takes the stored one, so there is nothing to rescale.
        EXPECT_DOUBLE_EQ(page->displayWidth(), 200);
    }
    // Reading does not touch the page's own width, whatever the factor.
    EXPECT_DOUBLE_EQ(page->width(), 180);
}

INSTANTIATE_TEST_SUITE_P(Cases, PageVOReadRescaleTest,
                         ::testing::Values(RescaleCase{201, 1},      // 0.5 %: kept
                                           RescaleCase{201.9, 1},    // 0.95 %: kept
                                           RescaleCase{203, 1.015},  // 1.5 %: rescaled
                                           RescaleCase{100, 0.5},
                                           RescaleCase{std::nan(""), 1}),
    [](const auto& info) {
        const auto& p = info.param;
        // GoogleTest wants unique names made of letters, digits and underscores. The name is built
        // from the width, so two cases with the same width would clash.
        return test_support::caseName("width", p.pageDisplayWidth);
    });

TEST(PageVOXml, EnabledAndPreviewedOnReading) {
    struct Case {
        const char* attrs;
        // An absent attribute means editable. When it is present, the text true is accepted, while
        // yes reads as false.
        bool editable;
    } cases[] = {{"", true}, {" enabled=\"false\"", false}, {" enabled=\"true\"", true},
                 {" enabled=\"yes\"", false}};
    for (const Case& c : cases) {
        auto doc = parseXml(std::string("<page") + c.attrs + " displayWidth=\"10\" displayHeight=\"10\"/>");
        auto page = std::make_shared<PageVO>(10, 10);
        page->fromXML(root(*doc));
        EXPECT_EQ(page->editable(), c.editable) << c.attrs;
        EXPECT_TRUE(page->isPreviewed());
    }
}

TEST(PageVOXml, LegacyTemplateIdAndEmptyTemplates) {
    auto legacy = parseXml("<page displayWidth=\"10\"><design_template_id>55</design_template_id></page>");
    auto page = std::make_shared<PageVO>(10, 10);
    page->fromXML(root(*legacy));
    ASSERT_TRUE(page->templateVO());
    EXPECT_EQ(page->templateVO()->id(), "55");
    // The old form stores an id and nothing else, so the id also serves as the name, and the
    // supplier stays empty.
    EXPECT_EQ(page->templateVO()->name(), "55");
    EXPECT_EQ(page->templateVO()->supplier(), "");

    // The newer element wins by being there, even when it is empty. The old id beside it is then
    // ignored.
    auto empty = parseXml(
        "<page displayWidth=\"10\"><design_templates/><design_template_id>55</design_template_id></page>");
    auto page2 = std::make_shared<PageVO>(10, 10);
    page2->fromXML(root(*empty));
    EXPECT_FALSE(page2->templateVO());
}

TEST(PageVOXml, UnknownAndDamagedChildrenAreSkipped) {
    auto doc = parseXml(
        "<page displayWidth=\"abc\"><holders><image/><holder><x>1</x></holder>"
        "<holder><data><type>grid</type></data></holder>"
        "<holder><data><type>images</type></data><x>oops</x></holder></holders>"
        "<full_images><full_image><data><type>images</type></data></full_image></full_images>"
        "<background><files><L>bg.jpg</L></files></background><mystery/></page>");
    auto page = std::make_shared<PageVO>(10, 10);
    page->fromXML(root(*doc));
    // The image element, the holder without data and the grid are dropped without an error. What
    // remains is the holder with the damaged x and the full-page one.
    ASSERT_EQ(page->holders().size(), 2u);
    auto holder = std::dynamic_pointer_cast<HolderVO>(page->holders()[0]);
    // A coordinate that is no number reads as 0 and does not cost the page its holder.
    EXPECT_DOUBLE_EQ(holder->x(), 0);
    EXPECT_TRUE(holder->isEmpty());
    EXPECT_TRUE(std::dynamic_pointer_cast<HolderVO>(page->holders()[1])->isFullPage());
    // The background may also come as a nested file entry in place of a colour attribute.
    EXPECT_EQ(page->background()->url(), "bg.jpg");
    EXPECT_DOUBLE_EQ(page->displayWidth(), 0);
}

// --- cloning -------------------------------------------------------------------------

TEST(PageVOClone, CopiesFieldsAndElements) {
    PageVOPtr page = makePage();
    page->setIndex(4);
    page->setEditable(true);
    auto templ = std::make_shared<const TemplateVO>("t", "n", "s");
    page->updateHolders({std::make_shared<BackgroundHolderVO>("0x123456"), makeHolder(1, 2, 10, 10, 5)},
                        templ);
    // Rescaling before the clone makes the scale differ from 1, so the test would notice a copy
    // that lost it.
    page->rescalePage(2);
    PageVOPtr copy = page->clone();
    EXPECT_EQ(copy->index(), 4);
    EXPECT_TRUE(copy->editable());
    // The template is shared between the two pages, which is harmless because it is held as const.
    // Elements and background are copied.
    EXPECT_EQ(copy->templateVO(), templ);
    EXPECT_DOUBLE_EQ(copy->originalScale(), 0.5);
    EXPECT_DOUBLE_EQ(copy->displayWidth(), page->displayWidth());
    EXPECT_DOUBLE_EQ(copy->printWidth(), page->printWidth());
    ASSERT_EQ(copy->holders().size(), 1u);
    EXPECT_NE(copy->holders()[0], page->holders()[0]);
    EXPECT_NE(copy->background(), page->background());
    EXPECT_EQ(copy->background()->hexColor(), "0x123456");
    // Equal XML also shows that the elements were not scaled a second time while being copied.
    EXPECT_EQ(pageXml(*copy), pageXml(*page));

    // Passing false leaves out the elements and the page's own background, so the copy starts with
    // the default one.
    PageVOPtr bare = page->clone(false);
    EXPECT_TRUE(bare->holders().empty());
    EXPECT_EQ(bare->background(), BackgroundConstant::DEFAULT_PAGE_BG());
}

// A page whose display or print size was never set clones with the unset values.
TEST(PageVOClone, UnsetSizesAreCopiedNotRefused) {
    auto page = std::make_shared<PageVO>(10, 20);
    PageVOPtr copy;
    EXPECT_NO_THROW(copy = page->clone());
    EXPECT_TRUE(std::isnan(copy->displayWidth()));
    EXPECT_TRUE(std::isnan(copy->printHeight()));
    // Copying the unset values does not count as setting the size, so the clone still has its one
    // chance.
    copy->setDislpayDimensions(30, 40);  // still settable once
    EXPECT_DOUBLE_EQ(copy->displayWidth(), 30);

    // The two sizes are independent: one that was set is copied, while the other stays unset.
    auto printOnly = std::make_shared<PageVO>(10, 20);
    printOnly->setPrintDimensions(5, 5);
    PageVOPtr copy2 = printOnly->clone();
    EXPECT_DOUBLE_EQ(copy2->printWidth(), 5);
    EXPECT_TRUE(std::isnan(copy2->displayHeight()));
}

}  // namespace

/*
 * Checks the elements that can be placed on a page, namely backgrounds and embellishments, and the
 * function that picks a class for an XML element. A background has two rectangles, the frame on
 * the page and the picture inside it. The setters move both until fitArea() stretches the frame
 * over an area, after which a picture keeps its own rectangle. Most tests set the geometry, then
 * fit, rescale or clone, and compare either the getters or the XML, which parse() can turn back
 * into an object.
 */
#include <pugixml.hpp>
#include <gtest/gtest.h>

#include "project_designer/support/DesignTestSupport.h"

#include "project_designer/utils/XMLUtil.h"
#include "project_designer/views/containers/BackgroundConstant.h"
#include "project_designer/views/containers/BackgroundMovableVO.h"
#include "project_designer/views/containers/EmbellishmentVO.h"
#include "project_designer/views/containers/HolderVO.h"
#include "project_designer/views/containers/parseIMovableElementXML.h"

using namespace project_designer::views::containers;
using project_designer::utils::XMLUtil;

namespace {

// The fit of a turned picture is compared with this tolerance, while the other geometry checks in
// these tests are exact.
constexpr double kMovableTol = 1e-9;

std::string xmlOf(const project_designer::model::DataCreator& element, double scale = 1) {
    return design_test::writtenBothWays([&](auto node) { element.getDataXML(node, scale); });
}

// The result is null when the text is well formed but describes no supported element, and the last
// test relies on that.
project_designer::model::IMovableElementVOPtr parse(const std::string& text) {
    auto doc = XMLUtil::parse(text);
    EXPECT_TRUE(doc) << text;
    return parseIMovableElementXML(doc->document_element());
}

}  // namespace

TEST(BackgroundConstant, SharedDefaults) {
    // Repeated calls return the same object, so a default can be recognised by comparing pointers.
    EXPECT_EQ(BackgroundConstant::DEFAULT_PAGE_BG(), BackgroundConstant::DEFAULT_PAGE_BG());
    EXPECT_EQ(BackgroundConstant::DEFAULT_PAGE_BG()->hexColor(), "0xFFFFFF");
    EXPECT_EQ(BackgroundConstant::DEFAULT_COVER_BG()->hexColor(), "0x000000");
    EXPECT_TRUE(BackgroundConstant::DEFAULT_COVER_BG()->isSolidColor());
}

TEST(BackgroundMovableVO, SizesFollowThePictureUntilFitted) {
    BackgroundMovableVO bg("pic.jpg");
    EXPECT_FALSE(bg.isSolidColor());
    // A new background has no position yet, and NaN marks that.
    EXPECT_TRUE(std::isnan(bg.x()));
    bg.setWidth(300);
    bg.setHeight(200);
    EXPECT_EQ(bg.internalWidth(), 300);
    EXPECT_EQ(bg.firstWidth(), 300);
    // Before any fit a new width goes to the picture as well, while firstWidth() stays at the
    // first value it was given.
    bg.setWidth(310);
    EXPECT_EQ(bg.internalWidth(), 310);
    EXPECT_EQ(bg.firstWidth(), 300);  // the first value ever given
    bg.setX(0);
    bg.setY(0);
    bg.fitArea({0, 0, 100, 50});
    // After the fit the setter changes the frame alone, so the picture keeps the 310 from before.
    bg.setWidth(120);
    EXPECT_EQ(bg.width(), 120);
    EXPECT_EQ(bg.internalWidth(), 310);
}

TEST(BackgroundMovableVO, FittingAColourBackground) {
    BackgroundMovableVO bg("0x123456", true);
    bg.setX(40);
    bg.setY(-3);
    bg.setWidth(10);
    bg.setHeight(10);
    // A plain colour has no picture to keep in place. The fit drops the old 40 and -3 and makes
    // the frame equal to the area, with the inner offset at 0.
    bg.fitArea({0, 0, 200, 100});
    EXPECT_EQ(bg.x(), 0);
    EXPECT_EQ(bg.y(), 0);
    EXPECT_EQ(bg.width(), 200);
    EXPECT_EQ(bg.height(), 100);
    EXPECT_EQ(bg.internalX(), 0);
    EXPECT_EQ(bg.internalY(), 0);
}

TEST(BackgroundMovableVO, FittingAnUnturnedPictureKeepsItsPlace) {
    BackgroundMovableVO bg("pic.jpg");
    bg.setX(10);
    bg.setY(20);
    bg.setWidth(80);
    bg.setHeight(60);
    // Picture offset 5, 5 as read from storage.
    auto doc = XMLUtil::parse(
        "<holder><x>10</x><y>20</y><width>80</width><height>60</height><rotation>0</rotation>"
        "<data><width>80</width><height>60</height><inside_x>5</inside_x><inside_y>5</inside_y>"
        "<inside_width>80</inside_width><inside_height>60</inside_height><path>pic.jpg</path>"
        "<type>background</type></data></holder>");
    bg.restoreFromXML(doc->document_element());
    // A fit is ignored on a background that counts as fitted, so the state is cleared first to let
    // the next call act.
    bg.resetFitting();
    bg.fitArea({0, 0, 200, 100});
    EXPECT_EQ(bg.x(), 0);
    EXPECT_EQ(bg.y(), 0);
    // The frame's corner moves from 10, 20 to 0, 0, so the inner offset grows by the same amount:
    // 5 + 10 = 15 and 5 + 20 = 25. The picture therefore stays where it was on the page.
    EXPECT_EQ(bg.internalX(), 15);
    EXPECT_EQ(bg.internalY(), 25);
    EXPECT_EQ(bg.width(), 200);
    EXPECT_EQ(bg.internalWidth(), 80);

    // A second fit without resetting changes nothing.
    bg.setX(7);
    // If this fit had run, x would be 50 and the width 10.
    bg.fitArea({50, 50, 10, 10});
    EXPECT_EQ(bg.x(), 7);
    EXPECT_EQ(bg.width(), 200);
}

TEST(BackgroundMovableVO, FittingATurnedPictureAnchorsACorner) {
    BackgroundMovableVO bg("pic.jpg");
    bg.setX(0);
    bg.setY(0);
    bg.setWidth(100);
    bg.setHeight(50);
    bg.setRotation(90);
    bg.fitArea({0, 0, 200, 100});
    // The turned frame lies left of its corner and below it: anchored at the
    // area's top-right corner, it covers the area again once turned.
    EXPECT_NEAR(bg.x(), 200, kMovableTol);
    EXPECT_NEAR(bg.y(), 0, kMovableTol);
    // After a quarter turn the frame's width runs down the page, so it takes the area's height of
    // 100, and its height takes the width of 200.
    EXPECT_NEAR(bg.width(), 100, kMovableTol);
    EXPECT_NEAR(bg.height(), 200, kMovableTol);
    // The picture keeps its place on the page.
    EXPECT_NEAR(bg.internalX(), 0, kMovableTol);
    // The picture's corner was at 0, 0 on the page, 200 to the left of the new anchor. In the
    // turned frame a step left on the page is a step along the frame's height, hence 0, 200.
    EXPECT_NEAR(bg.internalY(), 200, kMovableTol);
    EXPECT_NEAR(bg.internalWidth(), 100, kMovableTol);
    EXPECT_NEAR(bg.internalHeight(), 50, kMovableTol);
}

TEST(BackgroundMovableVO, GoldenXML) {
    BackgroundMovableVO colour("0xFFFFFF", true);
    colour.fitArea({0, 0, 200, 100});
    // The colour kind writes its scale factors and its colour, and leaves out the picture's inner
    // geometry and path.
    EXPECT_EQ(xmlOf(colour, 1),
              "<holder id=\"0\"><x>0</x><y>0</y><width>200</width><height>100</height><rotation>0</rotation>"
              "<scaleX>1</scaleX><scaleY>1</scaleY><data><type>background-colour</type>"
              "<colour>0xFFFFFF</colour></data></holder>");

    BackgroundMovableVO picture("http://a/b.jpg?x=1&y=2");
    picture.setX(10);
    picture.setY(20);
    picture.setWidth(300);
    picture.setHeight(200);
    // The scale of 2 doubles the frame and the inside values, but the first width and height
    // within data keep the original 300 by 200. The ampersand in the address has to be escaped.
    EXPECT_EQ(xmlOf(picture, 2),
              "<holder id=\"0\"><x>20</x><y>40</y><width>600</width><height>400</height><rotation>0</rotation>"
              "<data><width>300</width><height>200</height><inside_x>0</inside_x><inside_y>0</inside_y>"
              "<inside_rotation>0</inside_rotation><inside_width>600</inside_width>"
              "<inside_height>400</inside_height><path>http://a/b.jpg?x=1&amp;y=2</path>"
              "<type>background</type></data></holder>");

    // Unset geometry is written "NaN".
    BackgroundMovableVO unset("0x000000", true);
    EXPECT_NE(xmlOf(unset).find("<x>NaN</x>"), std::string::npos);
}

TEST(BackgroundMovableVO, RoundTripAndRescale) {
    BackgroundMovableVO picture("pic.png");
    picture.setId(6);
    picture.setX(10);
    picture.setY(20);
    picture.setWidth(300);
    picture.setHeight(200);
    picture.fitArea({0, 0, 150, 100});
    picture.rescale(2);
    EXPECT_EQ(picture.x(), 0);
    EXPECT_EQ(picture.width(), 300);
    EXPECT_EQ(picture.internalX(), 20);
    EXPECT_EQ(picture.internalWidth(), 600);
    EXPECT_EQ(picture.firstWidth(), 300);  // never rescaled
    // The two factors make 0.5, so the frame is now 75 wide and the picture 150, at an offset of
    // 5. Writing with scale 4 below brings these to 300, 600 and 20.
    picture.rescale(0.25);
    EXPECT_EQ(picture.firstWidth(), 300);

    auto back = std::dynamic_pointer_cast<BackgroundMovableVO>(parse(xmlOf(picture, 4)));
    ASSERT_TRUE(back);
    // The fitted state survives the round trip. If it did not, the next fitArea() call would
    // stretch the frame again.
    EXPECT_TRUE(back->isFitted());
    EXPECT_EQ(back->id(), 6);
    EXPECT_EQ(back->url(), "pic.png");
    EXPECT_EQ(back->width(), 300);
    EXPECT_EQ(back->internalX(), 20);
    EXPECT_EQ(back->firstWidth(), 300);
    EXPECT_EQ(back->hexColor(), "");
    EXPECT_EQ(xmlOf(*back, 1), xmlOf(picture, 4));

    // A colour background rescales through its setters.
    BackgroundMovableVO colour("0xFF0000", true);
    colour.setX(1);
    colour.setY(1);
    colour.setWidth(10);
    colour.setHeight(10);
    // This background was not fitted, so the inner width follows the setter: 10 * 3 = 30 for both.
    colour.rescale(3);
    EXPECT_EQ(colour.width(), 30);
    EXPECT_EQ(colour.internalWidth(), 30);
    EXPECT_EQ(colour.x(), 3);
}

TEST(BackgroundMovableVO, ReadingTheColourKind) {
    auto bg = std::dynamic_pointer_cast<BackgroundMovableVO>(
        parse("<holder><data><type>background-colour</type><colour>0x00FF00</colour><path>x.jpg</path></data></holder>"));
    ASSERT_TRUE(bg);
    EXPECT_TRUE(bg->isSolidColor());
    EXPECT_EQ(bg->hexColor(), "0x00FF00");
    // The type decides what is read: a colour background ignores the path even when one is
    // present.
    EXPECT_EQ(bg->url(), "");
    EXPECT_EQ(bg->x(), 0);  // absent reads 0
}

TEST(BackgroundMovableVO, CloneAndCopyFrom) {
    BackgroundMovableVO bg("pic.png");
    bg.setId(3);
    bg.setX(1);
    bg.setY(2);
    bg.setWidth(30);
    bg.setHeight(40);
    bg.setRotation(12);
    bg.setAlpha(0.8);
    auto copy = std::dynamic_pointer_cast<BackgroundMovableVO>(bg.clone());
    ASSERT_TRUE(copy);
    EXPECT_EQ(xmlOf(*copy), xmlOf(bg));
    // The XML has no alpha, so comparing the two texts would not notice if the clone lost it.
    EXPECT_EQ(copy->alpha(), 0.8);
    EXPECT_FALSE(copy->isFitted());

    // From a fixed background only the base fields come over.
    BackgroundMovableVO fromFixed;
    fromFixed.copyFrom(*BackgroundConstant::DEFAULT_PAGE_BG());
    EXPECT_TRUE(fromFixed.isSolidColor());
    EXPECT_EQ(fromFixed.hexColor(), "0xFFFFFF");
    // The fixed default has a colour but no position, so the geometry stays unset after the copy.
    EXPECT_TRUE(std::isnan(fromFixed.x()));
}

TEST(EmbellishmentVO, XMLAndClone) {
    EmbellishmentVO clip("art/star.png");
    clip.setId(2);
    clip.setDepth(5);
    clip.setX(3);
    clip.setY(4);
    clip.setWidth(30);
    clip.setHeight(20);
    clip.setRotation(45);
    // The inner rectangle has the frame's size at offset 0 and scales with it. Unlike a background
    // picture, an embellishment stores no original size.
    EXPECT_EQ(xmlOf(clip, 2),
              "<holder id=\"2\" depth=\"5\"><x>6</x><y>8</y><width>60</width><height>40</height>"
              "<rotation>45</rotation><scaleX>1</scaleX><scaleY>1</scaleY><data><inside_x>0</inside_x>"
              "<inside_y>0</inside_y><inside_rotation>0</inside_rotation><inside_width>60</inside_width>"
              "<inside_height>40</inside_height><path>art/star.png</path><type>embellishments</type></data>"
              "</holder>");
    EXPECT_EQ(clip.type(), "embellishments");
    auto back = std::dynamic_pointer_cast<EmbellishmentVO>(parse(xmlOf(clip)));
    ASSERT_TRUE(back);
    EXPECT_EQ(xmlOf(*back), xmlOf(clip));
    auto copy = std::dynamic_pointer_cast<EmbellishmentVO>(clip.clone());
    ASSERT_TRUE(copy);
    EXPECT_EQ(xmlOf(*copy), xmlOf(clip));
    EmbellishmentVO fresh;
    // A new embellishment starts at size 0, whereas a new background starts with its position
    // unset as NaN.
    EXPECT_EQ(fresh.width(), 0);
    EXPECT_EQ(fresh.height(), 0);
}

TEST(parseIMovableElementXML, ChoosesByDataType) {
    EXPECT_TRUE(std::dynamic_pointer_cast<HolderVO>(parse("<holder><data><type>images</type></data></holder>")));
    // The data type is the same as for an ordinary holder, so the element name alone makes this
    // one full-page.
    auto full = std::dynamic_pointer_cast<HolderVO>(parse("<full_image><data><type>images</type></data></full_image>"));
    ASSERT_TRUE(full);
    EXPECT_TRUE(full->isFullPage());
    EXPECT_TRUE(std::dynamic_pointer_cast<EmbellishmentVO>(
        parse("<holder><data><type>embellishments</type></data></holder>")));
    EXPECT_TRUE(std::dynamic_pointer_cast<BackgroundMovableVO>(
        parse("<holder><data><type>background</type></data></holder>")));
    // A namespace prefix does not hide the local name.
    EXPECT_TRUE(parse("<p:holder xmlns:p=\"urn:x\"><data><type>images</type></data></p:holder>"));

    // Null covers each way of failing: no data, an unsupported type, no type, an unsupported
    // element name with a valid type, and an empty node.
    EXPECT_EQ(parse("<holder/>"), nullptr);
    EXPECT_EQ(parse("<holder><data><type>grid</type></data></holder>"), nullptr);
    EXPECT_EQ(parse("<holder><data/></holder>"), nullptr);
    EXPECT_EQ(parse("<image><data><type>images</type></data></image>"), nullptr);
    EXPECT_EQ(parseIMovableElementXML(pugi::xml_node()), nullptr);
}

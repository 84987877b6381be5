/*
 * Checks that a page background, either a plain colour or a picture, keeps its kind and values
 * through XML, cloning and copying. The tests write an object with getDataXML(), read the text
 * into a new one with restoreFromXML() and compare the two, which also shows what the XML does not
 * carry.
 */
#include <gtest/gtest.h>

#include "project_designer/views/containers/BackgroundHolderVO.h"
#include "project_designer/support/DesignTestSupport.h"

using namespace project_designer::views::containers;
using namespace design_test;

namespace {

// Goes through writtenBothWays(), which hands the lambda its target node; the generic parameter
// lets it take more than one node type.
std::string write(const BackgroundHolderVO& bg) {
    return writtenBothWays([&](auto node) { bg.getDataXML(node, 3); });
}

// Reads into a default object, so whatever the XML leaves out shows the default value.
BackgroundHolderVO read(const std::string& xml) {
    auto doc = parseXml(xml);
    BackgroundHolderVO bg;
    bg.restoreFromXML(root(*doc));
    return bg;
}

TEST(BackgroundHolderVOXml, ColourBackground) {
    BackgroundHolderVO bg("0xFFFFFF");
    EXPECT_EQ(bg.type(), "background");
    EXPECT_EQ(bg.color(), 16777215u);
    EXPECT_EQ(write(bg), "<background colour=\"0xFFFFFF\"/>");
    BackgroundHolderVO back = read(write(bg));
    EXPECT_TRUE(back.isSolidColor());
    EXPECT_EQ(back.hexColor(), "0xFFFFFF");
}

// Without a colour no attribute is written, and an element with neither files nor colour is read
// as white. The round trip thus turns "no colour" into a definite one.
TEST(BackgroundHolderVOXml, ColourKindWithoutColourReadsBackWhite) {
    BackgroundHolderVO bg;
    EXPECT_EQ(write(bg), "<background><id>-1</id><behavetype>NaN</behavetype></background>");
    BackgroundHolderVO back = read(write(bg));
    EXPECT_TRUE(back.isSolidColor());
    EXPECT_EQ(back.hexColor(), "0xFFFFFF");
    EXPECT_EQ(back.url(), "");
}

TEST(BackgroundHolderVOXml, PictureBackground) {
    BackgroundHolderVO bg("http://host/bg.jpg", false);
    // The single address is written three times, once for each of the file entries.
    EXPECT_EQ(write(bg),
              "<background><files><L><![CDATA[http://host/bg.jpg]]></L>"
              "<S><![CDATA[http://host/bg.jpg]]></S><P><![CDATA[http://host/bg.jpg]]></P></files>"
              "<id>0</id><behavetype>1</behavetype></background>");
    BackgroundHolderVO back = read(write(bg));
    EXPECT_FALSE(back.isSolidColor());
    EXPECT_EQ(back.url(), "http://host/bg.jpg");
    EXPECT_EQ(back.hexColor(), "");
}

// A picture makes the background non-solid even if a colour is given as well.
TEST(BackgroundHolderVOXml, FilesWinOverColourAttribute) {
    BackgroundHolderVO back =
        read("<background colour=\"0x000000\"><files><L>a.png</L></files></background>");
    EXPECT_FALSE(back.isSolidColor());
    EXPECT_EQ(back.url(), "a.png");
}

// Plain decimal text is accepted too, while a "#" prefix or bad hex digits give 0, the same value
// as black.
TEST(BackgroundHolderVOColour, TextsThatAreNotNumbersGiveZero) {
    struct Case {
        const char* text;
        uint32_t colour;
    } cases[] = {{"0xFFFFFF", 0xFFFFFF}, {"0x00ff00", 0x00FF00}, {"#FFFFFF", 0},
                 {"", 0},                {"0xGG", 0},          {"255", 255}};
    for (const Case& c : cases) {
        EXPECT_EQ(BackgroundHolderVO(c.text).color(), c.colour) << c.text;
    }
}

TEST(BackgroundHolderVOCopy, AlphaSurvivesCloneAndCopyButNotXml) {
    BackgroundHolderVO bg("0x123456");
    bg.setAlpha(0.8);
    auto copy = std::dynamic_pointer_cast<BackgroundHolderVO>(bg.clone());
    ASSERT_TRUE(copy);
    EXPECT_DOUBLE_EQ(copy->alpha(), 0.8);
    EXPECT_EQ(copy->hexColor(), "0x123456");
    // Starts as a picture, so copying has to replace the kind and clear the address too.
    BackgroundHolderVO other("x", false);
    other.copyFrom(bg);
    EXPECT_DOUBLE_EQ(other.alpha(), 0.8);
    EXPECT_TRUE(other.isSolidColor());
    EXPECT_EQ(other.url(), "");
    // The XML has no place for alpha, so 0.8 comes back as the default of 1.
    EXPECT_DOUBLE_EQ(read(write(bg)).alpha(), 1);
}

// Setting an address does not turn a colour background into a picture.
TEST(BackgroundHolderVOUrl, SetUrlKeepsKindAndColour) {
    BackgroundHolderVO bg("0x010203");
    bg.setUrl("u");
    EXPECT_TRUE(bg.isSolidColor());
    EXPECT_EQ(bg.hexColor(), "0x010203");
    EXPECT_EQ(bg.url(), "u");
}

}  // namespace

/*
 * Checks small value classes: fitting one size into another, scaling and copying basic geometry,
 * validating urls and pixel sizes, naming image types, and the XML form of a template. Validation
 * reports through one process-wide logger, so tests that look at its output replace or record that
 * shared object before calling validate(). The template tests write with toXML() and hand the
 * resulting node to fromXML(), which holds both directions to one format.
 */
#include <gtest/gtest.h>

#include "project_designer/model/ElementType.h"
#include "project_designer/views/containers/BasicVO.h"
#include "project_designer/views/containers/GraphicFileVO.h"
#include "project_designer/views/containers/SizeVO.h"
#include "project_designer/views/containers/TemplateVO.h"
#include "project_designer/support/DesignTestSupport.h"

using namespace project_designer::views::containers;
using project_designer::model::ElementType;
using namespace design_test;

namespace {

TEST(SizeVOFit, MinSideFitsInsideMaxSideCovers) {
    // With true the smaller ratio wins: min(200/400, 200/300) is 0.5, so 400 x 300 becomes 200 x
    // 150 and nothing sticks out of the box.
    SizeVO inside(400, 300);
    inside.fit(SizeVO(200, 200), true);
    EXPECT_DOUBLE_EQ(inside.width(), 200);
    EXPECT_DOUBLE_EQ(inside.height(), 150);

    // With false the larger ratio wins: 2/3 brings the height to 200 and lets the width run past
    // the box to about 266.7.
    SizeVO cover(400, 300);
    cover.fit(SizeVO(200, 200), false);
    EXPECT_DOUBLE_EQ(cover.width(), 400.0 * 2 / 3);
    EXPECT_DOUBLE_EQ(cover.height(), 200);
}

TEST(BasicVOTest, DefaultsRescaleAndCopy) {
    BasicVO v(30, 40);
    EXPECT_EQ(v.id(), 0);
    EXPECT_EQ(v.depth(), -1);
    v.setX(10);
    v.setY(20);
    v.setRotation(15);
    // Position and size scale together, while rotation is an angle and must stay at 15.
    v.rescale(2);
    EXPECT_DOUBLE_EQ(v.x(), 20);
    EXPECT_DOUBLE_EQ(v.y(), 40);
    EXPECT_DOUBLE_EQ(v.width(), 60);
    EXPECT_DOUBLE_EQ(v.height(), 80);
    EXPECT_DOUBLE_EQ(v.rotation(), 15);

    v.setId(4);
    v.setDepth(2);
    BasicVO target;
    v.copyProperties(target);
    EXPECT_EQ(target.id(), 4);
    EXPECT_EQ(target.depth(), 2);
    EXPECT_DOUBLE_EQ(target.x(), 20);
    EXPECT_DOUBLE_EQ(target.height(), 80);
    EXPECT_DOUBLE_EQ(target.rotation(), 15);
}

TEST(FileVOValidate, EmptyUrlIsInvalidAndLogged) {
    // The recorder has to be in place before validate() runs, or the error line would not land in
    // rec.log.
    ScopedRecordingLog rec;
    EXPECT_FALSE(FileVO(1, "").validate());
    ASSERT_EQ(rec.log->lines.size(), 1u);
    EXPECT_EQ(rec.log->lines[0].level, "error");
    EXPECT_EQ(rec.log->lines[0].message, "url is invalid. url=");
    EXPECT_EQ(rec.log->lines[0].tag, "FileVO");
    EXPECT_TRUE(FileVO(1, "path").validate());
}

TEST(FileVOValidate, LinesWithoutALogAreDropped) {
    // The logger instance is shared by the whole process, so it is saved here and put back at the
    // end; otherwise later tests would run without a log.
    auto previous = project_designer::utils::Logger::instance;
    project_designer::utils::Logger::instance.reset();
    EXPECT_FALSE(FileVO(1, "").validate());
    project_designer::utils::Logger::instance = previous;
}

TEST(GraphicFileVOValidate, SizeRequiredNeedsPixels) {
    GraphicFileVO required(3, "path", true);
    EXPECT_FALSE(required.validate());
    required.setGraphicWidth(10);
    EXPECT_FALSE(required.validate());
    required.setGraphicHeight(5);
    EXPECT_TRUE(required.validate());

    GraphicFileVO optional(3, "path");
    EXPECT_TRUE(optional.validate());
    ScopedRecordingLog rec;
    EXPECT_FALSE(GraphicFileVO(3, "", false).validate());
}

TEST(ElementTypeTest, ImageTypes) {
    EXPECT_TRUE(ElementType::isImageType("images"));
    EXPECT_TRUE(ElementType::isImageType("fullPageimages"));
    EXPECT_FALSE(ElementType::isImageType("background"));
    EXPECT_FALSE(ElementType::isImageType("fullPageImages"));
    EXPECT_STREQ(ElementType::BACKGROUND_COLOR, "background-colour");
    EXPECT_STREQ(ElementType::GRID_DATE_CELL, "grid_item");
}

TEST(TemplateVOXml, WritesThreeCdataChildrenInOrder) {
    pugi::xml_document doc;
    TemplateVO t("t1", "Summer", "acme");
    TemplateVO::toXML(doc, &t);
    EXPECT_EQ(xmlText(doc.first_child()),
              "<design_template><design_template_id><![CDATA[t1]]></design_template_id>"
              "<design_template_name><![CDATA[Summer]]></design_template_name>"
              "<design_template_supplier><![CDATA[acme]]></design_template_supplier>"
              "</design_template>");
    TemplateVOPtr back = TemplateVO::fromXML(doc.first_child());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->id(), "t1");
    EXPECT_EQ(back->name(), "Summer");
    EXPECT_EQ(back->supplier(), "acme");
}

TEST(TemplateVOXml, NoTemplateWritesEmptyElementAndReadsNone) {
    pugi::xml_document doc;
    TemplateVO::toXML(doc, static_cast<const TemplateVO*>(nullptr));
    EXPECT_EQ(xmlText(doc.first_child()), "<design_template/>");
    EXPECT_FALSE(TemplateVO::fromXML(doc.first_child()));
}

TEST(TemplateVOXml, IdOnlyGivesIdAsNameAndEmptyIdGivesNone) {
    auto idOnly = parseXml("<design_template><design_template_id>42</design_template_id></design_template>");
    TemplateVOPtr t = TemplateVO::fromXML(root(*idOnly));
    ASSERT_TRUE(t);
    // With no name element the id doubles as the name, and a missing supplier reads as an empty
    // string.
    EXPECT_EQ(t->name(), "42");
    EXPECT_EQ(t->supplier(), "");

    // An empty id outweighs a usable name: without an id no template is made.
    auto emptyId = parseXml(
        "<design_template><design_template_id></design_template_id>"
        "<design_template_name>n</design_template_name></design_template>");
    EXPECT_FALSE(TemplateVO::fromXML(root(*emptyId)));
}

}  // namespace

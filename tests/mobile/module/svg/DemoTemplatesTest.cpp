// The demo backend's templates in the full dialect: each parsed on a page of
// its own size (identity fitting) places every holder, clip-art picture and
// background where librsvg draws it, and a review picture shows librsvg's
// drawing beside the parsed page (build/review/catalogue/template-<name>.png).
#include <gtest/gtest.h>

#include <cairo.h>
#include <librsvg/rsvg.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "mobile/module/svg/SVGParser.h"
#include "platform/display/BitmapData.h"
#include "platform/display/ImageCodec.h"
#include "project_designer/utils/TransformationUtil.h"
#include "project_designer/views/containers/BackgroundMovableVO.h"
#include "project_designer/views/containers/EmbellishmentVO.h"
#include "project_designer/views/containers/HolderVO.h"
#include "project_designer/views/containers/PageVO.h"
#include "project_designer/views/containers/SVGTextVO.h"
#include "support/ScopedTempFolder.h"

namespace mobile::module::svg {
namespace {

namespace fs = std::filesystem;
using namespace project_designer::views::containers;

const fs::path TEMPLATES = fs::path(BRISOLA_SOURCE_DIR) / "demo/data/templates";

// One rectangle or picture of the template as its XML states it. The test pairs these by index
// with the shapes the parser returns, so their order matters as much as their content.
struct Placed {
    std::string id;
    std::string href;  // pictures only
    bool turned = false;  // has a transform of its own
    double width = 0, height = 0;
};

// Reads the leading number of an attribute: "12.5" and "12.5mm" both give 12.5, and a missing
// attribute gives 0. libxml2 hands out a copy of the value, which is freed here.
double attribute(xmlNode* n, const char* name) {
    xmlChar* value = xmlGetProp(n, BAD_CAST name);
    if (!value) return 0;
    const double number = std::atof(reinterpret_cast<const char*>(value));
    xmlFree(value);
    return number;
}

// The ids of the rectangles and pictures that carry one, in document order,
// with the pictures' references.
void collect(xmlNode* node, std::vector<Placed>& out) {
    // Siblings are walked by the loop and children by recursion, a parent being added before its
    // children; this yields document order.
    for (xmlNode* n = node; n; n = n->next) {
        if (n->type != XML_ELEMENT_NODE) continue;
        const std::string name = reinterpret_cast<const char*>(n->name);
        if (name == "rect" || name == "image") {
            if (xmlChar* id = xmlGetProp(n, BAD_CAST "id")) {
                Placed p{reinterpret_cast<const char*>(id), "", false, attribute(n, "width"), attribute(n, "height")};
                xmlFree(id);
                // Only a transform on the element itself counts; one on an enclosing group leaves
                // `turned` false.
                if (xmlChar* transform = xmlGetProp(n, BAD_CAST "transform")) {
                    p.turned = true;
                    xmlFree(transform);
                }
                // The lookup is by namespace, so only an xlink href is found. An element without
                // one keeps an empty `href`, which the test takes to mean that it is no picture.
                if (xmlChar* href = xmlGetNsProp(n, BAD_CAST "href", BAD_CAST "http://www.w3.org/1999/xlink")) {
                    p.href = reinterpret_cast<const char*>(href);
                    xmlFree(href);
                }
                out.push_back(p);
            }
        }
        collect(n->children, out);
    }
}

// A file that can't be opened gives an empty string rather than an error, so the tests assert that
// the text isn't empty before they parse it.
std::string read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// One case of the test: the template's file, the page size given to both the parser and librsvg,
// and the number of pages the parser must return.
struct Template {
    const char* file;
    int width, height;
    size_t pages;
};

class DemoTemplatesTest : public ::testing::TestWithParam<Template> {};

// Takes the same SVG text along two paths, through SVGParser and through librsvg, and compares the
// boxes element by element. The XML is also read directly, to learn which ids to ask librsvg for
// and what kind of object each should have become.
TEST_P(DemoTemplatesTest, ParsedElementsLieWhereLibrsvgDrawsThem) {
    const Template& t = GetParam();
    const std::string text = read(TEMPLATES / t.file);
    ASSERT_FALSE(text.empty()) << t.file;

    // The template's pictures, so that librsvg places them as it draws them.
    test_support::ScopedTempFolder folder{"demo_templates"};
    xmlDocPtr doc = xmlReadMemory(text.data(), static_cast<int>(text.size()), t.file, nullptr, XML_PARSE_NONET);
    ASSERT_TRUE(doc);
    std::vector<Placed> placed;
    collect(xmlDocGetRootElement(doc), placed);
    // The document can go now, since `placed` holds its own copies of the strings.
    xmlFreeDoc(doc);
    // Steps the fill through four shades, from 0xFF7FB3D5 down to 0xFF1F23A5. No colour channel
    // borrows from its neighbour within these steps, so alpha stays at 0xFF.
    int shade = 0;
    for (const auto& p : placed) {
        if (p.href.empty()) continue;
        const fs::path picture = folder.path() / p.href;
        // A reference may name subfolders, which must exist before the PNG is written.
        fs::create_directories(picture.parent_path());
        // In the picture's own proportions, so that it fills its box.
        platform::BitmapData bitmap(std::max(1, static_cast<int>(2 * p.width)), std::max(1, static_cast<int>(2 * p.height)),
                                    false, 0xFF7FB3D5 - 0x00203010 * (shade++ % 4));
        ASSERT_TRUE(platform::ImageCodec::writePNG(bitmap, picture.string()));
    }
    // The SVG goes into the same folder as the pictures because librsvg resolves relative
    // references against the file it loads.
    const fs::path svgFile = folder.path() / t.file;
    // The stream is a temporary, closed at the end of this statement, so the whole text is on disk
    // before librsvg opens it.
    std::ofstream(svgFile, std::ios::binary) << text;

    auto record = std::make_shared<model::transient::DesignTemplate>();
    record->width = t.width;
    record->height = t.height;
    record->baseUrl = "http://127.0.0.1/templates";
    record->queryParams = "?v=1";
    auto page = std::make_shared<PageVO>(t.width, t.height);
    page->setDisplayX(0);
    page->setDisplayY(0);
    page->setDislpayDimensions(t.width, t.height);
    SVGParser parser;
    auto result = parser.parse(record, text, page.get());
    ASSERT_TRUE(result) << (parser.lastError() ? parser.lastError()->message : std::string());
    EXPECT_EQ(result->pages.size(), t.pages);

    // Texts are left out because `collect` gathers only rectangles and pictures; what remains
    // should match `placed` one to one.
    std::vector<project_designer::model::IElementVOPtr> shapes;
    for (const auto& element : result->holders)
        if (!dynamic_cast<SVGTextVO*>(element.get())) shapes.push_back(element);
    // Must stop the test on a mismatch, as the loop below uses one index for both lists.
    ASSERT_EQ(shapes.size(), placed.size()) << "every rectangle and picture with an id, and nothing else";

    GError* error = nullptr;
    RsvgHandle* handle = rsvg_handle_new_from_file(svgFile.c_str(), &error);
    ASSERT_TRUE(handle) << (error ? error->message : "");
    const RsvgRectangle viewport{0, 0, double(t.width), double(t.height)};
    for (size_t i = 0; i < placed.size(); ++i) {
        SCOPED_TRACE(placed[i].id);
        RsvgRectangle ink, logical;
        // The id is passed as a fragment, hence the "#". The layer query gives the element's place
        // within the viewport, which has the page's size, so the numbers compare directly with the
        // parsed bounds. The logical box is used because the ink box also takes in strokes.
        ASSERT_TRUE(rsvg_handle_get_geometry_for_layer(handle, ("#" + placed[i].id).c_str(), &viewport, &ink, &logical, &error))
            << (error ? error->message : "");
        auto bounds = project_designer::utils::TransformationUtil::getTransformedBounds(*shapes[i]);
        ASSERT_TRUE(bounds);
        if (!placed[i].turned) {
            EXPECT_NEAR(bounds->x, logical.x, 0.5);
            EXPECT_NEAR(bounds->y, logical.y, 0.5);
            EXPECT_NEAR(bounds->width, logical.width, 0.5);
            EXPECT_NEAR(bounds->height, logical.height, 0.5);
        } else {
            // A turned rectangle: librsvg's box of it is wider than the
            // rectangle's own bounding box, about the same centre.
            EXPECT_NEAR(bounds->x + bounds->width / 2, logical.x + logical.width / 2, 0.5);
            EXPECT_NEAR(bounds->y + bounds->height / 2, logical.y + logical.height / 2, 0.5);
            EXPECT_LE(bounds->width, logical.width + 0.5);
            EXPECT_LE(bounds->height, logical.height + 0.5);
        }
        const bool picture = !placed[i].href.empty();
        const bool background = placed[i].id.rfind(SVGParser::PREFIX_BACKGROUND, 0) == 0;
        // Checks both directions: a picture must not become a HolderVO, and a rectangle must
        // become one.
        EXPECT_EQ(picture, !dynamic_cast<HolderVO*>(shapes[i].get()));
        EXPECT_EQ(background, dynamic_cast<BackgroundMovableVO*>(shapes[i].get()) != nullptr);
    }

    // Review: librsvg's drawing on the left, the parsed page on the right.
    const double scale = 2;
    // At scale 2 the 148 by 210 card takes 296 by 420 pixels for each half, so the surface is 612
    // by 420 with the gap of 20.
    const int w = static_cast<int>(t.width * scale), h = static_cast<int>(t.height * scale);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 2 * w + 20, h);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    // The first page only: librsvg draws every spread of a card on top of each other.
    const RsvgRectangle drawn{0, 0, double(w), double(h)};
    if (t.pages > 1) EXPECT_TRUE(rsvg_handle_render_layer(handle, cr, "#spread1", &drawn, &error));
    else EXPECT_TRUE(rsvg_handle_render_document(handle, cr, &drawn, &error));
    // Moving before scaling keeps the gap at 20 pixels; after the scaling, the parsed bounds can
    // be drawn in page units.
    cairo_translate(cr, w + 20, 0);
    cairo_scale(cr, scale, scale);
    cairo_set_line_width(cr, 1);
    for (const auto& element : result->pages.front().holders) {
        auto bounds = project_designer::utils::TransformationUtil::getTransformedBounds(*element);
        if (!bounds) continue;
        // Backgrounds are pale blue, holders blue, embellishments orange, and whatever is left,
        // texts included, dark red.
        if (dynamic_cast<BackgroundMovableVO*>(element.get())) cairo_set_source_rgb(cr, 0.85, 0.9, 0.95);
        else if (dynamic_cast<HolderVO*>(element.get())) cairo_set_source_rgb(cr, 0.2, 0.5, 0.8);
        else if (dynamic_cast<EmbellishmentVO*>(element.get())) cairo_set_source_rgb(cr, 0.9, 0.6, 0.1);
        else cairo_set_source_rgb(cr, 0.6, 0.2, 0.3);
        cairo_rectangle(cr, bounds->x, bounds->y, bounds->width, bounds->height);
        // Only backgrounds are filled; the others are outlined, so that overlapping boxes stay
        // visible.
        if (dynamic_cast<BackgroundMovableVO*>(element.get())) cairo_fill(cr);
        else cairo_stroke(cr);
    }
    cairo_destroy(cr);
    // Relative to the working directory, so where the picture lands depends on where the test is
    // run from.
    const fs::path review = fs::current_path() / "review" / "catalogue";
    fs::create_directories(review);
    const std::string stem = fs::path(t.file).stem().string();
    EXPECT_EQ(cairo_surface_write_to_png(surface, (review / ("template-" + stem + ".png")).c_str()), CAIRO_STATUS_SUCCESS);
    cairo_surface_destroy(surface);
    g_object_unref(handle);
}

// The folded card folds at 74 of its 148 and shows each panel on its own: what a
// customer fills (a photo, a text) lies wholly on one panel of each spread, and the
// inside's message box, several lines of its text high, takes the editor of several lines.
TEST(DemoCardTemplate, WhatACustomerFillsLiesOnOnePanelAndTheInsidesMessageTakesSeveralLines) {
    const std::string text = read(TEMPLATES / "card-balloons.svg");
    ASSERT_FALSE(text.empty());
    auto record = std::make_shared<model::transient::DesignTemplate>();
    record->width = 148;
    record->height = 210;
    record->baseUrl = "http://127.0.0.1/templates";
    record->queryParams = "?v=1";
    auto page = std::make_shared<PageVO>(148, 210);
    page->setDisplayX(0);
    page->setDisplayY(0);
    page->setDislpayDimensions(148, 210);
    SVGParser parser;
    auto result = parser.parse(record, text, page.get());
    ASSERT_TRUE(result) << (parser.lastError() ? parser.lastError()->message : std::string());
    ASSERT_EQ(result->pages.size(), 2u);
    // With the tolerance of 0.5, a box must end by 74.5 or start at 73.5 or later. One from 10 to
    // 70 passes, while one from 60 to 90 fails both conditions.
    const double fold = 74;
    int filled = 0;
    const SVGTextVO* message = nullptr;
    for (size_t spread = 0; spread < result->pages.size(); ++spread) {
        for (const auto& element : result->pages[spread].holders) {
            const auto* textVO = dynamic_cast<const SVGTextVO*>(element.get());
            // Counts holders, and texts that are not empty and have a label; other elements may
            // cross the fold.
            if (!dynamic_cast<HolderVO*>(element.get()) && !(textVO && !textVO->isEmpty() && textVO->label.size())) continue;
            auto bounds = project_designer::utils::TransformationUtil::getTransformedBounds(*element);
            ASSERT_TRUE(bounds);
            ++filled;
            EXPECT_TRUE(bounds->x + bounds->width <= fold + 0.5 || bounds->x >= fold - 0.5)
                << "spread " << spread + 1 << ": " << (textVO ? "the text \"" + textVO->label + "\"" : std::string("a photo"))
                << " from " << bounds->x << " to " << bounds->x + bounds->width << " crosses the fold";
            // Spreads count from 0 here, so 1 is the inside. If it held several such texts, the
            // last would be kept. The pointer stays valid because `result` owns the element until
            // the test ends.
            if (textVO && spread == 1) message = textVO;
        }
    }
    EXPECT_EQ(filled, 4) << "two photos and two texts to fill";
    ASSERT_TRUE(message) << "the inside has no message to fill";
    EXPECT_TRUE(message->isMultiline()) << "the inside's message box is one line of its text high";
}

// GoogleTest allows no hyphen in a case name, so the file's stem can't serve as one. Every file
// other than card-balloons is named "canvas", and names must be unique, so a third template needs
// a name of its own here.
INSTANTIATE_TEST_SUITE_P(Files, DemoTemplatesTest,
                         ::testing::Values(Template{"card-balloons.svg", 148, 210, 2}, Template{"canvas-city.svg", 300, 200, 1}),
                         [](const auto& info) { return fs::path(info.param.file).stem().string() == "card-balloons" ? std::string("card") : std::string("canvas"); });

}  // namespace
}  // namespace mobile::module::svg

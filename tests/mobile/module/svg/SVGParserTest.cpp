/*
 * Feeds SVG template texts to SVGParser and checks the pages, holders, folds and texts it builds.
 * A typical test describes the template with record, wraps its elements with svg, and passes both
 * to parse. Given a page as third argument, parse also scales and shifts the elements onto that
 * page; without one they keep the template's own units. parse answers null when it refuses a text,
 * and lastError then holds the reason, so failing cases check the null first and the message after
 * it. Holders are read through at, which also asserts their concrete type.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>

#include "mobile/module/svg/SVGParser.h"
#include "project_designer/views/containers/BackgroundMovableVO.h"
#include "project_designer/views/containers/EmbellishmentVO.h"
#include "project_designer/views/containers/HolderVO.h"

namespace mobile::module::svg {
namespace {

using model::transient::DesignTemplate;
using model::transient::DesignTemplatePtr;
using model::transient::SVGFold;
using namespace project_designer::views::containers;

DesignTemplatePtr record(int w, int h, int ox = 0, int oy = 0, int ew = 0, int eh = 0) {
    auto t = std::make_shared<DesignTemplate>();
    t->width = w;
    t->height = h;
    t->offsetX = ox;
    t->offsetY = oy;
    t->extendedWidth = ew;
    t->extendedHeight = eh;
    t->baseUrl = "http://127.0.0.1/t";
    t->queryParams = "?k=1";
    return t;
}

// w and h are the page's own size. The other four numbers are the rectangle the page shows, which
// may start at negative coordinates and be larger than the page when it includes a margin around
// it.
std::shared_ptr<PageVO> page(double w, double h, double displayX, double displayY, double dw, double dh) {
    auto p = std::make_shared<PageVO>(w, h);
    p->setDisplayX(displayX);
    p->setDisplayY(displayY);
    p->setDislpayDimensions(dw, dh);
    return p;
}

// Both namespaces are declared on the root because the parser reads image addresses from
// xlink:href, and an undeclared xlink prefix would leave that attribute outside its namespace.
std::string svg(const std::string& body) {
    return "<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink'>" + body + "</svg>";
}

// The cast to a reference throws std::bad_cast for a holder of another type, and at(i) throws for
// a missing one. A wrong order or type therefore fails the test with an exception instead of
// reading a wrong object.
template <class T>
T& at(const model::transient::SVGParserResultPtr& r, size_t i) {
    return dynamic_cast<T&>(*r->holders.at(i));
}

TEST(SVGParserRead, EmptyTextGivesOnePageWithoutElements) {
    SVGParser parser;
    // An empty text is no error: a result with one empty page comes back, and isUsable is what
    // tells the caller that there is nothing in it.
    auto r = parser.parse(record(100, 100), "");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->pages.size(), 1u);
    EXPECT_FALSE(r->isUsable());
}

TEST(SVGParserRead, TextThatIsNotXmlIsMalformed) {
    SVGParser parser;
    // The rect is never closed, so this fails in the XML reading, before any element is looked at.
    // rfind with position 0 is a starts-with test; the words after the prefix come from the XML
    // reader and are not pinned here.
    EXPECT_FALSE(parser.parse(record(100, 100), "<svg><rect></svg>"));
    ASSERT_TRUE(parser.lastError());
    EXPECT_EQ(parser.lastError()->message.rfind("Malformed SVG XML - ", 0), 0u) << parser.lastError()->message;
}

TEST(SVGParserFit, ExtendedAreaCoveringThePageScalesTheNominalArea) {
    SVGParser parser;
    auto p = page(400, 200, -10, -10, 420, 220);
    // The 400 x 200 page is twice the 200 x 100 template, so the scale is 2. The extended area
    // (-5, -5, 210, 110) becomes (-10, -10, 420, 220), exactly the displayed rectangle, and is
    // accepted. Positions count from the corner of that rectangle: x is 0 * 2 + 10 = 10, and the
    // 10 x 20 rect becomes 20 x 40.
    auto r = parser.parse(record(200, 100, -5, -5, 210, 110), svg("<rect x='0' y='0' width='10' height='20'/>"), p.get());
    ASSERT_TRUE(r) << parser.lastError()->message;
    auto& holder = at<HolderVO>(r, 0);
    EXPECT_DOUBLE_EQ(holder.x(), 10);
    EXPECT_DOUBLE_EQ(holder.y(), 10);
    EXPECT_DOUBLE_EQ(holder.width(), 20);
    EXPECT_DOUBLE_EQ(holder.height(), 40);
}

TEST(SVGParserFit, ExtendedAreaShortOfThePageIsRefusedNamingBothRectangles) {
    SVGParser parser;
    auto p = page(400, 200, -10, -10, 420, 220);
    // At scale 2 the area (-4, -5, 208, 110) becomes (-8, -10, 416, 220). Its left edge at -8
    // leaves the strip from -10 to -8 of the page uncovered, which is enough to refuse it. The
    // message carries the scaled numbers, not those of the template.
    EXPECT_FALSE(parser.parse(record(200, 100, -4, -5, 208, 110), svg("<rect width='1' height='1'/>"), p.get()));
    ASSERT_TRUE(parser.lastError());
    EXPECT_EQ(parser.lastError()->message,
              "Design area (x=-8, y=-10, w=416, h=220) doesn't contain page (x=-10, y=-10, w=420, h=220)");
}

TEST(SVGParserFit, WithoutExtendedAreaTheTemplateCoversTheDisplay) {
    SVGParser parser;
    auto p = page(300, 300, 0, 0, 300, 300);
    // The larger of 300 / 200 = 1.5 and 300 / 100 = 3 is used, so no part of the display stays
    // bare. The template becomes 600 x 300 and is centred: x is (300 - 600) / 2 = -150, y is 0,
    // and a width of 10 becomes 30.
    auto r = parser.parse(record(200, 100), svg("<rect x='0' y='0' width='10' height='10'/>"), p.get());
    ASSERT_TRUE(r);
    auto& holder = at<HolderVO>(r, 0);
    EXPECT_DOUBLE_EQ(holder.x(), -150);
    EXPECT_DOUBLE_EQ(holder.y(), 0);
    EXPECT_DOUBLE_EQ(holder.width(), 30);
}

TEST(SVGParserIds, TextsGoLastAndIdsFollowDocumentOrder) {
    // The elements get ids in the order they stand here: background 1, rect 2, text 3, last image
    // 4. The path yields no holder and uses up no id. The spaces around art.png check that the
    // address is trimmed before the URL is built.
    const std::string body =
        "<image id='background' xlink:href='bg.jpg' width='100' height='100'/>"
        "<rect x='1' y='1' width='10' height='10'/><path d='M0 0'/>"
        "<text x='5' y='5'>Hi</text>"
        "<image xlink:href=' art.png ' width='5' height='5'/>";
    SVGParser parser;
    auto p = page(100, 100, 0, 0, 100, 100);
    auto r = parser.parse(record(100, 100), svg(body), p.get());
    ASSERT_TRUE(r) << parser.lastError()->message;
    ASSERT_EQ(r->holders.size(), 4u);
    auto& bg = at<BackgroundMovableVO>(r, 0);
    EXPECT_EQ(bg.id(), 1);
    EXPECT_EQ(bg.url(), "http://127.0.0.1/t/bg.jpg?k=1");
    EXPECT_EQ(at<HolderVO>(r, 1).id(), 2);
    EXPECT_EQ(at<HolderVO>(r, 1).depth(), 1);
    // Id and depth part ways here. The image follows the text in the document and has id 4, yet it
    // lies at depth 2 because the text is moved behind it to depth 3. Depth equals the index in
    // holders.
    EXPECT_EQ(at<EmbellishmentVO>(r, 2).id(), 4);
    EXPECT_EQ(at<EmbellishmentVO>(r, 2).depth(), 2);
    EXPECT_EQ(at<EmbellishmentVO>(r, 2).url(), "http://127.0.0.1/t/art.png?k=1");
    EXPECT_EQ(at<SVGTextVO>(r, 3).id(), 3);
    EXPECT_EQ(at<SVGTextVO>(r, 3).depth(), 3);
    // The background is left out of the three counters: four holders, but one image holder, one
    // text and one embellishment.
    EXPECT_EQ(r->numImageHolders, 1);
    EXPECT_EQ(r->numTextHolders, 1);
    EXPECT_EQ(r->numEmbellishments, 1);

    // Without a page the background is a plain BackgroundHolderVO that cannot be moved, and it
    // takes no id. The numbering then starts at the rect with 1, the text takes 2 and the last
    // image 3, so ids differ between a fitted and an unfitted parse of the same template.
    auto unfitted = parser.parse(record(100, 100), svg(body));
    ASSERT_TRUE(unfitted);
    EXPECT_TRUE(dynamic_cast<BackgroundHolderVO*>(unfitted->holders[0].get()));
    EXPECT_FALSE(dynamic_cast<BackgroundMovableVO*>(unfitted->holders[0].get()));
    EXPECT_EQ(at<HolderVO>(unfitted, 1).id(), 1);
    EXPECT_EQ(at<EmbellishmentVO>(unfitted, 2).id(), 3);
}

TEST(SVGParserImages, SecondBackgroundIsClipArtAndPlainHrefIsSkipped) {
    SVGParser parser;
    // Three images go in and two holders come out. The first background keeps its role,
    // background2 becomes an embellishment, and the image with a plain href is dropped without an
    // error.
    auto r = parser.parse(record(100, 100),
                          svg("<image id='background' xlink:href='a.jpg' width='1' height='1'/>"
                              "<image id='background2' xlink:href='b.jpg' width='1' height='1'/>"
                              "<image href='c.jpg' width='1' height='1'/>"));
    ASSERT_TRUE(r);
    ASSERT_EQ(r->holders.size(), 2u);
    EXPECT_EQ(at<EmbellishmentVO>(r, 1).url(), "http://127.0.0.1/t/b.jpg?k=1");
}

TEST(SVGParserTextBox, EditableTextTakesTheFollowingRectAsItsBox) {
    for (const auto& [fontSize, height, baseline] :
         std::vector<std::tuple<int, double, double>>{{24, 30, -20}, {28, 35, -25}}) {
        const std::string style = "<style>.t { font-size: " + std::to_string(fontSize) + "px }</style>";
        SVGParser parser;
        // The rect is used up as the text's box, so one holder remains. The text moves from x 50
        // to the box's 40, and the 10 lost is added to the spans: x 0 becomes 10, dx 3 becomes 13.
        // The baseline stays at 100, and the box top at 80 gives the offset -20. Size 28 needs 35
        // instead of 30; the extra 5 goes on top (-25), so the bottom stays at 110.
        auto r = parser.parse(record(500, 500),
                              svg(style + "<text id='editable-text' class='t' transform='translate(50 100)'>"
                                          "<tspan x='0'>A</tspan><tspan dx='3'>B</tspan></text>"
                                          "<rect x='40' y='80' width='200' height='30'/>"));
        ASSERT_TRUE(r) << parser.lastError()->message;
        ASSERT_EQ(r->holders.size(), 1u);
        auto& text = at<SVGTextVO>(r, 0);
        EXPECT_DOUBLE_EQ(text.matrix()->tx, 40);
        EXPECT_DOUBLE_EQ(text.matrix()->ty, 100);
        EXPECT_DOUBLE_EQ(text.width(), 200);
        EXPECT_DOUBLE_EQ(text.height(), height);
        EXPECT_DOUBLE_EQ(text.baselineOffset, baseline);
        EXPECT_DOUBLE_EQ(text.tspans()[0]->x, 10);
        EXPECT_DOUBLE_EQ(text.tspans()[1]->dx, 13);
        EXPECT_EQ(text.defaultText, "AB");
    }
}

TEST(SVGParserTextBox, RectBeforeAPathIsAHolderAndTheTextWaitsForTheNextRect) {
    SVGParser parser;
    // A rect is a box only when an editable text is waiting for one. The first rect comes before
    // the text and stays an image holder; the second gives the text its width of 50 and makes no
    // holder, hence two in all.
    auto r = parser.parse(record(500, 500),
                          svg("<rect width='10' height='10'/><path/>"
                              "<text id='editable-text' x='5' y='20'>Hi</text>"
                              "<rect x='0' y='0' width='50' height='20'/>"));
    ASSERT_TRUE(r) << parser.lastError()->message;
    ASSERT_EQ(r->holders.size(), 2u);
    EXPECT_EQ(r->numImageHolders, 1);
    EXPECT_DOUBLE_EQ(at<SVGTextVO>(r, 1).width(), 50);
}

TEST(SVGParserTextBox, EditableTextWithoutABoxIsRefused) {
    SVGParser parser;
    // Neither width and height attributes nor a later rect supply a size, and the wait for a box
    // ends with the document, so the whole template is refused.
    EXPECT_FALSE(parser.parse(record(500, 500), svg("<text id='editable-text'>Hi</text>")));
    EXPECT_EQ(parser.lastError()->message, "Editable text has no valid dimensions");
}

TEST(SVGParserText, DefaultTextBreaksLinesWhenASpanMovesDownMoreThanSix) {
    SVGParser parser;
    // Width and height on the text itself serve as its box, so no rect is needed. The span with
    // only a dx stays on the line, and y 30 is 30 below the 0 before it, which starts a new one.
    // In the second text the first span already lies 10 below the start, so its default opens with
    // a line break. END and TRUE check that letter case is ignored.
    auto r = parser.parse(record(500, 500),
                          svg("<text id='editable-text' width='100' height='50'><tspan y='0'>Happy</tspan>"
                              "<tspan dx='2'> Birthday</tspan><tspan y='30'>Anna</tspan></text>"
                              "<text id='editable-text2' width='100' height='50' text-anchor='END' editing-optional='TRUE'>"
                              "<tspan y='10'>Hi</tspan></text>"));
    ASSERT_TRUE(r) << parser.lastError()->message;
    EXPECT_EQ(at<SVGTextVO>(r, 0).defaultText, "Happy Birthday\nAnna");
    auto& second = at<SVGTextVO>(r, 1);
    EXPECT_EQ(second.defaultText, "\nHi");
    EXPECT_EQ(second.text, "\nHi");
    EXPECT_EQ(second.align, "right");
}

TEST(SVGParserText, OwnContentBeforeTheFirstSpanBecomesTheFirstSpan) {
    SVGParser parser;
    // The break and the space after Dear fold into one space, and the words become a span of their
    // own without a position, since x='1' belongs to the text. The words after the closing tag
    // join the span before them, giving "Anna !". The text is not editable, so its text field
    // stays empty.
    auto r = parser.parse(record(500, 500), svg("<text x='1'>Dear\n <tspan x='10'>Anna</tspan> !</text>"));
    ASSERT_TRUE(r);
    auto& text = at<SVGTextVO>(r, 0);
    ASSERT_EQ(text.tspans().size(), 2u);
    EXPECT_EQ(text.tspans()[0]->text, "Dear ");
    EXPECT_TRUE(std::isnan(text.tspans()[0]->x));
    EXPECT_EQ(text.tspans()[1]->text, "Anna !");
    EXPECT_TRUE(text.text.empty());
}

TEST(SVGParserText, ClassesCombineOnACopyAndSpansWithoutOwnRulesShareTheTextStyle) {
    SVGParser parser;
    // The text needs rules from both its classes, while .b and .c share a single rule block that
    // must not pick up the fill of .a. The class zz has no rule, so that span keeps a null style
    // and relies on the text's. The font name is resolved like an image address, and its space is
    // kept as it is.
    auto r = parser.parse(record(500, 500),
                          svg("<defs><style>.a { fill:#ff0000; font-size:20 } .b, .c { font-family:\"F 1.ttf\" }</style></defs>"
                              "<text class='a b' x='0'><tspan class='zz'>x</tspan><tspan class='c'>y</tspan></text>"));
    ASSERT_TRUE(r);
    auto& text = at<SVGTextVO>(r, 0);
    ASSERT_TRUE(text.style);
    EXPECT_EQ(text.style->fill, 0xFF0000);
    EXPECT_EQ(text.style->fontSize, 20);
    EXPECT_EQ(text.style->fontFamily, "http://127.0.0.1/t/F 1.ttf?k=1");
    EXPECT_FALSE(text.tspans()[0]->style);
    EXPECT_TRUE(text.tspans()[1]->style);
}

TEST(SVGParserSpreads, EachSpreadIsAPageWithItsFolds) {
    SVGParser parser;
    // A fold may be a line inside a fold group or carry the id itself. Equal x values make it
    // vertical. The second runs from y 40.2 to 40.9 and still counts as horizontal, with x 0
    // rather than the 50 it starts from. The third spread is empty but remains a page, with no
    // folds object at all.
    auto r = parser.parse(record(200, 100),
                          svg("<g id='spread1'><rect width='5' height='5'/><g id='fold'><line x1='100' y1='0' x2='100' y2='100'/></g></g>"
                              "<g id='spread2'><line id='fold2' x1='50' y1='40.2' x2='0' y2='40.9'/><text x='1'>t</text></g>"
                              "<g id='spread3'></g><rect width='9' height='9'/>"));
    ASSERT_TRUE(r) << parser.lastError()->message;
    ASSERT_EQ(r->pages.size(), 3u);
    EXPECT_EQ(r->pages[0].numImageHolders, 1);
    ASSERT_TRUE(r->pages[0].folds);
    EXPECT_EQ((*r->pages[0].folds)[0].type, SVGFold::TYPE_VERTICAL);
    EXPECT_EQ((*r->pages[0].folds)[0].x, 100);
    ASSERT_TRUE(r->pages[1].folds);
    EXPECT_EQ((*r->pages[1].folds)[0].type, SVGFold::TYPE_HORIZONTAL);
    EXPECT_EQ((*r->pages[1].folds)[0].x, 0);
    EXPECT_EQ(r->pages[1].numTextHolders, 1);
    EXPECT_TRUE(r->pages[2].holders.empty());
    EXPECT_FALSE(r->pages[2].folds);
    EXPECT_EQ(r->holders.size(), 2u);  // the rectangle after the last spread is ignored
}

TEST(SVGParserSpreads, NestingAndElementsOutsideSpreadsAreRefused) {
    SVGParser parser;
    // A spread inside another is refused, and so is an element before the first spread, because
    // neither has a clear page to go to. An element after the last spread is treated differently:
    // it is ignored.
    EXPECT_FALSE(parser.parse(record(10, 10), svg("<g id='spread1'><g id='spread2'/></g>")));
    EXPECT_EQ(parser.lastError()->message, "Found group with id spread2 inside group with id spread1");
    EXPECT_FALSE(parser.parse(record(10, 10), svg("<rect width='1' height='1'/><g id='spread1'/>")));
    EXPECT_EQ(parser.lastError()->message, "Found holders outside group with id spread1");
}

TEST(SVGParserSpreads, PaddingHidesEverythingInside) {
    SVGParser parser;
    // The skipped group holds two things that would matter if they were read: a spread, which
    // would open a page, and an editable text without a box, which would refuse the template. Only
    // the last rect is left.
    auto r = parser.parse(record(10, 10),
                          svg("<g id='design-padding'><g id='spread1'/><text id='editable-text'/></g>"
                              "<rect id='design-padding2' width='1' height='1'/><rect width='2' height='2'/>"));
    ASSERT_TRUE(r) << parser.lastError()->message;
    EXPECT_EQ(r->pages.size(), 1u);
    EXPECT_EQ(r->holders.size(), 1u);
}

TEST(SVGParserFaults, BadSizesAndSpansWithoutTextAreRefused) {
    // A null message means that only the refusal and the presence of an error are checked.
    struct Case {
        const char* body;
        const char* message;
    };
    // A width of 0 is a number but no usable size, while 5px is no plain number and a missing
    // height is none at all; hence two different messages. The empty scale() makes SVGUtil throw,
    // which must reach the caller as a null result and not as an exception.
    for (const auto& c : {Case{"<rect width='0' height='5'/>", HolderVO::ERROR_HOLDER_SIZE},
                          Case{"<rect width='5px' height='5'/>", "Movable element has no valid dimensions"},
                          Case{"<image xlink:href='a.png' width='5'/>", "Movable element has no valid dimensions"},
                          Case{"<tspan>x</tspan>", nullptr},
                          Case{"<rect width='1' height='1' transform='scale()'/>", nullptr}}) {
        SVGParser parser;
        EXPECT_FALSE(parser.parse(record(10, 10), svg(c.body))) << c.body;
        ASSERT_TRUE(parser.lastError());
        if (c.message) {
            EXPECT_EQ(parser.lastError()->message, c.message) << c.body;
        }
    }
}

TEST(SVGParserReuse, ASecondParseKeepsNothingOfTheFirst) {
    SVGParser parser;
    // Fails with a fold read and a text left waiting for its box.
    ASSERT_TRUE(parser.parse(record(10, 10), svg("<line id='fold' x1='1' y1='0' x2='1' y2='9'/><text id='editable-text'/>")) == nullptr);
    // If the waiting text had survived, it would take this rect as its box, and a fold left over
    // would show up on the new page.
    auto r = parser.parse(record(10, 10), svg("<rect width='2' height='2'/><circle/>"));
    ASSERT_TRUE(r);
    EXPECT_FALSE(r->pages[0].folds);
    EXPECT_EQ(r->holders.size(), 1u);
}

// Entities: declared internal ones expand; nothing is read from outside,
// and an undeclared reference is a fault even where an external DTD is named.
TEST(SVGParserEntities, DeclaredNamespaceEntityExpands) {
    SVGParser parser;
    const std::string text =
        "<?xml version='1.0'?><!DOCTYPE svg [<!ENTITY ns_xlink 'http://www.w3.org/1999/xlink'>]>"
        "<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='&ns_xlink;'><image xlink:href='a.png' width='1' height='1'/></svg>";
    // The xlink prefix is bound through the entity, so it must be expanded before namespaces are
    // resolved. Otherwise xlink:href would not be recognised and the image would be skipped,
    // leaving a count of 0.
    auto r = parser.parse(record(10, 10), text);
    ASSERT_TRUE(r) << parser.lastError()->message;
    EXPECT_EQ(r->numEmbellishments, 1);
}

TEST(SVGParserEntities, AttributesExpandedOrDefaultedByTheOwnDeclarationsAreRead) {
    SVGParser parser;
    const std::string text =
        "<?xml version='1.0'?><!DOCTYPE svg [<!ENTITY w '6'><!ATTLIST rect height CDATA '4'>]>"
        "<svg xmlns='http://www.w3.org/2000/svg'><rect x=' +2 ' y='1e0' width='&w;'/>"
        "<rect x='1' y='&w;' width='3' height='5'/></svg>";
    // The first rect has no height and gets the declared default 4; the second has its own 5,
    // which wins. The entity w gives 6 both as a width and as a y. The numbers ' +2 ' and 1e0
    // check that outer spaces, a plus sign and an exponent are read.
    auto r = parser.parse(record(10, 10), text);
    ASSERT_TRUE(r) << parser.lastError()->message;
    ASSERT_EQ(r->holders.size(), 2u);
    const auto& first = at<HolderVO>(r, 0);
    EXPECT_DOUBLE_EQ(first.x(), 2);
    EXPECT_DOUBLE_EQ(first.y(), 1);
    EXPECT_DOUBLE_EQ(first.width(), 6);
    EXPECT_DOUBLE_EQ(first.height(), 4);
    const auto& second = at<HolderVO>(r, 1);
    EXPECT_DOUBLE_EQ(second.y(), 6);
    EXPECT_DOUBLE_EQ(second.height(), 5);
}

TEST(SVGParserEntities, UndeclaredAndExternalEntitiesAreMalformed) {
    const std::string secret = ::testing::TempDir() + "svg_entity_secret.txt";
    // The stream is a temporary, closed at the end of this statement, so the content is on disk
    // before the first parse names the file.
    std::ofstream(secret) << "SECRET";
    // The first two use nbsp undeclared, without and with an external DTD named. The third points
    // an entity at the file just written. In the last, each entity repeats the one before ten
    // times: a is 10 characters, h is 100 million, and the ten references in the text would make
    // 1000 million. All four must end as malformed XML.
    const std::vector<std::string> texts{
        "<svg><text x='1'>a&nbsp;b</text></svg>",
        "<!DOCTYPE svg PUBLIC '-//W3C//DTD SVG 1.1//EN' 'http://www.w3.org/Graphics/SVG/1.1/DTD/svg11.dtd'>"
        "<svg><text x='1'>a&nbsp;b</text></svg>",
        "<!DOCTYPE svg [<!ENTITY s SYSTEM 'file://" + secret + "'>]><svg><text x='1'>&s;</text></svg>",
        "<!DOCTYPE svg [<!ENTITY a 'aaaaaaaaaa'><!ENTITY b '&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;'>"
        "<!ENTITY c '&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;'><!ENTITY d '&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;'>"
        "<!ENTITY e '&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;'><!ENTITY f '&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;'>"
        "<!ENTITY g '&f;&f;&f;&f;&f;&f;&f;&f;&f;&f;'><!ENTITY h '&g;&g;&g;&g;&g;&g;&g;&g;&g;&g;'>]>"
        "<svg><text x='1'>&h;&h;&h;&h;&h;&h;&h;&h;&h;&h;</text></svg>"};
    for (const auto& text : texts) {
        SVGParser parser;
        EXPECT_FALSE(parser.parse(record(10, 10), text)) << text;
        ASSERT_TRUE(parser.lastError());
        EXPECT_EQ(parser.lastError()->message.rfind("Malformed SVG XML", 0), 0u) << parser.lastError()->message;
    }
    std::remove(secret.c_str());
}

}  // namespace
}  // namespace mobile::module::svg

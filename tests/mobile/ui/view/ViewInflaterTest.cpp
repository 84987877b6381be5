/*
 * Checks how a ViewInflater turns layout and style files into views: which layout a class gets,
 * how templates, styles and layout values combine, how parameters are read, and with which texts
 * faulty input is refused. Each test writes its files into the fixture's folder, calls load() and
 * inflates by class or by resource name, then walks the resulting views. SetUp provides a screen
 * frame of nested templates that many tests build on. Expected sizes follow from the fixture's 10
 * pixels a millimetre.
 */
#include "mobile/ui/view/ViewInflater.h"

#include <gtest/gtest.h>

#include "mobile/ui/controls/ToggleButton.h"
#include "mobile/ui/view/InflaterFixture.h"
#include "mobile/ui/view/NavigableScreen.h"
#include "support/ErrorText.h"
#include "ui/controls/TextInput.h"
#include "ui/display/DisplayUtils.h"
#include "ui/interaction/SwipeManager.h"
#include "ui/layout/LinearLayout.h"
#include "ui/style/TextStyle.h"
#include "ui/view/ImageView.h"
#include "ui/view/TextView.h"

namespace mobile::ui::view {
namespace {

using ::ui::view::ImageView;
using ::ui::view::TextView;
using ::ui::view::View;
using ::ui::view::ViewContainer;
using controls::Button;
using test_support::errorOf;

// A screen class without a layout of its own.
class PlainScreen : public NavigableScreen {
public:
    using NavigableScreen::NavigableScreen;
};
// And one whose base class has only a landscape variant.
class DetailScreen : public PlainScreen {
public:
    using PlainScreen::PlainScreen;
};

const ViewClass& plainScreenClass() {
    // Defined once and kept by the static reference. The second argument names the parent class,
    // the path the inflater climbs when a class has no layout.
    static const ViewClass& c = ClassRegistry::shared().define<PlainScreen>(
        "PlainScreen", &ClassRegistry::shared().of<NavigableScreen>(), LayoutKind::Plain,
        [](auto layout, auto style) { return std::make_shared<PlainScreen>(layout, style); });
    return c;
}
const ViewClass& detailScreenClass() {
    // The parent is PlainScreen, so two steps lead from here to NavigableScreen and its layout.
    static const ViewClass& c = ClassRegistry::shared().define<DetailScreen>(
        "DetailScreen", &plainScreenClass(), LayoutKind::Plain,
        [](auto layout, auto style) { return std::make_shared<DetailScreen>(layout, style); });
    return c;
}

// Casts to a reference, so a view that is no container throws instead of giving a null pointer to
// trip over later.
ViewContainer& container(const ::ui::view::ViewPtr& view) { return dynamic_cast<ViewContainer&>(*view); }

class ViewInflaterTest : public test::InflaterTest {
protected:
    // The layouts refer to each other by element name: the screen uses Header, which is a Dock,
    // and both the screen and NavBar use NavButton, which is a Button. The sheet adds plain, text
    // and descendant styles whose differing values show which one won.
    void SetUp() override {
        InflaterTest::SetUp();
        sheet(R"(<Style name="Content" backgroundColor="#000001"/>
                 <Style name="Header" backgroundColor="#000002"/>
                 <TextStyle name="Header titleLabel" size="11"/>
                 <TextInputStyle name="TextInput" size="13"/>
                 <Style name="NavButton" alpha="0.5"/>
                 <Style name="Plain" alpha="0.3"/>)");
        write("layout/phone/NavigableScreen.xml",
              R"(<ViewContainer style="Content" width="fill_available" height="fill_available">
                   <ViewContainer id="content" width="fill_available" height="fill_available" paddingTop="10mm"/>
                   <Header id="header">
                     <LinearContainer orientation="horizontal">
                       <NavButton id="backButton" image="@asset/icon_back"/>
                       <TextView id="titleLabel" style="Plain"/>
                       <NavBar id="navBar"/>
                     </LinearContainer>
                   </Header>
                 </ViewContainer>)");
        write("layout/phone/Dock.xml", R"(<ViewContainer width="fill_available" height="12mm"/>)");
        write("layout/phone/Header.xml", R"(<Dock style="Header"/>)");
        write("layout/phone/NavButton.xml",
              R"(<Button width="12mm" height="fill_available"><ImageView id="imageView"/></Button>)");
        write("layout/phone/NavBar.xml",
              R"(<LinearContainer orientation="horizontal" gap="1mm">
                   <NavButton id="cartButton" image="@asset/icon_cart"/>
                   <NavButton id="menuButton" image="@asset/icon_side_menu"/>
                 </LinearContainer>)");
        // Has to happen before the first load(), when the fixture passes the components to the
        // inflater.
        components.push_back(&ClassRegistry::shared().of<NavBar>());
    }
};

// Looks at one inflated screen from top to bottom: ids become fields of the nearest class that has
// them, even where templates and plain containers lie in between.
TEST_F(ViewInflaterTest, TheScreenFrameBindsItsFieldsThroughTemplates) {
    load();
    auto screen = inflater->inflate<NavigableScreen>();
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->style()->backgroundColor, 1);
    ASSERT_TRUE(screen->content);
    // The 10mm of the layout at 10 pixels a millimetre.
    EXPECT_EQ(screen->content->layoutParams()->padding->top, 100);
    ASSERT_TRUE(screen->backButton && screen->titleLabel && screen->navBar);
    EXPECT_EQ(screen->backButton->name, "backButton");
    EXPECT_DOUBLE_EQ(screen->backButton->style()->alpha, 0.5);
    ASSERT_TRUE(screen->backButton->imageView);
    EXPECT_TRUE(screen->backButton->image());  // set after the button's own children exist
    EXPECT_TRUE(screen->navBar->cartButton && screen->navBar->menuButton);
    // The NavBar layout has no such button, so the field stays null without an error.
    EXPECT_FALSE(screen->navBar->homeButton);
    EXPECT_EQ(std::dynamic_pointer_cast<::ui::layout::LinearLayout>(screen->navBar->layoutParams())->gap, 10);
    // The header's child style reaches the title, deeper down, over its own style.
    auto titleStyle = std::dynamic_pointer_cast<::ui::style::TextStyle>(screen->titleLabel->style());
    ASSERT_TRUE(titleStyle);
    // The title asks for the style "Plain", but "Header titleLabel" in the sheet matches it inside
    // the header and wins.
    EXPECT_EQ(titleStyle->size, 11);
    auto& header = container(container(screen).getViewAt(1));
    EXPECT_EQ(header.name, "header");  // bound nowhere, kept with its name
    EXPECT_EQ(header.style()->backgroundColor, 2);
    // The height of 12mm comes from Dock, through Header, which sets only a style of its own.
    EXPECT_EQ(header.layoutParams()->height, 120);
}

// The title lies two containers deep in the card and names the style "Own" of size 12; the "Card
// titleView" entry still reaches it and gives 11.
TEST_F(ViewInflaterTest, AGroupsChildStylesReachDescendantsAtAnyDepth) {
    sheet(R"(<Style name="Card" alpha="0.9"/><TextStyle name="Card titleView" size="11"/>
             <TextStyle name="Own" size="12"/>)");
    write("layout/phone/Card.xml",
          R"(<ViewContainer><ViewContainer><TextView id="titleView" style="Own"/></ViewContainer></ViewContainer>)");
    load();
    auto card = inflater->inflateResource("Card");
    EXPECT_DOUBLE_EQ(card->style()->alpha, 0.9);
    auto title = container(container(card).getViewAt(0)).getViewAt(0);
    EXPECT_EQ(std::dynamic_pointer_cast<::ui::style::TextStyle>(title->style())->size, 11);
}

// PlainScreen has no layout file, so the one of NavigableScreen describes it, while the object
// made is a PlainScreen.
TEST_F(ViewInflaterTest, AClassWithoutALayoutUsesItsNearestAncestorsAsItself) {
    load();
    auto view = inflater->inflate(plainScreenClass());
    ASSERT_TRUE(std::dynamic_pointer_cast<PlainScreen>(view));
    EXPECT_TRUE(std::dynamic_pointer_cast<PlainScreen>(view)->navBar);
    // No modifier was asked for, so the view follows the ratio around it rather than fixing one.
    EXPECT_EQ(view->aspectRatio(), View::ASPECT_RATIO_INHERIT);
}

// For DetailScreen in landscape there is no variant, so its bare layout is used (background 2),
// although its parent has a landscape variant. A class's own files go before those of its
// ancestors.
TEST_F(ViewInflaterTest, AMissingVariantFallsBackToTheBareLayoutBeforeAnyAncestor) {
    write("layout/phone/PlainScreen-Landscape.xml", R"(<ViewContainer style="Plain"/>)");
    write("layout/phone/DetailScreen.xml", R"(<ViewContainer style="Header"/>)");
    load();
    auto detail = inflater->inflate(detailScreenClass(), LayoutModifier::LANDSCAPE);
    EXPECT_EQ(detail->style()->backgroundColor, 2);
    // The view carries the ratio that was asked for, even though the layout it got is the bare
    // one.
    EXPECT_EQ(detail->aspectRatio(), View::ASPECT_RATIO_LANDSCAPE);
    auto plain = inflater->inflate(plainScreenClass(), LayoutModifier::LANDSCAPE);
    EXPECT_DOUBLE_EQ(plain->style()->alpha, 0.3);
}

// With no modifier the engine's current ratio picks the landscape variant, yet the view itself
// still inherits its ratio. A named modifier also fixes it on the view.
TEST_F(ViewInflaterTest, WithoutAModifierTheScreensShapeChoosesTheVariant) {
    write("layout/phone/PlainScreen-Landscape.xml", R"(<ViewContainer style="Plain"/>)");
    load();
    engine().setAspectRatio(View::ASPECT_RATIO_LANDSCAPE);
    auto landscape = inflater->inflate(plainScreenClass());
    EXPECT_DOUBLE_EQ(landscape->style()->alpha, 0.3);
    EXPECT_EQ(landscape->aspectRatio(), View::ASPECT_RATIO_INHERIT);
    engine().setAspectRatio(View::ASPECT_RATIO_PORTRAIT);
    auto portrait = inflater->inflate(plainScreenClass(), LayoutModifier::PORTRAIT);
    // No portrait variant exists and PlainScreen has no bare layout, so the search goes on to
    // NavigableScreen with its "Content" style.
    EXPECT_EQ(portrait->style()->backgroundColor, 1);
    EXPECT_EQ(portrait->aspectRatio(), View::ASPECT_RATIO_PORTRAIT);
}

// A bare element named TextInput is filled from TextInput.xml, with its children, height and
// style; attributes at the place of use override those of the template.
TEST_F(ViewInflaterTest, ATextInputElementTakesTheCommonLayout) {
    write("layout/phone/Form.xml",
          R"(<ViewContainer><TextInput id="name" label="form.name"/><TextInput height="5mm" style="Plain"/>
             <TextInputMultiline/><RadioButton/></ViewContainer>)");
    load();
    auto form = inflater->inflateResource("Form");
    auto first = std::dynamic_pointer_cast<::ui::controls::TextInput>(container(form).getViewAt(0));
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->labelView && first->labelSmallView && first->textView && first->focusButton);
    // The template's 9mm.
    EXPECT_EQ(first->layoutParams()->height, 90);
    EXPECT_EQ(std::dynamic_pointer_cast<::ui::style::TextStyle>(first->style())->size, 13);
    auto second = std::dynamic_pointer_cast<::ui::controls::TextInput>(container(form).getViewAt(1));
    // The 5mm given on the element replaces the template's 9mm for this view alone, just as its
    // "Plain" style replaces "TextInput".
    EXPECT_EQ(second->layoutParams()->height, 50);
    EXPECT_DOUBLE_EQ(second->style()->alpha, 0.3);
    EXPECT_EQ(first->layoutParams()->height, 90);  // the template's layout stays
    auto multi = std::dynamic_pointer_cast<::ui::controls::TextInput>(container(form).getViewAt(2));
    ASSERT_TRUE(multi);
    EXPECT_TRUE(multi->multiline);
    EXPECT_EQ(multi->layoutParams()->height, 300);
    auto radio = std::dynamic_pointer_cast<controls::RadioButton>(container(form).getViewAt(3));
    ASSERT_TRUE(radio);
    // No RadioButton.xml was written, so the element still gives its view but without children.
    EXPECT_EQ(container(radio).numChildren(), 0u);
}

// Row declares that its children are kept, Box does not. Children given to a Row are added behind
// "a", unless the element itself says false; those given to a Box replace its "a".
TEST_F(ViewInflaterTest, TemplatesInheritChildrenOnlyWhenTheySaySo) {
    write("layout/phone/Row.xml", R"(<LinearContainer inheritChildren="true"><View id="a"/></LinearContainer>)");
    write("layout/phone/Box.xml", R"(<ViewContainer><View id="a"/></ViewContainer>)");
    write("layout/phone/Uses.xml",
          R"(<ViewContainer><Row><View id="b"/></Row><Row inheritChildren="false"><View id="c"/></Row>
             <Box><View id="d"/></Box><Row id="shared"/></ViewContainer>)");
    load();
    auto uses = inflater->inflateResource("Uses");
    // Joins the names of the children of one child, so "ab" shows both the number and the order.
    auto names = [&](int index) {
        std::string all;
        auto& c = container(container(uses).getViewAt(index));
        for (unsigned i = 0; i < c.numChildren(); ++i) all += c.getViewAt(i)->name;
        return all;
    };
    EXPECT_EQ(names(0), "ab");
    EXPECT_EQ(names(1), "c");
    EXPECT_EQ(names(2), "d");
    EXPECT_EQ(names(3), "a");
}

// Views made from the same description hold the same layout object, also across two inflations.
// Changing it through one view would therefore change the others.
TEST_F(ViewInflaterTest, ViewsShareTheirDescriptionsLayout) {
    write("layout/phone/Pair.xml", R"(<ViewContainer><NavButton/><NavButton id="x"/><NavButton width="3"/></ViewContainer>)");
    load();
    auto pair = inflater->inflateResource("Pair");
    auto again = inflater->inflateResource("Pair");
    auto& c = container(pair);
    // An id alone does not need a layout of its own, while the width on the third button does.
    EXPECT_EQ(c.getViewAt(0)->layoutParams(), c.getViewAt(1)->layoutParams());
    EXPECT_NE(c.getViewAt(0)->layoutParams(), c.getViewAt(2)->layoutParams());
    EXPECT_EQ(c.getViewAt(0)->layoutParams(), container(again).getViewAt(0)->layoutParams());
    // The 12mm of NavButton.xml.
    EXPECT_EQ(c.getViewAt(0)->layoutParams()->width, 120);
}

TEST_F(ViewInflaterTest, AnUnknownStyleLeavesTheViewWithoutOne) {
    write("layout/phone/Odd.xml", R"(<ViewContainer><NavButton style="Nowhere"/><View style=""/></ViewContainer>)");
    load();
    auto odd = inflater->inflateResource("Odd");
    // The name on the element counts even though no such style exists: the button does not fall
    // back on the "NavButton" style of the sheet.
    EXPECT_EQ(container(odd).getViewAt(0)->style(), nullptr);
}

// A whole layout of a few elements and the error text that inflating it must give.
struct ParamCase {
    const char* element;
    const char* error;
};

// The errors come when a layout is inflated, as load() runs outside errorOf(). ScrollIndicator
// fails although the fixture writes its layout, because loading uses that layout up. The
// icon_sidemenu case is not refused by FakeAssets, which answers null for two other names only.
TEST_F(ViewInflaterTest, FaultyLayoutsFailWithTheirOwnTexts) {
    const ParamCase cases[] = {
        {R"(<ViewContainer gap="2"/>)", "Property 'gap' does not exist in [object ViewContainer]"},
        {R"(<Nothing/>)", "Could not create view description for Nothing"},
        {R"(<ScrollIndicator/>)", "Could not create view description for ScrollIndicator"},
        {R"(<ImageView image="@asset/icon_sidemenu"/>)", "UIAssetsLibrary.ICON_SIDEMENU is undefined"},
        {R"(<TextView visible="yes"/>)", "Property 'visible' of [object TextView] cannot take \"yes\": no \"@boolean/\" value"},
        {R"(<View><View/></View>)", "[object View] is no container and cannot have children"},
        {R"(<GridView><View/></GridView>)", "[object GridView] takes its items from its adapter and cannot have children"},
        {R"(<View width="0"/>)", "Invalid layout dimension"},
    };
    int n = 0;
    for (const auto& c : cases) {
        // Each case gets a file name of its own, so none can meet what was described for an
        // earlier one.
        std::string name = "Faulty" + std::to_string(n++);
        write("layout/phone/" + name + ".xml", c.element);
        load();
        EXPECT_EQ(errorOf([&] { inflater->inflateResource(name); }), c.error) << c.element;
    }
    // A missing file is reported by name, a class without a layout anywhere by its class.
    EXPECT_EQ(errorOf([&] { inflater->inflateResource("NoSuchLayout"); }), "Undefined layout resource: NoSuchLayout");
    EXPECT_EQ(errorOf([&] { inflater->inflate<TextView>(); }), "Undefined layout for class: [class TextView]");
}

// Describing and making views recurse along the nesting: a layout nested
// deep enough ended the process on a full stack.
TEST_F(ViewInflaterTest, ALayoutNestedBeyondTheLimitIsRefusedWithItsText) {
    // Gives as many containers inside one another as asked for, with nothing else in them.
    auto nested = [](int depth) {
        std::string text;
        for (int i = 0; i < depth; ++i) text += "<ViewContainer>";
        for (int i = 0; i < depth; ++i) text += "</ViewContainer>";
        return text;
    };
    write("layout/phone/AtTheLimit.xml", nested(ViewInflater::MAX_NESTING));
    // One level more than allowed, which shows that the limit itself is still accepted.
    write("layout/phone/BeyondIt.xml", nested(ViewInflater::MAX_NESTING + 1));
    write("layout/phone/FarBeyondIt.xml", nested(10000));
    load();
    EXPECT_NE(inflater->inflateResource("AtTheLimit"), nullptr);
    const std::string refusal = "Layout nests views deeper than 500, at ViewContainer";
    EXPECT_EQ(errorOf([&] { inflater->inflateResource("BeyondIt"); }), refusal);
    // Ten thousand levels give the same text as one too many: the refusal comes at the limit,
    // before the recursion goes deeper.
    EXPECT_EQ(errorOf([&] { inflater->inflateResource("FarBeyondIt"); }), refusal);
    EXPECT_NE(inflater->inflateResource("AtTheLimit"), nullptr) << "a refusal leaves the inflater usable";
}

// One element for each way of writing a value. A prefix such as "@number/" or "@boolean/" states
// how the rest is read, and some parameters also take a bare value.
TEST_F(ViewInflaterTest, ViewParameterForms) {
    write("layout/phone/Params.xml",
          R"(<ViewContainer>
               <ImageView image="@asset/null" localUrl="@file/style/assets/KioskBG.jpg"/>
               <TextView text="@string/close"/>
               <Button label="@string/close"><TextView id="labelView"/></Button>
               <TextInput maxLength="@number/12.7" displayAsPassword="@boolean/TRUE"/>
               <TextInput maxLength="5" displayAsPassword="@boolean/yes"/>
             </ViewContainer>)");
    load();
    auto params = inflater->inflateResource("Params");
    auto& c = container(params);
    auto image = std::dynamic_pointer_cast<ImageView>(c.getViewAt(0));
    // "@asset/null" means no image; it is not looked up as a graphic.
    EXPECT_EQ(image->image(), nullptr);
    EXPECT_EQ(image->localUrl(), "app:/style/assets/KioskBG.jpg");
    EXPECT_EQ(std::dynamic_pointer_cast<TextView>(c.getViewAt(1))->text(), "close");  // no resolver: the key
    EXPECT_EQ(std::dynamic_pointer_cast<Button>(c.getViewAt(2))->label(), "close");
    auto input = std::dynamic_pointer_cast<::ui::controls::TextInput>(c.getViewAt(3));
    // The fraction is cut off rather than rounded, so 12.7 gives 12.
    EXPECT_EQ(input->maxLength(), 12u);
    EXPECT_TRUE(input->displayAsPassword());
    auto other = std::dynamic_pointer_cast<::ui::controls::TextInput>(c.getViewAt(4));
    EXPECT_EQ(other->maxLength(), 5u);
    // After the prefix "yes" simply counts as not true, while "TRUE" is accepted in capitals.
    // Without the prefix, the same word is an error for a boolean parameter.
    EXPECT_FALSE(other->displayAsPassword());
}

// Only the "cache/" form shares: the first image is the same object in both inflations, while the
// third is made anew each time.
TEST_F(ViewInflaterTest, CachedAssetsAreSharedUntilTheNextLoad) {
    write("layout/phone/Icons.xml",
          R"(<ViewContainer><ImageView image="@asset/cache/icon_cross"/><ImageView image="@asset/cache/ICON_CROSS"/>
             <ImageView image="@asset/icon_cross"/></ViewContainer>)");
    load();
    auto first = inflater->inflateResource("Icons");
    auto image = [](const ::ui::view::ViewPtr& v, int i) {
        return std::dynamic_pointer_cast<ImageView>(container(v).getViewAt(i))->image();
    };
    auto again = inflater->inflateResource("Icons");
    EXPECT_EQ(image(first, 0), image(again, 0));
    EXPECT_NE(image(first, 1), image(first, 0));  // cached by the name as written
    EXPECT_NE(image(first, 2), image(again, 2));
    load();
    auto reloaded = inflater->inflateResource("Icons");
    // Loading empties the cache, so the same name now gives another object.
    EXPECT_NE(image(reloaded, 0), image(first, 0));
    EXPECT_TRUE(image(first, 0));  // the view that shows it keeps it
}

TEST_F(ViewInflaterTest, AMissingGraphicIsNotAvaiable) {
    write("layout/phone/Missing.xml", R"(<ImageView image="@asset/icon_cross_missing"/>)");
    load();
    EXPECT_EQ(errorOf([&] { inflater->inflateResource("Missing"); }),
              "UIAssetsLibrary.ICON_CROSS_MISSING is undefined");
}

// Loading takes the margin from the indicator's layout and uses up its style, which is why
// getStyle() finds none afterwards.
TEST_F(ViewInflaterTest, TheScrollIndicatorIsUsedOnceAtLoad) {
    sheet(R"(<Style name="ScrollIndicator" backgroundColor="#000003"/>)");
    load();
    EXPECT_EQ(inflater->scrollIndicatorMargin(), 7);
    EXPECT_EQ(inflater->getStyle("ScrollIndicator"), nullptr);
    write("layout/phone/ScrollIndicator.xml", R"(<View width="4" height="30"/>)");
    load();
    // Without a marginRight the margin is 5, and the 7 of the earlier load does not linger.
    EXPECT_EQ(inflater->scrollIndicatorMargin(), 5);
}

// Both values are static, so a load sets them for the whole process and not just for this
// inflater.
TEST_F(ViewInflaterTest, LoadSetsTheDeviceMetrics) {
    load();
    EXPECT_EQ(::ui::style::Style::DASH_SIZE, 11);
    EXPECT_EQ(::ui::display::DisplayUtils::depthShadowSize, 8);  // 10 px: the power of two below
}

// The sheet is found by the name of the layout, SideMenu. The panel gets its alpha just if the
// sheet is read before the layout is described, since styles are matched at that point.
TEST_F(ViewInflaterTest, APerViewSheetIsParsedBeforeItsLayoutIsDescribed) {
    write("style/xml/phone/SideMenu.xml", R"(<Styles><Style name="SideMenu optionsPanel" alpha="0.25"/></Styles>)");
    write("layout/phone/SideMenu.xml", R"(<ViewContainer><ViewContainer id="optionsPanel"/></ViewContainer>)");
    load();
    auto menu = inflater->inflateResource("SideMenu");
    // The sheet holds an entry for the panel inside the menu and none for the menu itself.
    EXPECT_EQ(menu->style(), nullptr);
    EXPECT_DOUBLE_EQ(container(menu).getViewAt(0)->style()->alpha, 0.25);
}

// Reads values straight from the style dialect. The sheet written here replaces the fixture's,
// TextDefaults included.
TEST_F(ViewInflaterTest, DialectQueries) {
    write("style/css/brisola.css", "Retailer{mainColor:#10986a;panel:2mm;}CropView{alpha:0.5;}");
    load();
    EXPECT_EQ(inflater->getStyleValue("Retailer", "mainColor"), 0x10986A);
    // A length becomes pixels here, 2 x 10 = 20, while getStyleText() gives it back as written.
    EXPECT_EQ(inflater->getStyleValue("Retailer", "panel"), 20);
    EXPECT_EQ(inflater->getStyleText("Retailer", "panel"), "2mm");
    EXPECT_EQ(inflater->getStyleValue("Retailer", "none"), std::nullopt);
    // An unknown entry is answered like an unknown property, with no value instead of an error.
    EXPECT_EQ(inflater->getStyleValue("Nothing", "mainColor"), std::nullopt);
    auto target = std::make_shared<::ui::style::Style>();
    inflater->applyStyle(target, "CropView");
    // The entry's values are written into a style object the caller already holds.
    EXPECT_DOUBLE_EQ(target->alpha, 0.5);
}

TEST_F(ViewInflaterTest, NothingInflatesBeforeTheFirstLoad) {
    // Made by hand, because the fixture's load() would make and load it in one go.
    inflater = std::make_unique<ViewInflater>(assets);
    EXPECT_EQ(errorOf([&] { inflater->inflateResource("Dock"); }), "ViewInflater used before load");
}

}  // namespace
}  // namespace mobile::ui::view

namespace mobile::ui::view {
namespace {

// A background is the graphic drawn into a bitmap, 20 by 10 pixels like the fake's shape, and its
// white fill takes the given colour: 0xFF0000 at full opacity gives 0xFFFF0000.
TEST_F(ViewInflaterTest, BackgroundsComeFromEmbeddedAssetsTintedByTheStyle) {
    load();
    auto opaque = inflater->getBackground("@asset/icon_cross", 0xFF0000, 1.0);
    ASSERT_TRUE(opaque);
    EXPECT_EQ(opaque->width(), 20);
    EXPECT_EQ(opaque->height(), 10);
    EXPECT_EQ(opaque->getPixel32(5, 5), 0xFFFF0000u);
    EXPECT_NE(inflater->getBackground("@asset/icon_cross", 0xFF0000, 1.0), opaque);  // made anew
    auto cached = inflater->getBackground("@asset/cache/icon_cross", 0x00FF00, 0.5);
    // The cache goes by the name alone: another colour and opacity still give the bitmap made
    // first, green at a half.
    EXPECT_EQ(inflater->getBackground("@asset/cache/icon_cross", 0x0000FF, 1.0), cached);
    // A tinted part below full opacity gets an opaque backdrop of the colour.
    EXPECT_EQ(cached->getPixel32(5, 5) >> 24, 0xFFu);
    // A plain path is refused; the name has to be an "@asset/" one.
    EXPECT_EQ(test_support::errorOf([&] { inflater->getBackground("background.png", 0, 1); }),
              "Backgrounds can only be created from embedded assets");
    load();
    // As with images, a load empties the cache and the next request makes a new bitmap.
    EXPECT_NE(inflater->getBackground("@asset/cache/icon_cross", 0x00FF00, 0.5), cached);
}

}  // namespace
}  // namespace mobile::ui::view

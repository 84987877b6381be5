/*
 * Checks how a text view measures, cuts, styles, scrolls and translates its text. A test builds a
 * view, then either measures it by hand or puts it on the engine and runs frames; after that it
 * compares the view's state with the platform text field inside its display. Pixel expectations
 * rest on the test font, whose characters are 12 pixels wide and whose lines are 20 pixels high at
 * size 20, and on a gutter of 2 pixels on either side of a field. The default style, the default
 * layout engine, the URL spawner and the object pool are shared by the whole process, so tests
 * that replace or count them set them up themselves.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "TextTestSupport.h"
#include "platform/text/TextField.h"
#include "platform/web/UrlOpener.h"
#include "ui/display/TextDisplay.h"
#include "ui/interaction/SwipeManager.h"
#include "ui/view/LocalizedText.h"
#include "util/memory/ObjectPool.h"

using ui::display::TextDisplay;
using ui::layout::Layout;
using ui::style::TextStyle;
using ui::view::TextView;
using namespace ui_test;

namespace {

constexpr int W = Layout::WRAP_CONTENT;
constexpr int NR = Layout::NO_RESTRICTION;

// Builds a view that is not attached to anything. A null style leaves the choice of style to the
// view, and a pad of 0 leaves the padding of the new layout as it was constructed.
std::shared_ptr<TextView> textView(int w, int h, ui::style::TextStylePtr style = nullptr, int pad = 0,
                                   int scroll = Layout::SCROLL_NONE) {
    auto layout = std::make_shared<Layout>(w, h);
    if (pad) layout->padding = ui::geom::makeBounds(pad, pad, pad, pad);
    layout->scrollDirection = scroll;
    return std::make_shared<TextView>(layout, std::move(style));
}

class TextViewTest : public TextTest {
protected:
    // Starts the engine on first use, so one test can show several views on the same stage. The
    // view comes back unchanged, which lets the call wrap its construction.
    std::shared_ptr<TextView> shown(std::shared_ptr<TextView> v) {
        if (!stage) startEngine();
        engine().addContentViewAt(v);
        return v;
    }
    // Gives a borrowed pointer that the view's display owns. It is null while the view has no
    // display, or when its display is of another class, so it is fetched after a frame has run.
    static TextDisplay* displayOf(const TextView& v) { return dynamic_cast<TextDisplay*>(v.display().get()); }
};

// --- measuring -------------------------------------------------------------------

TEST_F(TextViewTest, MeasuringTableWithTheTwoPixelGutter) {
    struct Case {
        const char* name;
        std::string text;
        int w, h, pad, leading, wc, hc;
        int ew, eh, areaW, areaH;
    };
    // The first sizes are the view's and include the padding; the last two are the text area's and
    // leave it out. "Hello" is 5 * 12 = 60 wide and 20 high, which gives an area of 65 by 25; a
    // padding of 5 adds 10 to the view alone. Two lines with a leading of 3 are 2 * (20 + 3) = 46
    // high. At a width of 100 a line holds 8 characters, so "aaaa bbbb" with its 9 does not fit
    // and the three words take three lines, 60 pixels.
    const Case cases[] = {
        // A short word: as wide as the measuring field less 4; its text area
        // that width + 1 + 4.
        {"short word", "Hello", W, W, 0, 0, NR, NR, 60, 20, 65, 25},
        {"padded", "Hello", W, W, 5, 0, NR, NR, 70, 30, 65, 25},
        {"single line drops the leading", "Hello", W, W, 0, 3, NR, NR, 60, 20, 65, 25},
        {"two lines keep it", "one\ntwo", W, W, 0, 3, NR, NR, 36, 46, 41, 51},
        {"bounded width", "Hello", W, W, 0, 0, 50, NR, 50, 20, 54, 25},
        {"wrapping height", "aaaa bbbb cccc", 100, W, 0, 0, NR, NR, 100, 60, 104, 65},
        {"fixed size", "Hello", 80, 30, 0, 0, NR, NR, 80, 30, 84, 34},
        {"fixed height, wrapping width", "Hello", W, 30, 0, 0, NR, NR, 60, 30, 65, 34},
        {"empty", "", W, W, 3, 0, NR, NR, 6, 6, 4, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto v = textView(c.w, c.h, textStyle(20, c.leading), c.pad);
        v->setText(c.text);
        // Measured directly with the row's constraints, so no engine or frame is involved. The
        // text area size is a result of this call and is read after it.
        v->measure(c.wc, c.hc);
        EXPECT_EQ(v->measuredSize(), ui::geom::Size(c.ew, c.eh));
        EXPECT_EQ(v->textAreaSize(), ui::geom::Size(c.areaW, c.areaH));
    }
    // The helper counts one pixel more than the line itself, 20 + 1, and a single line drops the
    // leading of 7 here as well.
    EXPECT_EQ(TextView::calculateTextHeight("Qq", *textStyle(20, 7)), 21);
}

TEST_F(TextViewTest, TextChangesInvalidateTheLayoutOnlyWhenTheSizeDependsOnTheText) {
    struct Case {
        int w, h, min, scroll;
        bool depends;
    };
    // Wrapping makes the size depend on the text. So does filling the available width once a
    // minimum width is set, and so does vertical scrolling even at a fixed size, because the
    // scrolled content grows with the text.
    const Case cases[] = {{W, 20, NR, Layout::SCROLL_NONE, true},
                          {100, 20, NR, Layout::SCROLL_NONE, false},
                          {Layout::FILL_AVAILABLE, 20, 40, Layout::SCROLL_NONE, true},
                          {Layout::FILL_AVAILABLE, 20, NR, Layout::SCROLL_NONE, false},
                          {100, 20, NR, Layout::SCROLL_VERTICAL, true}};
    for (const auto& c : cases) {
        auto layout = std::make_shared<Layout>(c.w, c.h);
        layout->minWidth = c.min;
        layout->scrollDirection = c.scroll;
        EXPECT_EQ(TextView(layout).sizeDependsOnText(), c.depends) << c.w << " " << c.min << " " << c.scroll;
    }

    auto fixed = shown(textView(100, 30));
    fixed->setText("first");
    frames(1);
    // The view has to be clean at this point, or the checks below could not tell a new
    // invalidation from one left over from showing it.
    ASSERT_FALSE(fixed->renderNeeded());
    fixed->setText("first");  // the same text: nothing at all
    EXPECT_FALSE(fixed->renderNeeded());
    EXPECT_FALSE(passScheduled());
    fixed->setText("second");
    EXPECT_TRUE(fixed->renderNeeded());
    // At a fixed 100 by 30 the new text cannot change the size, so a render is enough and the
    // layout stays valid. A wrapping view, further down, needs the layout as well.
    EXPECT_FALSE(fixed->layoutNeeded());
    frames(1);
    EXPECT_EQ(displayOf(*fixed)->textField()->text(), "second");

    auto wrapping = shown(textView(W, W));
    wrapping->setText("grows");
    EXPECT_TRUE(wrapping->layoutNeeded());
    frames(1);
    // Five characters of 12 pixels; the frame has the width of the text, without the gutter.
    EXPECT_EQ(wrapping->frame().width(), 60);
}

// --- truncation ---------------------------------------------------------------

TEST_F(TextViewTest, PlainTextInTheDefaultFontIsCutWithAnEllipsis) {
    // One line fits (100 + 4 wide, 24 + 4 high): 8 characters of 12 pixels.
    auto cut = shown(textView(100, 24));
    cut->setText("abcdefghijklmnop");
    frames(1);
    auto* d = displayOf(*cut);
    ASSERT_TRUE(d);
    // Eight characters fit into 100 pixels, since 8 * 12 = 96. The three dots count among them,
    // which leaves five letters.
    EXPECT_EQ(d->textField()->text(), "abcde...");
    // It wrapped onto two lines and now lies on one: moved down by half the freed height.
    EXPECT_EQ(d->truncationOffset(), 2);
    // The field normally stands at -2, so that its gutter falls outside the view and the glyphs
    // start at the view's edge. The truncation offset is added to that position.
    EXPECT_DOUBLE_EQ(d->textField()->y(), -2 + 2);
    EXPECT_EQ(cut->text(), "abcdefghijklmnop");  // the view keeps the whole text

    // Exactly eight characters, the longest text that still fits: neither an ellipsis nor an
    // offset may appear at this boundary.
    auto fits = shown(textView(100, 24));
    fits->setText("abcdefgh");
    frames(1);
    EXPECT_EQ(displayOf(*fits)->textField()->text(), "abcdefgh");
    EXPECT_EQ(displayOf(*fits)->truncationOffset(), 0);

    // Another font (a barcode font, say) and HTML are never cut.
    auto barcode = textStyle();
    barcode->font = "Liberation Sans";
    auto other = shown(textView(100, 24, barcode));
    other->setText("abcdefghijklmnop");
    auto html = shown(textView(100, 24));
    html->setHtmlText("abcdefghijklmnop");
    frames(1);
    EXPECT_EQ(displayOf(*other)->textField()->text(), "abcdefghijklmnop");
    EXPECT_EQ(displayOf(*html)->textField()->text(), "abcdefghijklmnop");
}

TEST_F(TextViewTest, CutKeepsWholeCharactersAndCanEndAsOnlyTheEllipsis) {
    platform::TextField field;
    field.setMultiline(true);
    field.setWordWrap(true);
    field.setDefaultTextFormat(platform::TextFormat(kTestFont, 20, 0));
    // The 4 is the gutter of both sides, so there is room for exactly five characters: two letters
    // and the three dots.
    field.setWidth(4 + 5 * 12);
    field.setHeight(24);
    TextDisplay::truncate(field, "ŽŠČĆĐžščćđ");  // two bytes each in UTF-8
    // The cut has to fall between characters and not between bytes. Two letters are four bytes
    // here, and a cut at an odd byte would leave half a letter in front of the dots.
    EXPECT_EQ(field.text(), "ŽŠ...");
    // Two characters of room are fewer than the ellipsis needs, yet the dots stay and the letters
    // go. With no room at all, below, the text is put back whole and the returned offset is 0.
    field.setWidth(4 + 2 * 12);
    TextDisplay::truncate(field, "abcdef");
    EXPECT_EQ(field.text(), "...");
    field.setWidth(4);  // no room at all: left as it is
    EXPECT_EQ(TextDisplay::truncate(field, "abcdef"), 0);
    EXPECT_EQ(field.text(), "abcdef");
}

// The cut keeps as much as fits, up to all but the last two characters: in a
// proportional font the ellipsis is narrower than two wide letters, so a
// text ending in them cut just before them fits where the text does not.
TEST_F(TextViewTest, TheLongestCutThatFitsKeepsAllButTheLastTwoCharacters) {
    platform::TextField field;
    field.setDefaultTextFormat(platform::TextFormat("Liberation Sans", 20, 0));
    const std::string text = "abcdefgWW";
    // The wanted result is measured first in the same field and format, so the test does not
    // depend on the exact glyph widths of the installed font.
    field.setText("abcdefg...");
    const double cut = field.textWidth();
    field.setText(text);
    const double whole = field.textWidth();
    // This also proves that the whole text cannot fit below. The usable width is ceil(cut) + 1,
    // which is less than cut + 2 and therefore less than the width of the whole text.
    ASSERT_LT(cut + 2, whole) << "the ellipsis is narrower than the two letters";
    field.setWidth(std::ceil(cut) + 4 + 1);
    field.setHeight(30);
    TextDisplay::truncate(field, text);
    EXPECT_EQ(field.text(), "abcdefg...");
}

TEST_F(TextViewTest, AVeryLongTextIsCutLayingOutOnlyAsMuchAsTheAreaShows) {
    constexpr size_t kLength = 100000;
    const std::string text = longText(kLength);
    for (const bool multiline : {false, true}) {
        SCOPED_TRACE(multiline ? "wrapping field" : "one-line field");
        // A fresh engine for either kind of field, so the characters counted in one round do not
        // add to the next.
        auto engine = std::make_shared<CountingEngine>();
        platform::TextField field;
        field.setLayoutEngine(engine);
        field.setMultiline(multiline);
        field.setWordWrap(multiline);
        field.setDefaultTextFormat(platform::TextFormat(kTestFont, 20, 0));
        // Room for 20 characters on a line and for two lines, so about 40 of the 100000 characters
        // can be seen when the field wraps.
        field.setWidth(4 + 20 * 12);
        field.setHeight(4 + 2 * 20);
        TextDisplay::truncate(field, text);
        const std::string shown = field.text();
        // Guards the subtraction below: with fewer than three characters the unsigned difference
        // would wrap around and substr would throw.
        ASSERT_GE(shown.size(), 3u);
        EXPECT_EQ(shown.substr(shown.size() - 3), "...");
        // Searching backwards from position 0 can match at the very start alone, so this asks
        // whether the text begins with what was kept in front of the dots.
        EXPECT_EQ(text.rfind(shown.substr(0, shown.size() - 3), 0), 0u);
        // The text sizes leave out the gutter while the field sizes include it, hence the 4 on
        // this line and the next.
        EXPECT_LE(field.textWidth() + 4, field.fieldWidth());
        EXPECT_LE(field.textHeight() + 4, field.fieldHeight());
        // Only starts a little longer than the area shows are laid out, never the whole text
        // (a hundred thousand characters take pango seconds) nor a layout per character.
        EXPECT_LT(engine->characters, 2000u);
    }

    auto counting = std::make_shared<CountingEngine>();
    auto before = platform::TextLayoutEngine::defaultEngine();
    // The view makes its own field, so the counter has to come in through the process-wide
    // default. The previous engine is put back before the results are checked, so later tests do
    // not lay out through this counter.
    platform::TextLayoutEngine::setDefaultEngine(counting);
    auto label = shown(textView(100, 24));
    label->setText(text);
    frames(1);
    platform::TextLayoutEngine::setDefaultEngine(before);
    EXPECT_EQ(displayOf(*label)->textField()->text(), "Vande...");
    EXPECT_LT(counting->characters, 2000u);

    // A view as tall as its text takes its whole room for a text far taller,
    // as for a short one measured whole (60 lines), having measured a start.
    auto reference = shown(textView(100, W));
    std::string tallShort;
    for (int i = 0; i < 60; ++i) tallShort += "a\n";
    reference->setText(tallShort);
    frames(1);
    // The label above was counted by the same engine. Without the reset its characters would be
    // charged to the tall view.
    counting->characters = 0;
    platform::TextLayoutEngine::setDefaultEngine(counting);
    auto tall = shown(textView(100, W));
    tall->setText(text);
    frames(1);
    platform::TextLayoutEngine::setDefaultEngine(before);
    // Shows that the reference is really tall, more than ten lines of 20 pixels; otherwise two
    // equally small heights would satisfy the comparison that follows.
    EXPECT_GT(reference->frame().height(), 20 * 10);
    EXPECT_EQ(tall->frame().height(), reference->frame().height());
    // About what a room of some 24 lines shows, cut and measured: never the whole text.
    EXPECT_LT(counting->characters, kLength / 10);
}

// --- styles -------------------------------------------------------------------

TEST_F(TextViewTest, NewTextStylesStartFromTheCurrentDefaults) {
    // A reference to the shared default style itself and not a copy, so these assignments affect
    // styles made from here on. Font, size, colour and leading are taken over by a new style,
    // whereas bold and alignment start from their own values.
    auto& defaults = *TextStyle::DEFAULT_STYLE;
    defaults.color = 0x123456;
    defaults.leading = 4;
    defaults.bold = true;
    defaults.align = TextStyle::ALIGN_RIGHT;
    TextStyle made;
    EXPECT_EQ(made.font, kTestFont);
    EXPECT_EQ(made.size, 20);
    EXPECT_EQ(made.color, 0x123456);
    EXPECT_EQ(made.leading, 4);
    EXPECT_FALSE(made.bold);  // not inherited
    EXPECT_EQ(made.align, TextStyle::ALIGN_LEFT);
    // The default style outlives this test, so bold and alignment are set back for whatever uses
    // it next.
    defaults.bold = false;
    defaults.align = TextStyle::ALIGN_LEFT;
}

TEST_F(TextViewTest, StrikeThroughGetsAContainerAndStateStylesKeepIt) {
    auto style = textStyle();
    style->strikeThrough = true;
    // The state names the colour alone. The style derived for it still has to carry the
    // strike-through and the font of its base, or a pressed text would lose its line.
    style->addState("pressed", {{"color", 0xFF0000}});
    auto pressed = std::dynamic_pointer_cast<TextStyle>(style->getStyleForState("pressed"));
    ASSERT_TRUE(pressed);
    EXPECT_TRUE(pressed->strikeThrough);
    EXPECT_EQ(pressed->font, kTestFont);

    auto v = shown(textView(W, W, style));
    v->setText("Sale");
    frames(1);
    auto* d = displayOf(*v);
    ASSERT_TRUE(d->textContainer());
    // A struck text needs a parent to hold both the field and the drawn line, so the container
    // becomes the rendered view. A plain text, below, is its field with nothing around it.
    EXPECT_EQ(v->renderedView(), d->textContainer());
    EXPECT_FALSE(d->textContainer()->graphics().empty());  // the 2-pixel line
    EXPECT_DOUBLE_EQ(d->textField()->x(), -2);

    auto plain = shown(textView(W, W));
    plain->setText("Plain");
    frames(1);
    EXPECT_FALSE(displayOf(*plain)->textContainer());
    EXPECT_EQ(plain->renderedView(), displayOf(*plain)->textField());
}

// A struck price in a view wider than its text (a price column) is struck
// where it stands, whatever its alignment, and a new text moves the line.
TEST_F(TextViewTest, StrikeThroughRunsOverTheTextNotTheWholeView) {
    struct Case {
        const char* align;
    };
    const Case cases[] = {{TextStyle::ALIGN_LEFT}, {TextStyle::ALIGN_RIGHT}, {TextStyle::ALIGN_CENTER}};
    for (const auto& c : cases) {
        auto style = textStyle();
        style->strikeThrough = true;
        style->align = c.align;
        auto v = shown(textView(300, W, style));
        // Both texts go through the same view, the shorter one first. A line kept from the first
        // text would be too short for the second and fail the width check.
        for (const std::string text : {"$0.50", "$120.50 each"}) {
            v->setText(text);
            frames(1);
            auto* d = displayOf(*v);
            ASSERT_TRUE(d->textContainer()) << c.align;
            const auto line = d->textContainer()->graphics().bounds();
            const auto metrics = d->textField()->getLineMetrics(0);
            // The line metrics are relative to the field, and adding the field's own position
            // brings them into the container's coordinates, where the line is drawn. The checks
            // then allow 2 pixels at either end.
            const double textLeft = d->textField()->x() + metrics.x;
            const double textRight = textLeft + metrics.width;
            EXPECT_GE(line.left(), textLeft - 2) << c.align << " " << text;
            EXPECT_LE(line.right(), textRight + 2) << c.align << " " << text;
            EXPECT_GE(line.width, metrics.width - 2) << c.align << " " << text << ": the whole text struck";
        }
    }
}

TEST_F(TextViewTest, PasswordDisplayChangesShowAtOnce) {
    auto v = shown(textView(200, 30));
    v->setText("secret");
    frames(1);
    // Held across the changes below on purpose: the setting has to reach the field already on show
    // and not just one made later.
    auto field = displayOf(*v)->textField();
    EXPECT_FALSE(field->displayAsPassword());
    v->setDisplayAsPassword(true);
    frames(1);
    EXPECT_TRUE(field->displayAsPassword());
    v->setDisplayAsPassword(false);
    frames(1);
    EXPECT_FALSE(field->displayAsPassword());
}

// --- scrolling ------------------------------------------------------------------

TEST_F(TextViewTest, ScrollsOnlyWhenMoreThanOnePixelOverflows) {
    struct Case {
        int frameHeight;
        bool scrolls;
    };
    // Two lines: 40 high, text area 40 + 1 + 4 = 45.
    for (const Case c : {Case{44, false}, Case{43, true}}) {
        auto v = shown(textView(100, c.frameHeight, nullptr, 0, Layout::SCROLL_VERTICAL));
        v->setText("one\ntwo");
        frames(1);
        auto* d = displayOf(*v);
        ASSERT_TRUE(d->scrollTarget()) << c.frameHeight;
        EXPECT_DOUBLE_EQ(d->scrollTarget()->height(), 45);
        EXPECT_EQ(d->canScroll(), c.scrolls) << c.frameHeight;
        if (c.scrolls) {
            EXPECT_DOUBLE_EQ(d->swipeManager()->maximum(), 2);
            EXPECT_TRUE(d->scrollTarget()->cacheAsBitmap());
        }
    }
}

// --- localised texts --------------------------------------------------------------

TEST_F(TextViewTest, LocaleKeysFollowLanguageChanges) {
    resolver->texts = {{"greeting", "Hello"}, {"count", "{0} photos"}};
    auto v = textView(W, W);
    v->setLocale("greeting");
    EXPECT_EQ(v->text(), "Hello");
    // A switch replaces the whole table of texts, so keys left out of the new one have no
    // translation afterwards. That is why "count" falls back to its own key further down.
    resolver->switchLanguage({{"greeting", "Hallo"}});
    EXPECT_EQ(v->text(), "Hallo");

    v->setText("typed over");  // lasts until the next language change
    EXPECT_EQ(v->text(), "typed over");
    resolver->switchLanguage({{"greeting", "Bonjour"}});
    EXPECT_EQ(v->text(), "Bonjour");

    // The key has no translation, and the default given here takes precedence over showing the key
    // itself.
    v->setLocale("missing", {}, std::string("Default text"));
    EXPECT_EQ(v->text(), "Default text");
    v->setLocale("count", {3});
    EXPECT_EQ(v->text(), "count");  // no translation in this language: the key
    resolver->switchLanguage({{"count", "{0} photos"}});
    EXPECT_EQ(v->text(), "3 photos");
    v->setLocale("count", {7});  // new parameters refresh the text
    EXPECT_EQ(v->text(), "7 photos");

    // Clearing the source empties the text and also ends the view's subscription. The switch after
    // it must not bring a text back, and no listener may remain.
    v->setLocalizable(nullptr);
    EXPECT_EQ(v->text(), "");
    resolver->switchLanguage({{"count", "{0} Fotos"}});
    EXPECT_EQ(v->text(), "");
    EXPECT_EQ(resolver->languageChanged().numListeners(), 0u);
}

TEST_F(TextViewTest, ReadableObjectsAndPooledKeyHolders) {
    struct Country : ui::localization::ILocalizable {
        std::optional<std::string> getLocale() const override { return "countryNL"; }
        std::optional<std::string> getStringValue() const override { return "Netherlands"; }
    };
    auto country = std::make_shared<Country>();
    auto v = textView(W, W);
    v->setLocalizable(country);
    // The resolver has no text for the object's key yet, so its own string value is shown. Once a
    // language has the key, the translation wins.
    EXPECT_EQ(v->text(), "Netherlands");
    resolver->switchLanguage({{"countryNL", "Nederland"}});
    EXPECT_EQ(v->text(), "Nederland");

    // Holders left idle by earlier work would be counted too, so the pool is emptied first.
    // Disposing the keyed view then returns exactly its one holder.
    util::memory::ObjectPool::clear<ui::view::LocalizedText>();
    auto keyed = textView(W, W);
    keyed->setLocale("countryNL");
    keyed->dispose();
    EXPECT_EQ(util::memory::ObjectPool::idleCount<ui::view::LocalizedText>(), 1u);
    v->dispose();
    EXPECT_EQ(resolver->languageChanged().numListeners(), 0u);
}

TEST_F(TextViewTest, HtmlTextIsTouchableForItsLinksAndOpensOnlyWebAddresses) {
    std::vector<std::vector<std::string>> opened;
    // Records the commands in place of starting a browser, and reports success as a real spawner
    // would.
    platform::UrlOpener::setSpawner([&](const std::vector<std::string>& argv) {
        opened.push_back(argv);
        return true;
    });
    auto v = shown(textView(300, 40));
    v->setHtmlText("<a href=\"javascript:alert(1)\">xxxxxxxx</a>");
    frames(1);
    auto field = displayOf(*v)->textField();
    EXPECT_TRUE(field->mouseEnabled());
    // The point lies inside the link's text. The script address was pressed and released like a
    // real link, but nothing may be spawned for it.
    stage->pointerDown(20, 10);
    stage->pointerUp(20, 10);
    EXPECT_TRUE(opened.empty());
    v->setHtmlText("<a href=\"https://example.com/privacy\">xxxxxxxx</a>");
    frames(1);
    stage->pointerDown(20, 10);
    stage->pointerUp(20, 10);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].back(), "https://example.com/privacy");
    v->setText("plain");
    frames(1);
    // The same field is reused for plain text and has to stop taking the pointer, or it would keep
    // presses from what lies beneath it.
    EXPECT_FALSE(field->mouseEnabled());
    // The spawner refers to the local vector above, so it is taken out before that vector goes out
    // of scope.
    platform::UrlOpener::setSpawner(nullptr);
}

}  // namespace

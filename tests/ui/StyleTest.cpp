/*
 * Checks named states, cloning and bitmap backgrounds of styles. A state is stored as a set of
 * field values; the first request for it copies the base style, assigns the values and keeps the
 * result for later requests. NamedStyle carries an extra field along that path, and
 * CountingProvider counts background requests. Border records are shared by pointer between a
 * style and its copies.
 */
#include <gtest/gtest.h>

#include "ui/style/Style.h"

using ui::geom::makeBounds;
using ui::geom::makeCorners;
using ui::style::Style;
using ui::style::StylePtr;

namespace {

// Adds one field of its own. Cloning goes through createInstance() for an object of the right
// class and copyProperties() for the values; state values arrive by name through assignField().
class NamedStyle : public Style {
public:
    using Style::Style;
    std::string font = "Arial";
    bool assignField(const std::string& name, const ui::style::StyleValue& value) override {
        // Names other than this one go on to the base, so inherited fields still work in a state.
        if (name == "font") return toText(value, font);
        return Style::assignField(name, value);
    }

protected:
    // Passing the provider on makes the clone use the same one as the original.
    StylePtr createInstance() const override { return std::make_shared<NamedStyle>(backgroundProvider()); }
    StylePtr copyProperties(StylePtr cloned, bool cloneStates) const override {
        // The cast relies on cloned being a NamedStyle, as createInstance() makes it. The font is
        // copied first because the next line moves cloned away.
        static_cast<NamedStyle&>(*cloned).font = font;
        return Style::copyProperties(std::move(cloned), cloneStates);
    }
};

class CountingProvider : public ui::display::IBackgroundProvider {
public:
    int calls = 0;
    // Ignores its arguments and returns a new 2 x 2 bitmap, enough to tell a provided background
    // from none.
    platform::BitmapDataPtr getBackground(const std::string&, int, double) override {
        ++calls;
        return std::make_shared<platform::BitmapData>(2, 2);
    }
};

}  // namespace

TEST(StyleStates, NoNameOrUnknownStateGivesTheStyleItself) {
    auto style = std::make_shared<Style>();
    style->addState("pressed", {{"backgroundColor", 0xFF0000}});
    EXPECT_EQ(style->getStyleForState(""), style);
    // An undefined state yields the same object, not null and not a copy.
    EXPECT_EQ(style->getStyleForState("selected"), style);
    EXPECT_FALSE(style->hasState("selected"));
}

TEST(StyleStates, DerivedStateCopiesTheBaseAndIsKept) {
    auto style = std::make_shared<Style>();
    style->contentAlign = Style::CONTENT_ALIGN_CENTER;
    style->border = makeBounds(1, 2, 3, 4);
    style->borderColor = 0x00FF00;
    style->addState("selected", {{"backgroundColor", 0x123456}});

    StylePtr selected = style->getStyleForState("selected");
    ASSERT_NE(selected, style);
    EXPECT_EQ(selected->backgroundColor, 0x123456);
    EXPECT_EQ(selected->contentAlign, Style::CONTENT_ALIGN_CENTER);
    EXPECT_EQ(selected->borderColor, 0x00FF00);
    // The pointers are equal: the border record is shared, so changing it in place would show in
    // both styles.
    EXPECT_EQ(selected->border.get(), style->border.get());
    EXPECT_TRUE(selected->isCloned());
    EXPECT_FALSE(selected->hasState("selected"));
    EXPECT_EQ(style->getStyleForState("selected"), selected);

    // The values are consumed; the state still counts as defined.
    EXPECT_EQ(style->getState("selected"), nullptr);
    EXPECT_TRUE(style->hasState("selected"));

    // A snapshot: later changes of the base do not reach it.
    style->contentAlign = Style::CONTENT_ALIGN_BOTTOM_RIGHT;
    style->addState("selected", {{"backgroundColor", 0x000001}});
    // The derived style is already kept, so defining the state again does not replace it.
    EXPECT_EQ(style->getStyleForState("selected"), selected);
    EXPECT_EQ(selected->contentAlign, Style::CONTENT_ALIGN_CENTER);
}

TEST(StyleStates, ValuesOfEveryKindAreAssigned) {
    auto style = std::make_shared<Style>();
    auto border = makeBounds(2, 2, 2, 2);
    auto corners = makeCorners(4, 4, 4, 4);
    style->addState("odd", {{"alpha", 0.5},
                            {"borderStyle", Style::BORDER_STYLE_DASHED},
                            {"border", border},
                            {"cornerRadius", corners},
                            {"backgroundAsset", std::string("@asset/stripe")},
                            {"noSuchField", 3}});
    // The unknown field is passed over without stopping the assignment of the others.
    StylePtr odd = style->getStyleForState("odd");
    EXPECT_DOUBLE_EQ(odd->alpha, 0.5);
    EXPECT_EQ(odd->borderStyle, Style::BORDER_STYLE_DASHED);
    EXPECT_EQ(odd->border.get(), border.get());
    EXPECT_EQ(odd->cornerRadius.get(), corners.get());
    EXPECT_EQ(odd->backgroundAsset, "@asset/stripe");
    // Assignment went to the derived copy; the base still points at the NO_BORDER record.
    EXPECT_EQ(style->border.get(), Style::NO_BORDER.get());
}

TEST(StyleClone, ClassStatesAndSharedRecords) {
    auto provider = std::make_shared<CountingProvider>();
    auto style = std::make_shared<NamedStyle>(provider);
    style->font = "Helvetica";
    style->border = makeBounds(1, 1, 1, 1);
    style->addState("pressed", {{"font", std::string("Bold")}, {"backgroundColor", 0xAA}});

    StylePtr copy = style->clone();
    auto* named = dynamic_cast<NamedStyle*>(copy.get());
    ASSERT_NE(named, nullptr);
    EXPECT_EQ(named->font, "Helvetica");
    EXPECT_EQ(copy->backgroundProvider(), provider);
    EXPECT_EQ(copy->border.get(), style->border.get());
    EXPECT_TRUE(copy->isCloned());
    EXPECT_FALSE(style->isCloned());

    // States were copied: changes to the clone's states leave the original alone.
    copy->addState("selected", {{"backgroundColor", 1}});
    EXPECT_FALSE(style->hasState("selected"));
    auto pressed = copy->getStyleForState("pressed");
    EXPECT_EQ(dynamic_cast<NamedStyle&>(*pressed).font, "Bold");
    // Deriving the state consumed the values held by the copy; the original still has its own.
    EXPECT_NE(style->getState("pressed"), nullptr);

    // Without cloning states the map is shared.
    StylePtr shallow = style->clone(false);
    // An addition made through this clone turns up in the original, so a shallow clone must not be
    // given states meant for it alone.
    shallow->addState("even", {{"alpha", 0.2}});
    EXPECT_TRUE(style->hasState("even"));
}

TEST(StyleBackground, BitmapOnlyThroughAProvider) {
    auto plain = std::make_shared<Style>();
    plain->backgroundAsset = "@asset/x";
    // With no provider there is nothing to resolve the asset name, so the result is null.
    EXPECT_EQ(plain->getBitmapBackground(), nullptr);

    auto provider = std::make_shared<CountingProvider>();
    auto withProvider = std::make_shared<Style>(provider);
    withProvider->backgroundAsset = "@asset/x";
    EXPECT_NE(withProvider->getBitmapBackground(), nullptr);
    EXPECT_EQ(provider->calls, 1);
}

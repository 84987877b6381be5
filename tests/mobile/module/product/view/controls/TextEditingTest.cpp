/*
 * Checks the text rules of the editing dialogue on plain value objects, without opening a screen.
 * Two stored values look alike to the user but differ in the code: an empty string was never
 * filled in, a single space was cleared on purpose. The cases follow that difference from what the
 * input opens with to what a save writes back, and then pin down the height from which an element
 * counts as multi-line.
 */
#include "mobile/module/product/view/controls/TextEditing.h"

#include <gtest/gtest.h>

#include "project_designer/views/containers/SVGStyle.h"
#include "project_designer/views/containers/SVGTSpan.h"
#include "project_designer/views/containers/SVGTextVO.h"

namespace {

using mobile::module::product::view::controls::TextEditing;
using project_designer::views::containers::SVGStyle;
using project_designer::views::containers::SVGTextVO;

SVGTextVO editable(const std::string& text, const std::string& defaultText = "Your name") {
    SVGTextVO vo(true);
    vo.text = text;
    vo.defaultText = defaultText;
    return vo;
}

TEST(TextEditing, WhatTheInputOpensWith) {
    struct Case {
        std::string text, defaultText, shown;
        bool selected;
    };
    // An empty text falls back to the default and is selected whole, so typing replaces it. A
    // single space opens as an empty input and must not bring the default back.
    for (const Case& c : {Case{"", "Your name", "Your name", true}, Case{" ", "Your name", "", false},
                          Case{"Anna", "Your name", "Anna", false}}) {
        const auto vo = editable(c.text, c.defaultText);
        EXPECT_EQ(TextEditing::openingText(vo), c.shown) << "'" << c.text << "'";
        EXPECT_EQ(TextEditing::selectsAll(vo), c.selected) << "'" << c.text << "'";
    }
}

TEST(TextEditing, SaveWritesOnlyAChangedText) {
    // A required text saved untouched stores its default; an empty default stores the cleared mark.
    auto never = editable("");
    // ignoreAlign starts out true, as the unchanged text below shows, and a save that writes turns
    // it off. The alignment is set to right because left is also what a plain element reports.
    never.align = SVGTextVO::ALIGN_RIGHT;
    never.addTSpan(std::make_shared<project_designer::views::containers::SVGTSpan>());
    EXPECT_TRUE(TextEditing::save(never, TextEditing::openingText(never)));
    EXPECT_EQ(never.text, "Your name");
    EXPECT_TRUE(never.tspans().empty());
    EXPECT_FALSE(never.ignoreAlign);
    EXPECT_EQ(TextEditing::inputAlign(never), "right");

    auto noDefault = editable("", "");
    EXPECT_TRUE(TextEditing::save(noDefault, TextEditing::openingText(noDefault)));
    EXPECT_EQ(noDefault.text, " ");
    EXPECT_FALSE(noDefault.isEmpty()) << "a cleared text is no longer missing";

    auto same = editable("Anna");
    same.addTSpan(std::make_shared<project_designer::views::containers::SVGTSpan>());
    EXPECT_FALSE(TextEditing::save(same, "Anna"));
    EXPECT_EQ(same.tspans().size(), 1u);
    EXPECT_TRUE(same.ignoreAlign);

    // The stored space opens as "", and saving "" gives the space again. Old and new are equal, so
    // nothing counts as changed.
    auto cleared = editable(" ");
    EXPECT_FALSE(TextEditing::save(cleared, "")) << "an empty input is the cleared mark again";
}

TEST(TextEditing, MultilineAboveNineteenTenthsOfTheFontSize) {
    auto vo = editable("x");
    vo.style = std::make_shared<SVGStyle>();
    vo.style->fontSize = 10;
    vo.setHeight(19);
    EXPECT_FALSE(vo.isMultiline()) << "exactly 1.9 times is one line";
    // The comparison is strict: 1.9 x 10 is 19, so 19 is still one line and 19.01 is not.
    vo.setHeight(19.01);
    EXPECT_TRUE(vo.isMultiline());
    vo.style = nullptr;
    vo.setHeight(1.9 * 12);
    EXPECT_FALSE(vo.isMultiline());
    EXPECT_EQ(TextEditing::inputAlign(vo), "left");
}

// The height as a template gives it, against 1.9 times the size the text is
// drawn at: a style without a size (a class that sets only a fill) draws at 12.
TEST(TextEditing, MultilineComparesTheTemplatesHeightWithTheDrawnFontSize) {
    struct Case {
        double fontSize;  // 0: no style
        double height;
        bool multiline;
    };
    // The heights lie on or around the limit: 1.9 x 14.3 is 27.17 and 1.9 x 36 is 68.4, each
    // followed by a height a hundredth above. A size of 0.5 is not taken literally, since its
    // limit would be 0.95 and a height of 22.8 would then be multi-line.
    const Case cases[] = {
        {0, 22.8, false},  {0, 22.81, true},  {-1, 22.8, false}, {-1, 20, false}, {-1, 30, true},
        {0.5, 22.8, false}, {14.3, 27.17, false}, {14.3, 27.18, true}, {10, 19, false}, {36, 68.4, false},
        {36, 68.41, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.fontSize) + " " + std::to_string(c.height));
        auto vo = editable("x");
        // Zero leaves the style null, while -1 goes into a style that has a fill but no usable
        // size. Both are expected to switch at 1.9 x 12 = 22.8.
        if (c.fontSize != 0) {
            vo.style = std::make_shared<SVGStyle>();
            vo.style->fill = 0x336699;
            vo.style->fontSize = c.fontSize;
        }
        vo.setHeight(c.height);
        EXPECT_EQ(vo.isMultiline(), c.multiline);
    }
}

}  // namespace

#include "mobile/controller/stock/SolidColourBackgrounds.h"

#include <gtest/gtest.h>

#include "mobile/util/ColorsUtil.h"

using mobile::util::ColorsUtil;

TEST(SolidColourBackgrounds, OnePerPaletteColourInPaletteOrderWithLeadingZerosKept) {
    auto list = mobile::controller::stock::solidColourBackgrounds();
    ASSERT_EQ(list->size(), 79u);
    const std::pair<std::size_t, const char*> positions[] = {
        {1, "0x000000"}, {2, "0x858585"}, {4, "0xffffff"}, {35, "0x007563"}, {48, "0x002897"}, {79, "0xeabd94"}};
    for (auto [position, text] : positions) EXPECT_EQ((*list)[position - 1]->color, text) << position;
}

TEST(SolidColourBackgrounds, ColourTextTakesAnyPrefixAndNeverTruncates) {
    EXPECT_EQ(ColorsUtil::colorToString(0xABC), "0x000abc");
    EXPECT_EQ(ColorsUtil::colorToString(0xABC, "#"), "#000abc");
    EXPECT_EQ(ColorsUtil::colorToString(0x1234567, ""), "1234567");
}

/*
 * Reads the markup of page layouts into slots and checks at which point faults in it come to
 * light. LayoutSlots::parse() does the reading, and BasePageLayout keeps its result and serves
 * both making holders and checking a layout for scoring. Faulty text therefore does not fail when
 * a layout is built, but when one of those users asks for something it cannot read.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "layout/pageLayout/BasePageLayout.h"
#include "layout/util/SVGTransformUtil.h"

using namespace layout::pageLayout;
using layout::util::SVGTransformUtil;

namespace {

// Returns an empty string when nothing was thrown, which is why empty entries in the table below
// mean "no error". Exceptions that are not a runtime_error pass through and fail the test.
std::string thrownBy(const std::function<void()>& f) {
    try {
        f();
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "";
}

TEST(LayoutSlots, ReadsEachSlotsAttributesAndTransformOnce) {
    const LayoutSlots parsed = LayoutSlots::parse(
        "<svg><rect x=\"1\" y=\"2\" width=\"30\" height=\"40\" transform=\"matrix(2 0 0 2 5 6)\"/>"
        "<!-- none --><rect width=\"-1\" height=\"bad\"/></svg>");
    ASSERT_TRUE(parsed.parseError().empty());
    // The XML comment between the two elements is not counted as a slot.
    ASSERT_EQ(parsed.slots().size(), 2u);
    const LayoutSlot& first = parsed.slots()[0];
    EXPECT_EQ(first.x, 1);
    EXPECT_EQ(first.y, 2);
    EXPECT_EQ(first.width, 30);
    EXPECT_EQ(first.height, 40);
    ASSERT_TRUE(first.transform);
    EXPECT_EQ(*first.transform, platform::Matrix(2, 0, 0, 2, 5, 6));
    // The negative width makes the slot void, yet it stays in the list, for users to skip or
    // examine. A height that is not a number becomes NaN instead of an error.
    const LayoutSlot& second = parsed.slots()[1];
    EXPECT_TRUE(second.isVoid());
    EXPECT_TRUE(std::isnan(second.height));
    EXPECT_FALSE(second.transform);
}

// Where a layout's text is wrong, each user fails as it always has: making
// holders skips void slots (and their transforms), checking a layout for
// scoring looks at every slot.
TEST(LayoutSlots, ProblemsAreReportedByEachUserAsBefore) {
    struct Case {
        const char* what;
        const char* xml;
        std::string positionsError;
        std::string readableError;
    };
    // Only the beginning of the message: the parser's own detail follows it, so the checks below
    // compare with rfind(notParsed, 0) == 0, that is "starts with", where other messages must
    // match in full.
    const std::string notParsed = "Page layout XML does not parse: ";
    const std::vector<Case> cases = {
        {"fine", "<g><rect width=\"10\" height=\"10\" transform=\"matrix(1 0 0 1 0 0)\"/></g>", "", ""},
        {"unclosed", "<g><rect width=\"10\"", notParsed, notParsed},
        {"bad transform on a slot", "<g><rect width=\"10\" height=\"10\" transform=\"matrix(1 0 0 1 0)\"/></g>",
         SVGTransformUtil::ERROR_INVALID_MATRIX, SVGTransformUtil::ERROR_INVALID_MATRIX},
        {"bad transform on a void slot", "<g><rect width=\"-1\" height=\"10\" transform=\"matrix(x)\"/></g>", "",
         SVGTransformUtil::ERROR_INVALID_MATRIX},
    };
    for (const Case& c : cases) {
        BasePageLayout layout(100, 100, 1, c.xml);
        // The last case separates the two users: its slot has width -1, so making holders never
        // looks at "matrix(x)", while requireReadable() does and throws.
        const std::string positions = thrownBy([&] { layout.getHolderPostions({0, 0, 100, 100}, {0, 0, 100, 100}); });
        const std::string readable = thrownBy([&] { layout.parsedSlots().requireReadable(); });
        if (c.positionsError == notParsed)
            EXPECT_EQ(positions.rfind(notParsed, 0), 0u) << c.what << ": " << positions;
        else
            EXPECT_EQ(positions, c.positionsError) << c.what;
        if (c.readableError == notParsed)
            EXPECT_EQ(readable.rfind(notParsed, 0), 0u) << c.what << ": " << readable;
        else
            EXPECT_EQ(readable, c.readableError) << c.what;
    }
}

TEST(LayoutSlots, ChangedLayoutTextIsReadAgain) {
    BasePageLayout layout(100, 100, 1, "<g><rect width=\"10\" height=\"20\"/></g>");
    EXPECT_EQ(layout.parsedSlots().slots().at(0).height, 20);
    // The same address twice shows that the parsed slots are kept between calls.
    EXPECT_EQ(&layout.parsedSlots(), &layout.parsedSlots());
    // New text must drop the kept slots, or both parsedSlots() and the holders below would still
    // report the height 20.
    layout.setPageLayout("<g><rect width=\"10\" height=\"70\"/><rect width=\"1\" height=\"1\"/></g>");
    ASSERT_EQ(layout.parsedSlots().slots().size(), 2u);
    EXPECT_EQ(layout.parsedSlots().slots()[0].height, 70);
    const auto slots = layout.getHolderPostions({0, 0, 100, 100}, {0, 0, 100, 100});
    ASSERT_EQ(slots.size(), 2u);
    EXPECT_EQ(slots[0].rect().height, 70);
}

}  // namespace

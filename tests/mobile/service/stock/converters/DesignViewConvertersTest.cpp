/*
 * Checks the conversion of design holders and design views into the view data of the project
 * designer. The holder conversion scales scene positions to print units and adds bleed and trim
 * around them; the view conversion builds one such page per holder and decides whether the
 * background is hidden. Both get their image addresses from the function passed to them, here
 * stockUrl.
 */
#include "mobile/service/stock/converters/DesignViewConverters.h"

#include <gtest/gtest.h>

#include "project_designer/views/containers/GraphicFileVO.h"

namespace c = mobile::service::stock::converters;
namespace d = mobile::model::domain;

namespace {

std::optional<std::string> stockUrl(const d::IDomainObjectWithImageInfo& item) {
    // Ids below 1 stand for no image.
    if (item.getImageRemoteId() < 1) return std::nullopt;
    return "https://stock/" + std::to_string(item.getImageRemoteId());
}

// The sizes are chosen so that the two ratios differ, 200 / 400 across and 100 / 100 down, which
// shows which one is used.
std::shared_ptr<d::DesignHolder> designHolder(double x, double y) {
    auto h = std::make_shared<d::DesignHolder>(12);
    h->printWidth = 200;
    h->printHeight = 100;
    h->width = 400;
    h->height = 100;
    h->x = x;
    h->y = y;
    h->bleedX = h->bleedY = 3;
    h->trimX = h->trimY = 2;
    h->wrapX = 0;
    h->wrapY = 1;
    return h;
}

TEST(ObjectToDesignHolderViewData, ScaledFromTheSceneToPrintWithBleedAndTrim) {
    auto page = c::ObjectToDesignHolderViewData(stockUrl).convert(*designHolder(40, 10));
    ASSERT_TRUE(page);
    // The scale comes from the widths, 200 / 400 = 0.5, and serves both axes, so y goes from 10 to
    // 5.
    EXPECT_DOUBLE_EQ(page->holderScale(), 0.5);
    EXPECT_DOUBLE_EQ(page->x(), 20);
    EXPECT_DOUBLE_EQ(page->y(), 5);
    EXPECT_DOUBLE_EQ(page->wrapY(), 1);
    // Bleed 3 and trim 2 make a margin of 5 on each side: the display starts at -5 and the width
    // is 200 + 2 * 5 = 210.
    EXPECT_DOUBLE_EQ(page->displayX(), -5);
    EXPECT_DOUBLE_EQ(page->displayY(), -5);
    EXPECT_DOUBLE_EQ(page->printWidth(), 210);
    EXPECT_DOUBLE_EQ(page->printHeight(), 110);
    EXPECT_DOUBLE_EQ(page->displayWidth(), 210);
    EXPECT_DOUBLE_EQ(page->displayHeight(), 110);
    EXPECT_TRUE(page->editable());
    EXPECT_EQ(page->graphicFile()->id(), 12);
    EXPECT_EQ(page->graphicFile()->url(), "https://stock/12");
}

TEST(ObjectToDesignViewViewData, TheBackgroundHidesAroundASingleHolderOrWhenForced) {
    d::DesignViewModel view(8, 3, "jpg", std::nullopt, "Front", 800, 600, true);
    view.getHolders() = {designHolder(0, 0), designHolder(1, 1)};
    auto two = c::ObjectToDesignViewViewData(stockUrl, false).convert(view);
    EXPECT_FALSE(two->hideBackground);
    EXPECT_EQ(two->designHolders.size(), 2u);
    EXPECT_EQ(two->background->url(), "https://stock/3");
    EXPECT_EQ(two->backgroundOriginalWidth, 800);
    EXPECT_TRUE(c::ObjectToDesignViewViewData(stockUrl, true).convert(view)->hideBackground);
    // With one holder left the background is hidden although it is not forced.
    view.getHolders().pop_back();
    EXPECT_TRUE(c::ObjectToDesignViewViewData(stockUrl, false).convert(view)->hideBackground);
    d::DesignViewModel bare(9);
    auto none = c::ObjectToDesignViewViewData(stockUrl, false).convert(bare);
    EXPECT_TRUE(none->designHolders.empty());
    // No address from the function becomes an empty url, and the background object itself is still
    // there.
    EXPECT_EQ(none->background->url(), "");
}

}  // namespace

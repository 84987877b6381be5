/*
 * Checks the palette of solid backgrounds, the colour text it is built on, and the command that
 * hands the palette to the stock when the stock is complete. The command fills an empty stock
 * only, so running it again must leave the same list object in place.
 */
#include "mobile/controller/stock/SolidColourBackgrounds.h"

#include <gtest/gtest.h>

#include <memory>

#include "mobile/model/Stock.h"
#include "mobile/model/events/StockEvent.h"
#include "mobile/util/ColorsUtil.h"
#include "platform/core/EventDispatcher.h"
#include "platform/framework/CommandMap.h"
#include "platform/framework/Injector.h"

using mobile::model::events::StockEvent;
using mobile::util::ColorsUtil;

TEST(SolidColourBackgrounds, OnePerPaletteColourInPaletteOrderWithLeadingZerosKept) {
    auto list = mobile::controller::stock::solidColourBackgrounds();
    ASSERT_EQ(list->size(), 79u);
    // Positions count from 1, hence the `- 1` below. 0x007563 and 0x002897 would lose their
    // leading zeros if written without padding.
    const std::pair<std::size_t, const char*> positions[] = {
        {1, "0x000000"}, {2, "0x858585"}, {4, "0xffffff"}, {35, "0x007563"}, {48, "0x002897"}, {79, "0xeabd94"}};
    for (auto [position, text] : positions) EXPECT_EQ((*list)[position - 1]->color, text) << position;
}

// Six digits are a minimum width: 0xABC is padded to 000abc, while the seven digits of 0x1234567
// all stay. Letters come out in lower case.
TEST(SolidColourBackgrounds, ColourTextTakesAnyPrefixAndNeverTruncates) {
    EXPECT_EQ(ColorsUtil::colorToString(0xABC), "0x000abc");
    EXPECT_EQ(ColorsUtil::colorToString(0xABC, "#"), "#000abc");
    EXPECT_EQ(ColorsUtil::colorToString(0x1234567, ""), "1234567");
}

// On "stockComplete" the stock gets the palette, and keeps the list it has.
TEST(GetBackgroundsCommand, GivesTheStockThePaletteOnceAndKeepsAListItHolds) {
    auto bus = std::make_shared<platform::EventDispatcher>();
    platform::Injector injector;
    injector.mapValue(bus);
    // A singleton, so the stock fetched below is the same one the command fills.
    injector.mapSingleton<mobile::model::Stock>();
    platform::CommandMap commands(*bus, injector);
    commands.mapEvent<mobile::controller::stock::GetBackgroundsCommand, StockEvent>(StockEvent::STOCK_COMPLETE, true);
    auto stock = injector.get<mobile::model::Stock>();
    bus->dispatchEvent(std::make_shared<StockEvent>(StockEvent::STOCK_COMPLETE));
    ASSERT_TRUE(stock->backgrounds());
    EXPECT_EQ(stock->backgrounds()->size(), 79u);
    EXPECT_EQ(stock->backgrounds()->front()->color, "0x000000");

    auto held = stock->backgrounds();
    // Runs the command directly, so the check does not depend on the event mapping firing again.
    // The pointers are compared, which means even an equal copy would fail.
    commands.execute<mobile::controller::stock::GetBackgroundsCommand>();
    EXPECT_EQ(stock->backgrounds(), held) << "a list already held is neither rebuilt nor duplicated";
}

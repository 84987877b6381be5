/*
 * Pins down two sets of rules in tables, one row per case: what each product family supports,
 * looked up by its code, and how a price is written for display. The family functions are static
 * and depend on the code alone, while prices depend on fields of a resolver object, which each row
 * sets on a fresh instance. A new family or a changed rule needs its row here changed too.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <typeinfo>

#include "mobile/model/domain/Book.h"
#include "mobile/model/domain/Calendar.h"
#include "mobile/model/domain/Card.h"
#include "mobile/model/domain/Cover.h"
#include "mobile/model/domain/FairyStyle.h"
#include "mobile/util/GeneralSettingResolver.h"
#include "mobile/util/MaincatUtil.h"

using mobile::util::GeneralSettingResolver;
using mobile::util::MaincatUtil;
namespace domain = mobile::model::domain;

namespace {

TEST(MaincatUtilTest, FamilyRulesByCode) {
    // The columns follow the order of the checks in the loop below. A null pointer means that the
    // family has no such id name or object type.
    struct Row {
        const char* code;
        bool prints, paper, pages, views, additional, layouts, layoutToSelect, printableRequired, supported;
        const char* objId;
        const char* additionalId;
        const std::type_info* printable;
        const std::type_info* additionalType;
        int level1, level2;
    };
    // The last three codes belong to no family: EP, the empty string and a lower-case f, which
    // shows that case matters. They share one fallback: paper types are allowed, every other flag
    // is false, there are no objects and the resolution is the default.
    const Row rows[] = {
        {"C", false, true, false, true, false, true, false, false, true, nullptr, nullptr, nullptr, nullptr, 60, 45},
        {"D", true, true, false, false, false, false, false, false, true, nullptr, nullptr, nullptr, nullptr, 100, 75},
        {"G", false, true, false, true, false, true, false, false, true, nullptr, nullptr, nullptr, nullptr, 100, 75},
        {"Y", false, true, false, true, false, true, false, false, true, nullptr, nullptr, nullptr, nullptr, 100, 75},
        {"F", false, true, true, false, true, true, true, true, true, "obj_book_id", "obj_cover_id",
         &typeid(domain::Book), &typeid(domain::Cover), 100, 75},
        {"L", false, false, false, false, true, false, false, false, true, nullptr, "obj_style_id", nullptr,
         &typeid(domain::FairyStyle), 100, 75},
        {"Q", false, true, true, false, false, true, false, true, true, "obj_card_id", nullptr,
         &typeid(domain::Card), nullptr, 100, 75},
        {"S", false, true, true, false, false, true, false, true, true, "obj_cal_id", nullptr,
         &typeid(domain::Calendar), nullptr, 100, 75},
        {"EP", false, true, false, false, false, false, false, false, false, nullptr, nullptr, nullptr, nullptr, 100, 75},
        {"", false, true, false, false, false, false, false, false, false, nullptr, nullptr, nullptr, nullptr, 100, 75},
        {"f", false, true, false, false, false, false, false, false, false, nullptr, nullptr, nullptr, nullptr, 100, 75},
    };
    // A null has to become an empty optional here, because building a std::string from a null
    // pointer is undefined.
    auto opt = [](const char* s) { return s ? std::optional<std::string>(s) : std::nullopt; };
    for (const auto& r : rows) {
        // Adds the code to any failure message, as the checks themselves don't show which row they
        // belong to.
        SCOPED_TRACE(r.code);
        EXPECT_EQ(MaincatUtil::isPrints(r.code), r.prints);
        EXPECT_EQ(MaincatUtil::isPaperTypeSupported(r.code), r.paper);
        EXPECT_EQ(MaincatUtil::isPageBased(r.code), r.pages);
        EXPECT_EQ(MaincatUtil::isViewBased(r.code), r.views);
        EXPECT_EQ(MaincatUtil::isAdditionalObjSupported(r.code), r.additional);
        EXPECT_EQ(MaincatUtil::isLayoutSupported(r.code), r.layouts);
        EXPECT_EQ(MaincatUtil::isLayoutRequiredForImageSelection(r.code), r.layoutToSelect);
        EXPECT_EQ(MaincatUtil::isPrintableObjRequired(r.code), r.printableRequired);
        EXPECT_EQ(MaincatUtil::isSupported(r.code), r.supported);
        EXPECT_EQ(MaincatUtil::getObjIdName(r.code), opt(r.objId));
        EXPECT_EQ(MaincatUtil::getAdditionalObjIdName(r.code), opt(r.additionalId));
        EXPECT_EQ(MaincatUtil::getPrintableObjType(r.code), r.printable);
        EXPECT_EQ(MaincatUtil::getAdditionalObjType(r.code), r.additionalType);
        const auto& dpi = MaincatUtil::getOutputDPI(r.code);
        // 180 holds for all rows; only the two lower levels differ, with 60 and 45 for C against
        // 100 and 75 elsewhere.
        EXPECT_EQ(dpi.dpi(), 180);
        EXPECT_EQ(dpi.level1_dpi(), r.level1);
        EXPECT_EQ(dpi.level2_dpi(), r.level2);
    }
}

TEST(MaincatUtilTest, ResolutionsAreSharedObjects) {
    // Addresses are compared, not values: a lookup must return the shared object, so callers can
    // keep the reference. A code without a family, EP, gets the very same default as D.
    EXPECT_EQ(&MaincatUtil::getOutputDPI("C"), &MaincatUtil::CANVAS_OUTPUT_DIP());
    EXPECT_EQ(&MaincatUtil::getOutputDPI("D"), &MaincatUtil::getOutputDPI("EP"));
    EXPECT_EQ(&MaincatUtil::getOutputDPI("D"), &MaincatUtil::DEFAULT_OUTPUT_DIP());
}

TEST(GeneralSettingResolverTest, DefaultsBeforeTheSettingsArrive) {
    GeneralSettingResolver r;
    // An untouched resolver writes a dollar sign on the left and two decimals.
    EXPECT_EQ(r.getDisplayPrice(12.5), "$12.50");
    EXPECT_FALSE(r.showLowestPrice);
}

TEST(GeneralSettingResolverTest, DisplayPriceTable) {
    struct Row {
        double price;
        int decimals;
        bool right;
        const char* symbol;
        const char* expected;
    };
    // 1.005 and 2.675 are stored as doubles slightly below those values, so rounding the binary
    // value would give 1.00 and 2.67. 0.125 is stored exactly and shows that a tie goes up to
    // 0.13, not to the even 0.12. The minus sign comes before everything, also before a symbol on
    // the left. A symbol on the right is appended as it stands, so the space in " kr" belongs to
    // the setting.
    const Row rows[] = {
        {1.005, 2, false, "$", "$1.01"},  // decimal rounding, no binary artefact
        {2.675, 2, false, "$", "$2.68"},
        {0.125, 2, false, "$", "$0.13"},
        {-0.001, 2, false, "$", "$0.00"},  // rounds to zero: no sign
        {-0.004, 2, true, "kr", "0.00kr"},
        {-0.005, 2, false, "$", "-$0.01"},  // half away from zero
        {-5, 2, false, "$", "-$5.00"},
        {-5, 2, true, " kr", "-5.00 kr"},
        {1234.5, 0, false, "€", "€1235"},
        {1234.5, 3, true, "€", "1234.500€"},
        {0, 2, false, "$", "$0.00"},
        {19.999, 2, false, "£", "£20.00"},
    };
    for (const auto& r : rows) {
        GeneralSettingResolver g;
        g.currencyDecimalPlaces = r.decimals;
        g.currencySymbolRight = r.right;
        g.currencySymbol = r.symbol;
        EXPECT_EQ(g.getDisplayPrice(r.price), r.expected) << r.price;
    }
}

}  // namespace

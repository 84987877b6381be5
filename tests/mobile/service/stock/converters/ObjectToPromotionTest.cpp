/*
 * Checks how a plain keyed object becomes a Promotion: the interplay of usage limit and quantity,
 * the JSON form of applicable values, date parsing and whether a promotion can be removed. Each
 * case goes through one helper that builds the object, converts it and casts the result, and no
 * state is shared between cases.
 */
#include "mobile/service/stock/converters/ObjectToPromotion.h"

#include <gtest/gtest.h>

#include "common/util/date/Date.h"
#include "mobile/model/domain/Promotion.h"

namespace d = mobile::model::domain;
using mobile::service::stock::converters::ObjectToPromotion;
using platform::Value;

namespace {

// The object carries no transfer class alias, since this converter accepts an untyped one. A
// rejected value would come back as null.
std::shared_ptr<d::Promotion> promotionOf(std::initializer_list<Value::Entry> fields) {
    return std::dynamic_pointer_cast<d::Promotion>(ObjectToPromotion().convert(Value::object(fields)));
}

// MULTIPLE_USE and the quantity are sent the same way in each row, so the limit alone decides. A
// limit of 5 switches multiple use off and keeps quantity 3; a limit of 0 or none leaves it on and
// resets the quantity to 0.
TEST(ObjectToPromotion, ACodeLimitEndsMultipleUseAndKeepsTheQuantity) {
    const struct {
        Value limit;
        bool multipleUse;
        int32_t qty;
    } cases[] = {{Value(5), false, 3}, {Value(1), false, 3}, {Value(0), true, 0}, {Value(), true, 0}};
    for (const auto& c : cases) {
        auto p = promotionOf({{"MULTIPLE_USE", "1"}, {"PROMO_CODE_LIMIT", c.limit}, {"APPLICABLE_QTY", 3}});
        ASSERT_TRUE(p);
        EXPECT_EQ(p->getMultipleUse(), c.multipleUse) << c.limit.toString();
        EXPECT_EQ(p->getApplicableQty(), c.qty) << c.limit.toString();
    }
}

TEST(ObjectToPromotion, ApplicableValuesAreKeptAsAJsonArray) {
    EXPECT_EQ(promotionOf({})->getApplicableValue(), "[]");
    auto p = promotionOf({{"APPLICABLE_BY_LKS", Value::array({Value::object({{"applicable_value", 12}}), Value::object(),
                                                          Value::object({{"applicable_value", "15"}})})}});
    // An entry without a value keeps its place as null, and the wire type survives: the number 12
    // stays bare while the text 15 stays quoted.
    EXPECT_EQ(p->getApplicableValue(), "[12,null,\"15\"]");
}

TEST(ObjectToPromotion, DatesAreLocalMillisecondsAndZeroWhenUnusable) {
    using common::util::date::Date;
    // fromLocal counts months from zero, so 2 means March. A date without a time reads as local
    // midnight.
    auto p = promotionOf({{"START_DATE", "2020-03-01 00:00:00"}, {"END_DATE", "2020-03-31"}});
    EXPECT_EQ(p->getStartDate(), Date::fromLocal(2020, 2, 1).time());
    EXPECT_EQ(p->getEndDate(), Date::fromLocal(2020, 2, 31).time());
    // The T separator of ISO timestamps is not accepted, so such a date reads as 0 just like an
    // empty one.
    for (const char* bad : {"", "2020-03-01T10:00:00"}) EXPECT_EQ(promotionOf({{"START_DATE", bad}})->getStartDate(), 0);
}

TEST(ObjectToPromotion, AutomaticPromotionsAreNotRemovable) {
    // AUTO_PROMO alone makes the difference here; the coded promotion does not send it and stays
    // removable.
    auto automatic = promotionOf({{"AUTO_PROMO", "1"}, {"PROMOTION_ID", "8"}, {"PROMO_VALUE", "10.5"}});
    auto coded = promotionOf({{"PROMO_CODE", "SPRING"}, {"APPLY_TO_EXTRA_PAGES", true}});
    EXPECT_FALSE(automatic->getIsRemovable());
    EXPECT_EQ(automatic->getRemoteId(), 8);
    EXPECT_DOUBLE_EQ(automatic->getPromoValue(), 10.5);
    EXPECT_TRUE(coded->getIsRemovable());
    EXPECT_EQ(coded->getPromoCode(), "SPRING");
    EXPECT_TRUE(coded->getApplyToExtraPages());
    EXPECT_EQ(ObjectToPromotion().convert(Value::null()), nullptr);
}

}  // namespace

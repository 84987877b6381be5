/*
 * Builds a Promotion from an object with upper-case keys, whose values go to the constructor by
 * position; two further settings follow through setters. Any non-null source is accepted, with no
 * check of its transfer class.
 */
#include "mobile/service/stock/converters/ObjectToPromotion.h"

#include "common/util/types/Lax.h"
#include "mobile/model/domain/Promotion.h"
#include "mobile/service/stock/converters/FieldReading.h"

namespace mobile::service::stock::converters {

using common::util::types::Lax;
using platform::Value;

namespace {

std::string applicableValues(const Value& links) {
    const Value list = Lax::toArray(links);
    auto values = Value::array();
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Value value = list.at(i).get("applicable_value");
        // A link without the key becomes null instead of being skipped, so 5, absent, 7 gives an
        // array of 5, null, 7 and positions still match the links.
        values.asArray().push_back(value.isUndefined() ? Value::null() : value);
    }
    return values.toJsonText();
}

double dateMs(const Value& text) { return readDate(text, Read::Date).time(); }

}  // namespace

platform::orm::RecordPtr ObjectToPromotion::convert(const Value& s) {
    if (s.isNullish()) return nullptr;
    // A limit of 0, as an absent one reads, means no limit; with a limit of 3 the flag has no
    // effect.
    const bool multipleUse = Lax::toBoolean(s.get("MULTIPLE_USE")) && Lax::toInt(s.get("PROMO_CODE_LIMIT")) <= 0;
    const bool autoPromo = Lax::toBoolean(s.get("AUTO_PROMO"));
    auto promotion = std::make_shared<model::domain::Promotion>(
        Lax::toInt(s.get("PROMOTION_ID")), Lax::toString(s.get("PROMO_DESCRIPTION")),
        Lax::toString(s.get("PROMO_CODE")), autoPromo, Lax::toString(s.get("PROMO_TYPE")),
        Lax::toNumber(s.get("PROMO_VALUE")), Lax::toString(s.get("APPLICABLE_BY")),
        applicableValues(s.get("APPLICABLE_BY_LKS")), multipleUse, dateMs(s.get("START_DATE")),
        dateMs(s.get("END_DATE")), Lax::toInt(s.get("APPLICABLE_QTY")), Lax::toString(s.get("LOGISTIC_PROMO_TYPE")),
        Lax::toNumber(s.get("LOGISTIC_PROMO_VALUE")));
    promotion->setIsRemovable(!autoPromo);
    promotion->setApplyToExtraPages(Lax::toBoolean(s.get("APPLY_TO_EXTRA_PAGES")));
    return promotion;
}

}  // namespace mobile::service::stock::converters

// Strict and lenient number reading, the script's integer conversions and the
// checked conversion of outside numbers.
#include <cmath>

#include "common/util/types/Lax.h"
#include "platform/core/CheckedNumber.h"
#include "platform/core/Value.h"
#include "project_designer/utils/XMLUtil.h"
#include "support/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quietDiagnostics();
    const std::string_view t = fuzz::text(data, size);
    const double strict = platform::Value::readNumber(t);
    const double lenient = platform::Value::readNumberPrefix(t);
    const double xml = project_designer::utils::XMLUtil::parseXMLNumber(t, 0);
    // The conversions also get NaN, infinities and values far outside the integer ranges; their
    // results are dropped, since the point is that they survive such input.
    for (double d : {strict, lenient, xml}) {
        (void)platform::Value::toInt32(d);
        (void)platform::Value::toUint32(d);
        (void)platform::checkedInteger<int>(d);
        (void)platform::checkedInteger<int64_t>(d);
        (void)project_designer::utils::XMLUtil::toInt(d);
        // NaN never equals itself, so the comparison below would fail for it; infinities do take
        // part.
        if (!std::isnan(d)) {
            auto back = platform::Value::readNumber(platform::Value::numberToText(d));
            // The match is exact, so the text needs enough digits to restore the same double; 0
            // and -0 compare equal.
            fuzz::require(back == d, "number text reads back");
        }
    }
    // Lax gets the raw text here, not one of the numbers already read.
    const platform::Value text{std::string(t)};
    (void)common::util::types::Lax::toInt(text);
    (void)common::util::types::Lax::toUint(text);
    (void)common::util::types::Lax::toNumber(text);
    return 0;
}

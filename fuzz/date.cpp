// Backend timestamps and local dates from outside numbers.
#include <cstring>

#include "common/util/date/Date.h"
#include "common/util/date/DateUtil.h"
#include "support/FuzzSupport.h"

using common::util::date::Date;
using common::util::date::DateUtil;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quietDiagnostics();
    Date d = DateUtil::mysqlTimestampStringToDate(fuzz::text(data, size));
    (void)DateUtil::dateToString(d);
    // The bytes as seven numbers of a local date, and as one time.
    double fields[7] = {};
    std::memcpy(fields, data, std::min(size, sizeof fields));
    Date local = Date::fromLocal(fields[0], fields[1], fields[2], fields[3], fields[4], fields[5], fields[6]);
    for (const Date& x : {local, Date(fields[0])}) {
        (void)x.fullYear();
        (void)x.month();
        (void)x.date();
        (void)x.day();
        (void)x.hours();
        (void)x.milliseconds();
        (void)DateUtil::dateToString(x, true, false);
    }
    return 0;
}

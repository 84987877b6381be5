#pragma once

#include <cstdint>

namespace mobile::model::transient {

// One weekday's opening hours in minutes after local midnight (-1: not
// given). Open when both times are given and opening is not after closing.
class TradingHours {
public:
    TradingHours(int32_t day = 0, int32_t openTimeMinutes = -1, int32_t closeTimeMinutes = -1)
        : day(day), openTimeMinutes(openTimeMinutes), closeTimeMinutes(closeTimeMinutes) {}

    int32_t day;  // 0 Sunday to 6 Saturday
    int32_t openTimeMinutes;
    int32_t closeTimeMinutes;

    bool isOpen() const {
        return openTimeMinutes >= 0 && closeTimeMinutes >= 0 && openTimeMinutes <= closeTimeMinutes;
    }
};

}  // namespace mobile::model::transient

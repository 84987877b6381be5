#pragma once

#include <cstdint>
#include <string>

#include "mobile/service/stock/converters/IObjectConverter.h"

namespace mobile::service::stock::converters {

// A GeneralSettingsVO as one GeneralSettings record with its allowed devices
// and the retailer's contact store; any other source gives null.
//
// - Refresh intervals come in minutes and are held in milliseconds; a value
//   that is not positive means one hour, one beyond the field's range is
//   clamped to it. The data expiry interval comes in minutes and is held in
//   seconds, unreplaced, clamped the same way.
// - Font tags are taken out of the terms; the data-capture definitions and
//   the trading hours are kept as JSON text.
// - A missing `currency_decimal_places` gives 0 (prices then show no
//   decimals) and is logged as a warning.
class ObjectToGeneralSettings : public IObjectConverter {
public:
    platform::orm::RecordPtr convert(const platform::Value& source) override;

    static constexpr int32_t DEFAULT_INTERVAL = 3'600'000;
    static int32_t intervalFromMinutes(const platform::Value& minutes);
    static int32_t secondsFromMinutes(const platform::Value& minutes);
    static std::string withoutFontTags(const std::string& text);
};

}  // namespace mobile::service::stock::converters

#pragma once

#include <memory>

#include "platform/core/Value.h"
#include "platform/orm/Record.h"

namespace mobile::service::stock::converters {

// Turns one received object into one new record. Returns null to skip the
// source (absent, of the wrong transfer class, or unusable by the
// converter's own rule). Bad field values never fail a conversion: they read
// as 0, not-a-number, "", false or the epoch. The source is never kept.
class IObjectConverter {
public:
    virtual ~IObjectConverter() = default;
    virtual platform::orm::RecordPtr convert(const platform::Value& source) = 0;
};

}  // namespace mobile::service::stock::converters

#pragma once

#include <memory>
#include <string>
#include <vector>

#include "mobile/service/stock/converters/FieldReading.h"
#include "mobile/service/stock/converters/IObjectConverter.h"

namespace mobile::service::stock::converters {

// A converter made of a field table: a new record, every rule applied in
// order, then the converter's own finishing step. Keyed sources are read by
// key without a class test; absent keys read as absent.
template <class R>
class TableConverter : public IObjectConverter {
public:
    platform::orm::RecordPtr convert(const platform::Value& source) override {
        if (!accepts(source)) return nullptr;
        auto record = std::make_shared<R>();
        applyRules(*record, rules(), source);
        if (!finish(*record, source)) return nullptr;
        return record;
    }

protected:
    virtual const std::vector<FieldRule<R>>& rules() const = 0;
    virtual bool accepts(const platform::Value& source) const { return !source.isNullish(); }
    // False skips the source after all.
    virtual bool finish(R&, const platform::Value&) { return true; }
};

// True when the source is an instance of the named transfer class (decoded
// under its class alias).
bool isTransferObject(const platform::Value& source, const char* transferClassName);

// The same for a typed transfer object: any other source gives null.
template <class R>
class TypedConverter : public TableConverter<R> {
public:
    explicit TypedConverter(const char* transferClassName) : transferClassName_(transferClassName) {}

protected:
    bool accepts(const platform::Value& source) const override {
        return isTransferObject(source, transferClassName_);
    }

private:
    const char* transferClassName_;
};

}  // namespace mobile::service::stock::converters

#pragma once

#include <memory>
#include <optional>

#include "mobile/model/domain/Album.h"
#include "mobile/model/domain/AlbumImage.h"
#include "mobile/model/domain/Customer.h"
#include "mobile/model/domain/Store.h"
#include "mobile/model/transient/Address.h"
#include "mobile/service/stock/converters/IObjectConverter.h"

namespace mobile::model {
class Stock;
}

// The converters of what the account, album, login and retailer-selection
// flows receive. All read keyed objects (camel case from the REST interface,
// upper case from remoting) except the CustomerVO form of the customer.
namespace mobile::service::stock::converters {

// A CustomerVO, or any other object in the upper-case keyed form.
class ObjectToCustomer : public IObjectConverter {
public:
    platform::orm::RecordPtr convert(const platform::Value& source) override;
};

// A Retailer with its chain stores; language -1 when `languageId` is absent
// or 0. Chain stores carry the retailer's user group as head office.
class ObjectToRetailer : public IObjectConverter {
public:
    platform::orm::RecordPtr convert(const platform::Value& source) override;
};

// One photo of an online album with its size variants ("original" at the
// photo's size; "small", "medium" and "large" fitted into the online box of
// that name). Other size keys are logged and skipped.
class ObjectToAlbumImage : public IObjectConverter {
public:
    platform::orm::RecordPtr convert(const platform::Value& source) override;
};

// An album in the camel-case form (the source has the key `albumId`, whatever
// its value) or the snake-case form; only the camel-case form has a cover.
class ObjectToAlbum : public IObjectConverter {
public:
    platform::orm::RecordPtr convert(const platform::Value& source) override;

private:
    std::unique_ptr<ObjectToAlbumImage> images_;
};

// An address book entry (upper-case keys). Country and state are normalised
// against the stock's lists first and written back into the source, so a
// caller that keeps the source sees the normalised values. The stock must
// outlive the converter.
class ObjectToAddress {
public:
    explicit ObjectToAddress(const model::Stock& stock) : stock_(stock) {}
    // None for an absent source.
    model::transient::AddressPtr convert(const platform::Value& source);

private:
    void normalise(platform::Value source) const;
    const model::Stock& stock_;
};

}  // namespace mobile::service::stock::converters

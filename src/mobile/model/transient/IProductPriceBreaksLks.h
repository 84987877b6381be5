#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "mobile/model/domain/IDomainObjectWithImageInfo.h"
#include "model/IProductPriceBreaksLks.h"
#include "ui/localization/ILocalizable.h"

namespace mobile::model::transient {

// The entry with its texts, prices and picture, as order lines see it.
class IProductPriceBreakLksWithContent : public virtual ::model::IProductPriceBreaksLks,
                                         public virtual ::ui::localization::ILocalizable {
public:
    virtual int32_t getProductRemoteId() const = 0;
    virtual double getTaxRate() const = 0;
    virtual std::string getBrisolaIdTitle() const = 0;
    virtual std::string getBrisolaIdDescription() const = 0;
    virtual std::string getTitle() const = 0;
    virtual std::string getDescription() const = 0;
    virtual int32_t getOutstoreUserGroupId() const = 0;
    virtual std::string getProdNum() const = 0;
    virtual std::string getSubcatDescription() const = 0;
    virtual double getRetailPrice() const = 0;
    virtual std::string getBarcode() const = 0;
    virtual std::string getDirectToInstantPrinter() const = 0;
    virtual int32_t getObjId() const = 0;
    virtual double getDeliveryPrice() const = 0;
    // The source of the entry's picture.
    virtual const domain::IDomainObjectWithImageInfo* getContentLoading() const = 0;
};

using IProductPriceBreakLksWithContentPtr = std::shared_ptr<IProductPriceBreakLksWithContent>;

// Money arithmetic of priced entries: `currencyDecimals` is 2 until the
// retailer's settings load.
class PriceRounding {
public:
    PriceRounding() = delete;
    static inline int32_t currencyDecimals = 2;
    // price x quantity, rounded to the currency's decimal places.
    static double cleanPrice(double price, int32_t quantity);
};

}  // namespace mobile::model::transient

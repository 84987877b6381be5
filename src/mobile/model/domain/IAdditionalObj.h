#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "mobile/model/domain/IDomainObjectWithImageInfo.h"

namespace mobile::model::domain {

// An option record chosen together with a product: a photo book's Cover or
// a personalised product's FairyStyle.
class IAdditionalObj : public virtual IDomainObjectWithImageInfo {
public:
    virtual std::string getTitle() const = 0;
    virtual std::string getBrisolaIdTitle() const = 0;
    virtual int32_t getAdditionalObjRemoteId() const = 0;
};

using IAdditionalObjPtr = std::shared_ptr<IAdditionalObj>;

// The customer's data for an add-on object, kept in the cart item as XML.
class IAdditionalObjData {
public:
    virtual ~IAdditionalObjData() = default;
    // The data as the text of one XML element.
    virtual std::string serialize() const = 0;
    // Restores from the text of such an element; none or text that is not
    // XML leaves the data empty (logged).
    virtual void deserialize(const std::optional<std::string>& xml) = 0;
};

// One add-on line of a cart item.
class IAddOnDetail {
public:
    virtual ~IAddOnDetail() = default;
    virtual int32_t getQuantity() const = 0;
    virtual double getTotalPrice() const = 0;
    virtual bool isExtraPage() const = 0;
};

}  // namespace mobile::model::domain

#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "mobile/model/domain/IAdditionalObj.h"
#include "mobile/model/transient/IProductPriceBreaksLks.h"
#include "ui/localization/ILocalizable.h"

namespace mobile::model::transient {

// A product-list row for one add-on option of a product.
class ProductAdditionalObjLks {
public:
    ProductAdditionalObjLks(std::shared_ptr<IProductPriceBreakLksWithContent> productPriceBreaksLks,
                            domain::IAdditionalObjPtr additionalObj)
        : productPriceBreaksLks(std::move(productPriceBreaksLks)), additionalObj(std::move(additionalObj)) {}

    int32_t searchScore = 0;
    const std::shared_ptr<IProductPriceBreakLksWithContent> productPriceBreaksLks;
    const domain::IAdditionalObjPtr additionalObj;
};

// The "add new" row that stands first in a list ("createNewAlbum",
// "addNewAddress", "addNewEvent"): its key is both locale and text.
class AddItem : public ::ui::localization::ILocalizable {
public:
    explicit AddItem(std::string locale) : locale_(std::move(locale)) {}
    std::optional<std::string> getLocale() const override { return locale_; }
    std::optional<std::string> getStringValue() const override { return locale_; }

private:
    std::string locale_;
};

// One background colour offered to the designer: "0x" and six hex digits.
class Background {
public:
    explicit Background(std::string color = "") : color(std::move(color)) {}
    std::string color;
};

}  // namespace mobile::model::transient

#pragma once

#include <memory>

#include "mobile/model/domain/PageLayoutRecords.h"

namespace mobile::model::transient {

// What cart items use of the product designers' layout organiser: the page
// layouts that fit a page of that size best, or none.
class ProductLayoutOrganiser {
public:
    virtual ~ProductLayoutOrganiser() = default;
    virtual std::shared_ptr<domain::PageLayoutGroup> getBestLayoutGroup(double width, double height) = 0;
};

}  // namespace mobile::model::transient

#pragma once

#include <cstdint>
#include <memory>

#include "mobile/model/transient/JobDetail.h"

namespace mobile::model::transient {

// A cart item whose price depends on its number of pages (the photo book).
class ICartItemPageBased {
public:
    virtual ~ICartItemPageBased() = default;
    // The price shown for a page count.
    virtual double getPriceByPage(int32_t pages) = 0;
    virtual int32_t minChargablePages() const = 0;
    virtual int32_t maxChargablePages() const = 0;
    virtual int32_t maxImagesPerPage() const = 0;
    virtual int32_t maxImagesRequired() const = 0;
    virtual int32_t minPagesRequired() const = 0;
    virtual int32_t getNumChargablePagesSelected() const = 0;
    virtual void setNumChargablePagesSelected(int32_t pages) = 0;
    virtual bool singleSide() const = 0;
    // Pages beyond the minimum are chosen.
    virtual bool useExtraPage() const = 0;
    // The "EXTRA_PAGE" order line; -1 takes the pages chosen beyond the minimum.
    virtual std::shared_ptr<transient::JobDetailExtraPage> getExtraPageJobDetail(int32_t extraPages = -1) = 0;
    // How many pages the chosen photos fill at that many photos per page.
    virtual int32_t getNumPagesByImagesSelected(double imagesPerPage) const = 0;
};

}  // namespace mobile::model::transient

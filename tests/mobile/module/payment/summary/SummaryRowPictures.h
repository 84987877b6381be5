#pragma once
// The pictures of a summary's job rows: the lines' products pictured as
// after a stock download, and what the tablet's rows then show.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "mobile/model/domain/Product.h"
#include "mobile/model/transient/Order.h"
#include "mobile/model/transient/ProductPriceBreaksLks.h"
#include "mobile/module/payment/summary/SummaryController.h"
#include "ui/view/ListView.h"

namespace payment_test {

// The product of each master line of the order, pictured through `picture`
// (AppScreens::pictureProduct) with one of the demo photos.
template <class Picture>
void pictureMasterLines(const mobile::model::transient::Order& order, Picture&& picture) {
    const char* const photos[] = {"Beach/Lighthouse.jpg", "Garden/Tulips.jpg", "Beach/Sunset.jpg"};
    size_t made = 0;
    for (const auto& job : order.jobs())
        for (const auto& line : job->jobDetails) {
            if (line->type != mobile::model::transient::JobDetail::MASTER_PRODUCT_TYPE) continue;
            const auto* entry = dynamic_cast<const mobile::model::transient::ProductPriceBreaksLks*>(&line->productLksContent());
            EXPECT_TRUE(entry && entry->getProduct()) << line->descriptionOne();
            if (entry && entry->getProduct())
                picture(*std::const_pointer_cast<mobile::model::domain::Product>(entry->getProduct()), photos[made++ % 3]);
        }
}

// Every job row of the list shows its product's picture (on tablets; the
// phone's rows have none): loaded, not the empty-picture icon nor the
// error graphic. The number of rows seen.
inline size_t expectRowsShowTheirProducts(const std::shared_ptr<::ui::view::ListView>& list, bool tablet) {
    size_t rows = 0;
    for (unsigned i = 0; list && i < list->numChildren(); ++i) {
        auto row = std::dynamic_pointer_cast<mobile::module::payment::JobDetailView>(list->getViewAt(i));
        if (!row || !row->line || !row->visible()) continue;
        ++rows;
        SCOPED_TRACE(row->line->descriptionOne());
        if (!tablet) {
            EXPECT_FALSE(row->imageView) << "the phone's row has no picture";
            continue;
        }
        if (!row->imageView) {
            ADD_FAILURE() << "the tablet's row has no picture";
            continue;
        }
        EXPECT_TRUE(row->imageView->image()) << "the empty-picture icon shows";
        EXPECT_FALSE(row->imageView->hasErrorContent());
    }
    return rows;
}

}  // namespace payment_test

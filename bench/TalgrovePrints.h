#pragma once

// The Talgrove benchmarks' cart: prints items of three photos each, small
// prints fulfilled by the retailer (out-store group -1), the third photo as
// a large print fulfilled by a supplier group, a per-page paper type on
// every other item, each with a saved record of its own.

#include <memory>
#include <stdexcept>

#include "mobile/model/ShoppingCart.h"
#include "mobile/model/domain/SavedCartItem.h"
#include "mobile/model/transient/CartItemDigitalPrint.h"
#include "mobile/model/transient/CartItemFixtures.h"
#include "mobile/model/transient/DigitalPrint.h"

namespace bench_talgrove {

inline void addPrintsItems(mobile::model::ShoppingCart& cart, int count) {
    for (int i = 0; i < count; ++i) {
        auto small = cart_test::product(10 + i % 4, {{1, 0.30}, {50, 0.25}, {200, 0.20}}, "D");
        auto large = cart_test::product(20 + i % 4, {{1, 1.50}, {20, 1.20}}, "D");
        small->getProduct()->outstoreUserGroupId = -1;
        large->getProduct()->outstoreUserGroupId = 55;
        auto item = std::dynamic_pointer_cast<mobile::model::transient::CartItemDigitalPrint>(cart.addCartItem(small));
        if (!item) throw std::logic_error("a prints item was expected");
        for (int p = 1; p <= 3; ++p) item->projectImages.add(cart_test::photo(i * 3 + p, 1000 + i * 3 + p));
        item->setInitialQuantity(2);
        item->populate({small, large}, small);
        item->viewablePrints()[2]->setCurrentProductRemoteId(large->getRemoteId());
        item->viewablePrints()[2]->setCurrentQuantity(3);
        if (i % 2 == 0) {
            auto paper = cart_test::paperType(60, 0.10, "PAGE", 500);
            item->addPaperType(paper, *small);
            item->addPaperType(paper, *large);
        }
        item->savedCartItem = std::make_shared<mobile::model::domain::SavedCartItem>();
    }
}

}  // namespace bench_talgrove

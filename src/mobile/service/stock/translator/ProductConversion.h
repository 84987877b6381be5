#pragma once

#include "mobile/service/stock/translator/ObjectTranslator.h"

namespace mobile::service::stock::translator {

// The product conversion of the translator: one ProductAndObjects (see
// remote/vo/StockResults.h) into the category's Product records ascending by
// remote id, each with its printable object, design views and additional
// objects, the add-on products among them. Time-sliced; `done` is called
// exactly once, within the call when there are no products.
class ProductConversion {
public:
    virtual ~ProductConversion() = default;
    virtual void convertProductAndObjectsToDomainObjects(const platform::Value& productAndObjects,
                                                         RecordsCallback done) = 0;
};

}  // namespace mobile::service::stock::translator

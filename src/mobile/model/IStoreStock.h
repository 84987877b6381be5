#pragma once

#include <memory>
#include <string>
#include <vector>

#include "mobile/model/domain/PaperType.h"
#include "mobile/model/domain/Product.h"
#include "mobile/model/domain/ProductPriceBreak.h"

namespace mobile::model {

template <class T>
using RecordList = std::shared_ptr<const std::vector<std::shared_ptr<T>>>;

// What the priced-catalogue generation reads of a catalogue: the stock model
// and the kiosk store's own stock both offer it. Lists are ascending by
// (product) remote id; none means not loaded.
class IStoreStock {
public:
    virtual ~IStoreStock() = default;
    virtual RecordList<domain::PaperType> productPaperTypes() const = 0;
    virtual RecordList<domain::Product> productsForMaincat(const std::string& code) = 0;
    virtual RecordList<domain::ProductPriceBreak> priceBreaksForMaincat(const std::string& code) = 0;
};

}  // namespace mobile::model

#include "mobile/controller/startup/ServiceAdapters.h"

#include "mobile/model/domain/Product.h"
#include "mobile/service/stock/translator/ProductAndObjectsToProductsTask.h"

namespace mobile::controller::startup {

using namespace service::stock::translator;

void TranslatorProductConversion::convertProductAndObjectsToDomainObjects(const platform::Value& all,
                                                                          RecordsCallback done) {
    ProductAndObjects response{all["maincatCode"].isText() ? all["maincatCode"].toString() : std::string(),
                               all["products"], all["objs"], all["additionalObjs"], all["prodAddOns"]};
    translator_->convertProductAndObjectsToDomainObjects(std::move(response), [done](ProductList products) {
        Records records(products.begin(), products.end());
        if (done) done(std::move(records));
    });
}

}  // namespace mobile::controller::startup

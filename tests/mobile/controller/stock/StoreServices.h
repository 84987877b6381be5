#pragma once

#include <memory>

#include "mobile/service/local/LocalDataStore.h"
#include "mobile/service/stock/StockDataVersions.h"
#include "mobile/service/stock/translator/ObjectTranslatorImpl.h"
#include "platform/framework/Injector.h"

namespace stock_test {

// What every store command takes from the injector: the database (both of
// its faces), a real translator and the data versions, made over `store`.
inline std::shared_ptr<mobile::service::stock::StockDataVersions> mapStoreServices(
    platform::Injector& injector, const std::shared_ptr<mobile::service::local::LocalDataStore>& store) {
    auto versions = std::make_shared<mobile::service::stock::StockDataVersions>(*store);
    injector.mapValue<mobile::service::local::LocalPersistence>(store);
    injector.mapValue<mobile::service::local::RawDataManipulator>(store);
    injector.mapValue<mobile::service::stock::translator::ObjectTranslator>(
        std::make_shared<mobile::service::stock::translator::ObjectTranslatorImpl>());
    injector.mapValue(versions);
    return versions;
}

}  // namespace stock_test

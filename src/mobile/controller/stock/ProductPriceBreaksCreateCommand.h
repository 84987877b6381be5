#pragma once

#include <memory>
#include <optional>
#include <string>

#include "mobile/controller/stock/TransactionalCommand.h"
#include "mobile/service/local/LocalPersistence.h"
#include "mobile/service/stock/StockDataVersions.h"

namespace mobile::service::local {
class StockPersistenceQueue;
}
namespace mobile::service::stock::translator {
class ObjectTranslator;
}

namespace mobile::controller::stock {

// Stores the price breaks of one main category ("getProductsPricesResponse")
// through the persistence queue:
// - cancels what an earlier response of that category left queued;
// - converts time-sliced and sorts by product remote id (stable);
// - in one transaction deletes the category's price breaks and its version
//   row and queues the records; the version is written with the last chunk.
// A committed deletion announces "localProductsPriceBreaksUpdated" with the
// records and the code. A failed deletion restores the held version; rows
// the queue fails to store leave the category without a version. Either
// failure is logged and dispatches "getProductsPricesFailure".
class ProductPriceBreaksCreateCommand : public TransactionalCommand {
public:
    explicit ProductPriceBreaksCreateCommand(platform::Injector& injector);
    void execute() override;

protected:
    void transactionComplete(bool success) override;

private:
    void store(service::local::Records records);
    void fail(const std::string& why);

    std::shared_ptr<service::local::LocalPersistence> localPersistence_;
    std::shared_ptr<service::local::StockPersistenceQueue> queue_;
    std::shared_ptr<service::stock::translator::ObjectTranslator> translator_;
    std::shared_ptr<service::stock::StockDataVersions> versions_;
    std::optional<std::string> code_;
    int versionNumber_ = 0;
    service::local::Records records_;
    service::stock::StockDataVersions::Snapshot snapshot_;
};

}  // namespace mobile::controller::stock

#pragma once

#include <memory>

#include "mobile/controller/stock/TransactionalCommand.h"
#include "mobile/service/local/LocalPersistence.h"
#include "mobile/service/stock/StockDataVersions.h"

namespace platform {
class CommandMap;
}
namespace mobile::service::local {
class StockPersistenceQueue;
}

namespace mobile::controller::stock {

// The page layouts ("getPageLayoutsReponse", one PageLayoutsResult): cancels
// what an earlier response left queued in the four queues, converts the
// groups, layouts and both link lists one after the other, links them
// (PageLayoutLinkingTask), then in one transaction empties the four tables
// and the version row and queues links, groups and last the layouts, whose
// last chunk writes the version of PageLayoutGroup. A response without
// exactly one result stores four empty lists. A committed deletion announces
// "localPageLayoutsUpdated" with the linked groups; a failed one, or rows the
// queue could not store, are logged and end with "getPageLayoutsFailure".
class PageLayoutCreateCommand : public TransactionalCommand {
public:
    explicit PageLayoutCreateCommand(platform::Injector& injector);
    void execute() override;

protected:
    void transactionComplete(bool success) override;

private:
    void convertFrom(std::size_t list);
    void link();
    void store();

    std::shared_ptr<service::local::LocalPersistence> persistence_;
    std::shared_ptr<service::local::StockPersistenceQueue> queue_;
    std::shared_ptr<service::stock::StockDataVersions> versions_;
    platform::Value result_;
    int versionNumber_ = 0;
    std::vector<service::local::Records> lists_;  // groups, layouts, layout links, maincat links
    service::local::Records groups_;              // linked
    service::stock::StockDataVersions::Snapshot snapshot_;
};

void mapPageLayoutStoreCommand(platform::CommandMap& commands);

}  // namespace mobile::controller::stock

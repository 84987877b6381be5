#pragma once

#include <memory>

#include "mobile/controller/stock/QueuedStoreCommands.h"

namespace mobile::service::stock::translator {
class ObjectTranslator;
}
namespace mobile::model {
class Stock;
}

namespace mobile::controller::stock {

using service::local::Records;

// The products of one main category (response value: the code): cancels the
// insertion an earlier response of the code left queued, converts the
// ProductAndObjects (ObjectTranslator, time-sliced), deletes the category's stored
// products ("F" also those of the extra pages "EP") and queues the list under
// the version of Product and the code; announces "localProductsUpdated".
// Failures as for every queued entity ("getProductsFailure").
class ProductsCreateCommand : public QueuedStoreCommand {
public:
    static const QueuedStoreEntity ENTITY;
    explicit ProductsCreateCommand(platform::Injector& injector);

protected:
    void convert(const platform::Value& data, const Code& code, service::local::RecordsHandler done) override;

private:
    std::shared_ptr<service::stock::translator::ObjectTranslator> translator_;
};

// The paper types with their product links, stored directly in one
// transaction. The full response replaces the table under the version of
// PaperType; the response by ids refreshes the requested types within the
// stock's current list (requested types it holds no rows for are dropped,
// types nobody had are not added) and records no version. Without a current
// list to merge into, nothing is stored and "getPaperTypesByIdsFailure" is
// dispatched. A failed commit puts the held version back and dispatches the
// response's failure type; otherwise "localPaperTypesUpdated" carries the list.
class PaperTypesCreateCommand : public TransactionalCommand {
public:
    explicit PaperTypesCreateCommand(platform::Injector& injector);
    void execute() override;

    // The current list with the refreshed types in place of the requested ones.
    static Records mergeByIds(const Records& current, const Records& refreshed, const platform::Value& requestedIds);

protected:
    void transactionComplete(bool success) override;

private:
    const char* failureType() const;

    std::shared_ptr<service::local::LocalPersistence> persistence_;
    std::shared_ptr<service::stock::StockDataVersions> versions_;
    bool byIds_ = false;
    Records records_;
    service::stock::StockDataVersions::Snapshot snapshot_;
};

void mapProductStoreCommands(platform::CommandMap& commands);

}  // namespace mobile::controller::stock

#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/orm/Mapper.h"

namespace mobile::service::local {

// The transactional side of the local database, used by the stock data
// pipeline, the migrations, the stock persistence queue and the customer
// switch. Every statement issued between begin() and commit() belongs to
// that transaction; commit() reports success or failure later, never during
// the call. Priorities in use: 500 (customer switch), 0, -500 (stock queue).
class RawDataManipulator {
public:
    using RowsHandler = platform::orm::RowsHandler;
    virtual ~RawDataManipulator() = default;

    virtual platform::orm::TransactionToken begin(int priority = 0, bool compact = false) = 0;
    virtual void executeRawSql(const std::string& sql, RowsHandler onComplete = {}) = 0;
    // As executeRawSql, but a failure of the statement is handed to `onError`
    // and does not fail the transaction (the migrations guard each statement).
    virtual void executeGuardedSql(const std::string& sql, RowsHandler onComplete,
                                   std::function<void(const platform::orm::DatabaseError&)> onError) = 0;
    virtual void executePreparedStatement(const platform::orm::PreparedStatement& statement,
                                          const platform::Value& params) = 0;
    virtual void commit(std::function<void(bool)> onComplete) = 0;
    virtual void release(platform::orm::TransactionToken queueToken) = 0;
    virtual void insertBatch(const std::vector<platform::orm::RecordPtr>& objs,
                             platform::orm::BatchLookup* batchLookup) = 0;
    virtual void insertBatchedRecord(const platform::orm::RecordPtr& obj, platform::orm::BatchLookup* batchLookup) = 0;
};

}  // namespace mobile::service::local

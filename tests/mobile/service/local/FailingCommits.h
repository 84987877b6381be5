/*
 * Wraps a real store and passes begin, statements, inserts and release on to it, so that code
 * written against the manipulator interface can be led down its failure path. The departure is
 * commit(), which ends the transaction last begun and then answers false.
 */
#pragma once

// The local database with commits that fail: every transaction given to it
// is dropped (none of its statements runs) and its commit reported as
// failed on the loop's next turn.

#include <functional>
#include <memory>
#include <string>

#include "mobile/service/local/LocalDataStore.h"
#include "mobile/service/local/RawDataManipulator.h"
#include "platform/core/FrameLoop.h"

namespace local_test {

class FailingCommits : public mobile::service::local::RawDataManipulator {
public:
    explicit FailingCommits(std::shared_ptr<mobile::service::local::LocalDataStore> s) : s_(std::move(s)) {}
    // Keeps the token because commit() is not given one. A second begin() replaces it, so
    // transactions must not overlap.
    platform::orm::TransactionToken begin(int p, bool c) override { return token_ = s_->begin(p, c); }
    void executeRawSql(const std::string& sql, RowsHandler h) override { s_->executeRawSql(sql, h); }
    void executeGuardedSql(const std::string& sql, RowsHandler h,
                           std::function<void(const platform::orm::DatabaseError&)> e) override {
        s_->executeGuardedSql(sql, h, e);
    }
    void executePreparedStatement(const platform::orm::PreparedStatement& st, const platform::Value& p) override {
        s_->executePreparedStatement(st, p);
    }
    void commit(std::function<void(bool)> done) override {
        // The inner commit gets an empty callback, so the caller hears its outcome from the post
        // below alone.
        s_->commit({});
        s_->release(token_);
        // Posting lets the code after commit() finish before the failure arrives. The callback is
        // copied into the task and must not be empty.
        platform::FrameLoop::main().post([done] { done(false); });
    }
    void release(platform::orm::TransactionToken t) override { s_->release(t); }
    void insertBatch(const mobile::service::local::Records& o, platform::orm::BatchLookup* l) override {
        s_->insertBatch(o, l);
    }
    void insertBatchedRecord(const platform::orm::RecordPtr& o, platform::orm::BatchLookup* l) override {
        s_->insertBatchedRecord(o, l);
    }

private:
    std::shared_ptr<mobile::service::local::LocalDataStore> s_;
    platform::orm::TransactionToken token_ = 0;
};

}  // namespace local_test

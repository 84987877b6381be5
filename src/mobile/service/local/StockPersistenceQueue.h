#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "mobile/service/local/LocalPersistence.h"
#include "platform/orm/Mapper.h"
#include "util/EnterFrameBeacon.h"

namespace mobile::service::local {

class ApplicationProperties;
class RawDataManipulator;

// Spreads the inserts of large stock lists over frames: the records of each
// entity wait in a queue named by their table (and a value, "ProductPriceBreak_F"),
// and each frame at most 100 records are inserted across all queues, one
// transaction (priority -500) per visited queue, one batch lookup per frame.
// Queues are visited in the order they were made.
//
// A list's completion callback (normally the one that stores the entity's
// data version) runs in the frame that takes its last record, before that
// frame's commit, so what it writes is committed with those records. Every
// commit is examined: when one fails, the failure callbacks of the lists it
// completed and of every list still waiting in that queue are called and the
// queue is dropped, so the entity is fetched again; its completion callbacks
// that had not run never run. Records already stored, and records the
// `isInvalid` rule refuses (invalidated price breaks), are skipped and use
// no budget. In the data-build run everything is inserted at once.
class StockPersistenceQueue {
public:
    static constexpr std::size_t RECORDS_PER_FRAME = 100;
    static constexpr int PRIORITY = -500;
    using Callback = std::function<void()>;

    StockPersistenceQueue(std::shared_ptr<RawDataManipulator> raw, std::shared_ptr<ApplicationProperties> properties);
    ~StockPersistenceQueue();

    void scheduleCreation(const Records& domObjs, Callback onComplete = {},
                          std::optional<std::string> value = std::nullopt, Callback onFailure = {});
    void cancelCreation(const platform::orm::TableInfo& type, std::optional<std::string> value = std::nullopt);
    void createAll();
    void cancelAll();

    // The rule for records that must not be inserted (invalidated price breaks by default).
    void setInvalidRule(std::function<bool(const platform::orm::Record&)> isInvalid) { isInvalid_ = std::move(isInvalid); }
    // Called with true when the first queue is made and false when the last
    // goes, on iOS only (the runtime's keep-running-in-background switch).
    void setBackgroundSwitch(std::function<void(bool)> keepRunning) { background_ = std::move(keepRunning); }

    bool isRunning() const { return running_; }
    // Whether scheduled records go at once into the open transaction (the
    // data-build run) rather than through the queue's own transactions.
    bool insertsAtOnce() const;
    std::size_t queueCount() const { return queues_.size(); }

private:
    struct List {
        Records records;
        Callback onComplete;
        Callback onFailure;
        platform::orm::TransactionToken completedIn = 0;
    };
    struct PersistenceQueue {
        std::string name;
        std::deque<List> lists;
        std::size_t position = 0;
        std::size_t left = 0;
        std::vector<List> completed;  // taken whole, callback not yet called
        std::vector<List> awaiting;   // callback called, commit pending
        std::deque<platform::orm::TransactionToken> asyncTokens;
        bool hasNext() const { return left > 0; }
        platform::orm::RecordPtr next();
    };

    static std::string queueName(const std::string& table, const std::optional<std::string>& value);
    bool step(std::size_t budget);
    void visit(const std::shared_ptr<PersistenceQueue>& q, std::size_t budget, std::size_t& count,
               platform::orm::BatchLookup& lookup);
    void onCommitted(const std::weak_ptr<PersistenceQueue>& q, platform::orm::TransactionToken token, bool ok);
    void drop(const std::string& name);
    void countOffHolding();
    void removed();
    bool skip(const platform::orm::Record& r) const;

    std::shared_ptr<RawDataManipulator> raw_;
    std::shared_ptr<ApplicationProperties> properties_;
    std::vector<std::shared_ptr<PersistenceQueue>> queues_;
    std::size_t holding_ = 0;
    bool running_ = false;
    ::util::BeaconListener beacon_;
    std::function<bool(const platform::orm::Record&)> isInvalid_;
    std::function<void(bool)> background_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace mobile::service::local

/*
 * Feeds waiting stock records into database transactions a slice at a time. scheduleCreation()
 * appends a list to the queue of its name and starts the beacon, whose frames call step(); step()
 * shares one budget among the queues and visit() opens, fills and commits a transaction for one of
 * them. onCommitted() later settles the lists that transaction finished, or drops the queue on
 * failure. holding_ counts the queues that still have records, and running_ falls when it reaches
 * 0, although commits may still be pending then.
 */
#include "mobile/service/local/StockPersistenceQueue.h"

#include <limits>
#include <stdexcept>

#include "mobile/service/local/ApplicationProperties.h"
#include "mobile/service/local/DomainRecordRelations.h"
#include "mobile/service/local/RawDataManipulator.h"
#include "platform/core/Diagnostics.h"

namespace mobile::service::local {

using platform::orm::RecordPtr;

// Needs hasNext(). With lists of 3 and 2 records, `left` starts at 5; the third call moves the
// first list to `completed`, resets `position` to 0 and leaves 2.
RecordPtr StockPersistenceQueue::PersistenceQueue::next() {
    List& first = lists.front();
    RecordPtr r = first.records[position++];
    --left;
    if (position >= first.records.size()) {
        completed.push_back(std::move(first));
        lists.pop_front();
        position = 0;
    }
    return r;
}

StockPersistenceQueue::StockPersistenceQueue(std::shared_ptr<RawDataManipulator> raw,
                                             std::shared_ptr<ApplicationProperties> properties)
    : raw_(std::move(raw)),
      properties_(std::move(properties)),
      beacon_([this] { return step(RECORDS_PER_FRAME); }),
      isInvalid_(isInvalidPriceBreak) {
    if (!raw_ || !properties_) throw std::logic_error("StockPersistenceQueue needs the database and the properties");
}

StockPersistenceQueue::~StockPersistenceQueue() { *alive_ = false; }

std::string StockPersistenceQueue::queueName(const std::string& table, const std::optional<std::string>& value) {
    return value ? table + "_" + *value : table;
}

// A positive key marks a stored record. An empty rule refuses nothing.
bool StockPersistenceQueue::skip(const platform::orm::Record& r) const {
    return r.primaryKey() > 0 || (isInvalid_ && isInvalid_(r));
}

void StockPersistenceQueue::scheduleCreation(const Records& domObjs, Callback onComplete,
                                             std::optional<std::string> value, Callback onFailure) {
    if (domObjs.empty()) {
        if (onComplete) onComplete();
        return;
    }
    // Goes into the transaction the caller has open, so there is no begin or commit here, and
    // `value` and `onFailure` play no part. Null records are filtered first because skip()
    // dereferences them.
    if (properties_->isDataMode()) {
        platform::orm::BatchLookup lookup;
        Records kept;
        for (const auto& r : domObjs)
            if (r && !skip(*r)) kept.push_back(r);
        raw_->insertBatch(kept, &lookup);
        if (onComplete) onComplete();
        return;
    }
    // The first record names the queue for the whole list, so it must not be null and the list
    // should hold records of one table.
    std::string name = queueName(domObjs.front()->tableInfo().name(), value);
    std::shared_ptr<PersistenceQueue> q;
    for (const auto& existing : queues_)
        if (existing->name == name) q = existing;
    if (!q) {
        q = std::make_shared<PersistenceQueue>();
        q->name = name;
        queues_.push_back(q);
        if (queues_.size() == 1 && background_ && properties_->platform() == ::util::system::Platform::IOS)
            background_(true);
    }
    // Counted before `left` grows: a queue that is new, or drained and awaiting its commit, counts
    // again, while one with records left is already counted.
    if (!q->hasNext()) ++holding_;
    q->left += domObjs.size();
    q->lists.push_back({domObjs, std::move(onComplete), std::move(onFailure), 0});
    if (!running_) {
        running_ = true;
        beacon_.start();
    }
}

// With 70 records in one queue and 200 in the next, a budget of 100 takes 70 and 30 in the first
// frame, then 100, then 70.
bool StockPersistenceQueue::step(std::size_t budget) {
    std::size_t count = 0;
    platform::orm::BatchLookup lookup;
    auto visiting = queues_;  // a callback may schedule or cancel
    for (const auto& q : visiting) {
        if (!running_ || count >= budget) break;
        if (!q->hasNext()) continue;
        visit(q, budget, count, lookup);
    }
    return running_;
}

void StockPersistenceQueue::visit(const std::shared_ptr<PersistenceQueue>& q, std::size_t budget, std::size_t& count,
                                  platform::orm::BatchLookup& lookup) {
    auto token = raw_->begin(PRIORITY);
    q->asyncTokens.push_back(token);
    while (count < budget && q->hasNext()) {
        RecordPtr r = q->next();
        if (!r || skip(*r)) continue;
        raw_->insertBatchedRecord(r, &lookup);
        ++count;
    }
    // Must come before the callbacks. One that schedules onto this same queue finds it empty and
    // raises holding_ itself; counting off afterwards would miss the drained state and leave
    // holding_ too high.
    if (!q->hasNext()) countOffHolding();
    auto completed = std::move(q->completed);
    q->completed.clear();
    for (auto& list : completed) {
        // The stamp lets onCommitted() find the lists whose last records went into this
        // transaction.
        list.completedIn = token;
        if (list.onComplete) list.onComplete();
        q->awaiting.push_back(std::move(list));
    }
    std::weak_ptr<PersistenceQueue> weak = q;
    std::weak_ptr<bool> alive = alive_;
    raw_->commit([this, weak, token, alive](bool ok) {
        if (!alive.expired()) onCommitted(weak, token, ok);
    });
}

void StockPersistenceQueue::countOffHolding() {
    if (holding_ > 0) --holding_;
    if (holding_ == 0) running_ = false;
}

void StockPersistenceQueue::onCommitted(const std::weak_ptr<PersistenceQueue>& weak,
                                        platform::orm::TransactionToken token, bool ok) {
    auto q = weak.lock();
    if (!q) return;
    // Relies on commits reporting in the order their transactions began.
    if (!q->asyncTokens.empty()) q->asyncTokens.pop_front();
    if (!ok) {
        platform::error("StockPersistenceQueue", "storing " + q->name + " failed; it will be fetched again");
        // The callbacks are copied out because drop() clears the lists, and called after it so
        // that one scheduling the same entity again gets a fresh queue.
        std::vector<Callback> failures;
        for (auto& l : q->awaiting)
            if (l.completedIn == token && l.onFailure) failures.push_back(l.onFailure);
        for (auto& l : q->completed)
            if (l.onFailure) failures.push_back(l.onFailure);
        for (auto& l : q->lists)
            if (l.onFailure) failures.push_back(l.onFailure);
        drop(q->name);
        for (auto& f : failures) f();
        return;
    }
    // The queue stays registered until its last commit has reported; removed sooner, it would be
    // destroyed and a later failure would go unnoticed.
    std::erase_if(q->awaiting, [token](const List& l) { return l.completedIn == token; });
    bool registered = false;
    for (const auto& existing : queues_) registered |= existing == q;
    if (!q->hasNext() && q->asyncTokens.empty() && registered) {
        std::erase(queues_, q);
        removed();
    }
}

void StockPersistenceQueue::removed() {
    if (queues_.empty() && background_ && properties_->platform() == ::util::system::Platform::IOS) background_(false);
}

// Calls none of the lists' callbacks; onCommitted() gathers the failure ones itself beforehand.
void StockPersistenceQueue::drop(const std::string& name) {
    std::shared_ptr<PersistenceQueue> q;
    for (const auto& existing : queues_)
        if (existing->name == name) q = existing;
    if (!q) return;
    std::erase(queues_, q);
    // A drained queue was already counted off in visit(), so counting it here again would stop the
    // others early.
    if (q->hasNext()) {
        countOffHolding();
        if (!running_) beacon_.stop();
    }
    for (auto token : q->asyncTokens) raw_->release(token);
    q->asyncTokens.clear();
    q->lists.clear();
    q->left = 0;
    removed();
}

bool StockPersistenceQueue::insertsAtOnce() const { return properties_->isDataMode(); }

// `value` has to equal the one given when scheduling, since the two form the queue's name.
void StockPersistenceQueue::cancelCreation(const platform::orm::TableInfo& type, std::optional<std::string> value) {
    drop(queueName(type.name(), value));
}

void StockPersistenceQueue::cancelAll() {
    while (!queues_.empty()) drop(queues_.front()->name);
}

// Drains the queues within this call, with the beacon stopped so that frames do not take part. The
// loop repeats because a completion callback may schedule more. On return the commits may still be
// unreported.
void StockPersistenceQueue::createAll() {
    if (!running_) return;
    beacon_.stop();
    while (step(std::numeric_limits<std::size_t>::max())) {
    }
}

}  // namespace mobile::service::local

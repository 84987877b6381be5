/*
 * Limits sources that have a value() to one running load per entity name. add() puts such a source
 * in loading_ or queue_, and remove() takes it out and moves a waiting one up, while sources
 * without a value pass straight through.
 */
#include "mobile/model/dataSources/StockLoadQueue.h"

#include <algorithm>

#include "mobile/model/dataSources/StockDataSource.h"

namespace mobile::model::dataSources {

namespace {

bool sameEntity(const StockDataSource* a, const StockDataSource& b) { return a->entity() == b.entity(); }

}  // namespace

void StockLoadQueue::add(StockDataSource& source) {
    if (source.value()) {
        const bool busy =
            std::any_of(loading_.begin(), loading_.end(), [&](auto* s) { return sameEntity(s, source); });
        if (busy) {
            queue_.push_back(&source);
            return;
        }
        loading_.push_back(&source);
    }
    source.processLoading();
}

void StockLoadQueue::remove(StockDataSource& source) {
    if (!source.value()) return;
    const auto running = std::find(loading_.rbegin(), loading_.rend(), &source);
    if (running != loading_.rend()) {
        // std::next(it).base() is the forward iterator to the element that the reverse iterator
        // names, as erase() needs.
        loading_.erase(std::next(running).base());
        // Last come, first served.
        const auto next = std::find_if(queue_.rbegin(), queue_.rend(), [&](auto* s) { return sameEntity(s, source); });
        if (next == queue_.rend()) return;
        StockDataSource* started = *next;
        queue_.erase(std::next(next).base());
        // Entered before it starts, because processLoading() may finish at once and call remove()
        // again.
        loading_.push_back(started);
        started->processLoading();
        return;
    }
    // A source whose load ended while it was still waiting just leaves the queue.
    const auto waiting = std::find(queue_.rbegin(), queue_.rend(), &source);
    if (waiting != queue_.rend()) queue_.erase(std::next(waiting).base());
}

void StockLoadQueue::clear() {
    std::vector<StockDataSource*> waiting;
    // Emptied first: abandon() leads back into remove(), which would otherwise change the vector
    // being walked.
    waiting.swap(queue_);
    loading_.clear();
    for (auto* source : waiting) source->abandon();
}

}  // namespace mobile::model::dataSources

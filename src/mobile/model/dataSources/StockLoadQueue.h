#pragma once

#include <vector>

namespace mobile::model::dataSources {

class StockDataSource;

// Lets one per-category stock source of an entity load at a time; sources
// of other entities, and sources without a category, run side by side.
// - add() starts the source now, or queues it while a source of its entity
//   runs; remove() (at the end of every load) starts the most recently
//   queued source of the same entity.
// - clear() (full reload, software reset) forgets both lists and ends the
//   loads of the sources still waiting with "loadStockSourceError", so no
//   list shows its loading row for ever; running sources end when their
//   answer comes.
// Sources are held by plain pointer: they outlive their loads.
class StockLoadQueue {
public:
    void add(StockDataSource& source);
    void remove(StockDataSource& source);
    void clear();

private:
    std::vector<StockDataSource*> queue_;
    std::vector<StockDataSource*> loading_;
};

}  // namespace mobile::model::dataSources

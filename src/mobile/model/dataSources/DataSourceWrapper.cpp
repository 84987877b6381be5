/*
 * Runs a chain of loads as one: each dependency in turn, then the wrapped source, whose data goes
 * through the transform to all waiting callers. The pair loading_ and pending_ is the whole state:
 * pending_ above zero means a dependency is awaited, zero while loading means the source is.
 * Answers that do not fit that state are ignored.
 */
#include "mobile/model/dataSources/DataSourceWrapper.h"

#include <algorithm>
#include <stdexcept>

namespace mobile::model::dataSources {

using ui::DataList;
using ui::ErrorLocale;

namespace {

ui::LoadCallback bound(const platform::Lifetime& life, ui::LoadFunction fn) {
    return ui::makeLoadCallback(platform::whileAlive<const DataList&, const ErrorLocale&>(life.tracker(), std::move(fn)));
}

}  // namespace

// Both callbacks are made once, so cancel() can pass on the very object that next() loaded with.
// They need lifetime_ to be declared before them, since bound() takes its tracker here.
DataSourceWrapper::DataSourceWrapper(ui::IDataSourcePtr source, Transform onDataAvailable,
                                     std::vector<ui::IDataSourcePtr> dependencies)
    : source_(std::move(source)),
      onDataAvailable_(std::move(onDataAvailable)),
      dependencies_(std::move(dependencies)),
      dependencyCallback_(bound(lifetime_, [this](const DataList& d, const ErrorLocale& e) { dependencyLoaded(d, e); })),
      sourceCallback_(bound(lifetime_, [this](const DataList& d, const ErrorLocale& e) { sourceLoaded(d, e); })) {
    if (!source_) throw std::logic_error("DataSourceWrapper: the wrapped source must not be null");
    if (!onDataAvailable_) throw std::logic_error("DataSourceWrapper: the transform must not be empty");
}

bool DataSourceWrapper::load(const ui::LoadCallback& onComplete) {
    if (!onComplete) throw std::logic_error("DataSourceWrapper: load needs a callback");
    if (std::find(callbacks_.begin(), callbacks_.end(), onComplete) == callbacks_.end()) callbacks_.push_back(onComplete);
    if (!loading_) {
        // The state is set before next() because a dependency may answer inside its own load()
        // call.
        loading_ = true;
        pending_ = dependencies_.size();
        next();
    }
    // False when everything answered during next(), so the caller already has its result.
    return loading_;
}

void DataSourceWrapper::next() {
    if (pending_ > 0) {
        // pending_ counts down while the index goes up: with 3 dependencies, 3 gives index 0 and 1
        // gives index 2.
        dependencies_[dependencies_.size() - pending_]->load(dependencyCallback_);
    } else {
        source_->load(sourceCallback_);
    }
}

void DataSourceWrapper::dependencyLoaded(const DataList& data, const ErrorLocale& errorLocale) {
    if (!loading_ || pending_ == 0) return;
    if (!data) {
        pending_ = 0;
        finish(DataList(), errorLocale);
        return;
    }
    --pending_;
    next();
}

void DataSourceWrapper::sourceLoaded(const DataList& data, const ErrorLocale& errorLocale) {
    if (!loading_ || pending_ > 0) return;
    finish(data ? onDataAvailable_(data) : DataList(), errorLocale);
}

void DataSourceWrapper::finish(const DataList& data, const ErrorLocale& errorLocale) {
    // The state is cleared and the callers are moved out before any is called, so a callback that
    // calls load() starts a new round and is not lost.
    loading_ = false;
    std::vector<ui::LoadCallback> waiting;
    waiting.swap(callbacks_);
    for (auto it = waiting.rbegin(); it != waiting.rend(); ++it) (**it)(data, errorLocale);
}

void DataSourceWrapper::cancel(const ui::LoadCallback& onComplete) {
    const auto it = std::find(callbacks_.begin(), callbacks_.end(), onComplete);
    if (!loading_ || it == callbacks_.end()) return;
    callbacks_.erase(it);
    if (!callbacks_.empty()) return;
    loading_ = false;
    if (pending_ > 0) {
        // The dependency is picked before pending_ is zeroed, as the index is computed from it.
        const auto& dependency = dependencies_[dependencies_.size() - pending_];
        pending_ = 0;
        dependency->cancel(dependencyCallback_);
    } else {
        source_->cancel(sourceCallback_);
    }
}

}  // namespace mobile::model::dataSources

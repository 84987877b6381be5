/*
 * Runs one shared load in rounds: the dependencies in turn, then the subclass's own turn, then one
 * answer for everybody waiting. load() enters nextDependency(), a dependency's answer returns
 * through dependencyCompleted(), which moves on to the next one, and setDataLoaded() closes the
 * round. isLoading_ and pendingDependencies_ together tell the phase: during a load, a count above
 * zero means a dependency's turn and zero means the own turn. Answers may arrive within the call
 * that asked for them, so the order in which this state changes matters.
 */
#include "mobile/model/dataSources/RemoteDataSource.h"

#include <algorithm>
#include <stdexcept>

namespace mobile::model::dataSources {

using ui::DataList;
using ui::ErrorLocale;
using ui::LoadCallback;

namespace {

bool holds(const std::vector<LoadCallback>& list, const LoadCallback& cb) {
    return std::find(list.begin(), list.end(), cb) != list.end();
}

}  // namespace

// One callback object serves all dependencies, so cancelCurrentDependency() can hand back the very
// one that was given to load(). Its guard takes the tracker of lifetime_ here, so lifetime_ has to
// stay declared before dependencyCallback_.
RemoteDataSource::RemoteDataSource()
    : dependencyCallback_(ui::makeLoadCallback(platform::whileAlive<const DataList&, const ErrorLocale&>(
          lifetime_.tracker(),
          ui::LoadFunction(
              [this](const DataList& data, const ErrorLocale& error) { dependencyCompleted(data, error); })))) {}

RemoteDataSource::RemoteDataSource(platform::Injector& injector) : RemoteDataSource() {
    bus_ = injector.get<platform::EventDispatcher>();
}

std::optional<std::string> RemoteDataSource::loadingLocale() const {
    if (dependencies_.empty()) return std::nullopt;
    return dependencies_.front()->loadingLocale();
}

bool RemoteDataSource::load(const LoadCallback& onComplete) {
    if (!onComplete) throw std::logic_error("RemoteDataSource: load needs a callback");
    if (!isInited_) {
        isInited_ = true;
        init();
    }
    if (!holds(callbacks_, onComplete)) callbacks_.push_back(onComplete);
    if (!isLoading_) {
        isLoading_ = true;
        pendingDependencies_ = dependencies_.size();
        nextDependency();
    }
    // False when the whole load already ended within this call.
    return isLoading_;
}

const ui::IDataSourcePtr& RemoteDataSource::currentDependency() const {
    // The count runs down while the index runs up: with 3 dependencies and 2 pending this is index
    // 3 - 2 = 1. The count must be above zero, or the index lies past the end.
    return dependencies_[dependencies_.size() - pendingDependencies_];
}

void RemoteDataSource::nextDependency() {
    while (pendingDependencies_ > 0) {
        const ui::IDataSourcePtr dependency = currentDependency();
        if (isDependencyActive(*dependency)) {
            // Its answer, possibly within this call, goes on in dependencyCompleted.
            dependency->load(dependencyCallback_);
            return;
        }
        --pendingDependencies_;
    }
    // Asked only after the dependencies have had their turn, so isDataSynchronized() can use what
    // they delivered.
    const bool fromRemote = isSyncRequired_ && !isDataSynchronized();
    onLoadRequested(fromRemote);
}

void RemoteDataSource::dependencyCompleted(const DataList& data, const ErrorLocale& errorLocale) {
    // A dependency answering when this source does not wait for it (it was
    // cancelled, or answers twice) must not move the count.
    if (!isLoading_ || pendingDependencies_ == 0) return;
    const ui::IDataSourcePtr dependency = currentDependency();
    --pendingDependencies_;
    // The failure of an optional dependency is passed over, and the subclass hears only of data.
    if (data || !isDependencyRequired(*dependency)) {
        if (data) onDependencyAvailable(*dependency, data);
        nextDependency();
        return;
    }
    pendingDependencies_ = 0;
    setDataLoaded(DataList(), errorLocale);
}

void RemoteDataSource::setDataLoaded(const DataList& data, const ErrorLocale& errorLocale) {
    if (!isLoading_) throw std::logic_error("This source was not loading any data");
    // The flag and the list are reset before the callbacks run, so a callback that calls load()
    // starts a new round and enters the new list, not the one being walked.
    isLoading_ = false;
    if (data) isSyncRequired_ = false;
    std::vector<LoadCallback> waiting;
    waiting.swap(callbacks_);
    for (auto it = waiting.rbegin(); it != waiting.rend(); ++it) (**it)(data, errorLocale);
    onLoadComplete(false);
}

void RemoteDataSource::cancelCurrentDependency() {
    const ui::IDataSourcePtr dependency = currentDependency();
    // Zeroed first, so that an answer given from within cancel() is dropped by
    // dependencyCompleted().
    pendingDependencies_ = 0;
    dependency->cancel(dependencyCallback_);
}

void RemoteDataSource::cancel(const LoadCallback& onComplete) {
    if (!isLoading_ || !holds(callbacks_, onComplete)) return;
    callbacks_.erase(std::find(callbacks_.begin(), callbacks_.end(), onComplete));
    if (!callbacks_.empty()) return;
    if (pendingDependencies_ > 0) {
        isLoading_ = false;
        cancelCurrentDependency();
        onLoadComplete(true);
        return;
    }
    if (stopLoading()) {
        isLoading_ = false;
        onLoadComplete(true);
    }
}

void RemoteDataSource::cancelAll() {
    if (!isLoading_) return;
    isLoading_ = false;
    callbacks_.clear();
    if (pendingDependencies_ > 0) {
        cancelCurrentDependency();
    } else {
        // The result is ignored: the load counts as ended even on false, so a subclass must not
        // call setDataLoaded() for it afterwards, which would throw.
        stopLoading();
    }
    onLoadComplete(true);
}

void RemoteDataSource::synchronize() {
    isSyncRequired_ = true;
    for (const auto& dependency : dependencies_) {
        if (auto* remote = dynamic_cast<IRemoteDataSource*>(dependency.get())) remote->synchronize();
    }
}

void RemoteDataSource::addDependency(ui::IDataSourcePtr dependency) {
    if (!dependency) throw std::logic_error("RemoteDataSource: a dependency must not be null");
    // A dependency added after synchronize(), for instance by init() in the first load, still gets
    // the request.
    if (isSyncRequired_) {
        if (auto* remote = dynamic_cast<IRemoteDataSource*>(dependency.get())) remote->synchronize();
    }
    dependencies_.push_back(std::move(dependency));
}

void RemoteDataSource::listen(platform::Subscription subscription) {
    listeners_.push_back(std::move(subscription));
}

}  // namespace mobile::model::dataSources

#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "mobile/model/dataSources/IRemoteDataSource.h"
#include "platform/core/Lifetime.h"
#include "platform/core/EventDispatcher.h"
#include "platform/framework/Actor.h"

namespace mobile::model::dataSources {

// The base of every source that loads other sources first and then its own
// data, for any number of callers at once:
//   class CountriesSource : public RemoteDataSource {
//       void init() override { addDependency(settings); listen(bus.subscribe(...)); }
//       void onLoadRequested(bool fromRemote) override { ... setDataLoaded(list, {}); }
//   };
// - load() runs init() once, then the dependencies strictly one after another
//   (each asked isDependencyActive() when its turn comes), then the source's
//   own turn, onLoadRequested(fromRemote), which must end with setDataLoaded.
//   fromRemote is true when synchronize() was called and isDataSynchronized()
//   says the held data is not current.
// - A call while a load runs joins it; the same callback is held once.
// - Results reach the callers last registered first; a callback may start a
//   new load of the same source, which it then joins.
// - A required dependency that fails ends the load with its error locale.
// - The last caller's cancel stops the current dependency's load for this
//   source, or asks stopLoading(); when that says false the own turn goes on
//   with nobody waiting and a later load joins it.
// - Only delivered data clears the synchronisation flag.
// - setDataLoaded while no load runs throws std::logic_error.
// Dependencies are shared and never disposed here; the source must outlive
// its dependencies' loads (singletons and registries do).
class RemoteDataSource : public IRemoteDataSource, public platform::Actor {
public:
    RemoteDataSource();
    explicit RemoteDataSource(platform::Injector& injector);

    std::optional<std::string> loadingLocale() const override;
    bool load(const ui::LoadCallback& onComplete) final;
    void cancel(const ui::LoadCallback& onComplete) final;
    void synchronize() final;
    bool isLoading() const { return isLoading_; }

protected:
    bool hasCallbacks() const { return !callbacks_.empty(); }
    bool isSyncRequired() const { return isSyncRequired_; }
    void addDependency(ui::IDataSourcePtr dependency);
    void setDataLoaded(const ui::DataList& data, const ui::ErrorLocale& errorLocale);
    void cancelAll();

    // The source's bus listeners, all dropped in one step.
    void listen(platform::Subscription subscription);
    void dropListeners() { listeners_.clear(); }
    std::weak_ptr<void> tracker() const { return lifetime_.tracker(); }

    virtual void init() {}
    virtual bool isDependencyActive(const ui::IDataSource&) { return true; }
    virtual bool isDependencyRequired(const ui::IDataSource&) { return true; }
    virtual void onDependencyAvailable(const ui::IDataSource&, const ui::DataList&) {}
    virtual bool isDataSynchronized() { return true; }
    virtual void onLoadRequested(bool /*fromRemote*/) {}
    virtual void onLoadComplete(bool /*isCanceled*/) {}
    virtual bool stopLoading() { return false; }

private:
    void nextDependency();
    void dependencyCompleted(const ui::DataList& data, const ui::ErrorLocale& errorLocale);
    const ui::IDataSourcePtr& currentDependency() const;
    void cancelCurrentDependency();

    bool isLoading_ = false;
    bool isSyncRequired_ = false;
    bool isInited_ = false;
    std::vector<ui::LoadCallback> callbacks_;
    std::vector<ui::IDataSourcePtr> dependencies_;
    std::size_t pendingDependencies_ = 0;
    std::vector<platform::Subscription> listeners_;
    platform::Lifetime lifetime_;
    ui::LoadCallback dependencyCallback_;
};

}  // namespace mobile::model::dataSources

/*
 * Provides a RemoteDataSource whose hooks, like the callers made here, write readable lines into a
 * shared log, so that a test can check their order. A test sets the public fields, calls load()
 * and then either ends the load with finish() or lets the source answer by itself. The dependency
 * list is read in init(), so it must be filled before the first load; the other fields are read
 * when the hook that uses them runs and can still change during a load.
 */
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "mobile/model/dataSources/RemoteDataSource.h"
#include "platform/core/FrameLoop.h"

namespace mobile_model_test {

using mobile::model::dataSources::RemoteDataSource;
using mobile::ui::DataList;
using mobile::ui::ErrorLocale;
using mobile::ui::LoadCallback;

using Log = std::shared_ptr<std::vector<std::string>>;

inline DataList words(std::vector<std::string> items) { return DataList::of<std::string>(std::move(items)); }

inline std::string describe(const DataList& data, const ErrorLocale& error) {
    // An absent list means failure, while an empty one is a valid answer: DataList() prints
    // "failed(none)" without a locale, words({}) prints "[]".
    if (!data) return "failed(" + error.value_or("none") + ")";
    std::string out;
    for (const auto& w : *data.as<std::string>()) out += (out.empty() ? "" : ",") + w;
    return "[" + out + "]";
}

// A caller that writes what it receives into the shared log.
inline LoadCallback caller(const Log& log, const std::string& name) {
    return mobile::ui::makeLoadCallback(
        [log, name](const DataList& d, const ErrorLocale& e) { log->push_back(name + " got " + describe(d, e)); });
}

// A source whose hooks write into a shared log and whose own turn answers
// when the test says so (or after `delayMs` on the frame loop, or at once).
class ScriptedSource : public RemoteDataSource {
public:
    ScriptedSource(std::string name, Log log) : name_(std::move(name)), log_(std::move(log)) {}

    std::vector<mobile::ui::IDataSourcePtr> initDependencies;
    // Only the presence of a key counts, so an entry set to false still makes the dependency
    // inactive or optional.
    std::map<const mobile::ui::IDataSource*, bool> inactive, optional;
    std::optional<DataList> answerAtOnce;
    // A negative value means no timer, while 0 still goes through the frame loop. Ignored when
    // answerAtOnce is set.
    double delayMs = -1;
    DataList delayedAnswer;
    // With false, a source asked to stop in its own turn goes on loading until an answer arrives.
    bool stopResult = false;
    bool synchronized = true;

    void finish(const DataList& data, const ErrorLocale& error = std::nullopt) { setDataLoaded(data, error); }
    void dropAll() { cancelAll(); }
    void add(mobile::ui::IDataSourcePtr d) { addDependency(std::move(d)); }
    using RemoteDataSource::isLoading;
    using RemoteDataSource::isSyncRequired;

protected:
    void init() override {
        log_->push_back(name_ + " init");
        for (auto& d : initDependencies) addDependency(d);
    }
    bool isDependencyActive(const mobile::ui::IDataSource& d) override { return !inactive.count(&d); }
    bool isDependencyRequired(const mobile::ui::IDataSource& d) override { return !optional.count(&d); }
    void onDependencyAvailable(const mobile::ui::IDataSource&, const DataList& data) override {
        log_->push_back(name_ + " dependency " + describe(data, std::nullopt));
    }
    bool isDataSynchronized() override { return synchronized; }
    void onLoadRequested(bool fromRemote) override {
        // Logged before answering: setDataLoaded() runs the waiting callers before it returns, and
        // their lines must follow the request's.
        log_->push_back(name_ + (fromRemote ? " requested remote" : " requested local"));
        if (answerAtOnce) setDataLoaded(*answerAtOnce, std::nullopt);
        else if (delayMs >= 0)
            platform::FrameLoop::main().setTimeout(delayMs, tracker(), [this] { setDataLoaded(delayedAnswer, std::nullopt); });
    }
    void onLoadComplete(bool canceled) override { log_->push_back(name_ + (canceled ? " canceled" : " complete")); }
    bool stopLoading() override {
        log_->push_back(name_ + " stop");
        return stopResult;
    }

private:
    std::string name_;
    Log log_;
};

}  // namespace mobile_model_test

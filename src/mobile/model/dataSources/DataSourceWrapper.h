#pragma once

#include <functional>
#include <vector>

#include "mobile/ui/IDataSource.h"
#include "platform/core/Lifetime.h"

namespace mobile::model::dataSources {

// Adapts a source to one list: loads the given dependencies (all required,
// one after another, their data unused), then the wrapped source, and hands
// its callers the transform's result of the wrapped source's data:
//   DataSourceWrapper children(tree, [](const DataList& d) { return childrenOf(d); });
// A failure passes none and the error locale on without calling the
// transform. Callers are answered last registered first; the same callback
// is held once; the last caller's cancel cancels what the wrapper waits for.
class DataSourceWrapper : public ui::IDataSource {
public:
    using Transform = std::function<ui::DataList(const ui::DataList&)>;

    DataSourceWrapper(ui::IDataSourcePtr source, Transform onDataAvailable,
                      std::vector<ui::IDataSourcePtr> dependencies = {});

    std::optional<std::string> loadingLocale() const override { return source_->loadingLocale(); }
    bool load(const ui::LoadCallback& onComplete) override;
    void cancel(const ui::LoadCallback& onComplete) override;

private:
    void next();
    void dependencyLoaded(const ui::DataList& data, const ui::ErrorLocale& errorLocale);
    void sourceLoaded(const ui::DataList& data, const ui::ErrorLocale& errorLocale);
    void finish(const ui::DataList& data, const ui::ErrorLocale& errorLocale);

    ui::IDataSourcePtr source_;
    Transform onDataAvailable_;
    std::vector<ui::IDataSourcePtr> dependencies_;
    std::vector<ui::LoadCallback> callbacks_;
    std::size_t pending_ = 0;
    bool loading_ = false;
    platform::Lifetime lifetime_;
    ui::LoadCallback dependencyCallback_;
    ui::LoadCallback sourceCallback_;
};

}  // namespace mobile::model::dataSources

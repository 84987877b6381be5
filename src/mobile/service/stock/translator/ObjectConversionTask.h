#pragma once

#include <memory>

#include "mobile/service/stock/translator/ObjectTranslator.h"
#include "util/concurrency/IAsyncTask.h"

namespace mobile::service::stock::translator {

// Converts a list one element per iteration and hands the results (skipped
// values left out) to its callback once, at its finish. Made only for a
// non-empty list, which it reads as it goes; with ListUse::Released it lets
// each element go (undefined in the list) once converted.
class ObjectConversionTask : public ::util::concurrency::IAsyncTask {
public:
    ObjectConversionTask(std::shared_ptr<converters::IObjectConverter> converter, platform::Value list,
                         RecordsCallback callback, ListUse use = ListUse::Kept);

    bool runIteration() override;
    void finish() override;

private:
    std::shared_ptr<converters::IObjectConverter> converter_;
    platform::Value list_;
    RecordsCallback callback_;
    ListUse use_;
    Records results_;
    std::size_t index_ = 0;
};

}  // namespace mobile::service::stock::translator

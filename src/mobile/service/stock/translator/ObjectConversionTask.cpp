/*
 * Walks a list with index_, converting one element per runIteration(), whose result tells whether
 * elements remain: three elements give true, true, false. finish() then moves the gathered records
 * to the callback.
 */
#include "mobile/service/stock/translator/ObjectConversionTask.h"

namespace mobile::service::stock::translator {

ObjectConversionTask::ObjectConversionTask(std::shared_ptr<converters::IObjectConverter> converter,
                                           platform::Value list, RecordsCallback callback, ListUse use)
    : converter_(std::move(converter)), list_(std::move(list)), callback_(std::move(callback)), use_(use) {}

bool ObjectConversionTask::runIteration() {
    if (index_ < list_.size()) {
        platform::Value& element = list_.asArray()[index_];
        if (auto record = converter_->convert(element)) results_.push_back(std::move(record));
        // Overwritten in place, not erased, so the list's size and index_ stay in step.
        if (use_ == ListUse::Released) element = platform::Value();
    }
    ++index_;
    return index_ < list_.size();
}

void ObjectConversionTask::finish() {
    auto callback = std::move(callback_);
    if (callback) callback(std::move(results_));
}

}  // namespace mobile::service::stock::translator

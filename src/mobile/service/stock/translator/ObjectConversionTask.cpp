#include "mobile/service/stock/translator/ObjectConversionTask.h"

namespace mobile::service::stock::translator {

ObjectConversionTask::ObjectConversionTask(std::shared_ptr<converters::IObjectConverter> converter,
                                           platform::Value list, RecordsCallback callback)
    : converter_(std::move(converter)), list_(std::move(list)), callback_(std::move(callback)) {}

bool ObjectConversionTask::runIteration() {
    if (index_ < list_.size())
        if (auto record = converter_->convert(list_.at(index_))) results_.push_back(std::move(record));
    ++index_;
    return index_ < list_.size();
}

void ObjectConversionTask::finish() {
    auto callback = std::move(callback_);
    if (callback) callback(std::move(results_));
}

}  // namespace mobile::service::stock::translator

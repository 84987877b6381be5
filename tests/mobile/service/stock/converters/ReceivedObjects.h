#pragma once

#include <initializer_list>
#include <memory>

#include "mobile/service/remote/vo/TransferClasses.h"
#include "platform/core/Value.h"
#include "platform/orm/Record.h"

namespace converter_test {

// A received object under the transfer class's alias. A field the backend
// did not send is given as the remoting layer leaves it (null for a text).
inline platform::Value received(const char* transferClass, std::initializer_list<platform::Value::Entry> fields) {
    return platform::Value::typedObject(mobile::service::remote::vo::transferClass(transferClass)->alias, fields);
}

template <class Rec>
std::shared_ptr<Rec> as(const platform::orm::RecordPtr& record) {
    return std::dynamic_pointer_cast<Rec>(record);
}

}  // namespace converter_test

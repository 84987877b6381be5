#pragma once

#include "platform/core/Value.h"

namespace mobile::ui::input {

// What a validator reads of a form field: its current value (null or
// undefined when the field has none).
class IFormValue {
public:
    virtual ~IFormValue() = default;
    virtual platform::Value value() const = 0;
};

}  // namespace mobile::ui::input

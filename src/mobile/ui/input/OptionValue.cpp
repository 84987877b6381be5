/*
 * Turns a chosen option into the text a form field reports.
 */
#include "mobile/ui/input/OptionValue.h"

namespace mobile::ui::input {

std::optional<std::string> optionValue(const ::ui::view::AdapterItem& option,
                                       const std::optional<std::string>& valueProperty) {
    if (!option.isValue()) return std::nullopt;
    platform::Value value = valueProperty ? option.value().get(*valueProperty) : option.value();
    // A property may be of any type as long as it isn't nullish, but a whole option must be text,
    // so a bare number gives none.
    if (valueProperty ? value.isNullish() : !value.isText()) return std::nullopt;
    return value.toString();
}

}  // namespace mobile::ui::input

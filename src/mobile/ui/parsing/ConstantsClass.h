#pragma once

#include <map>
#include <string>
#include <variant>

namespace mobile::ui::parsing {

// A named constant of a class as layouts and style sheets may write it: an
// integer code or, for text alignments, the text itself.
using ConstantValue = std::variant<int, std::string>;

// The public constants of one class by their upper-case names; stands in for
// reading a class's static members by name. Lookups never fall back to a base
// class, so "FILL_AVAILABLE" is a constant of Layout only.
struct ConstantsClass {
    std::string shortName;
    std::map<std::string, ConstantValue> constants;

    // "[class Layout]": how errors name the class.
    std::string printed() const { return "[class " + shortName + "]"; }

    static const ConstantsClass& layout();
    static const ConstantsClass& linearLayout();
    static const ConstantsClass& imageLayout();
    static const ConstantsClass& style();
    static const ConstantsClass& textStyle();
};

}  // namespace mobile::ui::parsing

#pragma once

#include <string>
#include <vector>

#include "mobile/model/transient/DesignTemplate.h"

namespace template_test {

// A template tree as text: "name(children)" for categories, the template's
// name for templates, siblings apart by a space.
inline std::string describe(const std::vector<mobile::model::transient::DesignTemplateCategory::Child>& list) {
    using mobile::model::transient::DesignTemplateCategoryPtr;
    using mobile::model::transient::DesignTemplatePtr;
    std::string out;
    for (const auto& child : list) {
        if (!out.empty()) out += " ";
        if (const auto* c = std::get_if<DesignTemplateCategoryPtr>(&child))
            out += (*c)->name + "(" + describe((*c)->getChildren()) + ")";
        else
            out += std::get<DesignTemplatePtr>(child)->name;
    }
    return out;
}

}  // namespace template_test

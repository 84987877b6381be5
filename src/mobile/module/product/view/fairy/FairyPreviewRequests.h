#pragma once

#include <optional>
#include <string>

#include "mobile/model/domain/FairyStyle.h"
#include "mobile/model/transient/FairyStyleValues.h"
#include "platform/core/Value.h"

namespace mobile::module::product {

// What the personalised preview asks the backend: the preview values of a
// style's form, a page's request and the cache file a rendered page is
// kept in.
struct FairyPreviewRequests {
    // `sku`, `width`, and one member per input field with a variable name
    // (headings, texts, the preview button and photo fields left out); none
    // when a required one of those is empty.
    static std::optional<platform::Value> previewValues(const std::string& sku, const model::domain::FairyStyle& style,
                                                        const model::transient::FairyStyleValues& values, double width);
    // A deep copy of the values with every member of the page's parameters over it.
    static platform::Value pageRequest(const platform::Value& values, const platform::Value& pageParameters);
    // The MD5 (lower-case hex) of the request's names and values but the
    // width, sorted by name, each name and each value written as its length
    // in bytes, ":" and its text; then ".jpg". Different values never share
    // a name; the width is not part of it, so the form and the dialogue
    // share one file.
    static std::string cacheFileName(const platform::Value& request);
    // A dynamic preview can show only when no required field of any input
    // type (photo fields included) is empty; a static one always.
    static bool canShowPreview(const model::domain::FairyStyle& style, const model::transient::FairyStyleValues& values,
                               bool dynamic);
};

}  // namespace mobile::module::product

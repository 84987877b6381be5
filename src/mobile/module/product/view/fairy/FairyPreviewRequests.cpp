/*
 * Turns a style's form into preview requests and cache names without keeping any state.
 * previewValues() makes the base set, pageRequest() lays one page's parameters over a copy, and
 * cacheFileName() hashes the members of a request. canShowPreview() is a separate check on the
 * form that builds nothing.
 */
#include "mobile/module/product/view/fairy/FairyPreviewRequests.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/crypto/Digest.h"

namespace mobile::module::product {

using model::domain::FairyStyleField;

namespace {

// Works by exclusion, so a newly added field type is sent unless it is listed here.
bool sentWithPreview(const FairyStyleField& field) {
    return field.type != FairyStyleField::TYPE_HEADING && field.type != FairyStyleField::TYPE_TEXT &&
           field.type != FairyStyleField::TYPE_DYNAMICPREVIEW && field.type != FairyStyleField::TYPE_IMAGE;
}

}  // namespace

std::optional<platform::Value> FairyPreviewRequests::previewValues(const std::string& sku,
                                                                   const model::domain::FairyStyle& style,
                                                                   const model::transient::FairyStyleValues& values,
                                                                   double width) {
    auto request = platform::Value::object();
    request.set("sku", platform::Value(sku));
    request.set("width", platform::Value(width));
    for (const auto& field : style.getFields()) {
        if (!field || !sentWithPreview(*field)) continue;
        const std::string value = values.getValueForField(*field);
        // Comes before the variable name test, so an empty required field stops the request even
        // if it has no name to send. An empty optional field is sent as an empty string.
        if (field->isRequired && value.empty()) return std::nullopt;
        if (!field->variableName.empty()) request.set(field->variableName, platform::Value(value));
    }
    return request;
}

platform::Value FairyPreviewRequests::pageRequest(const platform::Value& values, const platform::Value& pageParameters) {
    // Copied so that the same base values can serve other pages; a parameters value that is not an
    // object leaves the copy as it is.
    platform::Value request = values.clone();
    if (pageParameters.isObject())
        for (const auto& key : pageParameters.keys()) request.set(key, pageParameters.get(key).clone());
    return request;
}

std::string FairyPreviewRequests::cacheFileName(const platform::Value& request) {
    std::vector<std::string> names = request.keys();
    names.erase(std::remove(names.begin(), names.end(), "width"), names.end());
    // Sorting makes the name independent of the order in which members were set.
    std::sort(names.begin(), names.end());
    // Each name and value is preceded by its length in bytes, so that texts
    // holding separators cannot make two different sets read alike.
    std::string text;
    // A request holding only sku "A1" gives "3:sku2:A1" before hashing.
    auto append = [&text](const std::string& part) { text += std::to_string(part.size()) + ":" + part; };
    for (const auto& name : names) {
        append(name);
        append(request.get(name).toString());
    }
    return platform::md5Hex(text) + ".jpg";
}

bool FairyPreviewRequests::canShowPreview(const model::domain::FairyStyle& style, const model::transient::FairyStyleValues& values,
                                          bool dynamic) {
    if (!dynamic) return true;
    // Selects fields by isInputValueRequired(), not sentWithPreview(), so the two checks can cover
    // different fields.
    return std::none_of(style.getFields().begin(), style.getFields().end(), [&](const auto& field) {
        return field && FairyStyleField::isInputValueRequired(*field) && field->isRequired && values.getValueForField(*field).empty();
    });
}

}  // namespace mobile::module::product

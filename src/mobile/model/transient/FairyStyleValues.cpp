/*
 * Holds form entries in a map keyed by the field's remote id as text, and converts that map to and
 * from XML. The map is created by the first stored value or by deserialize; until then, reads give
 * the default and serialize writes an empty items element.
 */
#include "mobile/model/transient/FairyStyleValues.h"

#include <pugixml.hpp>

#include <sstream>

#include "common/util/logging/Log.h"

namespace mobile::model::transient {

using common::util::logging::Log;

void FairyStyleValues::setValueForField(const domain::FairyStyleField& field, std::string value) {
    if (!values_) values_.emplace();
    (*values_)[std::to_string(field.getRemoteId())] = std::move(value);
}

std::string FairyStyleValues::getValueForField(const domain::FairyStyleField& field,
                                               const std::string& defaultValue) const {
    if (!values_) return defaultValue;
    // The default stands in only for a missing entry; a stored empty value is returned as it is.
    auto it = values_->find(std::to_string(field.getRemoteId()));
    return it == values_->end() ? defaultValue : it->second;
}

std::string FairyStyleValues::serialize() const {
    pugi::xml_document doc;
    pugi::xml_node items = doc.append_child("items");
    if (values_)
        for (const auto& [fieldId, value] : *values_) {
            pugi::xml_node item = items.append_child("item");
            item.append_child("fieldId").text().set(fieldId.c_str());
            item.append_child("fieldValue").text().set(value.c_str());
        }
    std::ostringstream out;
    doc.save(out, "", pugi::format_raw | pugi::format_no_declaration);
    return out.str();
}

void FairyStyleValues::deserialize(const std::optional<std::string>& xml) {
    // Replaces whatever was held before parsing starts, so a null or malformed text leaves no
    // values rather than the earlier ones.
    values_.emplace();
    if (!xml) return;
    pugi::xml_document doc;
    if (!doc.load_string(xml->c_str())) {
        Log::w("The personalised values are not XML; none restored", "FairyStyleValues");
        return;
    }
    // The root's name isn't checked. When a fieldId occurs twice the later value wins, and a
    // missing fieldValue is read as empty text.
    for (pugi::xml_node item : doc.document_element().children())
        (*values_)[item.child("fieldId").text().as_string()] = item.child("fieldValue").text().as_string();
}

}  // namespace mobile::model::transient

#pragma once

#include <map>
#include <optional>
#include <string>

#include "mobile/model/domain/FairyStyle.h"
#include "mobile/model/domain/IAdditionalObj.h"

namespace mobile::model::transient {

// What the customer entered in a personalised product's form, by field
// remote id, kept in the cart item as the XML
// <items><item><fieldId/><fieldValue/></item>...</items>.
class FairyStyleValues : public domain::IAdditionalObjData {
public:
    void setValueForField(const domain::FairyStyleField& field, std::string value);
    std::string getValueForField(const domain::FairyStyleField& field, const std::string& defaultValue = "") const;

    std::string serialize() const override;
    void deserialize(const std::optional<std::string>& xml) override;

private:
    std::optional<std::map<std::string, std::string>> values_;
};

}  // namespace mobile::model::transient

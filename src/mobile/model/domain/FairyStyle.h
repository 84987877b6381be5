/*
 * Describes the form of a personalised product: a style, its fields and the choices of a field.
 * Each parent answers the DomainObjectGroup questions, naming the child's table, its link column
 * and the value to match, so the table store can go from a style to its fields and from a field to
 * its contents. Children are held by shared pointers, and setFields() and setContents() write the
 * link ids into them.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "mobile/model/domain/DomainObjectGroup.h"
#include "mobile/model/domain/DomainObjectWithImage.h"
#include "mobile/model/domain/IAdditionalObj.h"
#include "ui/localization/IReadable.h"

namespace mobile::model::domain {

// One choice of a radio or drop-down field.
class FairyStyleFieldContent : public DomainObjectBase, public ::ui::localization::IReadable {
public:
    explicit FairyStyleFieldContent(int32_t remoteId = 0) : DomainObjectBase(remoteId) {}

    int32_t fairyFieldRemoteId = 0;
    std::string value;
    std::string description;

    // Shows the description, not value; an empty description is still returned as a text, not as
    // nullopt.
    std::optional<std::string> getStringValue() const override { return description; }

    BRISOLA_RECORD_TABLE(FairyStyleFieldContent)
};

using FairyStyleFieldContentPtr = std::shared_ptr<FairyStyleFieldContent>;

// One field of a personalised product's style form. Choices are loaded only
// for a field that has content.
class FairyStyleField : public DomainObjectWithImage, public DomainObjectGroup {
public:
    // These texts are compared with `type` exactly, case included, and two differ from their
    // constants' names: a heading is stored as "LABEL" and a radio group as "RADIOBUTTON".
    static constexpr const char* TYPE_HEADING = "LABEL";
    static constexpr const char* TYPE_TEXT = "TEXT";
    static constexpr const char* TYPE_TEXTINPUT = "TEXTINPUT";
    static constexpr const char* TYPE_NUMBERINPUT = "NUMBERINPUT";
    static constexpr const char* TYPE_TEXTAREA = "TEXTAREA";
    static constexpr const char* TYPE_RADIOGROUP = "RADIOBUTTON";
    static constexpr const char* TYPE_COMBOBOX = "COMBOBOX";
    static constexpr const char* TYPE_IMAGE = "IMAGE";
    static constexpr const char* TYPE_DYNAMICPREVIEW = "DYNAMICPREVIEW";

    explicit FairyStyleField(int32_t remoteId = 0) : DomainObjectWithImage(remoteId) {}

    int32_t fairyStyleRemoteId = 0;
    std::string label;
    std::string description;
    std::string information;
    std::string defaultValue;
    int32_t maxLength = 0;
    std::string variableName;
    std::string type;
    bool isRequired = false;
    // hasChildren() answers from this flag, not from contents_, and setContents() does not change
    // it. Set it along with the contents, or they are not loaded with the field later.
    bool hasContent = false;

    // False for the types that show text only (headings, texts, the preview button).
    static bool isInputValueRequired(const FairyStyleField& field);

    const std::vector<FairyStyleFieldContentPtr>& getContents() const { return contents_; }
    void setContents(std::vector<FairyStyleFieldContentPtr> contents);

    std::vector<std::shared_ptr<DomainObject>> getChildren() const override;
    void setChildren(const std::vector<std::shared_ptr<DomainObject>>& children) override;
    const platform::orm::TableInfo& getChildType() const override { return FairyStyleFieldContent::table(); }
    // Has to equal the column name given in FairyStyleFieldContent::table(); the compiler cannot
    // check it.
    std::string getLinkProperty() const override { return "fairyFieldRemoteId"; }
    // The link uses the remote id, not the local one, so it can be set before the rows are
    // inserted, while id is still 0.
    int32_t getLinkValue() const override { return getRemoteId(); }
    bool hasChildren() const override { return hasContent; }

    BRISOLA_RECORD_TABLE(FairyStyleField)

private:
    std::vector<FairyStyleFieldContentPtr> contents_;
};

using FairyStyleFieldPtr = std::shared_ptr<FairyStyleField>;

// A style offered with a personalised product ("L"): its add-on object, with
// its form fields as children.
class FairyStyle : public DomainObjectWithImage, public IAdditionalObj, public DomainObjectGroup {
public:
    explicit FairyStyle(int32_t remoteId = 0) : DomainObjectWithImage(remoteId) {}

    std::string title;
    std::string brisolaIdTitle;
    std::string previewUrl;
    std::string previewLabel;
    std::string description;
    std::string styleNum;

    std::string getTitle() const override { return title; }
    std::string getBrisolaIdTitle() const override { return brisolaIdTitle; }
    int32_t getAdditionalObjRemoteId() const override { return getRemoteId(); }

    const std::vector<FairyStyleFieldPtr>& getFields() const { return fields_; }
    // Links every field to this style, then holds the list.
    void setFields(std::vector<FairyStyleFieldPtr> fields);

    std::vector<std::shared_ptr<DomainObject>> getChildren() const override;
    void setChildren(const std::vector<std::shared_ptr<DomainObject>>& children) override;
    const platform::orm::TableInfo& getChildType() const override { return FairyStyleField::table(); }
    std::string getLinkProperty() const override { return "fairyStyleRemoteId"; }
    int32_t getLinkValue() const override { return getRemoteId(); }
    // A style has no flag like hasContent, so its fields are to be looked up even when there are
    // none.
    bool hasChildren() const override { return true; }

    BRISOLA_RECORD_TABLE(FairyStyle)

private:
    // Not a column: empty in a style read from its row until setChildren() or setFields() fills
    // it.
    std::vector<FairyStyleFieldPtr> fields_;
};

}  // namespace mobile::model::domain

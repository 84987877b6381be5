/*
 * Keeps the three levels of a style form linked and declares their tables. A style owns fields and
 * a field owns contents; handing a list to a parent writes the parent's remote id into each child,
 * and getLinkValue() answers with that same id. A parent therefore needs its remote id before it
 * gets children, as a later setRemoteId() does not reach them.
 */
#include "mobile/model/domain/FairyStyle.h"

#include "mobile/model/domain/RecordColumns.h"

namespace mobile::model::domain {

using platform::orm::Table;

// Any type outside these three counts as input, so COMBOBOX and IMAGE give true, and so does an
// empty or unknown type. isRequired plays no part.
bool FairyStyleField::isInputValueRequired(const FairyStyleField& field) {
    return field.type != TYPE_HEADING && field.type != TYPE_TEXT && field.type != TYPE_DYNAMICPREVIEW;
}

void FairyStyleField::setContents(std::vector<FairyStyleFieldContentPtr> contents) {
    // Linking comes before the move, which empties the parameter. For a field with remote id 12
    // every content gets fairyFieldRemoteId 12; the pointers must not be null.
    for (const auto& c : contents) c->fairyFieldRemoteId = getRemoteId();
    contents_ = std::move(contents);
}

std::vector<std::shared_ptr<DomainObject>> FairyStyleField::getChildren() const { return asRecords(contents_); }

void FairyStyleField::setChildren(const std::vector<std::shared_ptr<DomainObject>>& children) {
    // childrenOf() throws for a null child or one of another class before setContents() runs, so
    // the old contents stay in place.
    setContents(childrenOf<FairyStyleFieldContent>(children));
}

// Only the fields are linked here; their contents are linked by each field's own setContents().
void FairyStyle::setFields(std::vector<FairyStyleFieldPtr> fields) {
    for (const auto& f : fields) f->fairyStyleRemoteId = getRemoteId();
    fields_ = std::move(fields);
}

std::vector<std::shared_ptr<DomainObject>> FairyStyle::getChildren() const { return asRecords(fields_); }

void FairyStyle::setChildren(const std::vector<std::shared_ptr<DomainObject>>& children) {
    setFields(childrenOf<FairyStyleField>(children));
}

const Table<FairyStyle>& FairyStyle::table() {
    using S = FairyStyle;
    static const auto& t = *new auto([] {
        Table<S> t("FairyStyle");
        columns::withImage(t)
            .column("title", &S::title)
            .column("brisolaIdTitle", &S::brisolaIdTitle)
            .column("previewUrl", &S::previewUrl)
            .column("previewLabel", &S::previewLabel)
            .column("description", &S::description)
            .column("styleNum", &S::styleNum);
        return t;
    }());
    return t;
}

// The column fairyStyleRemoteId must keep the name that FairyStyle::getLinkProperty() returns, and
// hasContent is stored because hasChildren() answers from it.
const Table<FairyStyleField>& FairyStyleField::table() {
    using F = FairyStyleField;
    static const auto& t = *new auto([] {
        Table<F> t("FairyStyleField");
        columns::withImage(t)
            .column("fairyStyleRemoteId", &F::fairyStyleRemoteId)
            .column("label", &F::label)
            .column("description", &F::description)
            .column("information", &F::information)
            .column("defaultValue", &F::defaultValue)
            .column("maxLength", &F::maxLength)
            .column("variableName", &F::variableName)
            .column("type", &F::type)
            .column("isRequired", &F::isRequired)
            .column("hasContent", &F::hasContent);
        return t;
    }());
    return t;
}

const Table<FairyStyleFieldContent>& FairyStyleFieldContent::table() {
    using C = FairyStyleFieldContent;
    static const auto& t = *new auto([] {
        Table<C> t("FairyStyleFieldContent");
        columns::base(t)
            .column("fairyFieldRemoteId", &C::fairyFieldRemoteId)
            .column("value", &C::value)
            .column("description", &C::description);
        return t;
    }());
    return t;
}

}  // namespace mobile::model::domain

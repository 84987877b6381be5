/*
 * Finds which project photos the style's image fields use, and switches the item between its full
 * photo set and that smaller one. Preparing for saving takes a snapshot of the full set, a module
 * XML change puts it back, and a commit discards it.
 */
#include "mobile/model/transient/CartItemFairy.h"

#include <algorithm>
#include <cstdlib>

#include "mobile/model/domain/FairyStyle.h"
#include "project_designer/utils/XMLUtil.h"

namespace mobile::model::transient {

using domain::AlbumImagePtr;

CartItemFairy::CartItemFairy(ObjectTranslatorPtr translator, std::string uId, std::string frontendVersionCreated,
                             double creationDate)
    : CartItem(std::move(translator), std::move(uId), std::move(frontendVersionCreated), creationDate) {}

std::vector<AlbumImagePtr> CartItemFairy::generateUsedImages(const std::optional<std::string>& source) {
    auto style = std::dynamic_pointer_cast<domain::FairyStyle>(additionalObj);
    if (!style || style->getFields().empty()) return {};
    std::vector<int32_t> ids;
    for (const auto& field : style->getFields()) {
        if (!field || field->type != "IMAGE") continue;
        // An unset or non-numeric value becomes 0, which stands for no photo.
        const int32_t id = std::atoi(styleValues_->getValueForField(*field, "0").c_str());
        if (id != 0) ids.push_back(id);
    }
    std::vector<AlbumImagePtr> used;
    for (const auto& image : *projectImages.source()) {
        if (ids.empty()) break;
        if (source && image->mediaSource != *source) continue;
        // Each photo uses up one matching id, and the result follows project order, not field
        // order. Fields holding 9, 5, 5 with project photos 5 and 9 give 5, 9.
        auto found = std::find(ids.begin(), ids.end(), image->id);
        if (found == ids.end()) continue;
        used.push_back(image);
        ids.erase(found);
    }
    return used;
}

void CartItemFairy::prepareForSaving(ModuleXml xml) {
    // The snapshot must precede setSource(), which replaces the list it copies.
    previousImages_ = *projectImages.source();
    projectImages.setSource(std::make_shared<std::vector<AlbumImagePtr>>(generateUsedImages(std::nullopt)));
    CartItem::prepareForSaving(std::move(xml));
}

void CartItemFairy::updateAfterModuleXMLChanged() {
    if (moduleXml_ && moduleXml_->document_element())
        styleValues_->deserialize(project_designer::utils::XMLUtil::toString(moduleXml_->document_element()));
    else
        styleValues_->deserialize(std::nullopt);
    if (previousImages_ && !previousImages_->empty())
        projectImages.setSource(std::make_shared<std::vector<AlbumImagePtr>>(*previousImages_));
    previousImages_.reset();
}

void CartItemFairy::commitChanges() {
    // Cleared before the base commit, so a module XML update from here on finds no snapshot and
    // keeps the smaller set.
    previousImages_.reset();
    CartItem::commitChanges();
}

}  // namespace mobile::model::transient

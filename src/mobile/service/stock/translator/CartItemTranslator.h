#pragma once

#include <functional>

#include "mobile/service/stock/translator/ProjectXmlWriter.h"
#include "mobile/model/transient/ObjectTranslator.h"

namespace mobile::service::stock::translator {

// What cart items ask of the object translator: their project and order XML
// (ProjectXmlWriter) and their photos as design selections (the page's
// gathering of them is the interface's own). Holds only the
// source of the project-XML settings (the mode, the signed-in customer, ...),
// read at every writing; without one the standard mode without customer.
class CartItemTranslator : public model::transient::ObjectTranslator {
public:
    using SettingsSource = std::function<ProjectXmlSettings()>;
    explicit CartItemTranslator(SettingsSource settings = {}) : settings_(std::move(settings)) {}

    std::string convertToProjectXML(const model::transient::CartItem& item, bool isOrderXML) override;
    // The settings a writing takes now.
    ProjectXmlSettings settings() const { return settings_ ? settings_() : ProjectXmlSettings{}; }
    // Image and thumbnail files both name the photo by its local id, with the
    // placeholder locator "path" and the photo's pixel size; the rotation is
    // the photo's from its orientation; no reference holder.
    std::shared_ptr<project_designer::views::containers::SelectionVO> convertImageToProjectDesignSelection(
        const model::domain::AlbumImage& albumImage) const override;

private:
    SettingsSource settings_;
};

}  // namespace mobile::service::stock::translator

#pragma once

#include <functional>
#include <vector>

#include "mobile/service/stock/translator/ProjectXmlWriter.h"
#include "mobile/model/transient/ObjectTranslator.h"
#include "project_designer/views/containers/PageVO.h"

namespace mobile::service::stock::translator {

// What cart items ask of the object translator: their project and order XML
// (ProjectXmlWriter) and their photos as design selections. Holds only the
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

    using Selections = std::vector<std::shared_ptr<project_designer::views::containers::SelectionVO>>;
    using Photos = std::vector<model::domain::AlbumImagePtr>;
    // The first `limit` photos as selections (all when the limit is 0 or
    // not below the count).
    Selections convertImagesToProjectDesignSelections(const Photos& photos, std::size_t limit = 0) const;
    // The photos of a page being relaid, at most `maximum`: those of the
    // page's image holders first (each referring to its holder), then those
    // only the previous version held (an id seen on the page cancels one
    // occurrence in the previous version). A photo is the last of its local
    // id in `photos`; holders of photos not there add nothing.
    Selections mergePageAndImagesToSelections(const project_designer::views::containers::PageVO& page,
                                              const Photos& photos, int maximum,
                                              const project_designer::views::containers::PageVO* previous = nullptr) const;

private:
    SettingsSource settings_;
};

}  // namespace mobile::service::stock::translator

#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "mobile/model/domain/AlbumImage.h"
#include "project_designer/views/containers/PageVO.h"
#include "project_designer/views/containers/SelectionVO.h"

namespace mobile::model::transient {
class CartItem;
}

namespace mobile::model::transient {

// What cart items and the page editors need of the object translator of the
// stock data pipeline: the project XML of an item, the photos its design
// uses and photos as design selections. The pipeline supplies the writer of
// project XML.
class ObjectTranslator {
public:
    virtual ~ObjectTranslator() = default;

    // The project XML of the item: the stored form when isOrderXML is false,
    // the order XML when true. Throws the pipeline's order-validation error
    // (1004 without module XML, 1002 for a product without a quantities
    // entry, ...).
    virtual std::string convertToProjectXML(const CartItem& item, bool isOrderXML) = 0;

    // The photos named by the non-empty `local_image_id` elements of the
    // design, in document order and each once: inside `page` elements, or
    // under `description` > `items` > `item` when the root's `maincat` is
    // "D". Each is the last photo with that local id, and only one of the
    // source when one is given.
    virtual std::vector<model::domain::AlbumImagePtr> getImagesUsedInProject(
        const pugi::xml_node& xml, const std::vector<model::domain::AlbumImagePtr>& albumImages,
        const std::optional<std::string>& sourceId = std::nullopt) const;

    // The photo as a design selection, with its large and small graphic
    // files and its rotation.
    virtual std::shared_ptr<project_designer::views::containers::SelectionVO> convertImageToProjectDesignSelection(
        const model::domain::AlbumImage& albumImage) const = 0;

    using Selections = std::vector<std::shared_ptr<project_designer::views::containers::SelectionVO>>;
    using Photos = std::vector<model::domain::AlbumImagePtr>;
    // The first `limit` photos as selections (all when the limit is 0 or
    // not below the count).
    virtual Selections convertImagesToProjectDesignSelections(const Photos& photos, std::size_t limit = 0) const;
    // The photos of a page being relaid, at most `maximum`: those of the
    // page's image holders first (each referring to its holder), then those
    // only the previous version held (an id seen on the page cancels one
    // occurrence in the previous version). A photo is the last of its local
    // id in `photos`; holders of photos not there add nothing. Each photo
    // becomes a selection through convertImageToProjectDesignSelection.
    virtual Selections mergePageAndImagesToSelections(const project_designer::views::containers::PageVO& page,
                                                      const Photos& photos, int maximum,
                                                      const project_designer::views::containers::PageVO* previous = nullptr) const;
};

using ObjectTranslatorPtr = std::shared_ptr<ObjectTranslator>;

}  // namespace mobile::model::transient

/*
 * Writes a cart item's project XML through a ProjectXmlWriter made for that one call, and wraps an
 * album photo as a selection the designer can place. Neither method changes the translator itself.
 */
#include "mobile/service/stock/translator/CartItemTranslator.h"

#include "project_designer/views/containers/GraphicFileVO.h"
#include "project_designer/views/containers/SelectionVO.h"

namespace mobile::service::stock::translator {

using project_designer::views::containers::GraphicFileVO;
using project_designer::views::containers::SelectionVO;

std::string CartItemTranslator::convertToProjectXML(const model::transient::CartItem& item, bool isOrderXML) {
    return ProjectXmlWriter(settings()).write(item, isOrderXML);
}

std::shared_ptr<SelectionVO> CartItemTranslator::convertImageToProjectDesignSelection(
    const model::domain::AlbumImage& photo) const {
    auto file = [&] {
        // The designer fetches pictures by id; the locator is never read.
        auto f = std::make_shared<GraphicFileVO>(photo.id, "path", true);
        f->setGraphicWidth(photo.width);
        f->setGraphicHeight(photo.height);
        return f;
    };
    // file() runs twice, so image and thumbnail are two separate objects with equal contents;
    // resizing one leaves the other as it was.
    auto selection = std::make_shared<SelectionVO>(file(), file());
    selection->setRotation(photo.getRotation());
    return selection;
}

}  // namespace mobile::service::stock::translator

#include "mobile/service/stock/translator/CartItemTranslator.h"

#include <algorithm>

#include "project_designer/views/containers/GraphicFileVO.h"
#include "project_designer/views/containers/HolderVO.h"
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
    auto selection = std::make_shared<SelectionVO>(file(), file());
    selection->setRotation(photo.getRotation());
    return selection;
}

CartItemTranslator::Selections CartItemTranslator::convertImagesToProjectDesignSelections(const Photos& photos,
                                                                                      std::size_t limit) const {
    const std::size_t count = limit > 0 && limit < photos.size() ? limit : photos.size();
    Selections selections;
    for (std::size_t i = 0; i < count; ++i) selections.push_back(convertImageToProjectDesignSelection(*photos[i]));
    return selections;
}

namespace {

using project_designer::views::containers::HolderVO;
using project_designer::views::containers::PageVO;

std::vector<std::shared_ptr<HolderVO>> photoHolders(const PageVO& page) {
    std::vector<std::shared_ptr<HolderVO>> holders;
    for (const auto& element : page.holders())
        if (auto holder = std::dynamic_pointer_cast<HolderVO>(element); holder && holder->imageID() != 0)
            holders.push_back(std::move(holder));
    return holders;
}

model::domain::AlbumImagePtr lastWithLocalId(const CartItemTranslator::Photos& photos, int32_t id) {
    for (auto it = photos.rbegin(); it != photos.rend(); ++it)
        if ((*it)->id == id) return *it;
    return nullptr;
}

}  // namespace

CartItemTranslator::Selections CartItemTranslator::mergePageAndImagesToSelections(const PageVO& page,
                                                                                  const Photos& photos, int maximum,
                                                                                  const PageVO* previous) const {
    Selections selections;
    if (maximum <= 0) return selections;
    std::vector<int32_t> seen;
    auto offer = [&](const std::shared_ptr<HolderVO>& holder) {
        if (auto photo = lastWithLocalId(photos, holder->imageID())) {
            auto selection = convertImageToProjectDesignSelection(*photo);
            selection->setReferenceHolder(holder);
            selections.push_back(std::move(selection));
        }
        return selections.size() >= static_cast<std::size_t>(maximum);
    };
    for (const auto& holder : photoHolders(page)) {
        seen.push_back(holder->imageID());
        if (offer(holder)) return selections;
    }
    if (!previous) return selections;
    for (const auto& holder : photoHolders(*previous)) {
        if (auto it = std::find(seen.begin(), seen.end(), holder->imageID()); it != seen.end()) {
            seen.erase(it);
            continue;
        }
        if (offer(holder)) return selections;
    }
    return selections;
}

}  // namespace mobile::service::stock::translator

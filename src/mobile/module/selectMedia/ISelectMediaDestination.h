#pragma once

#include <functional>
#include <memory>
#include <string>

#include "common/collections/MutableList.h"
#include "mobile/controller/navDef/FlowServices.h"
#include "mobile/model/domain/AlbumImage.h"
#include "mobile/module/selectMedia/ImageSelectionEvent.h"

namespace mobile::module::selectMedia {

using controller::navDef::ImageList;
using controller::navDef::ImageListPtr;

// Where chosen photos go, as the selection screen sees it: which list the
// picks edit, the counts needed and allowed, what is offered, and the
// adding phase (opened and closed by the media-selection flow, whose face
// of it is navigation's destination). Selecting and deselecting only ask:
// the selection commands carry the requests out.
class ISelectMediaDestination : public controller::navDef::ISelectMediaDestination {
public:
    virtual bool allowSelectAll() const = 0;
    virtual bool allowSourceChange() const = 0;
    virtual bool showImageSelectGuide() const = 0;
    virtual bool isEnoughImages() const { return static_cast<int>(selectedCount()) >= minImagesRequired(); }
    virtual int minImagesRequired() const = 0;
    // 0: no maximum.
    virtual int maxImagesRequired() const = 0;
    virtual std::string description() const = 0;
    // 0 or less: no limit.
    virtual int deviceSelectionLimit() const = 0;
    // The destination's whole list, or none.
    virtual ImageListPtr getTotalSelectedList() const = 0;
    virtual int getDeviceImagesCount() const = 0;
    virtual void select(const Picks& images, std::shared_ptr<ISelectionDelegate> delegate) = 0;
    virtual void deselect(const Picks& images, std::shared_ptr<ISelectionDelegate> delegate) = 0;
    virtual void deselectAll(bool forCurrentAlbum, std::shared_ptr<ISelectionDelegate> delegate) = 0;
    virtual void validateImageSelection(std::function<void()> onComplete) = 0;
    virtual bool hasMaxImagesBeenSelected() = 0;

protected:
    size_t selectedCount() const {
        auto list = getSelectedList();
        return list ? list->length() : 0;
    }
};

}  // namespace mobile::module::selectMedia

#pragma once

#include <cstdint>
#include <memory>

#include "project_designer/model/Validatable.h"
#include "project_designer/views/containers/GraphicFileVO.h"

namespace project_designer::views::containers {

class HolderVO;

// A photo offered to an image holder, optionally with a holder in which the
// photo already lies (whose placement and filters a new holder may take over).
class SelectionVO : public model::Validatable {
public:
    // Throws std::invalid_argument "Parameter imageFile cannot be null".
    explicit SelectionVO(GraphicFileVOPtr imageFile, GraphicFileVOPtr thumbFile = nullptr);

    // The photo's local id (its album image's id).
    int32_t id() const { return imageFile_->id(); }
    int32_t originalGraphicWidth() const { return imageFile_->graphicWidth(); }
    int32_t originalGraphicHeight() const { return imageFile_->graphicHeight(); }
    const GraphicFileVOPtr& imageFile() const { return imageFile_; }
    const GraphicFileVOPtr& thumbFile() const { return thumbFile_; }

    // The photo's own rotation in degrees.
    double rotation() const { return rotation_; }
    void setRotation(double value) { rotation_ = value; }

    const std::shared_ptr<HolderVO>& referenceHolder() const { return referenceHolder_; }
    void setReferenceHolder(std::shared_ptr<HolderVO> value) { referenceHolder_ = std::move(value); }

    bool validate() const override { return imageFile_->validate(); }

private:
    GraphicFileVOPtr imageFile_;
    GraphicFileVOPtr thumbFile_;
    double rotation_ = 0;
    std::shared_ptr<HolderVO> referenceHolder_;
};

using SelectionVOPtr = std::shared_ptr<SelectionVO>;

}  // namespace project_designer::views::containers

#pragma once

#include <memory>

#include "platform/display/Bitmap.h"
#include "project_designer/views/containers/EmbellishmentVO.h"
#include "project_designer/views/containers/holders/LoadHolder.h"

namespace project_designer::views::containers::holders {

// The view of a clip-art element: the picture of its address, collected by
// the factory's clip-art collector, stretched to exactly the element's size
// (proportions not kept) and placed and turned like a holder.
//
// Events: "draw_complete" when the picture is shown; "error" after the
// failure graphic ("ERROR_LOADING_HOLDER" when the picture cannot be had,
// "ERROR_INVALID_DATA" when the file is not a picture).
class EmbellishmentHolder : public LoadHolder {
public:
    static constexpr const char* ERROR_NOT_EMBELLISHMENT = "vo needs to be of type EmbellishmentVO";

    using LoadHolder::LoadHolder;

    const std::shared_ptr<EmbellishmentVO>& embellishmentVO() const { return embellishmentVO_; }
    double holderWidth() const override { return embellishmentVO_->width(); }
    double holderHeight() const override { return embellishmentVO_->height(); }
    double holderX() const override { return embellishmentVO_->x(); }
    double holderY() const override { return embellishmentVO_->y(); }
    double holderRotation() const { return embellishmentVO_->rotation(); }

    void setElementVO(const model::IElementVOPtr& vo) override;
    void draw() override;

    const std::shared_ptr<platform::Bitmap>& image() const { return image_; }
    const std::shared_ptr<platform::Sprite>& errorGraphic() const { return errorGraphic_; }

protected:
    utils::loading::CollectableFilePtr createCollectableFile() override;
    utils::loading::FileCollectorPtr createFileCollector() override;
    void drawHolder(const platform::DisplayObjectPtr& graphic, bool ownsNewGraphic) override;
    void drawErrorGraphic() override;
    void cleanUpExistingImage() override;

private:
    std::shared_ptr<EmbellishmentVO> embellishmentVO_;
    std::shared_ptr<platform::Bitmap> image_;
    std::shared_ptr<platform::Sprite> errorGraphic_;
};

}  // namespace project_designer::views::containers::holders

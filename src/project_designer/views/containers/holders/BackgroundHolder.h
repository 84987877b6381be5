#pragma once

#include <memory>

#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "project_designer/views/containers/BackgroundHolderVO.h"
#include "project_designer/views/containers/holders/LoadHolder.h"

namespace project_designer::views::containers::holders {

// The view of a page's background, at the bottom of the page display's
// background layer: a solid colour over the visible page, or a picture that
// covers the visible page, of which only the part over the visible page is
// kept in memory (the rest of its pixels are disposed of at once). A movable
// background (BackgroundMovableVO) is placed like a holder, with a frame that
// may be turned (by more than 1 degree) and the picture placed in it.
//
// Events: "draw_complete" after the colour or the picture is shown; "error"
// after the failure graphic ("ERROR_LOADING_HOLDER" when the picture cannot
// be had, "ERROR_INVALID_DATA" when the file is not a picture). The picture
// comes through the factory's clip-art collector.
class BackgroundHolder : public LoadHolder, public IFullPageHolder {
public:
    static constexpr const char* ERROR_NOT_BACKGROUND = "vo needs to be of type BackgroundHolderVO";

    using LoadHolder::LoadHolder;

    const BackgroundHolderVOPtr& backgroundVO() const { return backgroundVO_; }
    double holderWidth() const override;
    double holderHeight() const override;
    double holderX() const override { return 0; }
    double holderY() const override { return 0; }

    void setPageData(const PageVOPtr& page) override { pageData_ = page; }
    void setElementVO(const model::IElementVOPtr& vo) override;
    void draw() override;

    const std::shared_ptr<platform::Bitmap>& picture() const { return bmpBg_; }
    const std::shared_ptr<platform::Sprite>& errorGraphic() const { return errorGraphic_; }

protected:
    utils::loading::CollectableFilePtr createCollectableFile() override;
    utils::loading::FileCollectorPtr createFileCollector() override;
    void drawHolder(const platform::DisplayObjectPtr& graphic, bool ownsNewGraphic) override;
    void drawErrorGraphic() override;
    void cleanUpExistingImage() override;

private:
    void showPlain(const platform::BitmapDataPtr& pixels);
    void showMovable(const platform::BitmapDataPtr& pixels);

    BackgroundHolderVOPtr backgroundVO_;
    PageVOPtr pageData_;
    std::shared_ptr<platform::Bitmap> bmpBg_;
    std::shared_ptr<platform::Sprite> errorGraphic_;
};

}  // namespace project_designer::views::containers::holders

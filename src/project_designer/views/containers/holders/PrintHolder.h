#pragma once

#include <memory>
#include <optional>

#include "platform/core/EventDispatcher.h"
#include "project_designer/factories/FactoryInjectable.h"
#include "project_designer/utils/PrintHolderData.h"
#include "project_designer/views/containers/holders/BorderHolder.h"
#include "project_designer/views/containers/holders/IHolders.h"

namespace project_designer::views::containers::holders {

// What the prints editor asks of a print holder.
class IPrintHolder : public IResolutionDependant {
public:
    virtual void setPrintSize(const std::optional<SizeVO>& size) = 0;
    virtual HolderVOPtr drawImage(const SelectionVO& selection) = 0;
    virtual HolderVOPtr setProject(const HolderVOPtr& data) = 0;
    virtual std::shared_ptr<platform::BitmapData> getBitmapDataForCaching() = 0;
};

// One photo at one print size in a print area (the view): the print turned
// to the photo's orientation and fitted into the area, shown in one image
// holder centred in it, with the low-resolution mark worked out against the
// print's real size. The holder is made at the first draw and reused at every
// later one (carrying its bitmaps over, so the photo is not loaded again);
// it shows the thumbnail.
//
// drawImage() shows a photo without a stored crop at this size and gives the
// new HolderVO; setProject() shows a stored one, rescaled to the area, and
// gives it back. Either gives none after an "error" (the holder is not
// touched): "ERROR_INVALID_AVAILABLE_SPACE_DATA" when the area is not a
// number above 0 on both axes (tested first), "ERROR_INVALID_DATA" for a
// print size without two sides above 0, a selection that fails validate(),
// or a stored frame 0 wide or high or invalid after rescaling (the stored
// value object is then left as it was: it is rescaled only on success). The
// holder's own "draw_complete" and "error" are dispatched again from here.
//
// The static builders are those of PrintHolderData (the print XML).
class PrintHolder : public factories::FactoryInjectable, public IPrintHolder, public utils::PrintHolderData {
public:
    PrintHolder(factories::ComponentFactoryPtr cf, std::shared_ptr<platform::Sprite> view);
    ~PrintHolder() override;

    const BorderHolderPtr& holder() const { return holder_; }
    const std::optional<SizeVO>& printSize() const { return printSize_; }
    void setPrintSize(const std::optional<SizeVO>& size) override { printSize_ = size; }
    const std::optional<ResolutionInfo>& resolutionInfo() const { return resolutionInfo_; }
    void setResolutionInfo(const std::optional<ResolutionInfo>& info) override { resolutionInfo_ = info; }

    HolderVOPtr drawImage(const SelectionVO& selection) override;
    HolderVOPtr setProject(const HolderVOPtr& data) override;
    HolderVOPtr getHolderVO() const;
    std::shared_ptr<platform::BitmapData> getBitmapDataForCaching() override;

    void cleanUp() override;

private:
    bool validateViewSize();
    bool isPrintSizeSet() const { return printSize_ && isPrintSizeValid(*printSize_); }
    void fail(const char* errorType);
    HolderVOPtr addHolder(const HolderVOPtr& vo);

    std::optional<SizeVO> printSize_;
    BorderHolderPtr holder_;
    std::optional<ResolutionInfo> resolutionInfo_;
    std::vector<platform::Subscription> forwarding_;
};

using PrintHolderPtr = std::shared_ptr<PrintHolder>;

}  // namespace project_designer::views::containers::holders

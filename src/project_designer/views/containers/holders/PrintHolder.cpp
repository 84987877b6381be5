/*
 * Fits one photo into a print area and shows it in a single border holder. drawImage() and
 * setProject() check the view first and their data next, take the frame from getPrintSize() and
 * end in addHolder(), which relies on those checks and reads view() and printSize_ untested.
 * holder_ lives from the first successful call until cleanUp(). A print size or resolution info
 * set in between takes effect at the next draw.
 */
#include "project_designer/views/containers/holders/PrintHolder.h"

#include <cmath>

#include "project_designer/events/DesignerErrorEvent.h"
#include "project_designer/events/UtilEvent.h"
#include "project_designer/factories/ComponentFactory.h"

namespace project_designer::views::containers::holders {

using events::DesignerErrorEvent;
using events::UtilEvent;

PrintHolder::PrintHolder(factories::ComponentFactoryPtr cf, std::shared_ptr<platform::Sprite> view)
    : FactoryInjectable(std::move(cf), std::move(view)) {}

PrintHolder::~PrintHolder() = default;

void PrintHolder::fail(const char* errorType) { dispatch<DesignerErrorEvent>(DesignerErrorEvent::ERROR, errorType); }

bool PrintHolder::validateViewSize() {
    const auto& area = view();
    if (area && area->width() > 0 && area->height() > 0) return true;
    fail(DesignerErrorEvent::ERROR_TYPE_INVALID_AVAILABLE_SPACE_DATA);
    return false;
}

HolderVOPtr PrintHolder::drawImage(const SelectionVO& selection) {
    if (!validateViewSize()) return nullptr;
    if (!isPrintSizeSet() || !selection.validate()) {
        fail(DesignerErrorEvent::ERROR_TYPE_INVALID_DATA);
        return nullptr;
    }
    const SizeVO frame = getPrintSize(*printSize_, SizeVO(view()->width(), view()->height()),
                                      SizeVO(selection.originalGraphicWidth(), selection.originalGraphicHeight()),
                                      selection.rotation());
    return addHolder(createHolderVOFromSelectionVO(selection, frame));
}

HolderVOPtr PrintHolder::setProject(const HolderVOPtr& data) {
    if (!validateViewSize()) return nullptr;
    // A stored width of 0 has to be refused here, because the width is the divisor of the scale
    // below.
    if (!isPrintSizeSet() || !data || !(data->width() != 0) || !(data->height() != 0)) {
        fail(DesignerErrorEvent::ERROR_TYPE_INVALID_DATA);
        return nullptr;
    }
    const SizeVO frame = getPrintSize(*printSize_, SizeVO(view()->width(), view()->height()),
                                      SizeVO(data->width(), data->height()), data->rotation());
    // The stored crop is the caller's: it is rescaled only once the rescaled
    // frame is known to be valid, so a failure leaves it as it was.
    const double scale = frame.width() / data->width();
    // The factor comes from the widths alone: a frame stored 600 wide that now fits at 300 gives
    // 0.5. It is tried on a clone first.
    auto rescaled = data->cloneHolder();
    rescaled->rescale(scale);
    if (!rescaled->isHolderSizeValid()) {
        fail(DesignerErrorEvent::ERROR_TYPE_INVALID_DATA);
        return nullptr;
    }
    data->setLoadThumbImage(true);
    data->rescale(scale);
    return addHolder(data);
}

HolderVOPtr PrintHolder::addHolder(const HolderVOPtr& vo) {
    if (!holder_) {
        holder_ = factory()->createBorderHolder();
        holder_->enableViewCentering(SizeVO(view()->width(), view()->height()));
        // The handler captures this, so its subscriptions are kept in forwarding_ and given up in
        // cleanUp(). They are made before draw(), so an event raised during the first draw is
        // passed on too.
        auto forward = [this](platform::Event& e) { dispatchEvent(e.clone()); };
        forwarding_.push_back(holder_->subscribe(UtilEvent::DRAW_COMPLETE, forward));
        forwarding_.push_back(holder_->subscribe(DesignerErrorEvent::ERROR, forward));
        view()->addChild(holder_->view());
    } else {
        // The bitmaps are read from the holder before setElementVO() below gives it the new value
        // object.
        vo->setImageData(holder_->imageData());
        vo->setImageDataThumb(holder_->imageDataThumb());
    }
    holder_->setResolutionInfo(resolutionInfo_);
    const double pw = printSize_->width(), ph = printSize_->height();
    const bool wide = vo->width() > vo->height(), high = vo->height() > vo->width();
    // The print's sides are swapped when photo and print lie in different directions: a 10 by 15
    // print with a 300 by 200 frame is validated as 15 by 10. If either is square, nothing is
    // swapped.
    const bool turn = (wide && pw < ph) || (high && pw > ph);
    holder_->setValidationParameters(turn ? ph : pw, turn ? pw : ph, vo->width());
    holder_->setElementVO(vo);
    holder_->draw();
    return vo;
}

HolderVOPtr PrintHolder::getHolderVO() const { return holder_ ? holder_->holderVO() : nullptr; }

std::shared_ptr<platform::BitmapData> PrintHolder::getBitmapDataForCaching() {
    return holder_ ? holder_->resignImageBitmapData() : nullptr;
}

void PrintHolder::cleanUp() {
    // Forwarding ends first, so nothing the holder dispatches while it is cleaned up is passed on.
    // With holder_ empty, the next draw makes a new one.
    forwarding_.clear();
    if (holder_) {
        holder_->cleanUp();
        holder_.reset();
    }
    FactoryInjectable::cleanUp();
}

}  // namespace project_designer::views::containers::holders

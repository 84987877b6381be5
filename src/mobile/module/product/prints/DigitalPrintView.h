#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "mobile/model/transient/DigitalPrint.h"
#include "mobile/module/ui/UIListAdapter.h"
#include "mobile/ui/controls/Button.h"
#include "mobile/ui/controls/NumStepper.h"
#include "platform/core/Lifetime.h"
#include "platform/core/Signal.h"
#include "platform/core/EventDispatcher.h"
#include "project_designer/factories/FactoryInjectable.h"
#include "ui/view/ImageView.h"
#include "ui/view/Placeholder.h"
#include "ui/view/TextView.h"
#include "ui/view/ViewContainer.h"

namespace project_designer::views::controls {
class IEditControlPresenter;
}
namespace project_designer::views::containers::holders {
class PrintHolder;
}
namespace project_designer::views::containers::display {
class AbstractSprite;
}

namespace mobile::module::product {

// What the crop message says for a holder state (the fit/fill toggle's
// icon and label, the warning icon, the panel's state and the message).
struct CropMessage {
    std::string toggleIcon;
    std::string toggleLabel;
    std::optional<std::string> cropIcon;
    std::string panelState;  // "" is the warning look
    std::string message;
    bool toggleMayEnable = false;
    bool rotateDisabled = false;  // else the rotate button follows the edit button
};
CropMessage cropMessageFor(bool fitted, bool cropped);

// Whether fitting a photo of ratio `photoRatio` (width / height) into a
// print of ratio `printRatio` needs the auto-fit filter: the photo's ratio
// is turned to the print's orientation first, and ratios within 1 % only
// lose their crop.
bool fitNeedsAutoFit(double printRatio, double photoRatio);

// One photo of a print item at the editor's current size: its picture as
// printed (filling and cropped, or fitted with white borders), its quantity
// for that size, an edit button, the fit/fill toggle and the crop message.
// The print's holder data is the holder's, so edits change the print.
// While the holder draws the buttons are off, and the stepper too unless
// the picture came from the list's cache. A photo that cannot be drawn
// counts 0 for the current size and keeps its stepper off until the view
// shows another print. The view owns the print's thumbnail from the first
// completed drawing until the list takes it into its cache.
class DigitalPrintView : public ui::UIItemView {
public:
    DigitalPrintView(::ui::layout::LayoutPtr layout, ::ui::style::StylePtr style);
    ~DigitalPrintView() override;

    std::shared_ptr<::ui::view::Placeholder> printContainer;
    std::shared_ptr<mobile::ui::controls::NumStepper> quantityStepper;
    mobile::ui::controls::ButtonPtr editButton;
    mobile::ui::controls::ButtonPtr layoutModeButton;
    mobile::ui::controls::ButtonPtr rotateButton;
    std::shared_ptr<::ui::view::ViewContainer> cropMessagePanel;
    std::shared_ptr<::ui::view::ImageView> cropImageView;
    std::shared_ptr<::ui::view::TextView> cropMessageView;

    // Raised after every change the customer makes to the photo's placement.
    platform::Signal<DigitalPrintView*>& printModified() { return printModified_; }

    void init(project_designer::factories::ComponentFactoryPtr designFactory,
              std::shared_ptr<project_designer::views::controls::IEditControlPresenter> editorPresenter);
    void update(const ::ui::view::AdapterItem& item, const ::util::memory::ICacheEntryPtr& cachedContent) override;
    ::util::memory::ICacheEntryPtr getContentForCaching() override;

    const model::transient::DigitalPrintPtr& digitalPrint() const { return print_; }
    int32_t quantity() const;
    void setQuantity(int32_t value);
    bool loadingFailed() const { return failed_; }
    const std::shared_ptr<project_designer::views::containers::holders::PrintHolder>& holder() const { return holder_; }
    const std::optional<CropMessage>& cropMessage() const { return message_; }

    // The fit/fill toggle, the edit button and the rotate button, as a tap does.
    void toggleLayoutMode();
    void edit();
    void rotate();

protected:
    void onDispose() override;
    virtual void updateHolder(bool animate);
    virtual void doHolderDraw();
    virtual void disposeHolder();

private:
    void continueShowing();
    void createHolder();
    void onDrawComplete();
    void onDrawError();
    void updateCropMessage();
    void afterEditing();
    void setButtonsEnabled(bool enabled);
    void showHighlight(bool shown);
    bool isFitted() const;
    void setIcon(const mobile::ui::controls::ButtonPtr& button, const std::string& icon);

    platform::Signal<DigitalPrintView*> printModified_;
    model::transient::DigitalPrintPtr print_;
    std::shared_ptr<project_designer::views::containers::holders::PrintHolder> holder_;
    std::shared_ptr<project_designer::views::containers::display::AbstractSprite> area_;
    project_designer::factories::ComponentFactoryPtr designFactory_;
    std::shared_ptr<project_designer::views::controls::IEditControlPresenter> presenter_;
    std::optional<CropMessage> message_;
    bool failed_ = false;
    bool ownsBitmap_ = false;
    bool newBitmap_ = false;
    bool cached_ = false;
    bool toggleMayEnable_ = false;
    bool drawing_ = false;
    std::vector<platform::Subscription> holderEvents_;
    platform::ScopedConnection sizeChanged_;
    platform::ScopedConnection firstRender_;
    std::vector<platform::ScopedConnection> buttons_;
    platform::Lifetime life_;
};

}  // namespace mobile::module::product

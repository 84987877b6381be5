#pragma once

#include <memory>
#include <optional>
#include <string>

#include "mobile/module/design/factory/EditControlMaker.h"
#include "mobile/module/product/view/controls/PhotoEditor.h"
#include "mobile/ui/dialogues/AlertDialogue.h"
#include "platform/core/Signal.h"
#include "platform/tween/Tween.h"
#include "project_designer/views/controls/EditControl.h"
#include "ui/animation/UIAnimation.h"
#include "ui/display/Container.h"

namespace platform {
class Injector;
}
namespace mobile::ui {
class ImageMaster;
}
namespace mobile::ui::dialogues {
class CommunicationProxy;
}
namespace mobile::model::transient {
class CartItem;
}

namespace mobile::module::product::view::controls {

// The edit control's own display layer; it draws nothing. Prints get both
// switches: the fit-or-fill tab and the crop orientation.
class EditControlView : public ::ui::display::Container {
public:
    EditControlView(bool allowChangeCropOrientation, bool allowChangeLayoutMode,
                    std::shared_ptr<model::transient::CartItem> cartItem)
        : allowChangeCropOrientation_(allowChangeCropOrientation), allowChangeLayoutMode_(allowChangeLayoutMode),
          cartItem_(std::move(cartItem)) {}

    bool allowChangeCropOrientation() const { return allowChangeCropOrientation_; }
    bool allowChangeLayoutMode() const { return allowChangeLayoutMode_; }
    const std::shared_ptr<model::transient::CartItem>& cartItem() const { return cartItem_; }

private:
    bool allowChangeCropOrientation_;
    bool allowChangeLayoutMode_;
    std::shared_ptr<model::transient::CartItem> cartItem_;
};

// The application's editor of one image holder: the photo editor dialogue
// over the presenter's copy of the holder. Crop and turn, contrast and
// brightness, an effect, sharpness, fit or fill (prints) and reset act on
// the copy; Save dispatches "finish" with the placement, the holder size it
// refers to and the filters; Cancel "cancel"; the back key closes without
// either. Tabs are refused until the photo is drawn; every family but
// prints opens the crop panel by itself then.
class EditControlMobile : public project_designer::views::controls::EditControl {
public:
    static constexpr const char* ERROR_VIEW = "EditControlMobile's view must be an EditControlView";
    static constexpr const char* LOAD_FAILED = "thereWasAProblemLoadingYourPhoto";
    static constexpr double SCROLL_BACK_DELAY = 0.5;
    static constexpr double SLIDE_SECONDS = 0.25;

    // Throws std::invalid_argument with ERROR_VIEW for another view.
    EditControlMobile(project_designer::factories::ComponentFactoryPtr factory, std::shared_ptr<platform::Sprite> view);
    ~EditControlMobile() override;

    // The injector's fill-in: the inflater, the alert service, the image master.
    void inject(platform::Injector& injector);
    std::shared_ptr<mobile::ui::view::ViewInflater> inflater;
    std::shared_ptr<mobile::ui::dialogues::CommunicationProxy> proxy;
    std::shared_ptr<mobile::ui::ImageMaster> master;

    void show() override;
    void hide() override;
    void cleanUp() override;
    void setHolderData(const project_designer::views::containers::HolderVOPtr& vo) override;
    void dispatchFinishHandler() override;

    // For tests and pictures.
    const std::shared_ptr<mobile::ui::dialogues::AlertDialogue>& dialogue() const { return dialogue_; }
    const std::shared_ptr<PhotoEditor>& editor() const { return editor_; }
    const std::shared_ptr<EditHolderControl>& preview() const { return driver_; }
    const std::shared_ptr<::ui::view::View>& visiblePanel() const { return visiblePanel_; }
    const std::shared_ptr<CropControl>& cropControl() const { return crop_; }
    const std::shared_ptr<CorrectionControl>& correctionControl() const { return correction_; }
    const std::shared_ptr<EffectsControl>& effectsControl() const { return effects_; }
    const std::shared_ptr<SharpnessControl>& sharpnessControl() const { return sharpness_; }
    bool holderReady() const { return holderReady_; }
    bool isVisible() const { return visible_; }
    bool cropFilterRequired() const { return cropFilterRequired_; }
    // Runs the tab handler as a tap on the tab with that data would.
    void selectTab(const std::string& tab);

private:
    const EditControlView& controlView() const;
    void build();
    void becameActive();
    void dismissed();
    void photoDrawn();
    void photoFailed();
    void tabChanged();
    void updateLayoutModeTab();
    template <class Panel>
    std::shared_ptr<Panel> panel(std::shared_ptr<Panel>& slot, const char* layout);
    void openPanel(const std::shared_ptr<::ui::view::View>& panel, bool isCrop);
    void slideIn(const std::shared_ptr<::ui::view::View>& panel);
    void closePanel();
    void closePanelNow();
    void applyCorrection(bool contrast, double value);
    void chooseEffect();
    void releaseCopy();
    void cancelScroll();
    void scrollToolBar(int position, bool animate);
    void cancelled();
    void saved();

    std::shared_ptr<mobile::ui::dialogues::AlertDialogue> dialogue_;
    std::shared_ptr<PhotoEditor> editor_;
    std::shared_ptr<mobile::ui::controls::Button> layoutTab_;
    platform::DisplayObjectPtr fillIcon_, shrinkToFitIcon_;
    std::shared_ptr<CropControl> crop_;
    std::shared_ptr<CorrectionControl> correction_;
    std::shared_ptr<EffectsControl> effects_;
    std::shared_ptr<SharpnessControl> sharpness_;
    std::shared_ptr<::ui::view::View> visiblePanel_;
    project_designer::views::containers::HolderVOPtr holderData_;
    std::shared_ptr<EditHolderControl> driver_;
    bool holderReady_ = false;
    bool visible_ = false;
    bool cropFilterRequired_ = false;
    bool fastFrameRate_ = false;
    platform::Subscription drawn_, failed_;
    platform::ScopedConnection renders_;
    platform::TweenPtr scrollBack_;
    ::ui::animation::UIAnimationPtr slide_;
    std::vector<platform::ScopedConnection> connections_;
    platform::ScopedConnection panelRendered_;
    platform::Lifetime life_;
};

// The binding of the photo editor for the designer's factory.
class EditControlMobileMaker : public design::factory::EditControlMaker {
public:
    std::shared_ptr<project_designer::views::controls::EditControl> make(
        project_designer::factories::ComponentFactoryPtr factory, bool isPrints,
        std::shared_ptr<model::transient::CartItem> cartItem, platform::Injector& injector) override;
};

}  // namespace mobile::module::product::view::controls

#pragma once

#include <memory>
#include <string>

#include "mobile/ui/controls/Button.h"
#include "mobile/ui/controls/Slider.h"
#include "mobile/ui/controls/TabMenu.h"
#include "platform/core/EventDispatcher.h"
#include "platform/display/Bitmap.h"
#include "platform/tween/Tween.h"
#include "project_designer/factories/ComponentFactory.h"
#include "project_designer/factories/FactoryInjectable.h"
#include "project_designer/views/containers/holders/IHolders.h"
#include "project_designer/views/containers/HolderVO.h"
#include "ui/view/LinearContainer.h"
#include "ui/view/Placeholder.h"
#include "ui/view/TextView.h"

namespace mobile::ui::view {
class ClassRegistry;
class ViewInflater;
}
namespace project_designer::views::containers::holders {
class BorderHolder;
class IBorderHolder;
}

namespace mobile::module::product::view::controls {

class EditHolder;

// The photo editor's dialogue view: the editing area (afterView), on
// tablets the "before" pane beside it, the panel area, the tool bar of six
// tabs and Cancel and Save. Layout "PhotoEditor" (phones: "-Portrait",
// "-Landscape"); fields the layout lacks stay empty.
class PhotoEditor : public ::ui::view::LinearContainer {
public:
    static constexpr const char* OPTION_CROP = "crop";
    static constexpr const char* OPTION_CORRECTION = "correction";
    static constexpr const char* OPTION_EFFECTS = "effects";
    static constexpr const char* OPTION_SHARPNESS = "sharpness";
    static constexpr const char* OPTION_LAYOUT_MODE = "layoutMode";
    static constexpr const char* OPTION_RESET = "reset";

    using LinearContainer::LinearContainer;

    std::shared_ptr<::ui::view::Placeholder> afterView;
    std::shared_ptr<::ui::view::TextView> afterLabel;
    std::shared_ptr<::ui::view::Placeholder> beforeView;
    std::shared_ptr<::ui::view::TextView> beforeLabel;
    std::shared_ptr<::ui::view::ViewContainer> beforeViewContainer;
    std::shared_ptr<::ui::view::ViewContainer> controlsContainer;
    std::shared_ptr<mobile::ui::controls::TabMenu> toolBar;
    std::shared_ptr<mobile::ui::controls::Button> submitButton;
    std::shared_ptr<mobile::ui::controls::Button> cancelButton;
};

// The crop panel: turn left, turn right, turn the crop rectangle.
class CropControl : public ::ui::view::LinearContainer {
public:
    using LinearContainer::LinearContainer;
    std::shared_ptr<mobile::ui::controls::Button> rotateLeftButton;
    std::shared_ptr<mobile::ui::controls::Button> rotateRightButton;
    std::shared_ptr<mobile::ui::controls::Button> changeCropOrientationButton;
};

// The correction panel: contrast and brightness.
class CorrectionControl : public ::ui::view::LinearContainer {
public:
    using LinearContainer::LinearContainer;
    std::shared_ptr<mobile::ui::controls::Slider> contrastSlider;
    std::shared_ptr<mobile::ui::controls::Slider> brightnessSlider;
};

// The effects panel: a tab bar of three sample pictures.
class EffectsControl : public ::ui::view::LinearContainer {
public:
    static constexpr const char* NONE = "none";
    static constexpr const char* GREYSCALE = "greyscale";
    static constexpr const char* SEPIA = "sepia";
    using LinearContainer::LinearContainer;
    std::shared_ptr<mobile::ui::controls::TabMenu> effectsMenu;
};

// The sharpness panel: soften to sharpen.
class SharpnessControl : public ::ui::view::LinearContainer {
public:
    using LinearContainer::LinearContainer;
    std::shared_ptr<mobile::ui::controls::Slider> sharpnessSlider;
};

void definePhotoEditorViews(mobile::ui::view::ClassRegistry& registry);

// The preview behind the photo editor. It shows the edit control's copy of
// the holder through two views: outside crop mode the edited holder (the
// factory's editing border holder, centred and unturned, the copy's
// filters on it), in crop mode the crop view (EditHolder) over the whole
// photo. Whichever is active is tweened to fit the editing area; when crop
// mode ends the edited holder takes the crop view's result. On tablets the
// "before" picture is a snapshot of the edited holder taken when editing
// begins. Everything it changes is the copy's.
//
// Events: the edited holder's first "draw_complete" or "error", again.
class EditHolderControl : public platform::EventDispatcher {
public:
    static constexpr double FIT_SECONDS = 0.25;

    EditHolderControl(project_designer::factories::ComponentFactoryPtr factory,
                      std::shared_ptr<mobile::ui::view::ViewInflater> inflater);
    ~EditHolderControl() override;

    void init(const std::shared_ptr<PhotoEditor>& editor, bool useCropFilter,
              const project_designer::views::containers::HolderVOPtr& holderInfo);

    bool cropMode = false;
    bool isEditingMode = false;

    double holderWidth() const;
    double holderHeight() const;
    const project_designer::views::containers::filters::FilterList& filters() const;
    project_designer::views::containers::GraphicVO getInternalGraphic() const;

    void updateDisplay();
    // The shown view is not yet the one the modes ask for (a render pending).
    bool displayBehind() const;
    void rotateByDegree(double degrees);
    void changeCropOrientation();
    void applyFilter(const project_designer::views::containers::filters::FilterVOPtr& filter);
    void removeFilter(project_designer::views::containers::holders::FilterType type);
    void resetFilters();
    void addCrop();
    void cleanUp();

    // Whether the crop view shows a rectangle (false without a crop view).
    bool hasCropRectangle() const;
    const std::shared_ptr<project_designer::views::containers::holders::BorderHolder>& editedHolder() const {
        return edited_;
    }
    const std::shared_ptr<EditHolder>& cropHolder() const { return crop_; }
    const std::shared_ptr<platform::Bitmap>& beforePicture() const { return before_; }
    const project_designer::views::containers::HolderVOPtr& holderData() const { return holderData_; }
    // A fit tween of the preview or the before picture still runs.
    bool fitting() const {
        auto running = [](const platform::TweenPtr& t) { return t && !t->completed() && !t->killed(); };
        return running(fitTween_) || running(beforeTween_);
    }
    // The view whose geometry Save reports.
    project_designer::views::containers::holders::IBorderHolder* activeView() const { return active_; }

private:
    project_designer::views::containers::holders::IBorderHolder* resultView() const;
    void forward(platform::Event& event);
    void fit(project_designer::views::containers::holders::IBorderHolder* previous);
    void tweenInto(const platform::DisplayObjectPtr& view, double baseW, double baseH, double contentW, double contentH,
                   const std::shared_ptr<platform::Sprite>& container,
                   const std::shared_ptr<::ui::view::TextView>& label, std::function<platform::Point()> labelAt);
    void makeBeforePicture();
    void dropBeforePicture();

    project_designer::factories::ComponentFactoryPtr factory_;
    std::shared_ptr<mobile::ui::view::ViewInflater> inflater_;
    std::shared_ptr<PhotoEditor> editor_;
    std::shared_ptr<platform::Sprite> area_;
    std::shared_ptr<platform::Sprite> beforeArea_;
    bool beforeAfter_ = false;
    bool rotateCrop_ = false;
    project_designer::views::containers::HolderVOPtr holderData_;
    std::shared_ptr<project_designer::views::containers::holders::BorderHolder> edited_;
    std::shared_ptr<EditHolder> crop_;
    project_designer::views::containers::holders::IBorderHolder* active_ = nullptr;
    std::shared_ptr<platform::Bitmap> before_;
    platform::Subscription drawn_, failed_;
    platform::TweenPtr fitTween_, beforeTween_;
    bool clean_ = true;
    bool resetApplied_ = false;
};

}  // namespace mobile::module::product::view::controls

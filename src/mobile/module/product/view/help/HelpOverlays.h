#pragma once

#include <memory>
#include <string>
#include <vector>

#include "mobile/model/ModelConstants.h"
#include "mobile/ui/controller/OverlayViewController.h"
#include "mobile/ui/controls/Button.h"
#include "platform/core/Lifetime.h"
#include "platform/display/Shape.h"
#include "platform/tween/Tween.h"
#include "ui/view/ArrowLine.h"
#include "ui/view/Placeholder.h"
#include "ui/view/TextView.h"
#include "ui/view/ViewContainer.h"

namespace mobile::ui::view {
class ClassRegistry;
}
namespace mobile::service::local {
class MutablePropertyStore;
}

namespace mobile::module::product::view::help {

inline constexpr const char* HELP_ENTITY = model::HelpOverlay::HELP_OVERLAY_PROPERTY;
inline constexpr const char* ARRANGE_PICTURES_SCREEN = model::HelpOverlay::ARRANGE_PICTURES_SCREEN;
inline constexpr const char* BOOK_DESIGN_SCREEN = model::HelpOverlay::BOOK_DESIGN_SCREEN;

// Whether the screen's help has not been closed yet (an absent record reads "0").
bool helpNotShownYet(const service::local::MutablePropertyStore* store, const std::string& screenName);

// The base of the first-run helps: a dimmed overlay whose removal, by its
// button or by a cancel, records the help of its screen as shown ("1").
class HelpOverlayViewController : public mobile::ui::controller::OverlayViewController {
public:
    HelpOverlayViewController(platform::Injector& injector, std::string screenName);
    const std::string& screenName() const { return screenName_; }

    // A hole in the dim over `target` (its place taken in `screen`'s
    // coordinates): a circle of diameter `size` centred on the target (with
    // scale 1), or a rectangle of the target's size in its parent times
    // `scale` at the target's top-left corner, drawn in erase mode.
    static std::shared_ptr<platform::Shape> createScreenHighlight(const platform::DisplayObject& screen,
                                                                  const platform::DisplayObject& target, double size,
                                                                  double scale = 1, bool useMask = true);

protected:
    void viewWillBeRemoved(const ::ui::view::AdapterItem& data) override;
    // Lets the holes cut through the overlay's own dim only.
    void compositeAsOneLayer(::ui::view::View& root);

private:
    std::shared_ptr<service::local::MutablePropertyStore> properties_;
    std::string screenName_;
};

// The arrange help's layout ("ArrangePicturesHelp"): title, texts, the
// done button and the placeholder that receives the highlight.
class ArrangePicturesHelp : public ::ui::view::ViewContainer {
public:
    using ViewContainer::ViewContainer;
    mobile::ui::controls::ButtonPtr doneButton;
    std::shared_ptr<::ui::view::Placeholder> placeholder;
};

// The picture-arrangement help: a circle over the label of the first
// visible row's add-more button (no highlight without a row); done or the
// back key closes it.
class ArrangePicturesHelpController : public HelpOverlayViewController {
public:
    explicit ArrangePicturesHelpController(platform::Injector& injector);
    void init(std::shared_ptr<::ui::view::View> screen, const mobile::ui::controls::ButtonPtr& addMore);
    const std::shared_ptr<ArrangePicturesHelp>& helpView() const { return view_; }
    const std::shared_ptr<platform::Shape>& highlight() const { return highlight_; }

protected:
    ::ui::view::ViewPtr loadView() override;
    bool alertCancelable() const override { return true; }
    void enableController() override;
    void onDispose() override;

private:
    std::shared_ptr<::ui::view::View> screen_;
    std::weak_ptr<mobile::ui::controls::Button> addMore_;
    std::shared_ptr<ArrangePicturesHelp> view_;
    std::shared_ptr<platform::Shape> highlight_;
    platform::ScopedConnection done_;
};

// The photo-book help's layout ("BookDesignHelpOverlay"): its title and
// introduction, the get-started button, an instruction and an arrow for each
// of the two targets, and the placeholder that receives the copies of the
// book screen's buttons.
class BookDesignHelpOverlay : public ::ui::view::ViewContainer {
public:
    using ViewContainer::ViewContainer;
    mobile::ui::controls::ButtonPtr getStartedButton;
    std::shared_ptr<::ui::view::TextView> editPageButtonInstruction;
    std::shared_ptr<::ui::view::ArrowLine> editPageButtonArrow;
    std::shared_ptr<::ui::view::TextView> arrangeButtonInstruction;
    std::shared_ptr<::ui::view::ArrowLine> arrangeButtonArrow;
    std::shared_ptr<::ui::view::Placeholder> placeholder;
};

// The photo-book help: arrows from its two instructions to the current
// page's edit button and to the rearrange button, each shown undimmed by a
// copy of it that takes no touches. A target left out hides its instruction,
// arrow and copy. Get started or the back key closes it.
class BookDesignHelpOverlayController : public HelpOverlayViewController {
public:
    explicit BookDesignHelpOverlayController(platform::Injector& injector);
    // Either target may be absent.
    void init(platform::DisplayObjectPtr editPageTarget, platform::DisplayObjectPtr arrangePagesTarget);
    const std::shared_ptr<BookDesignHelpOverlay>& helpView() const { return view_; }
    // The copies over the targets, edit page first; none for an absent target.
    const std::vector<platform::DisplayObjectPtr>& copies() const { return copies_; }

protected:
    ::ui::view::ViewPtr loadView() override;
    bool alertCancelable() const override { return true; }
    void enableController() override;
    void onDispose() override;

private:
    // Once the overlay is laid out: the copies, then the arrows. Where an
    // arrow would run through another text or the button, the column's
    // other orders are laid out in turn (two frames each) until one has none;
    // the order with the fewest stays.
    void placeTargets();
    std::vector<std::vector<::ui::view::ViewPtr>> arrangementsOf(const ::ui::view::ViewContainer* column) const;
    void arrange(::ui::view::ViewContainer& column, std::size_t index);
    int countCrossings() const;
    void showColumn(bool shown);
    void copy(const platform::DisplayObjectPtr& target, ::ui::view::TextView& instruction, ::ui::view::ArrowLine& arrow);
    void point(const platform::DisplayObjectPtr& target, ::ui::view::TextView& instruction, ::ui::view::ArrowLine& arrow);

    std::weak_ptr<platform::DisplayObject> editPageTarget_;
    std::weak_ptr<platform::DisplayObject> arrangeTarget_;
    std::shared_ptr<BookDesignHelpOverlay> view_;
    std::vector<platform::DisplayObjectPtr> copies_;
    bool placed_ = false;
    std::vector<std::vector<::ui::view::ViewPtr>> arrangements_;
    std::size_t current_ = 0;
    std::size_t best_ = 0;
    int bestCrossings_ = -1;
    bool settling_ = false;  // the best order is back, its arrows still to point
    platform::ScopedConnection done_;
    platform::ScopedConnection rendered_;
    static constexpr double LAID_OUT_FRAMES = 2;
    platform::TweenPtr recheck_;
    platform::Lifetime life_;
};

void defineHelpViews(mobile::ui::view::ClassRegistry& registry);

}  // namespace mobile::module::product::view::help

#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "mobile/module/product/util/ProductDesignerSupport.h"
#include "mobile/module/product/util/IEditablePageController.h"
#include "mobile/module/ui/NavScreenController.h"
#include "platform/core/Lifetime.h"
#include "platform/core/Signal.h"
#include "ui/view/LinearContainer.h"
#include "ui/view/Placeholder.h"
#include "ui/view/TextView.h"
#include "ui/view/ViewContainer.h"

namespace mobile::ui::view {
class ClassRegistry;
}
namespace mobile::model::domain {
class DesignViewModel;
class PageLayoutGroup;
}  // namespace mobile::model::domain
namespace mobile::model::transient {
class Background;
class CartItem;
}  // namespace mobile::model::transient
namespace mobile::module::analytics::events {
class MPTrackableEvent;
}
namespace mobile::module::design::util {
class DesignSession;
}
namespace mobile::module::product::util {
class PageEditManager;
}
namespace project_designer::utils {
class IProjectValidation;
}
namespace project_designer::views::components::canvas {
class WPanelLayout;
}
namespace project_designer::views::layouts {
class DesignViewViewData;
}

namespace mobile::module::product::view::canvas {

// The canvas designer's content: the design's area, the wrap note under it,
// the tab menu and its panel area. Layout "CanvasDesign" (phones in
// portrait; "-Landscape" beside it; tablets).
class CanvasDesign : public ::ui::view::LinearContainer {
public:
    using LinearContainer::LinearContainer;
    std::shared_ptr<::ui::view::Placeholder> designContainer;
    std::shared_ptr<::ui::view::TextView> wrapLabel;
    std::shared_ptr<::ui::view::ViewContainer> tabMenuContainer;
    std::shared_ptr<::ui::view::ViewContainer> controlsContainer;
};

// The designer of view-based products (canvases, gifts, posters and every
// family without a designer of its own): one design area of the product's
// view, edited in place by its own page edit manager. A new item gets the
// design chosen before the designer (parsed again against the area and
// filled with the first photos) or, failing that, the best layout of its
// group with all photos; a saved design is rebuilt from its XML. Save
// validates the design, hands its XML to the cart item and continues the
// flow. A module that fails to draw offers retry or going back.
class CanvasDesignController : public ui::NavScreenController, public util::IEditablePageController {
public:
    BRISOLA_NAV_CLASS(CanvasDesignController, NavScreenController)
    explicit CanvasDesignController(platform::Injector& injector);
    ~CanvasDesignController() override;

    // IEditablePageController
    std::shared_ptr<util::PageEditingScreen> editScreen() const override { return screen_; }
    std::shared_ptr<platform::Sprite> editableContentContainer() const override;
    std::shared_ptr<designScreenTabMenu::DesignScreenTabMenuController> designScreenTabMenuController() const override {
        return tabMenu_;
    }
    ::layout::pageLayout::OrganiserList pageLayoutOrganisers() const override;
    project_designer::views::components::PagePtr editPage() const override;
    project_designer::views::containers::PageVOPtr originalPageData() const override { return nullptr; }
    void pageModified() override;

    // The view's design data as the screen was built (for tests).
    const std::shared_ptr<project_designer::views::layouts::DesignViewViewData>& designData() const { return data_; }
    const std::shared_ptr<project_designer::views::components::canvas::WPanelLayout>& module() const { return module_; }
    const std::shared_ptr<CanvasDesign>& content() const { return content_; }
    const std::shared_ptr<util::PageEditManager>& manager() const { return manager_; }
    bool isWrapping() const { return wrapping_; }
    bool isDrawn() const { return drawn_; }
    // The kind of the last failure to draw (empty: none).
    const std::string& lastError() const { return lastError_; }
    void save();

    // Where the analytics events go (none: each event's own track()).
    static inline std::function<void(analytics::events::MPTrackableEvent&)> trackEvent;

protected:
    std::optional<std::string> titleLocale() const override;
    std::optional<std::string> title() const override;
    std::shared_ptr<mobile::ui::view::NavigableScreen> createNavScreen() override;
    ::ui::view::ViewPtr createContentView() override;
    void enableController() override;
    void disableController() override;
    void onDispose() override;

private:
    std::shared_ptr<model::transient::CartItem> item() const;
    void buildDesign();
    void loadProject();
    bool applyChosenDesign();
    void restoreDesign();
    void drawModule();
    void disposeModule();
    void drawComplete();
    void drawFailed(const std::string& errorType);
    void chooseBackground(const std::shared_ptr<model::transient::Background>& background);
    void track(analytics::events::MPTrackableEvent&& event);

    std::shared_ptr<util::PageEditingScreen> screen_;
    std::shared_ptr<CanvasDesign> content_;
    std::shared_ptr<designScreenTabMenu::DesignScreenTabMenuController> tabMenu_;
    std::shared_ptr<util::PageEditManager> manager_;
    std::shared_ptr<project_designer::views::layouts::DesignViewViewData> data_;
    std::shared_ptr<model::domain::DesignViewModel> view_;
    std::shared_ptr<model::domain::PageLayoutGroup> group_;
    std::shared_ptr<project_designer::views::components::canvas::WPanelLayout> module_;
    std::shared_ptr<project_designer::utils::IProjectValidation> validation_;
    std::shared_ptr<design::util::DesignSession> session_;
    util::TemplateTextRendering textRendering_;
    std::vector<platform::Subscription> moduleListeners_;
    platform::Subscription loadErrors_;
    std::vector<platform::ScopedConnection> connections_;
    platform::ScopedConnection rendered_;
    std::string lastError_;
    double designWidth_ = 0;
    double designHeight_ = 0;
    bool wrapping_ = false;
    bool drawn_ = false;
    bool holderErrorShown_ = false;
    bool fastFrameRate_ = false;
    bool editing_ = false;
    platform::Lifetime life_;
};

void defineCanvasDesignViews(mobile::ui::view::ClassRegistry& registry);

}  // namespace mobile::module::product::view::canvas

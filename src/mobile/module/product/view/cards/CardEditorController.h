#pragma once

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "mobile/module/product/util/IEditablePageController.h"
#include "mobile/module/product/view/cards/CardSection.h"
#include "mobile/ui/controller/OverlayViewController.h"
#include "platform/core/Lifetime.h"
#include "platform/core/Signal.h"

namespace mobile::model::transient {
class Background;
class CartItem;
}  // namespace mobile::model::transient
namespace mobile::ui::dialogues {
class CommunicationProxy;
}
namespace mobile::module::product::util {
class PageEditManager;
class PageEditor;
}  // namespace mobile::module::product::util
namespace platform {
class Tween;
}
namespace project_designer::views::components::card {
class CardContainer;
}

namespace mobile::module::product::view::cards {

// Edits one page or panel of a greeting card. Nested (init with the
// designer's PageEditingScreen): the view is the designer's content and the
// flat card's only page is edited in place, the designer saving the card.
// Overlay (init with none): shown over the designer on the copies the card
// container prepared, written back on save after a change, dropped on back
// (asked first after a change). A design template covers the whole card:
// its pages apply to the card's pages in reverse order, and choosing a page
// layout afterwards empties the other pages.
//
//   auto editor = alerts->showOverlayViewContoller<CardEditorController>(false);
//   editor->init();
//   container->prepareForEditing(page);
//   editor->enableEditing(container, section);   // shows itself
class CardEditorController : public mobile::ui::controller::OverlayViewController,
                             public util::IExtendedEditablePageController {
public:
    static constexpr double FIT_DURATION = 0.25;

    explicit CardEditorController(platform::Injector& injector);
    ~CardEditorController() override;

    void init(std::shared_ptr<util::PageEditingScreen> editScreen = nullptr);
    void enableEditing(std::shared_ptr<project_designer::views::components::card::CardContainer> designComponent,
                       std::optional<CardSection> section);

    // IEditablePageController
    std::shared_ptr<util::PageEditingScreen> editScreen() const override { return screen_; }
    std::shared_ptr<platform::Sprite> editableContentContainer() const override;
    std::shared_ptr<designScreenTabMenu::DesignScreenTabMenuController> designScreenTabMenuController() const override {
        return tabMenu_;
    }
    ::layout::pageLayout::OrganiserList pageLayoutOrganisers() const override { return organisers_; }
    project_designer::views::components::PagePtr editPage() const override;
    project_designer::views::containers::PageVOPtr originalPageData() const override;
    void pageModified() override;
    // IExtendedEditablePageController
    project_designer::views::containers::PageVOPtr pageDataForDesign() const override;
    bool applyDesign(const model::transient::SVGParserResultPtr& parsedDesign) override;
    void clearDesign() override;
    // A design covers the whole card: on a card of more than the page shown
    // (two sides, or a side folded into panels) the warning says so.
    const char* designChangeWarning() const override;

    void save();
    void back();

    bool isNested() const { return nested_; }
    bool isContentChanged() const { return contentChanged_; }
    bool hasDesign() const { return hasDesign_; }
    const std::shared_ptr<util::PageEditManager>& manager() const { return manager_; }
    const std::shared_ptr<util::PageEditor>& pageEditor() const { return pageEditor_; }

protected:
    ::ui::view::ViewPtr loadView() override;
    bool alertCancelable() const override { return true; }
    void enableController() override;
    bool viewWillBeCancelled() override;
    void onDispose() override;

private:
    void enable();
    void fitPage();
    void chooseBackground(const std::shared_ptr<model::transient::Background>& background);
    void finish();
    std::shared_ptr<model::transient::CartItem> item() const;
    // The working pages a design writes into: the container's copies, or
    // the card's own pages in nested form.
    std::vector<project_designer::views::containers::PageVOPtr> workingPages() const;

    std::shared_ptr<mobile::ui::dialogues::CommunicationProxy> alerts_;
    std::shared_ptr<util::PageEditManager> manager_;
    std::shared_ptr<util::PageEditingScreen> screen_;
    std::shared_ptr<util::PageEditor> pageEditor_;
    std::shared_ptr<designScreenTabMenu::DesignScreenTabMenuController> tabMenu_;
    std::shared_ptr<project_designer::views::components::card::CardContainer> container_;
    std::optional<CardSection> section_;
    ::layout::pageLayout::OrganiserList organisers_;
    std::shared_ptr<platform::Tween> fit_;
    std::pair<double, double> fittedSize_{0, 0};
    std::vector<platform::ScopedConnection> connections_;
    bool nested_ = false;
    bool viewBuilt_ = false;
    bool isEditingEnabled_ = false;
    bool contentChanged_ = false;
    bool isSavingChanges_ = false;
    bool hasDesign_ = false;
    bool hadDesignInitially_ = false;
    bool hasDesignChanged_ = false;
    bool finished_ = false;
    platform::Lifetime life_;
};

}  // namespace mobile::module::product::view::cards

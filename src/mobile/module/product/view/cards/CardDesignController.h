#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "mobile/module/product/util/ProductDesignerSupport.h"
#include "mobile/module/product/view/cards/CardSection.h"
#include "mobile/module/ui/NavScreenController.h"
#include "mobile/ui/controls/Button.h"
#include "mobile/ui/controls/TabMenu.h"
#include "mobile/ui/view/NavigableScreen.h"
#include "platform/core/Lifetime.h"
#include "platform/core/Signal.h"
#include "ui/view/Placeholder.h"

namespace mobile::ui::view {
class ClassRegistry;
}
namespace mobile::model::transient {
class CartItem;
}
namespace mobile::module::analytics::events {
class MPTrackableEvent;
}
namespace mobile::module::design::util {
class DesignSession;
}
namespace mobile::module::product::util {
class PageEditingScreen;
}
namespace project_designer::utils {
class IProjectValidation;
}
namespace project_designer::views::components {
class Page;
using PagePtr = std::shared_ptr<Page>;
}  // namespace project_designer::views::components
namespace project_designer::views::components::card {
class CardContainer;
}
namespace project_designer::views::containers {
class CardDataVO;
class PageVO;
}  // namespace project_designer::views::containers

namespace mobile::module::product::view::cards {

class CardEditorController;

// The frame of a folded or two-sided card: the tabs of its sections
// (`sectionsMenu`) beside or under the card (`designContainer`).
// Layout "CardDesignScreen" (phones: "-Landscape" and "-Portrait").
class CardDesignScreen : public mobile::ui::view::NavigableScreen {
public:
    using NavigableScreen::NavigableScreen;
    mobile::ui::controls::ButtonPtr saveChangesButton;
    mobile::ui::controls::ButtonPtr infoButton;
    std::shared_ptr<mobile::ui::controls::TabMenu> sectionsMenu;
    std::shared_ptr<::ui::view::Placeholder> designContainer;
};

// A tab of the card designer: a miniature of its section (drawn in the
// style of `graphicContainer`, "CardSectionGraphic", and its "selected"
// state) over the section's label. Layout "CardSectionView".
class CardSectionView : public mobile::ui::controls::Button {
public:
    static constexpr double FOLD_ANGLE = 15;
    using Button::Button;
    std::shared_ptr<::ui::view::Placeholder> graphicContainer;

    void assign(const CardSection& section);
    const std::optional<CardSection>& section() const { return section_; }
    // The miniature's scale for a card of w x h in an area of the given size.
    static double miniatureScale(double areaWidth, double areaHeight, double cardWidth, double cardHeight,
                                 size_t foldCount, bool horizontal);

protected:
    void onDispose() override;

private:
    void drawMiniature(bool force);
    std::optional<CardSection> section_;
    std::shared_ptr<platform::Sprite> miniature_;
    platform::ScopedConnection rendered_;
    platform::ScopedConnection selectedChange_;
    double drawnWidth_ = 0;
    double drawnHeight_ = 0;
    bool drawnSelected_ = false;
};

// The designer of greeting cards: the card built from the product's Card
// (a chosen design whose pages match the card's applied in reverse page
// order, else page layouts without photos) or restored from its XML, shown
// in a CardContainer. A flat one-sided card is edited in place by a nested
// CardEditorController; every other card is shown tab by tab and its pages
// are edited in a CardEditorController overlay. Save validates the card
// (a card without content is refused first), hands its XML to the cart item
// and continues; a failed two-sided card opens the first invalid page.
class CardDesignController : public ui::NavScreenController {
public:
    BRISOLA_NAV_CLASS(CardDesignController, NavScreenController)
    explicit CardDesignController(platform::Injector& injector);
    ~CardDesignController() override;

    void save();
    // Opens the overlay editor on a drawn page (none while one is open).
    std::shared_ptr<CardEditorController> editPage(const project_designer::views::components::PagePtr& page);
    void selectSection(const std::string& type);

    const std::shared_ptr<project_designer::views::containers::CardDataVO>& card() const { return card_; }
    const std::shared_ptr<project_designer::views::components::card::CardContainer>& container() const {
        return container_;
    }
    const std::shared_ptr<CardEditorController>& nestedEditor() const { return nested_; }
    const std::shared_ptr<CardEditorController>& overlayEditor() const { return overlay_; }
    const std::vector<CardSection>& sections() const { return sections_; }
    std::optional<std::string> selectedSection() const;
    const std::shared_ptr<CardDesignScreen>& designScreen() const { return designScreen_; }
    const std::shared_ptr<util::PageEditingScreen>& editingScreen() const { return editingScreen_; }
    bool isDrawn() const { return drawn_; }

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
    // The card's XML to the cart item, and the flow goes on.
    void storeAndContinue();
    std::shared_ptr<model::transient::CartItem> item() const;
    void prepareCard();
    bool applyChosenDesign();
    void applyLayouts();
    void buildTabs();
    void drawSelected();
    void drawComplete();
    void openErrorPage();
    void track(analytics::events::MPTrackableEvent&& event);
    std::optional<CardSection> currentSection() const;

    std::shared_ptr<project_designer::views::containers::CardDataVO> card_;
    std::shared_ptr<project_designer::views::components::card::CardContainer> container_;
    std::shared_ptr<design::util::DesignSession> session_;
    util::TemplateTextRendering textRendering_;
    std::shared_ptr<CardEditorController> nested_;
    std::shared_ptr<CardEditorController> overlay_;
    std::shared_ptr<CardDesignScreen> designScreen_;
    std::shared_ptr<util::PageEditingScreen> editingScreen_;
    std::shared_ptr<project_designer::utils::IProjectValidation> validation_;
    std::shared_ptr<project_designer::views::containers::PageVO> errorPage_;
    std::vector<CardSection> sections_;
    CardKind kind_;
    std::vector<platform::Subscription> containerListeners_;
    platform::Subscription drawListener_;
    std::vector<platform::ScopedConnection> connections_;
    bool supported_ = false;
    bool drawn_ = false;
    bool locked_ = false;
    bool holderErrorShown_ = false;
    bool fastFrameRate_ = false;
    platform::Lifetime life_;
};

void defineCardDesignViews(mobile::ui::view::ClassRegistry& registry);

}  // namespace mobile::module::product::view::cards

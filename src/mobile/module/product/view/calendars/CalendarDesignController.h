#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "mobile/controller/navDef/ScreenInterfaces.h"
#include "mobile/module/product/util/ProductDesignerSupport.h"
#include "mobile/module/ui/NavScreenController.h"
#include "mobile/ui/view/ViewDescription.h"
#include "platform/core/Lifetime.h"
#include "ui/view/Placeholder.h"

namespace mobile::ui::view {
class ClassRegistry;
}
namespace mobile::model::transient {
class CartItem;
}
namespace mobile::module::design::util {
class DesignSession;
}
namespace project_designer::utils {
class IProjectValidation;
}
namespace project_designer::views::components {
class Page;
}
namespace project_designer::views::components::calendar {
class CalendarContainer;
}
namespace project_designer::views::containers {
class CalendarDataVO;
class PageVO;
}  // namespace project_designer::views::containers

namespace mobile::module::product::view::calendars {

class CalendarPageEditorController;

// The calendar designer's frame (tablets "CalendarDesignScreen", phones
// "-Landscape" with every button in the header, "-Portrait" with the
// add-events and save buttons in a footer): the previous and next buttons
// beside the area that receives the calendar.
class CalendarDesignScreen : public mobile::ui::view::NavigableScreen {
public:
    using NavigableScreen::NavigableScreen;
    mobile::ui::controls::ButtonPtr saveChangesButton;
    mobile::ui::controls::ButtonPtr infoButton;
    mobile::ui::controls::ButtonPtr addEventsButton;
    mobile::ui::controls::ButtonPtr prevButton;
    mobile::ui::controls::ButtonPtr nextButton;
    std::shared_ptr<::ui::view::Placeholder> designContainer;
};

// The calendar designer: a new calendar is built blank from the start the
// start-date screen wrote into the calendar handed over by the flow and
// filled with the item's photos; a calendar in the cart (or one saved once
// and shown again) is restored from its design. The calendar is shown one
// view at a time (previous and next step between them, touches wait while
// a view is drawn); a page's edit button opens the calendar page editor.
// The calendar is fitted to its area, and fitted again whenever the area
// takes another size (a window that turns after the screen's first layout).
// The month and day texts of the current language are stored in the
// calendar when it is built and whenever the language changes while the
// designer is enabled. Save validates the calendar, opens the page editor
// on the first invalid page (once its view has been drawn), or hands the
// design to the cart item and continues the flow. A product that cannot
// be designed (no calendar, a design the calendar refuses) is reported
// and the flow goes back with the item unchanged.
class CalendarDesignController : public ui::NavScreenController,
                                 public ::mobile::controller::navDef::ICalendarScreenController {
public:
    BRISOLA_NAV_CLASS(CalendarDesignController, NavScreenController)
    // The calendar family's output resolution.
    static constexpr const char* FAMILY = "S";

    explicit CalendarDesignController(platform::Injector& injector);
    ~CalendarDesignController() override;

    void init(const std::shared_ptr<project_designer::views::containers::CalendarDataVO>& calendar) override {
        handedOver_ = calendar;
    }

    // The layout variant a phone shows a calendar of that size in: width
    // over height (halved for a double-sided calendar, whose spreads stand
    // two pages high) of at least 1 is "Landscape", else "Portrait".
    static mobile::ui::view::LayoutModifier phoneVariant(double width, double height, bool singleSide);

    const std::shared_ptr<project_designer::views::containers::CalendarDataVO>& calendar() const { return data_; }
    const std::shared_ptr<project_designer::views::components::calendar::CalendarContainer>& container() const {
        return container_;
    }
    const std::shared_ptr<CalendarDesignScreen>& screen() const { return screen_; }
    // True while a view is being drawn: the screen takes no touches.
    bool drawing() const { return drawing_; }
    const std::shared_ptr<CalendarPageEditorController>& pageEditor() const { return editor_; }

    void save();
    void showNext(int direction);

protected:
    std::optional<std::string> titleLocale() const override { return std::string("calendarDesignScreen"); }
    std::shared_ptr<mobile::ui::view::NavigableScreen> createNavScreen() override;
    void enableController() override;
    void disableController() override;
    void onDispose() override;

private:
    void prepareData();
    void storeTexts();
    void start();
    void drawComplete();
    // Fits the drawn calendar to its area again when the area has another size than
    // the one it was fitted to (a window that turned after the first layout).
    void refit();
    void fitArea(double width, double height);
    void setDrawing(bool drawing);
    void openEditor(const std::shared_ptr<project_designer::views::components::Page>& page);
    void openErrorPage();
    void validated(bool success, const std::shared_ptr<project_designer::views::containers::PageVO>& page);
    void refused(const std::string& why);
    std::shared_ptr<model::transient::CartItem> item() const;

    std::shared_ptr<project_designer::views::containers::CalendarDataVO> handedOver_;
    std::shared_ptr<project_designer::views::containers::CalendarDataVO> data_;
    std::shared_ptr<CalendarDesignScreen> screen_;
    std::shared_ptr<project_designer::views::components::calendar::CalendarContainer> container_;
    std::shared_ptr<project_designer::utils::IProjectValidation> validation_;
    std::shared_ptr<design::util::DesignSession> session_;
    util::TemplateTextRendering textRendering_;
    std::shared_ptr<project_designer::views::containers::PageVO> errorPage_;
    std::shared_ptr<CalendarPageEditorController> editor_;
    std::vector<platform::Subscription> subscriptions_;
    std::vector<platform::ScopedConnection> clicks_;
    platform::ScopedConnection firstRender_;
    platform::ScopedConnection areaRendered_;
    platform::ScopedConnection screenRendered_;  // a touch lock waiting for the screen's first display
    double fittedWidth_ = 0, fittedHeight_ = 0;
    platform::ScopedConnection languageChanged_;
    std::string refusal_;
    bool holderErrorShown_ = false;
    bool fastFrameRate_ = false;
    bool drawing_ = false;
    bool refused_ = false;
    platform::Lifetime life_;
};

void defineCalendarDesignViews(mobile::ui::view::ClassRegistry& registry);

}  // namespace mobile::module::product::view::calendars

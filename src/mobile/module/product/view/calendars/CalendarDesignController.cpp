/*
 * Runs the design screen of a calendar from its data to the saved design. createNavScreen prepares
 * the data before it inflates the screen, enableController wires the buttons, and start creates
 * the container once the area has a width. Drawing is event driven: setDrawing(true) goes before a
 * draw request, and drawComplete lifts the lock, updates the step buttons and opens a waiting
 * error page or fits again. save goes through validation to validated, which either shows the
 * faulty page or stores the design in the cart item. Callbacks that may come late hold a tracker
 * of life_ and return once it has expired.
 */
#include "mobile/module/product/view/calendars/CalendarDesignController.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <stdexcept>

#include "common/util/date/Date.h"
#include "common/util/logging/Log.h"
#include "mobile/model/ShoppingCart.h"
#include "mobile/model/Stock.h"
#include "mobile/model/domain/Calendar.h"
#include "mobile/model/transient/CartItem.h"
#include "mobile/model/transient/ObjectTranslator.h"
#include "mobile/module/design/util/DesignSession.h"
#include "mobile/module/navigation/NavProcess.h"
#include "mobile/module/product/util/ProductDesignerSupport.h"
#include "mobile/module/product/util/layout/CalendarAutoLayout.h"
#include "mobile/module/product/view/calendars/CalendarPageEditorController.h"
#include "mobile/module/ui/EmbeddedImages.h"
#include "mobile/ui/dialogues/CommunicationProxy.h"
#include "mobile/ui/view/ClassRegistry.h"
#include "mobile/ui/view/ViewInflater.h"
#include "mobile/util/AssetResolver.h"
#include "mobile/util/MaincatUtil.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/framework/Injector.h"
#include "project_designer/events/PageEvent.h"
#include "project_designer/events/UtilEvent.h"
#include "project_designer/factories/ComponentFactory.h"
#include "project_designer/utils/ProjectValidation.h"
#include "project_designer/utils/XMLNode.h"
#include "project_designer/views/components/calendar/CalendarContainer.h"
#include "project_designer/views/containers/CalendarDataVO.h"
#include "project_designer/views/containers/HolderVO.h"
#include "ui/UIEngine.h"
#include "ui/localization/ILocaleResolver.h"
#include "util/system/DeviceScreen.h"

namespace mobile::module::product::view::calendars {

namespace c = project_designer::views::containers;
using mobile::ui::view::childProperty;
using mobile::ui::view::ClassRegistry;
using mobile::ui::view::LayoutKind;
using mobile::ui::view::LayoutModifier;
using project_designer::events::PageEvent;
using project_designer::views::components::calendar::CalendarContainer;

namespace {

// These are parts of text keys, not shown texts: storeTexts looks up "monthJanuary" and so on. The
// order is the order in which setLanguage receives the months.
constexpr std::array<const char*, 12> MONTHS = {"January", "February", "March",     "April",   "May",      "June",
                                                "July",    "August",   "September", "October", "November", "December"};
// Sunday comes first, and the texts are handed over in this order whatever day a week starts on.
// Each name makes two keys, "sunday" and "superShortSunday".
constexpr std::array<const char*, 7> DAYS = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday",
                                             "Saturday"};

// The unsigned char parameter matters: std::tolower is undefined for negative values other than
// EOF, which a plain char can hold.
std::string lowerCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char ch) { return std::tolower(ch); });
    return text;
}

}  // namespace

CalendarDesignController::CalendarDesignController(platform::Injector& injector) : NavScreenController(injector) {}

// Expires the lifetime here as well, so that callbacks still holding a tracker return even if
// onDispose has not run.
CalendarDesignController::~CalendarDesignController() { life_.expire(); }

// Asks the cart anew at each call instead of keeping the item, so callers must expect null, both
// without a cart and without a current item.
std::shared_ptr<model::transient::CartItem> CalendarDesignController::item() const {
    auto cart = const_cast<CalendarDesignController*>(this)->injector().tryGet<model::ShoppingCart>();
    return cart ? cart->currentCartItem() : nullptr;
}

// A calendar 300 wide and 200 high gives 1.5 and so LANDSCAPE when single-sided, but 300 / 400 =
// 0.75 and so PORTRAIT when double-sided. The height must not be 0; prepareData drops such data
// beforehand.
LayoutModifier CalendarDesignController::phoneVariant(double width, double height, bool singleSide) {
    const double ratio = width / (singleSide ? height : height * 2);
    return ratio >= 1 ? LayoutModifier::LANDSCAPE : LayoutModifier::PORTRAIT;
}

std::shared_ptr<mobile::ui::view::NavigableScreen> CalendarDesignController::createNavScreen() {
    // Has to come first, as the phone variant depends on the calendar's size. After a refusal the
    // screen is still built (PORTRAIT on a phone), and enableController reports the reason.
    prepareData();
    std::optional<LayoutModifier> variant;
    if (::util::system::DeviceScreen::isPhoneSize())
        variant = data_ ? phoneVariant(data_->width(), data_->height(), data_->singleSide()) : LayoutModifier::PORTRAIT;
    screen_ = inflater->inflate<CalendarDesignScreen>(variant);
    // Later code uses these four without a null check, so a layout lacking one fails here. The
    // info and add-events buttons are optional.
    if (!screen_ || !screen_->designContainer || !screen_->saveChangesButton || !screen_->prevButton ||
        !screen_->nextButton)
        throw std::logic_error(
            "The CalendarDesignScreen layout needs designContainer, saveChangesButton, prevButton and nextButton");
    if (screen_->infoButton) screen_->infoButton->setVisible(false);
    if (screen_->addEventsButton) screen_->addEventsButton->setVisible(false);
    // No view has been drawn yet; drawComplete sets both step buttons from what the container
    // says.
    screen_->prevButton->setDisabled(true);
    if (auto current = item(); current && current->isNewProject()) {
        // Without the cart graphic the layout's icon stays.
        if (auto images = injector().tryGet<ui::EmbeddedImages>())
            if (auto cart = images->getEmbeddedImage("icon_cart")) screen_->saveChangesButton->setImage(cart);
        screen_->saveChangesButton->setLabel("addToCart");
    }
    return screen_;
}

// Ends with data_ holding at least one page and a positive size, or with the reason in refusal_.
// Standard exceptions from building or restoring are turned into a refusal and do not reach
// createNavScreen.
void CalendarDesignController::prepareData() {
    auto current = item();
    if (!current) {
        refusal_ = "no calendar is being designed";
        return;
    }
    try {
        // A new project that already has a design takes the other branch, so returning to the
        // designer restores the work instead of starting blank.
        if (current->isNewProject() && !current->moduleDataXML()) {
            auto first = current->getFirstProduct();
            // A missing first product, a missing product and a record of another type all end as
            // null and share one refusal.
            auto record = std::dynamic_pointer_cast<const model::domain::Calendar>(
                first && first->getProduct() ? first->getProduct()->getObj() : nullptr);
            if (!record) {
                refusal_ = "the product has no calendar";
                return;
            }
            // The handed-over calendar is used itself, not copied, so what is done to data_ shows
            // in the flow's object too.
            data_ = handedOver_ ? handedOver_ : std::make_shared<c::CalendarDataVO>();
            // A calendar that reached the designer without a start begins this month, weeks on Monday.
            if (data_->startYear() == 0) {
                const auto today = common::util::date::Date::now();
                data_->setStartDate(today.fullYear(), today.month(), 1);
            }
            data_->initBlank(*record, record->numPages,
                             record->calendarType.empty() ? c::CalendarDataVO::MONTHLY_CALENDAR : record->calendarType);
            if (current->productLayoutOrganiser) {
                project_designer::utils::SelectionList photos;
                // Photos that cannot be converted are left out. Without a translator or image
                // source the layout still runs, with an empty list.
                auto translator = injector().tryGet<model::transient::ObjectTranslator>();
                if (translator && current->projectImages.source())
                    for (const auto& photo : *current->projectImages.source())
                        if (auto selection = translator->convertImageToProjectDesignSelection(*photo))
                            photos.push_back(selection);
                util::layout::CalendarAutoLayout(current->productLayoutOrganiser).layout(*data_, photos);
            }
            // Only a calendar built here gets the texts at this point; a restored one gets them
            // from this class when the language changes.
            storeTexts();
        } else {
            if (!current->moduleDataXML()) {
                refusal_ = "the calendar in the cart has no design";
                return;
            }
            data_ = std::make_shared<c::CalendarDataVO>();
            data_->restoreFromXML(current->moduleDataXML()->document_element());
        }
        // Written as !(x > 0) so that NaN is refused along with 0 and negative sizes. phoneVariant
        // and fitArea divide by these values.
        if (data_->pages().empty() || !(data_->width() > 0) || !(data_->height() > 0)) {
            data_.reset();
            refusal_ = "the calendar has no pages";
        }
    } catch (const std::exception& e) {
        // Drops a half-built calendar: enableController takes a null data_ as the sign of a
        // refusal.
        data_.reset();
        refusal_ = e.what();
    }
}

void CalendarDesignController::storeTexts() {
    if (!data_) return;
    auto texts = injector().tryGet<::ui::localization::ILocaleResolver>();
    // Without a resolver, or without a text for the key, the key itself is used, so the three
    // lists keep their full length of 12, 7 and 7.
    auto text = [&texts](const std::string& key) {
        return texts ? texts->getLocalizedText(key).value_or(key) : key;
    };
    std::vector<std::string> months, days, shortDays;
    for (const char* month : MONTHS) months.push_back(text(std::string("month") + month));
    for (const char* day : DAYS) {
        days.push_back(text(lowerCase(day)));
        shortDays.push_back(text(std::string("superShort") + day));
    }
    // Stays 0 when there is no stock or it has no localization.
    int language = 0;
    if (auto stock = injector().tryGet<model::Stock>(); stock && stock->localization())
        language = stock->localization()->languageRemoteId;
    data_->setLanguage(language, months, days, shortDays);
}

void CalendarDesignController::enableController() {
    ::ui::UIEngine::sharedEngine().setFastAppFrameRateStatus(this, true);
    // Remembers that the fast rate was requested, so disableController takes it back only if it
    // was.
    fastFrameRate_ = true;
    // Skips a button that is missing or has no click signal. The connections go into clicks_,
    // which disableController and onDispose clear; that is why the actions capture this without a
    // tracker.
    auto onClick = [this](const mobile::ui::controls::ButtonPtr& button, std::function<void()> action) {
        if (button && button->clicked())
            clicks_.emplace_back(button->clicked()->connect([action](::ui::controls::BaseControl*) { action(); }));
    };
    onClick(screen_->saveChangesButton, [this] { save(); });
    onClick(screen_->prevButton, [this] { showNext(-1); });
    onClick(screen_->nextButton, [this] { showNext(1); });
    auto alive = life_.tracker();
    if (auto texts = injector().tryGet<::ui::localization::ILocaleResolver>())
        languageChanged_ = texts->languageChanged().connect([this, alive] {
            if (alive.expired() || !data_) return;
            storeTexts();
            // The drawn grids show the new texts; a page in editing keeps its copy.
            if (container_ && !container_->editPage() && !drawing_) {
                // The lock goes on before the draw: if the draw completed at once, locking
                // afterwards would leave the screen locked with no completion to come.
                setDrawing(true);
                container_->draw();
            }
        });
    // refused_ is not reset, so enabling the screen again does not report the same refusal twice.
    if (refused_) return;
    if (!data_) return refused(refusal_);
    // The calendar is fitted to its area, known once the screen was laid out.
    if (container_ || screen_->designContainer->frame().width() > 0) return start();
    // A render may still leave the area without a width, so the handler stays connected until one
    // brings a width and then starts once. The check of container_ keeps it from starting a second
    // time.
    firstRender_ = screen_->designContainer->displayRendered().connect([this, alive](::ui::view::View*) {
        if (alive.expired() || container_ || !(screen_->designContainer->frame().width() > 0)) return;
        firstRender_.disconnect();
        start();
    });
}

void CalendarDesignController::refused(const std::string& why) {
    common::util::logging::Log::w("The calendar cannot be designed: " + why, "CalendarDesignController");
    refused_ = true;
    util::leaveUnsupportedProduct(*this, life_.tracker());
}

// Runs on each enabling that has data and a laid-out area. The session and the text rendering are
// started every time, as disableController ends them, while the container and its subscriptions
// are made once and kept.
void CalendarDesignController::start() {
    const auto& area = *screen_->designContainer;
    const double width = area.frame().width(), height = area.frame().height();
    if (auto resolver = injector().tryGet<mobile::util::AssetResolver>())
        session_ = design::util::DesignSession::start(resolver, *area.container(), data_->width(), data_->height());
    textRendering_.start(injector(), session_);
    if (container_) return;  // enabled again: the calendar is drawn already
    auto factory = injector().tryGet<project_designer::factories::ComponentFactory>();
    if (!factory) return;
    // Scales the data and gives the display its size before the container is created on it.
    fitArea(width, height);
    auto display = area.container();
    container_ = factory->createCalendarContainer(display);
    container_->setData(data_, mobile::util::MaincatUtil::getOutputDPI(FAMILY));
    auto alive = life_.tracker();
    // Subscribed before the first draw below, so that even a draw that completes at once is
    // noticed.
    subscriptions_.push_back(container_->subscribe(project_designer::events::UtilEvent::DRAW_COMPLETE,
                                                   [this, alive](platform::Event&) {
                                                       if (!alive.expired()) drawComplete();
                                                   }));
    subscriptions_.push_back(container_->subscribe(PageEvent::PAGE_ELEMENT_LOAD_ERROR, [this, alive](platform::Event& e) {
        auto* failure = dynamic_cast<PageEvent*>(&e);
        // One alert is enough for the life of this controller: holderErrorShown_ is not reset, so
        // ten failing holders show one message. Failures of other kinds of element are passed
        // over.
        if (alive.expired() || holderErrorShown_ || !failure || !failure->element()) return;
        if (!std::dynamic_pointer_cast<c::HolderVO>(failure->element()->elementData())) return;
        holderErrorShown_ = true;
        if (auto alerts = injector().tryGet<mobile::ui::dialogues::CommunicationProxy>())
            alerts->show("holderLoadError", std::string("information"));
    }));
    subscriptions_.push_back(container_->subscribe(PageEvent::PAGE_EDIT_REQUESTED, [this, alive](platform::Event& e) {
        auto* request = dynamic_cast<PageEvent*>(&e);
        if (alive.expired() || !request || !request->page() || drawing_) return;
        // The event carries a plain pointer, while openEditor needs shared ownership, so the page
        // is looked up among the drawn ones. A page no longer drawn is ignored.
        for (const auto& page : container_->drawnPages())
            if (page.get() == request->page()) return openEditor(page);
    }));
    // Stays connected while the screen is disabled, until onDispose, so size changes in between
    // are followed as well.
    areaRendered_ = screen_->designContainer->displayRendered().connect([this, alive](::ui::view::View*) {
        if (!alive.expired()) refit();
    });
    setDrawing(true);
    container_->draw();
}

// Takes the smaller ratio so that the whole calendar fits: an area of 600 by 400 and a calendar of
// 300 by 100 give min(2, 4) = 2. The size is noted for refit to compare with.
void CalendarDesignController::fitArea(double width, double height) {
    fittedWidth_ = width;
    fittedHeight_ = height;
    data_->rescale(std::min(width / data_->width(), height / data_->height()));
    // The container centres its view in its bounds: the whole area.
    auto display = screen_->designContainer->container();
    // Clearing first matters when the area shrinks: the old, larger rectangle would otherwise
    // still count in the bounds.
    display->graphics().clear();
    // Alpha 0 keeps the rectangle invisible; only its size is wanted.
    display->graphics().beginFill(0xFFFFFF, 0);
    display->graphics().drawRect(0, 0, width, height);
    display->graphics().endFill();
}

// A change of size during a draw is not lost, since drawComplete calls this again. The comparison
// with the fitted size ends that round: a redraw at an unchanged size asks for no further one.
void CalendarDesignController::refit() {
    if (!container_ || drawing_ || container_->editPage() || !screen_ || !screen_->designContainer) return;
    const auto& area = screen_->designContainer->frame();
    const double width = area.width(), height = area.height();
    if (width <= 0 || height <= 0 || (width == fittedWidth_ && height == fittedHeight_)) return;
    fitArea(width, height);
    setDrawing(true);
    container_->draw();
}

// Keeps two locks in step: drawing_ turns away calls such as save and showNext, and the display's
// mouseChildren stops touches on the screen's children.
void CalendarDesignController::setDrawing(bool drawing) {
    drawing_ = drawing;
    if (!screen_) return;
    // The screen's own display, as the root laid it out: measuring the screen
    // again here would lay it out at the root's upright size in a turned window.
    auto shown = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(screen_->renderedView());
    if (shown) {
        shown->setMouseChildren(!drawing);
        return;
    }
    // With no display yet, the lock is applied at the first render. It reads drawing_ at that
    // moment, not the argument, so a draw finished in the meantime leaves the screen open. A newer
    // call replaces the waiting connection.
    screenRendered_ = platform::ScopedConnection(screen_->displayRendered().connectOnce([this](::ui::view::View*) {
        if (auto display = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(screen_->renderedView()))
            display->setMouseChildren(!drawing_);
    }));
}

void CalendarDesignController::drawComplete() {
    // Must come before refit, which returns at once while drawing_ is set.
    setDrawing(false);
    screen_->nextButton->setDisabled(!container_->hasNext());
    screen_->prevButton->setDisabled(!container_->hasPrevious());
    // A page waiting for its editor goes before fitting again, as refit would start another draw.
    if (errorPage_) return openErrorPage();
    refit();  // the area changed size while the view was drawn
}

// Only the sign counts: a value above 0 goes one view forward, any other goes one back. A step
// past either end is ignored.
void CalendarDesignController::showNext(int direction) {
    if (!container_ || drawing_ || container_->editPage()) return;
    if (direction > 0 ? !container_->hasNext() : !container_->hasPrevious()) return;
    setDrawing(true);
    container_->drawNext(direction > 0 ? 1 : -1);
}

void CalendarDesignController::openEditor(const std::shared_ptr<project_designer::views::components::Page>& page) {
    auto alerts = injector().tryGet<mobile::ui::dialogues::CommunicationProxy>();
    if (!page || !alerts || !container_ || container_->editPage()) return;
    auto editor = alerts->showOverlayViewContoller<CalendarPageEditorController>(false);
    if (!editor) return;
    // The container may refuse the page. The editor has been created but not shown by then, so it
    // is disposed here and editor_ stays as it was.
    try {
        container_->prepareForEditing(page);
    } catch (const std::logic_error& e) {
        common::util::logging::Log::w(e.what(), "CalendarDesignController");
        editor->dispose();
        return;
    }
    // The editor gets the container only after the page was prepared, and is shown last.
    editor->init(container_);
    editor_ = editor;
    auto alive = life_.tracker();
    // The editor lives as long as it shows (the alert service keeps no overlay).
    editor->alertRemoved().connectOnce([this, alive, keep = editor] {
        // Compares with the editor this handler belongs to, so the late removal of an earlier one
        // does not drop its successor.
        if (!alive.expired() && editor_ == keep) editor_.reset();
    });
    editor->show();
}

void CalendarDesignController::openErrorPage() {
    auto page = container_ ? container_->getPageWithData(errorPage_) : nullptr;
    // Cleared before the editor opens and also when the page is not found, so a later drawComplete
    // does not open it again.
    errorPage_.reset();
    if (page) openEditor(page);
}

void CalendarDesignController::save() {
    if (!container_ || drawing_ || container_->editPage()) return;
    auto alerts = injector().tryGet<mobile::ui::dialogues::CommunicationProxy>();
    // An empty calendar gets a warning and is not validated.
    if (!container_->hasContent()) {
        if (alerts) alerts->show("productHasNoContent", std::string("warning"), std::string("ok"));
        return;
    }
    // Created at the first save and reused by later ones.
    if (!validation_)
        if (auto factory = injector().tryGet<project_designer::factories::ComponentFactory>())
            validation_ = factory->getProjectValidation(container_.get());
    if (!validation_) return;
    auto alive = life_.tracker();
    // The answer comes through a callback, possibly after this screen is gone, hence the tracker.
    validation_->validate([this, alive](bool success, std::shared_ptr<c::PageVO> page) {
        if (!alive.expired()) validated(success, page);
    });
}

void CalendarDesignController::validated(bool success, const std::shared_ptr<c::PageVO>& page) {
    if (!container_) return;
    if (!success) {
        if (!page) return;
        // Set before drawPage, because drawComplete looks at it and may run inside that call.
        errorPage_ = page;
        // The draw may complete before drawPage returns (same number of pages shown).
        setDrawing(true);
        try {
            // On false the lock is lifted and the editor opened from here, instead of waiting for
            // drawComplete.
            if (!container_->drawPage(page)) {
                setDrawing(false);
                openErrorPage();
            }
        } catch (const std::invalid_argument& e) {
            common::util::logging::Log::w(e.what(), "CalendarDesignController");
            setDrawing(false);
            // Without this the next completed draw, such as a plain step to another view, would
            // try to open the editor for this page.
            errorPage_.reset();
        }
        return;
    }
    auto current = item();
    if (!current) return;
    // The design is written to a fresh document and handed to the item before the flow continues,
    // so the next step finds it there.
    auto design = std::make_shared<pugi::xml_document>();
    data_->getDataXML(project_designer::utils::XMLNode(*design));
    current->prepareForSaving(design);
    if (auto process = navProcess()) process->continueWithData({});
}

// Undoes what enableController and start set up for each enabling. The container, its
// subscriptions and an open editor stay, so enabling again shows the calendar without a new draw.
void CalendarDesignController::disableController() {
    clicks_.clear();
    languageChanged_.disconnect();
    firstRender_.disconnect();
    if (fastFrameRate_) ::ui::UIEngine::sharedEngine().setFastAppFrameRateStatus(this, false);
    fastFrameRate_ = false;
    // Finished before the session it was started with ends.
    textRendering_.finish();
    if (session_) session_->end();
    session_.reset();
}

void CalendarDesignController::onDispose() {
    // Comes first, so that callbacks set off by the clean-up below, such as the editor's removal,
    // find the lifetime expired and do nothing.
    life_.expire();
    subscriptions_.clear();
    clicks_.clear();
    languageChanged_.disconnect();
    areaRendered_.disconnect();
    // editor_ is emptied before the dispose call, so code reached from there no longer sees the
    // editor.
    if (auto editor = std::exchange(editor_, nullptr)) editor->dispose();
    if (container_) container_->cleanUp();
    container_.reset();
    NavScreenController::onDispose();
}

// Ties the names used in the layout to the members of CalendarDesignScreen. A name changed here
// must change in the layouts too, or createNavScreen may find a required child missing.
void defineCalendarDesignViews(ClassRegistry& registry) {
    registry
        .define<CalendarDesignScreen>("CalendarDesignScreen", &registry.of<mobile::ui::view::NavigableScreen>(),
                                      LayoutKind::Plain,
                                      [](::ui::layout::LayoutPtr l, ::ui::style::StylePtr s) -> ::ui::view::ViewPtr {
                                          return std::make_shared<CalendarDesignScreen>(l, s);
                                      })
        .property("saveChangesButton", childProperty(&CalendarDesignScreen::saveChangesButton))
        .property("infoButton", childProperty(&CalendarDesignScreen::infoButton))
        .property("addEventsButton", childProperty(&CalendarDesignScreen::addEventsButton))
        .property("prevButton", childProperty(&CalendarDesignScreen::prevButton))
        .property("nextButton", childProperty(&CalendarDesignScreen::nextButton))
        .property("designContainer", childProperty(&CalendarDesignScreen::designContainer));
}

}  // namespace mobile::module::product::view::calendars

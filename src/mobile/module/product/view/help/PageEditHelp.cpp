/*
 * Walks the user through the page editor one highlighted control at a time. init() collects the
 * targets into pages_, loadView() builds the layout from them, and start() waits until the overlay
 * has a rendered size before it shows the first page. After that a press goes through pressed() to
 * showPage(), which reuses or creates the highlight, places the tap-and-hold indicator and moves
 * the text column clear of both. A photo holder that arrives late can insert a page in mid-tour,
 * so pages_, shown_ and the dots have to change together.
 */
#include "mobile/module/product/view/help/PageEditHelp.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "mobile/model/ShoppingCart.h"
#include "mobile/module/product/util/IEditablePageController.h"
#include "mobile/module/product/util/PageEditingScreen.h"
#include "mobile/module/product/view/designScreenTabMenu/DesignScreenTabMenu.h"
#include "mobile/module/product/view/designScreenTabMenu/DesignScreenTabMenuController.h"
#include "mobile/ui/view/ClassRegistry.h"
#include "mobile/ui/view/ViewInflater.h"
#include "platform/display/MouseEvent.h"
#include "platform/framework/Injector.h"
#include "project_designer/events/PageEvent.h"
#include "project_designer/views/components/PageElement.h"
#include "util/system/DeviceScreen.h"

namespace mobile::module::product::view::help {

using mobile::ui::view::childProperty;
using mobile::ui::view::ClassRegistry;
using mobile::ui::view::LayoutKind;
using project_designer::events::PageEvent;
using ::ui::view::ViewPtr;

namespace {

// Shown: the view and every container above it are visible.
bool showing(const ViewPtr& view) {
    // A null view counts as not showing, so a control the editor lacks drops out of the tour
    // without a check by the caller.
    if (!view) return false;
    for (const ::ui::view::View* at = view.get(); at; at = at->parent())
        if (!at->visible()) return false;
    return true;
}

}  // namespace

// --- the layout view ------------------------------------------------------------

void PageEditHelp::pin(const ViewPtr& child, int x, int y, int width, int height) {
    if (!child) return;
    if (child->parent() != this) {
        // With the placeholder at index 2 the child goes in at 3 and so draws over the holes.
        // Without a placeholder it goes in at 0.
        const int at = placeholder ? indexOfView(placeholder.get()) + 1 : 0;
        addViewAt(child, std::max(0, at));
    }
    // One entry per child: pinning it again overwrites the old frame, so onLayout() applies the
    // latest one.
    auto found = std::find_if(pinned_.begin(), pinned_.end(), [&](const Pinned& p) { return p.view == child.get(); });
    if (found == pinned_.end()) found = pinned_.insert(pinned_.end(), Pinned{child.get(), 0, 0, 0, 0});
    *found = Pinned{child.get(), x, y, width, height};
    invalidateLayout();
}

void PageEditHelp::placeTextPanel(std::optional<std::pair<int, int>> at) {
    if (panelAt_ == at) return;
    panelAt_ = at;
    invalidateLayout();
    // A column whose size is settled goes there at once, not a frame later
    // with the next pass: a tap on its button lands where it shows.
    if (!textPanel || !textPanel->hasFrame() || !textPanel->visible() || textPanel->layoutNeeded() || !panelHome_)
        return;
    // Only the corner changes here, the size is kept. With no place given the column returns to
    // panelHome_, which exists once onLayout() has run.
    const auto& frame = textPanel->frame();
    const auto place = panelAt_ ? *panelAt_ : *panelHome_;
    textPanel->layout(place.first, place.second, frame.width(), frame.height());
}

void PageEditHelp::onLayout(bool changedSize) {
    // The base pass must come first: it places the children by their own layout, and the steps
    // below override some of those frames.
    ViewContainer::onLayout(changedSize);
    // pinned_ keeps raw pointers and its entries outlive a child's removal, so membership is
    // tested before the pointer is used.
    for (const auto& p : pinned_)
        if (indexOfView(p.view) >= 0) p.view->layout(p.x, p.y, p.width, p.height);
    // Read between the base pass and the override below. Read any later, it would take the moved
    // corner for the column's home, and placeTextPanel(nullopt) could not bring the column back.
    if (textPanel) panelHome_ = std::make_pair(textPanel->frame().x(), textPanel->frame().y());
    if (textPanel && panelAt_ && textPanel->visible()) {
        const auto& size = textPanel->measuredSize();
        textPanel->layout(panelAt_->first, panelAt_->second, size.width, size.height);
    }
}

// --- the tour --------------------------------------------------------------------

PageEditHelpController::PageEditHelpController(platform::Injector& injector)
    : HelpOverlayViewController(injector, PAGE_EDIT_SCREEN), cart_(injector.tryGet<model::ShoppingCart>()) {}

void PageEditHelpController::init(util::IEditablePageController& editPageController) {
    editScreen_ = editPageController.editScreen();
    page_ = editPageController.editPage();
    if (auto menuController = editPageController.designScreenTabMenuController()) {
        if (auto menu = menuController->tabs()) {
            addPage(menu->pageLayoutTabButton, "designLayoutsHelp");
            addPage(menu->templateTabButton, "designTemplatesHelp");
            addPage(menu->pictureTabButton, "designImagesHelp");
            addPage(menu->backgroundTabButton, "designBackgroundsHelp");
        }
    }
    if (editScreen_) {
        addPage(editScreen_->shufflePictureButton, "designShufflePictureHelp",
                !::util::system::DeviceScreen::isTabletSize());
        // Added after all the others because addTapAndHoldPage() inserts before whichever page is
        // last.
        addPage(editScreen_->infoButton, "designHelpButtonHelp");
    }
    if (!page_ || addTapAndHoldPage(page_->getFirstImageHolder())) return;
    // The photos are still coming: the first holder that shows brings the page.
    holderAdded_ = page_->subscribe(PageEvent::PAGE_IMAGE_HOLDER_ADDED_TO_STAGE, [this](platform::Event& e) {
        auto* added = dynamic_cast<PageEvent*>(&e);
        auto* element = added ? added->element() : nullptr;
        // A holder that is not on the stage yet leaves the subscription running, so the next event
        // gets another try. The first success cancels it, which keeps the tour to one tap-and-hold
        // page.
        if (!element || !addTapAndHoldPage(element->holder())) return;
        holderAdded_.cancel();
        // Before loadView() there is no view to update, and loadView() counts the pages itself.
        // The indicator counts from 1 and shown_ from 0, hence the + 1.
        if (view_ && view_->pageIndicator) {
            view_->pageIndicator->setNumPages(static_cast<int>(pages_.size()));
            if (shown_ >= 0) view_->pageIndicator->setCurrentPage(shown_ + 1);
        }
    });
}

void PageEditHelpController::addPage(ViewPtr target, const char* key, bool circle) {
    // Visibility is tested once, while the pages are collected. A control hidden now gets no page
    // even if it appears later.
    if (!showing(target)) return;
    HelpPage page;
    page.view = std::move(target);
    page.localeKey = key;
    page.circle = circle;
    pages_.push_back(std::move(page));
}

bool PageEditHelpController::addTapAndHoldPage(const project_designer::views::containers::holders::IBaseHolderPtr& holder) {
    auto display = holder ? holder->view() : nullptr;
    if (!display || !display->stage()) return false;
    HelpPage page;
    // Held weakly, so the tour does not keep the holder's display alive. Once it is gone
    // targetOf() returns null and showPage() makes no new highlight for it.
    page.display = display;
    page.localeKey = TAP_AND_HOLD_KEY;
    page.circle = false;
    page.scale = page_ && page_->pageContainer() ? page_->pageContainer()->scaleX() : 1;
    page.tapAndHold = true;
    // Just before the help button's page, which stays the last.
    const int at = pages_.empty() ? 0 : static_cast<int>(pages_.size()) - 1;
    // With five pages `at` is 4: the new page takes index 4 and the former last page moves to 5.
    pages_.insert(pages_.begin() + at, std::move(page));
    // If that last page was on screen, shown_ moves from 4 to 5 with it. Otherwise the next
    // showPage() would hide the highlight of the wrong page.
    if (shown_ >= at) ++shown_;
    return true;
}

::ui::view::ViewPtr PageEditHelpController::loadView() {
    view_ = inflater->inflate<PageEditHelp>();
    // Checked once here so that the methods below can use these members without null checks.
    // divider and textPanel are not in the list, so each use of them tests for null.
    if (!view_ || !view_->doneButton || !view_->helpTextView || !view_->pageIndicator || !view_->titleView ||
        !view_->messageView || !view_->box || !view_->placeholder)
        throw std::logic_error(
            "The PageEditHelp layout needs doneButton, helpTextView, pageIndicator, titleView, messageView, box and "
            "placeholder");
    ::ui::localization::LocaleParams title;
    // The main category itself is preferred over its bare code. With no cart, no current item or
    // neither value, the title is set without parameters.
    if (auto item = cart_ ? cart_->currentCartItem() : nullptr) {
        if (const auto& maincat = item->getMaincat())
            title.emplace_back(maincat);
        else if (auto code = item->maincatCode())
            title.emplace_back(*code);
    }
    view_->titleView->setLocale("designHelpTitle", title);
    view_->pageIndicator->setNumPages(static_cast<int>(pages_.size()));
    // The first page's text and dot from the start: the column has its size
    // while the tour slides in, and its button stays where it shows once
    // the tour starts (the holes need the overlay in place).
    if (!pages_.empty()) {
        view_->pageIndicator->setCurrentPage(1);
        view_->helpTextView->setLocale(pages_.front().localeKey);
    }
    if (view_->doneButton->clicked())
        done_ = view_->doneButton->clicked()->connect([this](::ui::controls::BaseControl*) { dismiss(); });
    return view_;
}

void PageEditHelpController::enableController() {
    compositeAsOneLayer(*view_);
    // The circles' size and the controls' places are known once the overlay was laid out.
    rendered_ = view_->displayRendered().connect([this](::ui::view::View*) { start(); });
    // Also tried at once, for an overlay that is already laid out. If it is not, start() returns
    // with started_ still false and the signal above tries again.
    start();
}

void PageEditHelpController::start() {
    auto root = view_ ? view_->renderedView() : nullptr;
    // A box without a width has not been laid out, and its circles would have no size. started_
    // keeps a second call from subscribing to presses twice.
    if (started_ || !root || !root->stage() || !(view_->box->frame().width() > 0)) return;
    started_ = true;
    rendered_.disconnect();
    compositeAsOneLayer(*view_);
    // Must be set before showPage(), which passes it on when it creates a highlight.
    circleSize_ = view_->box->frame().width();
    presses_ = root->subscribe(platform::MouseEvent::MOUSE_DOWN, [this](platform::Event&) { pressed(); });
    showPage(0);
}

platform::DisplayObjectPtr PageEditHelpController::targetOf(const HelpPage& page) const {
    if (page.view) return page.view->renderedView();
    return page.display.lock();
}

void PageEditHelpController::showPage(int index) {
    if (pages_.empty() || !view_) return;
    // The empty list was turned away above: std::clamp needs its upper bound, here size - 1, to be
    // no lower than 0.
    index = std::clamp(index, 0, static_cast<int>(pages_.size()) - 1);
    view_->pageIndicator->setCurrentPage(index + 1);
    if (index > 0) {
        // The title and introduction belong to the first showing only.
        view_->titleView->setText("");
        view_->messageView->setText("");
        // Emptied, they take no room in the column either.
        view_->titleView->setVisible(false);
        view_->messageView->setVisible(false);
        if (view_->divider) view_->divider->setVisible(false);
    }
    // The highlight and indicator of the page being left are hidden, not destroyed, so they can be
    // reused when the tour comes round again.
    if (shown_ >= 0 && shown_ != index && shown_ < static_cast<int>(pages_.size())) {
        auto& before = pages_[static_cast<size_t>(shown_)];
        if (before.highlight) before.highlight->setVisible(false);
        if (before.indicator) before.indicator->setVisible(false);
    }
    auto& page = pages_[static_cast<size_t>(index)];
    auto into = view_->placeholder->container();
    // A target that is gone or off the stage leaves the page without a hole. Its text still shows,
    // and the next visit tries again.
    if (page.highlight) {
        page.highlight->setVisible(true);
    } else if (auto target = targetOf(page); into && target && target->stage()) {
        page.highlight = createScreenHighlight(*into, *target, circleSize_, page.scale, page.circle);
        into->addChild(page.highlight);
    }
    // Follows the highlight, whose bounds give the indicator its place, and precedes
    // keepTextClear(), which counts the indicator as part of the hole.
    if (page.tapAndHold && page.highlight) placeIndicator(page);
    view_->helpTextView->setLocale(page.localeKey);
    shown_ = index;
    keepTextClear(page);
}

void PageEditHelpController::placeIndicator(HelpPage& page) {
    if (!page.indicator) page.indicator = inflater->inflateResource(TAP_AND_HOLD_INDICATOR);
    if (!page.indicator) return;
    page.indicator->setVisible(true);
    const auto hole = page.highlight->getBounds(view_->placeholder->container().get());
    const double m = std::max(hole.width, hole.height);
    const auto& own = page.indicator->layoutParams();
    // Without a positive width in its layout the indicator takes half the hole's longer side, and
    // without a positive height it becomes a square.
    double width = own && own->width > 0 ? own->width : m / 2;
    double height = own && own->height > 0 ? own->height : width;
    if (width > m / 2) {
        // For a 200 by 120 hole the limit is 100, so a 150 by 90 indicator shrinks to 100 by 60.
        // The height is scaled first because the next line overwrites the width the ratio needs.
        height *= (m / 2) / width;
        width = m / 2;
    }
    // Over the hole's bottom-right corner, kept on the screen.
    const double d = width;
    // A hole from 50 to 250 with an indicator 100 wide gives x = 200; in a view 280 wide that is
    // held at 180. The inner max keeps the upper bound from going below 0 when the indicator is
    // wider than the view.
    const double x = std::clamp(hole.x + hole.width - d / 2, 0.0, std::max(0.0, view_->frame().width() - width));
    const double y = std::clamp(hole.y + hole.height - d / 2, 0.0, std::max(0.0, view_->frame().height() - height));
    view_->pin(page.indicator, static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)),
               static_cast<int>(std::lround(width)), static_cast<int>(std::lround(height)));
}

// The texts stay where their layout puts them unless the hole (with the
// tap-and-hold indicator) would lie under them; then they go above it,
// below it, to its right or to its left, the first of these where they fit
// clear of it, else where they cover the least of it.
void PageEditHelpController::keepTextClear(const HelpPage& page) {
    auto panel = view_->textPanel;
    // Without a hole there is nothing to avoid, so the column keeps the place the page before gave
    // it.
    if (!panel || !page.highlight) return;
    auto space = view_->placeholder->container();
    platform::Rectangle hole = page.highlight->getBounds(space.get());
    if (page.indicator && page.indicator->visible()) {
        if (auto shown = page.indicator->renderedView(); shown && shown->stage()) {
            const auto mark = shown->getBounds(space.get());
            // The far edges are worked out before hole.x and hole.y change. A hole from 50 to 250
            // and a mark from 200 to 300 join into x = 50, width = 250.
            const double right = std::max(hole.x + hole.width, mark.x + mark.width);
            const double bottom = std::max(hole.y + hole.height, mark.y + mark.height);
            hole.x = std::min(hole.x, mark.x);
            hole.y = std::min(hole.y, mark.y);
            hole.width = right - hole.x;
            hole.height = bottom - hole.y;
        }
    }
    const double W = view_->frame().width(), H = view_->frame().height();
    const double w = panel->frame().width(), h = panel->frame().height();
    // Area of the overlap with the column's corner at (x, y); edges that only touch give 0. A 300
    // by 200 column at (0, 0) and a 100 by 100 hole at (250, 150) overlap by 50 by 50, which is
    // 2500.
    auto covered = [&](double x, double y) {
        const double across = std::min(x + w, hole.x + hole.width) - std::max(x, hole.x);
        const double down = std::min(y + h, hole.y + hole.height) - std::max(y, hole.y);
        return across > 0 && down > 0 ? across * down : 0.0;
    };
    const double holeRight = hole.x + hole.width, holeBottom = hole.y + hole.height;
    // Each place centres the column in the strip between the hole and one screen edge. With H =
    // 800, h = 200 and a hole from 300 to 500, above gives y = 50 and below y = 550. In a strip
    // too narrow for it the column is held at the screen edge and covers part of the hole.
    const std::pair<double, double> places[] = {
        {(W - w) / 2, std::max(0.0, (hole.y - h) / 2)},
        {(W - w) / 2, std::min(H - h, holeBottom + (H - holeBottom - h) / 2)},
        {std::min(W - w, holeRight + (W - holeRight - w) / 2), (H - h) / 2},
        {std::max(0.0, (hole.x - w) / 2), (H - h) / 2},
    };
    // The layout's own place is taken to be the centre of the view. A layout that puts the column
    // elsewhere needs a different test here.
    if (covered((W - w) / 2, (H - h) / 2) <= 0) {
        view_->placeTextPanel(std::nullopt);
        return;
    }
    const std::pair<double, double>* best = nullptr;
    double least = 0;
    for (const auto& place : places) {
        const double c = covered(place.first, place.second);
        // The strict comparison lets the earlier place win a tie, which keeps the order of
        // preference.
        if (!best || c < least) {
            best = &place;
            least = c;
        }
        if (c <= 0) break;
    }
    view_->placeTextPanel(std::make_pair(static_cast<int>(std::lround(best->first)),
                                         static_cast<int>(std::lround(best->second))));
}

void PageEditHelpController::pressed() {
    // A press the button is taking must not turn the page as well; its click closes the tour.
    if (!view_ || view_->doneButton->pressed() || pages_.empty()) return;
    const int current = view_->pageIndicator->currentPage();
    const int count = static_cast<int>(pages_.size());
    if (current < count) {
        // The indicator's 1-based page number is also the 0-based index of the next page. With six
        // pages, 3 leads to index 3, the fourth page; 5 leads to the last page and the "done"
        // label; 6 wraps to index 0.
        showPage(current);
        if (current == count - 1) view_->doneButton->setLabel("done");
    } else {
        showPage(0);
    }
}

void PageEditHelpController::onDispose() {
    // The handlers capture this and work on pages_ and view_, so they are cut off before either is
    // emptied.
    holderAdded_.cancel();
    presses_.cancel();
    done_.disconnect();
    rendered_.disconnect();
    for (auto& page : pages_) {
        // The highlight was added to the placeholder's container, so dropping the pointer alone
        // would leave it there.
        if (page.highlight && page.highlight->parent()) page.highlight->parent()->removeChild(page.highlight);
        page.highlight.reset();
        page.indicator.reset();
        page.view.reset();
    }
    pages_.clear();
    editScreen_.reset();
    page_.reset();
    view_.reset();
    HelpOverlayViewController::onDispose();
}

void definePageEditHelpViews(ClassRegistry& registry) {
    // These names tie the layout's children to the members that loadView() checks, so renaming one
    // means changing the layout as well.
    registry
        .define<PageEditHelp>("PageEditHelp", &registry.of<::ui::view::ViewContainer>(), LayoutKind::Plain,
                              [](::ui::layout::LayoutPtr l, ::ui::style::StylePtr s) -> ::ui::view::ViewPtr {
                                  return std::make_shared<PageEditHelp>(l, s);
                              })
        .property("doneButton", childProperty(&PageEditHelp::doneButton))
        .property("helpTextView", childProperty(&PageEditHelp::helpTextView))
        .property("pageIndicator", childProperty(&PageEditHelp::pageIndicator))
        .property("titleView", childProperty(&PageEditHelp::titleView))
        .property("messageView", childProperty(&PageEditHelp::messageView))
        .property("divider", childProperty(&PageEditHelp::divider))
        .property("box", childProperty(&PageEditHelp::box))
        .property("placeholder", childProperty(&PageEditHelp::placeholder))
        .property("textPanel", childProperty(&PageEditHelp::textPanel));
}

}  // namespace mobile::module::product::view::help

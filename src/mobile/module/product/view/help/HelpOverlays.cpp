/*
 * Puts first-run help overlays over a screen and remembers, per screen name, that each was closed.
 * A shared base writes that record when the overlay's view is removed and cuts holes in the dim;
 * two controllers build on it, one ringing a button's label, the other pointing arrows at two
 * targets. Each controller expects init, then loadView, which checks the layout's parts, then
 * enableController, which uses them unchecked. The arrow overlay works in passes over several
 * frames: it places the arrows, counts what they run through, reorders the column and looks again,
 * keeping its progress in members until the best order stands.
 */
#include "mobile/module/product/view/help/HelpOverlays.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "mobile/service/local/MutablePropertyStore.h"
#include "mobile/ui/view/ClassRegistry.h"
#include "mobile/ui/view/ViewInflater.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/framework/Injector.h"
#include "platform/text/TextField.h"
#include "platform/tween/Tween.h"
#include "ui/display/TextDisplay.h"
#include "ui/layout/ArrowLayout.h"
#include "ui/layout/ArrowLayoutUtil.h"

namespace mobile::module::product::view::help {

using mobile::ui::view::childProperty;
using mobile::ui::view::ClassRegistry;
using mobile::ui::view::LayoutKind;

// Without a store the answer is false: a closed help could not be recorded, so it would come back
// on each visit. A missing record counts as not shown, both through the default handed to the
// store and through the fallback on an empty result.
bool helpNotShownYet(const service::local::MutablePropertyStore* store, const std::string& screenName) {
    if (!store) return false;
    return store->getProperty(HELP_ENTITY, screenName, std::string(model::HelpOverlay::NOT_SHOWN))
               .value_or(model::HelpOverlay::NOT_SHOWN) == model::HelpOverlay::NOT_SHOWN;
}

// The store is optional here, so properties_ may be null and has to be tested before use. The
// screen name is the key of the record and must be the one given to helpNotShownYet, or the help
// keeps appearing.
HelpOverlayViewController::HelpOverlayViewController(platform::Injector& injector, std::string screenName)
    : OverlayViewController(injector),
      properties_(injector.tryGet<service::local::MutablePropertyStore>()),
      screenName_(std::move(screenName)) {}

// The record is written on removal and not on showing, so a help that was put up but not yet
// removed still counts as not shown.
void HelpOverlayViewController::viewWillBeRemoved(const ::ui::view::AdapterItem&) {
    if (properties_) properties_->setProperty(HELP_ENTITY, screenName_, model::HelpOverlay::ALREADY_SHOWN);
}

// Erase blending removes pixels from the layer it is drawn into. With the root in Layer mode its
// children are first drawn together into a buffer of their own, so an erasing shape clears the dim
// there and the screen below shows through. Does nothing while the root has no rendered view.
void HelpOverlayViewController::compositeAsOneLayer(::ui::view::View& root) {
    if (auto shown = root.display() ? root.display()->renderedView() : nullptr) shown->setBlendMode(platform::BlendMode::Layer);
}

std::shared_ptr<platform::Shape> HelpOverlayViewController::createScreenHighlight(const platform::DisplayObject& screen,
                                                                                 const platform::DisplayObject& target,
                                                                                 double size, double scale,
                                                                                 bool useMask) {
    // The target's frame: its origin taken into the screen, its size in its
    // parent (a view's frame, not the extent of what it draws; the scale
    // stands for the containers' scaling above, as the page container's
    // for a photo holder).
    const auto bounds = screen.globalToLocal(target.localToGlobal(platform::Point(0, 0)));
    // These sizes are in the units of the target's parent, while the origin above is in the
    // screen's. A caller whose containers scale the target passes that factor as scale.
    const double width = target.width(), height = target.height();
    auto shape = std::make_shared<platform::Shape>();
    auto& g = shape->graphics();
    // Erasing goes by the fill's alpha, so the colour has no effect; alpha 1 clears the dim
    // completely.
    g.beginFill(0xFFFFFF, 1);
    if (useMask) {
        // The circle's box is centred on the target first, then drawn from its centre. With scale
        // 1, a target at x 20 that is 80 wide and a size of 60 give left = 20 + (80 - 60) / 2 = 30
        // and a centre at 60, the middle of the target. Scale is a divisor here and must not be 0.
        const double left = bounds.x + (width - size / scale) / 2;
        const double top = bounds.y + (height - size / scale) / 2;
        g.drawCircle(left + size / 2, top + size / 2, size / 2);
    } else {
        // A target 200 wide under containers scaled by 0.5 gets a hole 100 wide; size is not used
        // for this shape.
        g.drawRect(bounds.x, bounds.y, width * scale, height * scale);
    }
    g.endFill();
    // Takes effect as a hole when the shape is added below a root that went through
    // compositeAsOneLayer.
    shape->setBlendMode(platform::BlendMode::Erase);
    return shape;
}

ArrangePicturesHelpController::ArrangePicturesHelpController(platform::Injector& injector)
    : HelpOverlayViewController(injector, ARRANGE_PICTURES_SCREEN) {}

void ArrangePicturesHelpController::init(std::shared_ptr<::ui::view::View> screen,
                                         const mobile::ui::controls::ButtonPtr& addMore) {
    screen_ = std::move(screen);
    // Held weakly, so the help does not keep the button alive; if it is gone by the time the
    // overlay is enabled, the help shows without a circle.
    addMore_ = addMore;
}

::ui::view::ViewPtr ArrangePicturesHelpController::loadView() {
    view_ = inflater->inflate<ArrangePicturesHelp>();
    // Failing here lets enableController use both parts without testing them.
    if (!view_ || !view_->doneButton || !view_->placeholder)
        throw std::logic_error("The ArrangePicturesHelp layout needs doneButton and placeholder");
    return view_;
}

void ArrangePicturesHelpController::enableController() {
    // Connected before the early return below, so the overlay can be closed by its button even
    // when there is nothing to highlight.
    if (view_->doneButton->clicked())
        done_ = view_->doneButton->clicked()->connect([this](::ui::controls::BaseControl*) { dismiss(); });
    compositeAsOneLayer(*view_);
    auto button = addMore_.lock();
    // Prefers the label, as the circle's diameter comes from the target's width; a button without
    // a label is ringed whole. A missing button leaves label null, which ends in the early return.
    auto label = button && button->labelView ? std::static_pointer_cast<::ui::view::View>(button->labelView)
                                             : std::static_pointer_cast<::ui::view::View>(button);
    auto target = label && label->display() ? label->display()->renderedView() : nullptr;
    auto into = view_->placeholder->container();
    if (!target || !into || !target->stage()) return;
    // The width is measured in the target's own coordinates, so a label 90 wide gets a circle 90
    // across.
    const double size = target->getBounds(target.get()).width;
    highlight_ = createScreenHighlight(*into, *target, size);
    into->addChild(highlight_);
}

void ArrangePicturesHelpController::onDispose() {
    done_.disconnect();
    highlight_.reset();
    HelpOverlayViewController::onDispose();
}

BookDesignHelpOverlayController::BookDesignHelpOverlayController(platform::Injector& injector)
    : HelpOverlayViewController(injector, BOOK_DESIGN_SCREEN) {}

void BookDesignHelpOverlayController::init(platform::DisplayObjectPtr editPageTarget,
                                           platform::DisplayObjectPtr arrangePagesTarget) {
    // Both targets are held weakly and locked again on each pass, since they belong to the book
    // screen and may go away while the overlay is still trying orders.
    editPageTarget_ = editPageTarget;
    arrangeTarget_ = arrangePagesTarget;
}

::ui::view::ViewPtr BookDesignHelpOverlayController::loadView() {
    view_ = inflater->inflate<BookDesignHelpOverlay>();
    // The passes dereference all six parts without a test, so a layout lacking one is refused
    // here.
    if (!view_ || !view_->getStartedButton || !view_->editPageButtonInstruction || !view_->editPageButtonArrow ||
        !view_->arrangeButtonInstruction || !view_->arrangeButtonArrow || !view_->placeholder)
        throw std::logic_error(
            "The BookDesignHelpOverlay layout needs getStartedButton, both instructions and arrows, and placeholder");
    return view_;
}

void BookDesignHelpOverlayController::enableController() {
    if (view_->getStartedButton->clicked())
        done_ = view_->getStartedButton->clicked()->connect([this](::ui::controls::BaseControl*) { dismiss(); });
    compositeAsOneLayer(*view_);
    // The instructions' places are known once the overlay was laid out.
    rendered_ = view_->placeholder->displayRendered().connect([this](::ui::view::View*) { placeTargets(); });
    // Covers an overlay that is already laid out, for which no further render signal may come. If
    // it is too early, the call returns at its first check and the signal brings it back.
    placeTargets();
}

// One pass of the search. It runs from the render signal or directly at first, then from the
// delayed call that arrange sets up, and ends by setting placed_.
void BookDesignHelpOverlayController::placeTargets() {
    auto into = view_->placeholder->container();
    // The arrows need real coordinates, so nothing starts before the placeholder is on the stage
    // and has a width. Once placed_ is set, later calls change nothing.
    if (placed_ || !into || !into->stage() || !(view_->placeholder->frame().width() > 0)) return;
    auto* column = view_->editPageButtonInstruction->parent();
    // First pass only: arrangementsOf returns at least one order, even without a column, so the
    // list is not empty afterwards and the copies are made once.
    if (arrangements_.empty()) {
        // From here on arrange schedules the passes; a render signal caused by the reordering
        // itself would otherwise start one before the new layout has settled.
        rendered_.disconnect();
        copy(editPageTarget_.lock(), *view_->editPageButtonInstruction, *view_->editPageButtonArrow);
        copy(arrangeTarget_.lock(), *view_->arrangeButtonInstruction, *view_->arrangeButtonArrow);
        arrangements_ = arrangementsOf(column);
        // The texts show once they stand where they stay.
        showColumn(false);
    }
    // Repeated on each pass, because reordering the column moves the instructions and so the
    // arrows' starting points.
    point(editPageTarget_.lock(), *view_->editPageButtonInstruction, *view_->editPageButtonArrow);
    point(arrangeTarget_.lock(), *view_->arrangeButtonInstruction, *view_->arrangeButtonArrow);
    const int crossings = countCrossings();
    // A strict comparison keeps the earliest order among equals, so the layout's own order wins a
    // tie.
    if (bestCrossings_ < 0 || crossings < bestCrossings_) {
        bestCrossings_ = crossings;
        best_ = current_;
    }
    // Stops at the first order without crossings. With counts 2, 1, 1 and so on to the last order,
    // all are tried and best_ stays 1; with 2, 0 the search ends at order 1, which is already in
    // place.
    const bool more = column && !settling_ && crossings > 0 && current_ + 1 < arrangements_.size();
    if (more) {
        arrange(*column, current_ + 1);
        return;
    }
    // The last order tried is not the best, so the best is laid out again. settling_ makes the
    // next pass point the arrows and finish instead of searching on.
    if (column && !settling_ && best_ != current_) {
        settling_ = true;
        arrange(*column, best_);
        return;
    }
    placed_ = true;
    showColumn(true);
}

// Uses alpha and not visibility: countCrossings and point read visible(), and the hidden column
// must still be laid out and measured. A missing column or a view not yet rendered is skipped.
void BookDesignHelpOverlayController::showColumn(bool shown) {
    auto* column = view_->editPageButtonInstruction->parent();
    for (auto* view : {static_cast<::ui::view::View*>(column), static_cast<::ui::view::View*>(view_->editPageButtonArrow.get()),
                       static_cast<::ui::view::View*>(view_->arrangeButtonArrow.get())})
        if (auto display = view ? view->renderedView() : nullptr) display->setAlpha(shown ? 1 : 0);
}

// The column's orders to try: as laid out; then each instruction after the
// column's first view (the title) or at its end (in both orders when
// together); then before the first view. An instruction at the end nearest
// its target has nothing of the column between it and the target.
std::vector<std::vector<::ui::view::ViewPtr>> BookDesignHelpOverlayController::arrangementsOf(
    const ::ui::view::ViewContainer* column) const {
    // One empty order, so the caller's list is filled and its first pass is not repeated.
    if (!column) return {{}};
    std::vector<::ui::view::ViewPtr> others;
    const ::ui::view::ViewPtr edit = view_->editPageButtonInstruction, arrange = view_->arrangeButtonInstruction;
    // Collects the column's other views in their present order. The column is the edit
    // instruction's parent, and the arrange instruction is taken to be in it too, as the orders
    // below name both.
    for (const auto& child : column->children())
        if (child != edit && child != arrange) others.push_back(child);
    const auto joined = [](std::initializer_list<std::vector<::ui::view::ViewPtr>> parts) {
        std::vector<::ui::view::ViewPtr> all;
        for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
        return all;
    };
    // With no other views both lists stay empty and the iterators stay in range.
    const std::vector<::ui::view::ViewPtr> title(others.begin(), others.begin() + (others.empty() ? 0 : 1));
    const std::vector<::ui::view::ViewPtr> rest(others.begin() + (others.empty() ? 0 : 1), others.end());
    // Index 0 has to be the order as laid out, since current_ starts at 0 before anything was
    // moved. For a column T, E, A, B with E and A the instructions, title is T and rest is B, so
    // the order at index 3 is T, E, B, A.
    return {column->children(),
            joined({title, {edit, arrange}, rest}),
            joined({title, {arrange, edit}, rest}),
            joined({title, {edit}, rest, {arrange}}),
            joined({title, {arrange}, rest, {edit}}),
            joined({title, rest, {edit, arrange}}),
            joined({title, rest, {arrange, edit}}),
            joined({{edit, arrange}, title, rest}),
            joined({{arrange, edit}, title, rest}),
            joined({{edit}, title, rest, {arrange}}),
            joined({{arrange}, title, rest, {edit}})};
}

void BookDesignHelpOverlayController::arrange(::ui::view::ViewContainer& column, std::size_t index) {
    // Set before the wait, so that the next pass credits its count to this order.
    current_ = index;
    const auto& order = arrangements_[index];
    for (std::size_t i = 0; i < order.size(); ++i) column.setViewIndex(order[i], static_cast<int>(i));
    column.invalidateLayout();
    // The column is laid out again on the next frame; its texts stand in
    // their new places by the one after.
    if (recheck_) recheck_->kill();
    // The callback is bound to life_, which onDispose expires, so it does not reach a disposed
    // controller.
    recheck_ = platform::Tween::delayedCall(LAID_OUT_FRAMES, platform::whileAlive(life_.tracker(), [this] { placeTargets(); }),
                                            {}, true);
}

namespace {

// Where a view shows in `space`: a text only over its laid-out lines (a
// centred line in a wide view takes its own width), anything else whole.
platform::Rectangle shownIn(const ::ui::view::View& view, const platform::DisplayObject& space) {
    const auto shown = view.renderedView();
    // An empty rectangle cannot be crossed by a level or upright segment, so a view that is not
    // rendered does not count as an obstacle.
    if (!shown) return {};
    auto* text = dynamic_cast<const ::ui::display::TextDisplay*>(view.display().get());
    if (!text || !text->textField() || text->textField()->numLines() < 1) return shown->getBounds(&space);
    const auto& field = *text->textField();
    const auto at = field.getBounds(&space);
    const auto lines = field.linesBounds();
    // For a field at x 100 that is 300 wide, with lines starting at 90 and 120 wide, the result
    // spans 190 to 310; an arrow passing at 150 is then free.
    return {at.x + lines.x, at.y + lines.y, lines.width, lines.height};
}

// Whether the level or upright segment from a to b runs through the
// rectangle's inside.
bool crosses(const platform::Point& a, const platform::Point& b, const platform::Rectangle& r) {
    // The margin of 1 on each side lets a segment touch or run along an edge. For a rectangle from
    // 10 to 110 across and 40 to 60 down, a level segment from x 0 to 200 crosses at y 50 but not
    // at y 59.5.
    return std::min(a.x, b.x) < r.right() - 1 && std::max(a.x, b.x) > r.left() + 1 && std::min(a.y, b.y) < r.bottom() - 1 &&
           std::max(a.y, b.y) > r.top() + 1;
}

// Whether a level and an upright segment cut across each other.
bool cut(const platform::Point& a1, const platform::Point& b1, const platform::Point& a2, const platform::Point& b2) {
    const bool level1 = a1.y == b1.y, level2 = a2.y == b2.y;
    // Two parallel segments do not count, even where they overlap. A segment of no length reads as
    // level and cannot cut anything, as its range is empty.
    if (level1 == level2) return false;
    const auto& [ha, hb] = level1 ? std::pair{a1, b1} : std::pair{a2, b2};
    const auto& [va, vb] = level1 ? std::pair{a2, b2} : std::pair{a1, b1};
    // A level segment from 0 to 100 at y 50 and an upright one at x 40 from y 0 to 100 cut. At x
    // 100 they merely touch at the end, which the margin leaves out.
    return va.x > std::min(ha.x, hb.x) + 1 && va.x < std::max(ha.x, hb.x) - 1 && ha.y > std::min(va.y, vb.y) + 1 &&
           ha.y < std::max(va.y, vb.y) - 1;
}

}  // namespace

// How many of the column's other views the shown arrows run through, and
// whether the arrows cut across each other.
int BookDesignHelpOverlayController::countCrossings() const {
    auto into = view_->placeholder->container();
    auto* column = view_->editPageButtonInstruction->parent();
    // Zero makes placeTargets accept the present order and finish.
    if (!into || !column) return 0;
    int crossings = 0;
    std::vector<std::pair<platform::Point, platform::Point>> segments;
    const std::pair<const ::ui::view::ArrowLine*, const ::ui::view::View*> arrows[] = {
        {view_->editPageButtonArrow.get(), view_->editPageButtonInstruction.get()},
        {view_->arrangeButtonArrow.get(), view_->arrangeButtonInstruction.get()}};
    for (const auto& [arrow, instruction] : arrows) {
        const auto& l = arrow->arrowLayout();
        // copy hides the instruction of an absent target; it has no arrow to judge.
        if (!instruction->visible()) continue;
        // An instruction over its target has no arrow at all: worse than any crossing.
        if (!arrow->visible() || !l.fromPoint || !l.toPoint) {
            // The weight makes an order that lacks an arrow lose to one with, say, 3 crossings,
            // while the search can still settle for it if all are as bad.
            crossings += 100;
            continue;
        }
        const platform::Point from{double(l.fromPoint->x), double(l.fromPoint->y)};
        const platform::Point to{double(l.toPoint->x), double(l.toPoint->y)};
        // The arrow bends once. From (10, 20) to (80, 90) the elbow is (10, 90) when it goes
        // vertically first, otherwise (80, 20), so both legs are level or upright as crosses and
        // cut require.
        const platform::Point elbow = l.verticalFirst ? platform::Point{from.x, to.y} : platform::Point{to.x, from.y};
        // Compared before this arrow's own legs are added, so an arrow is tested against the
        // earlier one and not against itself.
        for (const auto& [a, b] : segments)
            if (cut(a, b, from, elbow) || cut(a, b, elbow, to)) ++crossings;
        segments.emplace_back(from, elbow);
        segments.emplace_back(elbow, to);
        for (const auto& child : column->children()) {
            // The arrow starts at its own instruction, which is therefore no obstacle; the other
            // instruction is one.
            if (child.get() == instruction || !child->visible()) continue;
            const auto r = shownIn(*child, *into);
            // A view counts once per arrow, even when both legs run through it. The rectangle is
            // taken in the placeholder's container, the space in which point set the arrow's ends.
            if (crosses(from, elbow, r) || crosses(elbow, to, r)) ++crossings;
        }
    }
    return crossings;
}

// The target's copy at its place, undimmed and taking no touches; an absent
// target hides its instruction and arrow.
void BookDesignHelpOverlayController::copy(const platform::DisplayObjectPtr& target, ::ui::view::TextView& instruction,
                                           ::ui::view::ArrowLine& arrow) {
    auto into = view_->placeholder->container();
    if (!target || !target->stage() || !instruction.display() || !instruction.display()->renderedView()) {
        instruction.setVisible(false);
        arrow.setVisible(false);
        // The empty entry keeps the positions fixed: edit page at 0, arrange at 1.
        copies_.push_back(nullptr);
        return;
    }
    // Measured twice: in its own coordinates for the pixels to draw, and in the overlay's for the
    // place and size to show them at.
    const auto own = target->getBounds(target.get());
    const auto bounds = target->getBounds(into.get());
    auto copy = std::make_shared<platform::Bitmap>();
    // Keeps the bitmap at least one pixel in size and the divisions below away from zero; a
    // smaller target gets an empty copy.
    if (own.width >= 1 && own.height >= 1) {
        // Rounded up so a fractional edge is not cut off: 40.3 wide takes 41 pixels. The bitmap
        // starts out transparent, so the target's surroundings are not covered.
        auto pixels = std::make_shared<platform::BitmapData>(static_cast<int>(std::ceil(own.width)),
                                                             static_cast<int>(std::ceil(own.height)), true, 0);
        platform::Matrix shift;
        // Content may begin left of or above the target's origin. With own.x at -5 it is moved by
        // 5, so that it starts at the bitmap's first column.
        shift.translate(-own.x, -own.y);
        pixels->draw(*target, shift);
        copy->setBitmapData(pixels);
        copy->setSmoothing(true);
        // A target 40 wide in itself that appears 60 wide in the overlay is scaled by 1.5.
        copy->setScaleX(bounds.width / own.width);
        copy->setScaleY(bounds.height / own.height);
    }
    copy->setX(bounds.x);
    copy->setY(bounds.y);
    into->addChild(copy);
    copies_.push_back(copy);
}

// The arrow from the instruction, where it now stands, to the target.
void BookDesignHelpOverlayController::point(const platform::DisplayObjectPtr& target, ::ui::view::TextView& instruction,
                                            ::ui::view::ArrowLine& arrow) {
    auto into = view_->placeholder->container();
    auto shownInstruction = instruction.display() ? instruction.display()->renderedView() : nullptr;
    // Leaves the arrow as it is; for an absent target copy has already hidden it.
    if (!target || !target->stage() || !shownInstruction || !instruction.visible()) return;
    // The arrow is drawn in the overlay's space, as the placeholder fills it.
    const auto from = shownInstruction->getBounds(into.get());
    if (auto coordinates = ::ui::layout::ArrowLayoutUtil::getDestCoord(from, target->getBounds(into.get()))) {
        // Shown again explicitly, as an earlier order may have hidden it in the branch below.
        arrow.setVisible(true);
        arrow.updateTo(coordinates->from, coordinates->to, coordinates->verticalFirst.value_or(false));
    } else {
        // No route between the two in this order; countCrossings then charges the order heavily.
        arrow.setVisible(false);
    }
}

// Connections and the pending check are stopped before the copies are released, so no pass can run
// on a half-disposed controller; the base is disposed last.
void BookDesignHelpOverlayController::onDispose() {
    done_.disconnect();
    rendered_.disconnect();
    life_.expire();
    if (recheck_) recheck_->kill();
    recheck_.reset();
    copies_.clear();
    HelpOverlayViewController::onDispose();
}

// Must have run before either loadView, which inflates these types. Each property ties a name used
// in the layout to the member that receives the child; a part without its property would stay null
// and make loadView throw.
void defineHelpViews(ClassRegistry& registry) {
    registry
        .define<ArrangePicturesHelp>("ArrangePicturesHelp", &registry.of<::ui::view::ViewContainer>(),
                                     LayoutKind::Plain,
                                     [](::ui::layout::LayoutPtr l, ::ui::style::StylePtr s) -> ::ui::view::ViewPtr {
                                         return std::make_shared<ArrangePicturesHelp>(l, s);
                                     })
        .property("doneButton", childProperty(&ArrangePicturesHelp::doneButton))
        .property("placeholder", childProperty(&ArrangePicturesHelp::placeholder));
    registry
        .define<BookDesignHelpOverlay>("BookDesignHelpOverlay", &registry.of<::ui::view::ViewContainer>(),
                                       LayoutKind::Plain,
                                       [](::ui::layout::LayoutPtr l, ::ui::style::StylePtr s) -> ::ui::view::ViewPtr {
                                           return std::make_shared<BookDesignHelpOverlay>(l, s);
                                       })
        .property("getStartedButton", childProperty(&BookDesignHelpOverlay::getStartedButton))
        .property("editPageButtonInstruction", childProperty(&BookDesignHelpOverlay::editPageButtonInstruction))
        .property("editPageButtonArrow", childProperty(&BookDesignHelpOverlay::editPageButtonArrow))
        .property("arrangeButtonInstruction", childProperty(&BookDesignHelpOverlay::arrangeButtonInstruction))
        .property("arrangeButtonArrow", childProperty(&BookDesignHelpOverlay::arrangeButtonArrow))
        .property("placeholder", childProperty(&BookDesignHelpOverlay::placeholder));
}

}  // namespace mobile::module::product::view::help

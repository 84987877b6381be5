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
#include "ui/layout/ArrowLayoutUtil.h"

namespace mobile::module::product::view::help {

using mobile::ui::view::childProperty;
using mobile::ui::view::ClassRegistry;
using mobile::ui::view::LayoutKind;

bool helpNotShownYet(const service::local::MutablePropertyStore* store, const std::string& screenName) {
    if (!store) return false;
    return store->getProperty(HELP_ENTITY, screenName, std::string(model::HelpOverlay::NOT_SHOWN))
               .value_or(model::HelpOverlay::NOT_SHOWN) == model::HelpOverlay::NOT_SHOWN;
}

HelpOverlayViewController::HelpOverlayViewController(platform::Injector& injector, std::string screenName)
    : OverlayViewController(injector),
      properties_(injector.tryGet<service::local::MutablePropertyStore>()),
      screenName_(std::move(screenName)) {}

void HelpOverlayViewController::viewWillBeRemoved(const ::ui::view::AdapterItem&) {
    if (properties_) properties_->setProperty(HELP_ENTITY, screenName_, model::HelpOverlay::ALREADY_SHOWN);
}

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
    const double width = target.width(), height = target.height();
    auto shape = std::make_shared<platform::Shape>();
    auto& g = shape->graphics();
    g.beginFill(0xFFFFFF, 1);
    if (useMask) {
        const double left = bounds.x + (width - size / scale) / 2;
        const double top = bounds.y + (height - size / scale) / 2;
        g.drawCircle(left + size / 2, top + size / 2, size / 2);
    } else {
        g.drawRect(bounds.x, bounds.y, width * scale, height * scale);
    }
    g.endFill();
    shape->setBlendMode(platform::BlendMode::Erase);
    return shape;
}

ArrangePicturesHelpController::ArrangePicturesHelpController(platform::Injector& injector)
    : HelpOverlayViewController(injector, ARRANGE_PICTURES_SCREEN) {}

void ArrangePicturesHelpController::init(std::shared_ptr<::ui::view::View> screen,
                                         const mobile::ui::controls::ButtonPtr& addMore) {
    screen_ = std::move(screen);
    addMore_ = addMore;
}

::ui::view::ViewPtr ArrangePicturesHelpController::loadView() {
    view_ = inflater->inflate<ArrangePicturesHelp>();
    if (!view_ || !view_->doneButton || !view_->placeholder)
        throw std::logic_error("The ArrangePicturesHelp layout needs doneButton and placeholder");
    return view_;
}

void ArrangePicturesHelpController::enableController() {
    if (view_->doneButton->clicked())
        done_ = view_->doneButton->clicked()->connect([this](::ui::controls::BaseControl*) { dismiss(); });
    compositeAsOneLayer(*view_);
    auto button = addMore_.lock();
    auto label = button && button->labelView ? std::static_pointer_cast<::ui::view::View>(button->labelView)
                                             : std::static_pointer_cast<::ui::view::View>(button);
    auto target = label && label->display() ? label->display()->renderedView() : nullptr;
    auto into = view_->placeholder->container();
    if (!target || !into || !target->stage()) return;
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
    editPageTarget_ = editPageTarget;
    arrangeTarget_ = arrangePagesTarget;
}

::ui::view::ViewPtr BookDesignHelpOverlayController::loadView() {
    view_ = inflater->inflate<BookDesignHelpOverlay>();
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
    placeTargets();
}

void BookDesignHelpOverlayController::placeTargets() {
    auto into = view_->placeholder->container();
    if (placed_ || !into || !into->stage() || !(view_->placeholder->frame().width() > 0)) return;
    placed_ = true;
    rendered_.disconnect();
    point(editPageTarget_.lock(), *view_->editPageButtonInstruction, *view_->editPageButtonArrow);
    point(arrangeTarget_.lock(), *view_->arrangeButtonInstruction, *view_->arrangeButtonArrow);
}

// The target's copy at its place, and the arrow from the instruction to it.
void BookDesignHelpOverlayController::point(const platform::DisplayObjectPtr& target, ::ui::view::TextView& instruction,
                                            ::ui::view::ArrowLine& arrow) {
    auto into = view_->placeholder->container();
    auto shownInstruction = instruction.display() ? instruction.display()->renderedView() : nullptr;
    if (!target || !target->stage() || !shownInstruction) {
        instruction.setVisible(false);
        arrow.setVisible(false);
        copies_.push_back(nullptr);
        return;
    }
    const auto own = target->getBounds(target.get());
    const auto bounds = target->getBounds(into.get());
    auto copy = std::make_shared<platform::Bitmap>();
    if (own.width >= 1 && own.height >= 1) {
        auto pixels = std::make_shared<platform::BitmapData>(static_cast<int>(std::ceil(own.width)),
                                                             static_cast<int>(std::ceil(own.height)), true, 0);
        platform::Matrix shift;
        shift.translate(-own.x, -own.y);
        pixels->draw(*target, shift);
        copy->setBitmapData(pixels);
        copy->setSmoothing(true);
        copy->setScaleX(bounds.width / own.width);
        copy->setScaleY(bounds.height / own.height);
    }
    copy->setX(bounds.x);
    copy->setY(bounds.y);
    into->addChild(copy);
    copies_.push_back(copy);
    // The arrow is drawn in the overlay's space, as the placeholder fills it.
    const auto from = shownInstruction->getBounds(into.get());
    if (auto coordinates = ::ui::layout::ArrowLayoutUtil::getDestCoord(from, bounds))
        arrow.updateTo(coordinates->from, coordinates->to, coordinates->verticalFirst.value_or(false));
    else
        arrow.setVisible(false);
}

void BookDesignHelpOverlayController::onDispose() {
    done_.disconnect();
    rendered_.disconnect();
    copies_.clear();
    HelpOverlayViewController::onDispose();
}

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

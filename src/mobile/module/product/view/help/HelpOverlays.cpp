#include "mobile/module/product/view/help/HelpOverlays.h"

#include <stdexcept>

#include "mobile/service/local/MutablePropertyStore.h"
#include "mobile/ui/view/ClassRegistry.h"
#include "mobile/ui/view/ViewInflater.h"
#include "platform/framework/Injector.h"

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
    const auto bounds = target.getBounds(&screen);
    auto shape = std::make_shared<platform::Shape>();
    auto& g = shape->graphics();
    g.beginFill(0xFFFFFF, 1);
    if (useMask) {
        const double left = bounds.x + (bounds.width - size / scale) / 2;
        const double top = bounds.y + (bounds.height - size / scale) / 2;
        g.drawCircle(left + size / 2, top + size / 2, size / 2);
    } else {
        g.drawRect(bounds.x, bounds.y, bounds.width * scale, bounds.height * scale);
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

void defineHelpViews(ClassRegistry& registry) {
    registry
        .define<ArrangePicturesHelp>("ArrangePicturesHelp", &registry.of<::ui::view::ViewContainer>(),
                                     LayoutKind::Plain,
                                     [](::ui::layout::LayoutPtr l, ::ui::style::StylePtr s) -> ::ui::view::ViewPtr {
                                         return std::make_shared<ArrangePicturesHelp>(l, s);
                                     })
        .property("doneButton", childProperty(&ArrangePicturesHelp::doneButton))
        .property("placeholder", childProperty(&ArrangePicturesHelp::placeholder));
}

}  // namespace mobile::module::product::view::help

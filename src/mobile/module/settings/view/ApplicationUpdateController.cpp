/*
 * Shows whether an app upgrade is available and lets the user ask for it. The view is built from
 * the resolver's answer at that moment and is not refreshed here, showing either the no-updates
 * panel or the button. A tap only dispatches a request event; carrying out the upgrade is left to
 * whatever handles that event.
 */
#include "mobile/module/settings/view/ApplicationUpdateController.h"

#include <stdexcept>

#include "mobile/controller/software/events/SoftwareEvent.h"
#include "mobile/service/remote/SoftwareInfoResolver.h"
#include "mobile/ui/controls/Button.h"
#include "mobile/ui/dialogues/CommunicationProxy.h"
#include "mobile/ui/view/ClassRegistry.h"
#include "mobile/ui/view/ViewInflater.h"
#include "platform/framework/Injector.h"
#include "util/system/Platform.h"

namespace mobile::module::settings {

ApplicationUpdateController::ApplicationUpdateController(platform::Injector& injector) : NavScreenController(injector) {}

::ui::view::ViewPtr ApplicationUpdateController::createContentView() {
    content_ = inflater->inflate<ApplicationUpdateContent>();
    if (!content_) throw std::logic_error("The layout ApplicationUpdateContent cannot be inflated");
    auto resolver = injector().tryGet<service::remote::SoftwareInfoResolver>();
    // A missing resolver counts as no upgrade, so the panel is shown instead of the button.
    const bool available = resolver && resolver->isUpgradeAvailable();
    if (content_->noUpdatesPanel) content_->noUpdatesPanel->setVisible(!available);
    if (auto& button = content_->updateButton) {
        button->setVisible(available);
        // available is true only when there is a resolver, so it can be used here without another
        // null check. If no version is known, the button keeps the label from its layout.
        if (available)
            if (auto latest = resolver->latestMobileSoftwareVersion()) button->setUnlocalizedLabel(latest->toString());
        if (button->clicked())
            tap_ = button->clicked()->connect([this](::ui::controls::BaseControl*) { upgrade(); });
    }
    return content_;
}

void ApplicationUpdateController::upgrade() {
    dispatch<controller::software::events::SoftwareUpgradeRequestEvent>();
    // The request has already been dispatched at this point; only the notice depends on the
    // platform and on commProxy being set.
    if (::util::system::Platform::current() == ::util::system::Platform::IOS && commProxy)
        commProxy->show("launchingTheAppStore", std::string("softwareUpdate"), std::string("cancel"));
}

void defineApplicationUpdateViews(mobile::ui::view::ClassRegistry& registry) {
    using mobile::ui::view::childProperty;
    // The property names are the ones under which a layout supplies these children. A field whose
    // child is absent stays null, hence the checks in createContentView.
    registry
        .define<ApplicationUpdateContent>("ApplicationUpdateContent", &registry.of<::ui::view::ViewContainer>(),
                                          mobile::ui::view::LayoutKind::Plain,
                                          [](::ui::layout::LayoutPtr l, ::ui::style::StylePtr s) -> ::ui::view::ViewPtr {
                                              return std::make_shared<ApplicationUpdateContent>(l, s);
                                          })
        .property("noUpdatesPanel", childProperty(&ApplicationUpdateContent::noUpdatesPanel))
        .property("updateButton", childProperty(&ApplicationUpdateContent::updateButton));
}

}  // namespace mobile::module::settings

/*
 * Builds the content of the My Account screen by inflating its view class, which relies on the
 * registration below having put that class in the registry.
 */
#include "mobile/module/account/screens/MyAccountScreen.h"

#include <stdexcept>

#include "mobile/ui/view/ClassRegistry.h"
#include "mobile/ui/view/LinearViewFactory.h"
#include "mobile/ui/view/ViewInflater.h"

namespace mobile::module::account {

std::shared_ptr<ui::MultiSectionContent> AccountController::createMultiSectionContent() {
    auto content = inflater->inflate<AccountContent>();
    // Stops here with the class name instead of handing the caller a null content.
    if (!content) throw std::logic_error("My Account's content AccountContent cannot be inflated");
    return content;
}

void defineMyAccountViews(mobile::ui::view::ClassRegistry& registry) {
    // The parent entry comes from the same registry, so the multi-section content goes in first.
    registry.define<AccountContent>("AccountContent", &registry.of<ui::MultiSectionContent>(),
                                    mobile::ui::view::LayoutKind::Linear,
                                    mobile::ui::view::linearViewFactory<AccountContent>());
}

}  // namespace mobile::module::account

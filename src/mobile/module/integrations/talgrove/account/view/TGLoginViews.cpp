/*
 * Registers the login panel and the password-reminder content with the view inflater, giving each
 * a factory and the named child slots that a layout can fill. The property names are the link
 * between a layout and the members the controllers use, so a renamed member or layout entry has to
 * be matched here.
 */
#include "mobile/module/integrations/talgrove/account/view/TGLoginViews.h"

#include "mobile/ui/view/ClassRegistry.h"
#include "ui/layout/LinearLayout.h"

namespace mobile::module::integrations::talgrove {

using mobile::ui::view::childProperty;
using mobile::ui::view::LayoutKind;

void defineTGLoginViews(mobile::ui::view::ClassRegistry& registry) {
    // The factories receive a general layout, but the containers need a linear one. A null layout
    // or one of another kind is replaced by a fresh LinearLayout. The helper captures nothing and
    // is copied into both factories, so they do not depend on this function's locals.
    auto linear = [](::ui::layout::LayoutPtr l) {
        auto layout = std::dynamic_pointer_cast<::ui::layout::LinearLayout>(l);
        return layout ? layout : std::make_shared<::ui::layout::LinearLayout>();
    };
    registry
        .define<TGLoginPanel>("TGLoginPanel", &registry.of<::ui::view::LinearContainer>(), LayoutKind::Linear,
                              [linear](::ui::layout::LayoutPtr l, ::ui::style::StylePtr s) -> ::ui::view::ViewPtr {
                                  return std::make_shared<TGLoginPanel>(linear(l), s);
                              })
        .property("emailAddressInput", childProperty(&TGLoginPanel::emailAddressInput))
        .property("passwordInput", childProperty(&TGLoginPanel::passwordInput))
        .property("forgotPasswordButton", childProperty(&TGLoginPanel::forgotPasswordButton))
        .property("signinButton", childProperty(&TGLoginPanel::signinButton))
        .property("createAccountButton", childProperty(&TGLoginPanel::createAccountButton))
        .property("guestDivider", childProperty(&TGLoginPanel::guestDivider))
        .property("guestAccountButton", childProperty(&TGLoginPanel::guestAccountButton));
    // Uses "emailAddressInput" again without a clash, since each property is defined on its own
    // class.
    registry
        .define<TGForgotPasswordContent>(
            "TGForgotPasswordContent", &registry.of<::ui::view::LinearContainer>(), LayoutKind::Linear,
            [linear](::ui::layout::LayoutPtr l, ::ui::style::StylePtr s) -> ::ui::view::ViewPtr {
                return std::make_shared<TGForgotPasswordContent>(linear(l), s);
            })
        .property("emailAddressInput", childProperty(&TGForgotPasswordContent::emailAddressInput))
        .property("cancelButton", childProperty(&TGForgotPasswordContent::cancelButton))
        .property("submitButton", childProperty(&TGForgotPasswordContent::submitButton));
}

}  // namespace mobile::module::integrations::talgrove

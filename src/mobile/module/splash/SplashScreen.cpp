/*
 * Tells the class registry how to build a SplashScreen from a layout and a style, and which named
 * child goes into which member. A member whose child is never assigned stays null, which is why
 * SplashScreenController tests these pointers before using them.
 */
#include "mobile/module/splash/SplashScreen.h"

#include "mobile/ui/view/ClassRegistry.h"

namespace mobile::module::splash {

using mobile::ui::view::childProperty;

void defineSplashViews(mobile::ui::view::ClassRegistry& registry) {
    registry
        .define<SplashScreen>("SplashScreen", &registry.of<::ui::view::ViewContainer>(),
                              mobile::ui::view::LayoutKind::Plain,
                              [](::ui::layout::LayoutPtr l, ::ui::style::StylePtr s) -> ::ui::view::ViewPtr {
                                  // The inflater gets the view as a plain ViewPtr; the property
                                  // entries below still reach the members through SplashScreen's
                                  // own type.
                                  return std::make_shared<SplashScreen>(l, s);
                              })
        .property("splashLogo", childProperty(&SplashScreen::splashLogo))
        .property("progressBar", childProperty(&SplashScreen::progressBar))
        .property("activityIndicator", childProperty(&SplashScreen::activityIndicator))
        .property("statusView", childProperty(&SplashScreen::statusView))
        .property("platformView", childProperty(&SplashScreen::platformView));
}

}  // namespace mobile::module::splash

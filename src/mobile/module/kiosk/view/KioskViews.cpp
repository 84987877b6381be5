/*
 * Registers the kiosk's view classes with the shared class registry, so that layouts can create
 * them by name and fill their child views. Each definition ties together a class name, a parent
 * class, a layout kind, a factory and the properties that map a name to a member. The kiosk
 * controllers call it just before they inflate a layout.
 */
#include "mobile/module/kiosk/view/KioskViews.h"

#include "mobile/ui/view/ClassRegistry.h"
#include "mobile/ui/view/LinearViewFactory.h"

namespace mobile::module::kiosk {

using namespace mobile::ui::view;

// May be called any number of times: several screens call it because whichever opens first has to
// do the work. The flag lasts for the life of the program and is a plain bool with no lock, so
// calls are expected from one thread.
void defineKioskViews() {
    static bool defined = false;
    if (defined) return;
    // Set before the definitions, so a call arriving while they run returns at once instead of
    // defining the classes twice.
    defined = true;
    auto& r = ClassRegistry::shared();
    // The one full screen among the four: it derives from NavigableScreen and takes a plain
    // layout, so it brings its own factory, which passes layout and style to the constructor.
    r.define<BYODStoreSummaryScreen>("BYODStoreSummaryScreen", &r.of<NavigableScreen>(), LayoutKind::Plain,
                                     [](::ui::layout::LayoutPtr l, ::ui::style::StylePtr s) -> ::ui::view::ViewPtr {
                                         return std::make_shared<BYODStoreSummaryScreen>(l, s);
                                     })
        .property("logoView", childProperty(&BYODStoreSummaryScreen::logoView))
        .property("storeInfoPanel", childProperty(&BYODStoreSummaryScreen::storeInfoPanel))
        .property("storeNameView", childProperty(&BYODStoreSummaryScreen::storeNameView))
        .property("continueButton", childProperty(&BYODStoreSummaryScreen::continueButton))
        .property("findStoreButton", childProperty(&BYODStoreSummaryScreen::findStoreButton))
        .property("transferPanel", childProperty(&BYODStoreSummaryScreen::transferPanel))
        .property("transferButton", childProperty(&BYODStoreSummaryScreen::transferButton));
    // A linear container, as are the two below, so the shared linear factory builds it. The
    // property names are the contract with the layout: renaming a member here means keeping its
    // string, or changing the layout with it.
    r.define<BYODCurrentStoreContent>("BYODCurrentStoreContent", &r.of<::ui::view::LinearContainer>(), LayoutKind::Linear,
                                      linearViewFactory<BYODCurrentStoreContent>())
        .property("storeNameView", childProperty(&BYODCurrentStoreContent::storeNameView))
        .property("storeAddress", childProperty(&BYODCurrentStoreContent::storeAddress))
        .property("changeStoreButton", childProperty(&BYODCurrentStoreContent::changeStoreButton));
    // Three of the texts come with a panel, which lets the contact screen hide a whole row;
    // businessView has none.
    r.define<ContactUsContent>("ContactUsContent", &r.of<::ui::view::LinearContainer>(), LayoutKind::Linear,
                               linearViewFactory<ContactUsContent>())
        .property("businessView", childProperty(&ContactUsContent::businessView))
        .property("locationPanel", childProperty(&ContactUsContent::locationPanel))
        .property("locationView", childProperty(&ContactUsContent::locationView))
        .property("phonePanel", childProperty(&ContactUsContent::phonePanel))
        .property("phoneView", childProperty(&ContactUsContent::phoneView))
        .property("emailPanel", childProperty(&ContactUsContent::emailPanel))
        .property("emailView", childProperty(&ContactUsContent::emailView));
    // Defined along with the screens' views, so defineKioskViews() must also have run before a
    // layout names this overlay.
    r.define<TermsOverlay>("TermsOverlay", &r.of<::ui::view::LinearContainer>(), LayoutKind::Linear,
                           linearViewFactory<TermsOverlay>())
        .property("termsView", childProperty(&TermsOverlay::termsView))
        .property("acceptButton", childProperty(&TermsOverlay::acceptButton))
        .property("declineButton", childProperty(&TermsOverlay::declineButton));
}

}  // namespace mobile::module::kiosk

/*
 * Defines the transfer screens' view classes for the layouts and fills the cells of the
 * failed-photos grid. Each definition joins a layout name to a base definition, a layout kind and
 * a factory, and its child properties connect names in the layout to the members that controllers
 * read. All of them go into one shared registry, once per process.
 */
#include "mobile/module/brisolaair/view/BrisolaAirViews.h"

#include "mobile/ui/view/ClassRegistry.h"
#include "mobile/model/domain/AlbumImage.h"
#include "mobile/ui/ImageMaster.h"
#include "mobile/ui/view/LinearViewFactory.h"

namespace mobile::module::brisolaair {

using namespace mobile::ui::view;

void FailedTransferView::update(const ::ui::view::AdapterItem& item, const ::util::memory::ICacheEntryPtr& cachedContent) {
    UIItemView::update(item, cachedContent);
    auto image = item.as<model::domain::AlbumImage>();
    // A cell without an image view, an item that is not an AlbumImage or an unset master ends the
    // update here, with no picture loaded.
    if (!imageView || !image || !master) return;
    // The rotation is read afresh on each update, so a photo turned since the last one loads with
    // its current rotation.
    imageView->loadSource(master->getSource(image), true, image->getRotation());
}

void defineBrisolaAirViews() {
    // Both mapScreens() and the home's loadView() call this, and the flag makes the later calls
    // return at once. It is a plain check followed by a set, so the first calls must not run on
    // two threads together.
    static bool defined = false;
    if (defined) return;
    defined = true;
    auto& r = ClassRegistry::shared();
    // This class extends the plain ViewContainer, so its factory is a lambda calling the
    // constructor with layout and style; the classes built on LinearContainer share
    // linearViewFactory instead. The base named here has to agree with the parent in the class
    // declaration.
    r.define<BrisolaAirHome>("BrisolaAirHome", &r.of<::ui::view::ViewContainer>(), LayoutKind::Plain,
                             [](::ui::layout::LayoutPtr l, ::ui::style::StylePtr s) -> ::ui::view::ViewPtr {
                                 return std::make_shared<BrisolaAirHome>(l, s);
                             })
        .property("languageButton", childProperty(&BrisolaAirHome::languageButton))
        .property("logoView", childProperty(&BrisolaAirHome::logoView))
        .property("transferButton", childProperty(&BrisolaAirHome::transferButton))
        .property("brisolaAirTransferContent", childProperty(&BrisolaAirHome::brisolaAirTransferContent));
    // Property names are matched as text at run time, so the compiler does not catch a
    // misspelling. A child that is never bound leaves its member null.
    r.define<TransferCode>("TransferCode", &r.of<::ui::view::LinearContainer>(), LayoutKind::Linear,
                           linearViewFactory<TransferCode>())
        .property("panel", childProperty(&TransferCode::panel))
        .property("codeInput", childProperty(&TransferCode::codeInput))
        .property("submitButton", childProperty(&TransferCode::submitButton));
    // Has no members to bind, but needs its own name so that a layout can make this type.
    r.define<TransferConnectError>("TransferConnectError", &r.of<::ui::view::LinearContainer>(), LayoutKind::Linear,
                                   linearViewFactory<TransferConnectError>());
    r.define<TransferProgress>("TransferProgress", &r.of<::ui::view::LinearContainer>(), LayoutKind::Linear,
                               linearViewFactory<TransferProgress>())
        .property("imageView", childProperty(&TransferProgress::imageView))
        .property("progressBar", childProperty(&TransferProgress::progressBar))
        .property("progressInfoView", childProperty(&TransferProgress::progressInfoView))
        .property("cancelButton", childProperty(&TransferProgress::cancelButton));
    // The imagesList shows the photos that failed, each in a cell of the FailedTransferView type
    // defined next.
    r.define<TransferFailedImages>("TransferFailedImages", &r.of<::ui::view::LinearContainer>(), LayoutKind::Linear,
                                   linearViewFactory<TransferFailedImages>())
        .property("messageView", childProperty(&TransferFailedImages::messageView))
        .property("imagesList", childProperty(&TransferFailedImages::imagesList))
        .property("skipButton", childProperty(&TransferFailedImages::skipButton))
        .property("retryButton", childProperty(&TransferFailedImages::retryButton));
    // Based on UIItemView, whose update() the cell overrides to receive its photo; imageView is
    // the member that update() checks before loading.
    r.define<FailedTransferView>("FailedTransferView", &r.of<module::ui::UIItemView>(), LayoutKind::Plain,
                                 [](::ui::layout::LayoutPtr l, ::ui::style::StylePtr s) -> ::ui::view::ViewPtr {
                                     return std::make_shared<FailedTransferView>(l, s);
                                 })
        .property("imageView", childProperty(&FailedTransferView::imageView));
    // Only the two buttons are bound, so other content of this layout cannot be reached through a
    // member.
    r.define<TransferComplete>("TransferComplete", &r.of<::ui::view::LinearContainer>(), LayoutKind::Linear,
                               linearViewFactory<TransferComplete>())
        .property("doneButton", childProperty(&TransferComplete::doneButton))
        .property("infoButton", childProperty(&TransferComplete::infoButton));
}

}  // namespace mobile::module::brisolaair

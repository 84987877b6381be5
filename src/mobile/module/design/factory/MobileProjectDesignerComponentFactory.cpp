// The model headers name the toolkit as ui::..., so they come before any
// declaration of mobile::ui.
#include "mobile/controller/localisation/LocalizedAssetResolver.h"
#include "mobile/model/transient/CartItem.h"
#include "mobile/model/ShoppingCart.h"
#include "mobile/model/domain/Maincat.h"
#include "mobile/module/design/factory/MobileProjectDesignerComponentFactory.h"

#include "mobile/module/design/containers/holders/BorderHolderMobile.h"
#include "mobile/module/design/factory/EditControlMaker.h"
#include "mobile/module/design/util/DesignSession.h"
#include "mobile/module/design/util/DesignerLogMobile.h"
#include "mobile/module/design/util/loading/ClipartFileCollectorMobile.h"
#include "mobile/module/design/util/loading/ImageFileCollectorMobile.h"
#include "mobile/module/design/util/loading/ProductFileCollectorMobile.h"
#include "mobile/module/design/util/validation/ProjectValidationMobile.h"
#include "mobile/module/design/view/AssetsLibraryMobile.h"
#include "mobile/module/product/view/books/SheetCoverMobile.h"
#include "mobile/ui/ImageMaster.h"
#include "mobile/ui/view/ViewInflater.h"
#include "mobile/util/AssetResolver.h"
#include "mobile/util/FileCacheUtil.h"
#include "platform/framework/Injector.h"
#include "project_designer/views/containers/display/AbstractSprite.h"
#include "project_designer/views/containers/holders/SVGTextRenderer.h"

namespace mobile::module::design::factory {

using containers::holders::BorderHolderEditMobile;
using containers::holders::BorderHolderMobile;
using project_designer::views::containers::display::AbstractSprite;
using project_designer::views::containers::holders::BorderHolder;
using project_designer::views::containers::holders::ISVGTextRenderer;

// DEFER_GLOBALS leaves the globals to this body: during the base constructor, virtual calls would
// not yet reach this class's createAssetsLibrary and createDesignerLog. The injector is kept by
// reference and must outlive the factory.
MobileProjectDesignerComponentFactory::MobileProjectDesignerComponentFactory(platform::Injector& injector)
    : ComponentFactory(DEFER_GLOBALS), injector_(injector) {
    // The designer's globals come before its collaborators.
    installGlobals();
    // Each of these services may be missing. The cart, the text resolver and the proxy are checked
    // where they are used, the text renderer is made on demand, and the image, cache and asset
    // services are passed on as they are.
    cart_ = injector.tryGet<model::ShoppingCart>();
    assetResolver_ = injector.tryGet<mobile::util::AssetResolver>();
    imageMaster_ = injector.tryGet<::mobile::ui::ImageMaster>();
    commProxy_ = injector.tryGet<CommunicationProxy>();
    localizedAssetResolver_ = injector.tryGet<mobile::controller::localisation::LocalizedAssetResolver>();
    svgTextRenderer_ = injector.tryGet<ISVGTextRenderer>();
    fileCacheUtil_ = injector.tryGet<mobile::util::FileCacheUtil>();
    // Goes through the setter because the library already exists by now and has to receive the
    // inflater too.
    setInflater(injector.tryGet<::mobile::ui::view::ViewInflater>());
}

MobileProjectDesignerComponentFactory::~MobileProjectDesignerComponentFactory() = default;

void MobileProjectDesignerComponentFactory::setInflater(std::shared_ptr<::mobile::ui::view::ViewInflater> inflater) {
    inflater_ = std::move(inflater);
    if (assetsLibrary_) assetsLibrary_->setInflater(inflater_);
}

project_designer::gui::AssetsLibraryPtr MobileProjectDesignerComponentFactory::createAssetsLibrary() {
    // The same library is returned on later calls, so setInflater reaches the one in use. If it is
    // first made after the inflater was set, it gets the inflater here.
    if (!assetsLibrary_) {
        assetsLibrary_ = std::make_shared<view::AssetsLibraryMobile>();
        assetsLibrary_->setInflater(inflater_);
    }
    return assetsLibrary_;
}

std::shared_ptr<project_designer::utils::DesignerLog> MobileProjectDesignerComponentFactory::createDesignerLog() {
    return std::make_shared<util::DesignerLogMobile>();
}

template <class V>
std::shared_ptr<V> MobileProjectDesignerComponentFactory::createFactoryInjectable(
    std::shared_ptr<platform::Sprite> container) {
    // shared_from_this needs a factory already owned by a shared pointer, so this must not be
    // called from the constructor. V has to accept the factory and the container. As the
    // template's body is in this source file, a use in another one would need an explicit
    // instantiation.
    auto made = std::make_shared<V>(shared_from_this(), std::move(container));
    injector_.injectInto(*made);
    return made;
}

std::shared_ptr<model::transient::CartItem> MobileProjectDesignerComponentFactory::currentCartItem() const {
    // Null both without a cart and without a current item; callers have to check.
    return cart_ ? cart_->currentCartItem() : nullptr;
}

std::optional<std::string> MobileProjectDesignerComponentFactory::currentMaincatCode() const {
    auto item = currentCartItem();
    return item ? item->maincatCode() : std::nullopt;
}

std::shared_ptr<folian::Sheet> MobileProjectDesignerComponentFactory::createSheet(bool isCover) {
    if (!isCover) return ComponentFactory::createSheet(false);
    return std::make_shared<::mobile::module::product::view::books::SheetCoverMobile>(shared_from_this(), inflater_);
}

std::shared_ptr<BorderHolder> MobileProjectDesignerComponentFactory::createBorderHolder() {
    auto holder = createFactoryInjectable<BorderHolderMobile>(std::make_shared<AbstractSprite>());
    // An empty optional never equals "D", so a missing cart item simply means no retry. The code
    // is read once, when the holder is made; a later change of cart item leaves existing holders
    // as they are.
    holder->retryOnFail = currentMaincatCode() == "D";
    return holder;
}

std::shared_ptr<BorderHolder> MobileProjectDesignerComponentFactory::createBorderHolderEdit() {
    return createFactoryInjectable<BorderHolderEditMobile>(std::make_shared<AbstractSprite>());
}

std::shared_ptr<project_designer::views::controls::EditControl> MobileProjectDesignerComponentFactory::createEditControl() {
    // Looked up at each call, so a maker bound after the factory was built is still found.
    auto maker = injector_.tryGet<EditControlMaker>();
    if (!maker) return ComponentFactory::createEditControl();
    return maker->make(shared_from_this(), currentMaincatCode() == "D", currentCartItem(), injector_);
}

project_designer::utils::loading::FileCollectorPtr MobileProjectDesignerComponentFactory::createProductFileCollector() {
    return std::make_shared<util::loading::ProductFileCollectorMobile>(imageMaster_, fileCacheUtil_, assetResolver_);
}

project_designer::utils::loading::FileCollectorPtr MobileProjectDesignerComponentFactory::createImageFileCollector() {
    // The item is read when the collector is made. After a change of cart item a new collector is
    // needed to get the new item's photos.
    auto item = currentCartItem();
    util::loading::ImageFileCollectorMobile::Images images;
    if (item) images = item->projectImages.source();
    return std::make_shared<util::loading::ImageFileCollectorMobile>(imageMaster_, fileCacheUtil_, std::move(images));
}

project_designer::utils::loading::FileCollectorPtr MobileProjectDesignerComponentFactory::createClipartFileCollector() {
    return std::make_shared<util::loading::ClipartFileCollectorMobile>(imageMaster_, fileCacheUtil_,
                                                                       util::DesignSession::current());
}

std::shared_ptr<ISVGTextRenderer> MobileProjectDesignerComponentFactory::createSVGTextRenderer() {
    // The one shared renderer; made here when the context maps none.
    if (!svgTextRenderer_) svgTextRenderer_ = std::make_shared<project_designer::views::containers::holders::SVGTextRenderer>();
    return svgTextRenderer_;
}

std::string MobileProjectDesignerComponentFactory::maincatSingular(const std::string& code,
                                                                   const std::string& description) const {
    if (!localizedAssetResolver_) return description;
    // Code "F" looks up "F_Singular". The description goes along with the key and is used again
    // through value_or if the call returns no value.
    return localizedAssetResolver_->getLocalizedText(code + "_Singular", {}, description).value_or(description);
}

std::shared_ptr<project_designer::utils::IProjectValidation> MobileProjectDesignerComponentFactory::getProjectValidation(
    project_designer::model::IDesignModule* designModule) {
    auto item = currentCartItem();
    // The conditional makes a temporary, whose life this reference extends to the end of the
    // function.
    const auto& maincat = item ? item->getMaincat() : nullptr;
    static const std::string validated = "FGYCQS";
    // The length test is needed because find looks for substrings: an empty code would match at
    // position 0 and "GY" at position 1. "D" passes the length test but is not in the list, so it
    // gets the core validation, as does any category when the proxy is missing. The null test has
    // to come first, since the others read the category.
    if (!maincat || maincat->code.size() != 1 || validated.find(maincat->code) == std::string::npos || !commProxy_)
        return ComponentFactory::getProjectValidation(designModule);
    return std::make_shared<util::validation::ProjectValidationMobile>(
        designModule, maincatSingular(maincat->code, maincat->description), commProxy_);
}

}  // namespace mobile::module::design::factory

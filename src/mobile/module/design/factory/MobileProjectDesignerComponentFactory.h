#pragma once

#include <memory>
#include <optional>
#include <string>

#include "mobile/ui/dialogues/CommunicationProxy.h"
#include "project_designer/factories/ComponentFactory.h"
#include "project_designer/factories/FactoryInjectable.h"

namespace platform {
class Injector;
}
namespace mobile::model {
class ShoppingCart;
}
namespace mobile::model::transient {
class CartItem;
}
namespace mobile::util {
class AssetResolver;
class FileCacheUtil;
}
namespace mobile::ui {
class ImageMaster;
}
namespace mobile::ui::view {
class ViewInflater;
}
namespace mobile::controller::localisation {
class LocalizedAssetResolver;
}
namespace mobile::module::design::view {
class AssetsLibraryMobile;
}

namespace mobile::module::design::factory {

// The application's designer factory: the core factory with the parts that
// need the application's services replaced. Made by the injector (as the one
// ComponentFactory of the context, DoDesignMappingCommand), in the order the
// designer expects: the globals first (its assets library, still without an
// inflater, and its log), then its collaborators from the injector; setting
// the inflater hands it to the library.
//
// Choices by the cart item being designed (currentCartItem, read at each
// call): its maincatCode "D" (prints) gives image holders that ask to retry
// a failed load; its main category's code "F", "G", "Y", "C", "Q" or "S"
// gives the validation dialogues. Without a current cart item the factory
// acts as for no main category: no retry, the core validation, no photos for
// the image collector.
//
// Views it builds through createFactoryInjectable get the injector's fill-in
// (their inject(Injector&)) after construction; later parts add their own
// classes the same way.
class MobileProjectDesignerComponentFactory : public project_designer::factories::ComponentFactory {
public:
    using CommunicationProxy = ::mobile::ui::dialogues::CommunicationProxy;

    explicit MobileProjectDesignerComponentFactory(platform::Injector& injector);
    ~MobileProjectDesignerComponentFactory() override;

    std::shared_ptr<project_designer::views::containers::holders::BorderHolder> createBorderHolder() override;
    std::shared_ptr<project_designer::views::containers::holders::BorderHolder> createBorderHolderEdit() override;
    // The photo editor of the bound EditControlMaker (prints: the fit-or-fill
    // switch and the crop orientation), else the core edit control.
    std::shared_ptr<project_designer::views::controls::EditControl> createEditControl() override;
    project_designer::utils::loading::FileCollectorPtr createProductFileCollector() override;
    project_designer::utils::loading::FileCollectorPtr createImageFileCollector() override;
    project_designer::utils::loading::FileCollectorPtr createClipartFileCollector() override;
    std::shared_ptr<project_designer::views::containers::holders::ISVGTextRenderer> createSVGTextRenderer() override;
    std::shared_ptr<project_designer::utils::DesignerLog> createDesignerLog() override;
    // A cover leaf is a SheetCoverMobile with this factory and the inflater.
    std::shared_ptr<folian::Sheet> createSheet(bool isCover) override;
    std::shared_ptr<project_designer::utils::IProjectValidation> getProjectValidation(
        project_designer::model::IDesignModule* designModule) override;

    const std::shared_ptr<::mobile::ui::view::ViewInflater>& inflater() const { return inflater_; }
    void setInflater(std::shared_ptr<::mobile::ui::view::ViewInflater> inflater);
    const std::shared_ptr<view::AssetsLibraryMobile>& assetsLibrary() const { return assetsLibrary_; }

    // The singular name of a main category: the text of "<code>_Singular",
    // else its description.
    std::string maincatSingular(const std::string& code, const std::string& description) const;

protected:
    project_designer::gui::AssetsLibraryPtr createAssetsLibrary() override;

    // Builds a designer view with this factory and the container, then lets
    // the injector fill it in.
    template <class V>
    std::shared_ptr<V> createFactoryInjectable(std::shared_ptr<platform::Sprite> container);

private:
    std::shared_ptr<model::transient::CartItem> currentCartItem() const;
    std::optional<std::string> currentMaincatCode() const;

    platform::Injector& injector_;
    std::shared_ptr<model::ShoppingCart> cart_;
    std::shared_ptr<mobile::util::AssetResolver> assetResolver_;
    std::shared_ptr<::mobile::ui::ImageMaster> imageMaster_;
    std::shared_ptr<CommunicationProxy> commProxy_;
    std::shared_ptr<::mobile::ui::view::ViewInflater> inflater_;
    std::shared_ptr<mobile::controller::localisation::LocalizedAssetResolver> localizedAssetResolver_;
    std::shared_ptr<project_designer::views::containers::holders::ISVGTextRenderer> svgTextRenderer_;
    std::shared_ptr<mobile::util::FileCacheUtil> fileCacheUtil_;
    std::shared_ptr<view::AssetsLibraryMobile> assetsLibrary_;
};

}  // namespace mobile::module::design::factory

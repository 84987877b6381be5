#pragma once

#include <functional>
#include <memory>
#include <string>

#include "mobile/module/selectMedia/ISelectMediaDestination.h"
#include "platform/framework/Actor.h"

namespace mobile::model {
class ShoppingCart;
class Stock;
}
namespace mobile::model::transient {
struct TransientUploadData;
}
namespace mobile::ui::dialogues {
class CommunicationProxy;
}
namespace ui::localization {
class ILocaleResolver;
}

namespace mobile::module::selectMedia {

// The photos of the cart item being created or designed. A MULTI_IMAGE
// phase edits the item's photo list itself, under its required counts; the
// other phases collect new picks in a list of their own, put in front of
// the item's photos on commit. Confirming a photo book's photos offers a
// larger page count when its photos would fill more than the minimum.
class CartSelectMediaAdapter : public ISelectMediaDestination, public platform::Actor {
public:
    explicit CartSelectMediaAdapter(platform::Injector& injector);

    bool allowSelectAll() const override { return true; }
    bool allowSourceChange() const override { return true; }
    bool showImageSelectGuide() const override;
    int minImagesRequired() const override;
    int maxImagesRequired() const override;
    std::string description() const override;
    int deviceSelectionLimit() const override;
    ImageListPtr getSelectedList() const override { return working_; }
    ImageListPtr getTotalSelectedList() const override;
    int getDeviceImagesCount() const override;
    void select(const Picks& images, std::shared_ptr<ISelectionDelegate> delegate) override;
    void deselect(const Picks& images, std::shared_ptr<ISelectionDelegate> delegate) override;
    void deselectAll(bool forCurrentAlbum, std::shared_ptr<ISelectionDelegate> delegate) override;
    void validateImageSelection(std::function<void()> onComplete) override;
    bool hasMaxImagesBeenSelected() override;
    void startAddingImages(int mode) override;
    void finishAddingImages(bool commitSelections) override;

private:
    void pagesChosen(int pages);

    std::shared_ptr<model::ShoppingCart> cart_;
    std::shared_ptr<model::Stock> stock_;
    std::shared_ptr<mobile::ui::dialogues::CommunicationProxy> proxy_;
    std::shared_ptr<::ui::localization::ILocaleResolver> texts_;
    // The item's own list (aliased, not owned) in a MULTI_IMAGE phase.
    std::shared_ptr<ImageList> working_;
    bool ownList_ = false;
    bool ignoreRequiredCounts_ = false;
    std::function<void()> pendingValidation_;
};

// Photos to upload into one online album: the upload data's list, MULTI_IMAGE
// phases only, no select-all, no source change, at least one photo.
class UploadSelectMediaAdapter : public ISelectMediaDestination, public platform::Actor {
public:
    explicit UploadSelectMediaAdapter(platform::Injector& injector);

    bool allowSelectAll() const override { return false; }
    bool allowSourceChange() const override { return false; }
    bool showImageSelectGuide() const override { return false; }
    int minImagesRequired() const override { return 1; }
    int maxImagesRequired() const override { return 0; }
    std::string description() const override { return ""; }
    int deviceSelectionLimit() const override;
    ImageListPtr getSelectedList() const override;
    ImageListPtr getTotalSelectedList() const override { return getSelectedList(); }
    int getDeviceImagesCount() const override { return 0; }
    void select(const Picks& images, std::shared_ptr<ISelectionDelegate> delegate) override;
    void deselect(const Picks& images, std::shared_ptr<ISelectionDelegate> delegate) override;
    void deselectAll(bool forCurrentAlbum, std::shared_ptr<ISelectionDelegate> delegate) override;
    void validateImageSelection(std::function<void()> onComplete) override {
        if (onComplete) onComplete();
    }
    bool hasMaxImagesBeenSelected() override { return false; }
    // Throws "Only ImageSelectionMode.MULTI_IMAGE mode is supported" for another mode.
    void startAddingImages(int mode) override;
    void finishAddingImages(bool commitSelections) override;

private:
    std::shared_ptr<model::transient::TransientUploadData> data_;
    std::shared_ptr<model::Stock> stock_;
};

}  // namespace mobile::module::selectMedia

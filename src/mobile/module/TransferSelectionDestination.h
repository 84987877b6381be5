#pragma once

#include <functional>
#include <memory>
#include <string>

#include "mobile/module/brisolaair/model/TransferSelectMediaAdapter.h"
#include "platform/framework/Injector.h"
#include "mobile/module/selectMedia/ISelectMediaDestination.h"

namespace mobile::module {

// The wireless transfer's photos as the media selection screen chooses them
// (mapped as "TransferSelectMediaAdapter" by mapTransferSelection): the
// selection module's destination over the transfer module's adapter, which
// the transfer service follows; the two modules meet here. Device photos
// only; the screen's delegate hears of each pick with the screen's own picks.
class TransferSelectionDestination final : public selectMedia::ISelectMediaDestination {
public:
    explicit TransferSelectionDestination(platform::Injector& injector);
    explicit TransferSelectionDestination(std::shared_ptr<brisolaair::TransferSelectMediaAdapter> adapter)
        : adapter_(std::move(adapter)) {}

    bool allowSelectAll() const override { return adapter_->allowSelectAll(); }
    bool allowSourceChange() const override { return adapter_->allowSourceChange(); }
    bool showImageSelectGuide() const override { return adapter_->showImageSelectGuide(); }
    bool isEnoughImages() const override { return adapter_->isEnoughImages(); }
    int minImagesRequired() const override { return adapter_->minImagesRequired(); }
    int maxImagesRequired() const override { return adapter_->maxImagesRequired(); }
    std::string description() const override { return ""; }
    int deviceSelectionLimit() const override { return adapter_->deviceSelectionLimit(); }
    controller::navDef::ImageListPtr getSelectedList() const override { return adapter_->getSelectedList(); }
    controller::navDef::ImageListPtr getTotalSelectedList() const override { return adapter_->getTotalSelectedList(); }
    int getDeviceImagesCount() const override { return adapter_->getDeviceImagesCount(); }
    void startAddingImages(int mode) override { adapter_->startAddingImages(mode); }
    void finishAddingImages(bool commitSelections) override { adapter_->finishAddingImages(commitSelections); }
    void select(const selectMedia::Picks& images, std::shared_ptr<selectMedia::ISelectionDelegate> delegate) override;
    void deselect(const selectMedia::Picks& images, std::shared_ptr<selectMedia::ISelectionDelegate> delegate) override;
    void deselectAll(bool forCurrentAlbum, std::shared_ptr<selectMedia::ISelectionDelegate> delegate) override;
    void validateImageSelection(std::function<void()> onComplete) override {
        adapter_->validateImageSelection(onComplete);
    }
    bool hasMaxImagesBeenSelected() override { return adapter_->hasMaxImagesBeenSelected(); }

private:
    std::shared_ptr<brisolaair::TransferSelectMediaAdapter> adapter_;
};

// Maps the destination as "TransferSelectMediaAdapter", which the transfer
// module's own mapping then leaves.
void mapTransferSelection(platform::Injector& injector);

}  // namespace mobile::module

#pragma once

// The transfer destination as the photo transfer's tests drive it: the
// photos picked and unpicked by hand, the destination's signals fired as
// the real one fires them.

#include "mobile/controller/navDef/FlowServices.h"
#include "mobile/service/local/transfer/DeviceImageTransferService.h"

namespace transfer_test {

class PickedPhotos final : public mobile::service::local::transfer::TransferSelectMediaAdapter,
                           public mobile::controller::navDef::MultiImageDestination {
public:
    void select(const Photos& photos) {
        for (const auto& photo : photos)
            if (selected()->indexOf(photo) < 0) selected()->add(photo);
        imagesSelected().emit(photos);
    }
    void deselect(const Photos& photos) {
        for (const auto& photo : photos)
            if (auto at = selected()->indexOf(photo); at >= 0) selected()->remove(at);
        imagesDeselected().emit(photos);
    }
    void clearSelectedList() override { selected()->clear(); }
};

}  // namespace transfer_test

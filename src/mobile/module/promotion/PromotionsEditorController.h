#pragma once

namespace mobile::module::promotion {

// The promo-code dialogue's controller. It stands here empty so that the
// module's mapping is complete; the dialogue itself comes with the screens.
class PromotionsEditorController {
public:
    virtual ~PromotionsEditorController() = default;
};

}  // namespace mobile::module::promotion

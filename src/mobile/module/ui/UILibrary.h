#pragma once

#include <memory>

#include "mobile/controller/asset/GraphicAssetsManager.h"
#include "mobile/ui/IViewAssetLibrary.h"

namespace mobile::module::ui {

// The inflater's graphics, taken from the graphic asset library the manager
// has loaded: none while it is not loaded or has no such graphic.
class UILibrary : public mobile::ui::IViewAssetLibrary {
public:
    explicit UILibrary(std::shared_ptr<controller::asset::GraphicAssetsManager> manager)
        : manager_(std::move(manager)) {}

    controller::asset::GraphicTypePtr getAsset(std::string_view graphicName) const override {
        return manager_->graphicLibrary().getGraphicType(graphicName);
    }

private:
    std::shared_ptr<controller::asset::GraphicAssetsManager> manager_;
};

}  // namespace mobile::module::ui

#include "mobile/standins/media/MediaStandIns.h"

#include "mobile/controller/asset/GraphicAssetsManager.h"
#include "mobile/controller/navDef/FlowServices.h"
#include "mobile/module/ui/EmbeddedImages.h"
#include "platform/framework/Injector.h"

namespace mobile::standins::media {

namespace {

class LibraryImages : public module::ui::EmbeddedImages {
public:
    explicit LibraryImages(platform::Injector& in) : manager_(in.get<controller::asset::GraphicAssetsManager>()) {}
    std::shared_ptr<platform::DisplayObject> getEmbeddedImage(std::string_view name) const override {
        return manager_->graphicLibrary().getGraphic(name);
    }

private:
    std::shared_ptr<controller::asset::GraphicAssetsManager> manager_;
};

class EmptyTransfers : public controller::navDef::DeviceImageTransferService {
public:
    std::size_t queueSize() const override { return 0; }
    int transfersCount() const override { return 0; }
    void closeSession(bool) override {}
};

}  // namespace

void mapStandIns(platform::Injector& injector, platform::CommandMap&) {
    injector.mapSingletonOf<module::ui::EmbeddedImages, LibraryImages>();
    injector.mapSingletonOf<controller::navDef::DeviceImageTransferService, EmptyTransfers>();
}

}  // namespace mobile::standins::media

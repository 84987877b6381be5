#include "mobile/service/media/MediaServices.h"

#include "mobile/service/media/ImageMasterImpl.h"
#include "platform/framework/Injector.h"

namespace mobile::service::media {

void mapMediaServices(platform::Injector& injector) { injector.mapSingletonOf<ui::ImageMaster, ImageMasterImpl>(); }

}  // namespace mobile::service::media

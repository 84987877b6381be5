#pragma once

#include "platform/framework/Command.h"

namespace platform {
class Injector;
}

namespace mobile::module::upload {

// The upload module's mappings, made when the sub-modules map themselves
// (before the account, guest and cart modules): the queue requests, the
// scheduled reset after a queue failure, the finalising of online uploads,
// the account uploads and (online mode) the pending uploads' reload; then the queues, "order" always and first (to the kiosk in the
// kiosk mode, stopping when empty), "online" in the standard mode only;
// and the screens: the uploads menu ("UploadsController"), the upload
// status of each queue and the kiosk order upload.
class DoUploadMappingCommand : public platform::Command {
public:
    void execute() override;
};

// The uploads menu under "UploadsController" and the upload screens under
// their class names, with their view classes.
void mapUploadScreens(platform::Injector& injector);

}  // namespace mobile::module::upload

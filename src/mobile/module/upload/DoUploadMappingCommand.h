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
// and the uploads menu ("UploadsController").
class DoUploadMappingCommand : public platform::Command {
public:
    void execute() override;
};

// The uploads menu under "UploadsController", with its view classes.
void mapUploadScreens(platform::Injector& injector);

}  // namespace mobile::module::upload

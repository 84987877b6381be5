#pragma once

#include "platform/framework/Command.h"

namespace mobile::controller::stock::sync {

// "updateAllRequested": shows the update wait panel and runs the
// synchroniser's update; the completion or failure notice clears the panel.
class UpdateCommand : public platform::Command {
public:
    void execute() override;
};

}  // namespace mobile::controller::stock::sync

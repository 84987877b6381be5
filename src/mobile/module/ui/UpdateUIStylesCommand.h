#pragma once

#include "platform/framework/Command.h"

namespace mobile::module::ui {

// Every "styleUpdateRequested" (UIEvent): loads the one ViewInflater again
// with the device's layout package and a style package over the event's
// retailer style file. Views made before keep the styles they were given.
class UpdateUIStylesCommand : public platform::Command {
public:
    void execute() override;
};

}  // namespace mobile::module::ui

#pragma once

namespace platform {
class CommandMap;
}

// The screens of the app shell until they land: the splash (frameless,
// nothing to answer), the least home (the screen frame with a button per
// main category of the stock, continuing with its Maincat), and the
// settings and language screens.
namespace mobile::standins::shell {

void mapStandIns(platform::CommandMap& commands);

}  // namespace mobile::standins::shell

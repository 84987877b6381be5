#pragma once

namespace platform {
class CommandMap;
}

namespace mobile::controller::startup {

// The rows of the running application's mappings for the stock pipeline
// (requests, storing, local loads, the designer's backgrounds); made by
// MapControllersCommand.
void mapStockPipeline(platform::CommandMap& map);

}  // namespace mobile::controller::startup

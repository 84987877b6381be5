#pragma once

#include <memory>
#include <string>
#include <vector>

#include "mobile/module/integrations/talgrove/DoTalgroveMappingCommand.h"
#include "mobile/module/integrations/talgrove/EditionFixture.h"

namespace talgrove_test {

// The composition of a Talgrove build in a mode, with the edition's
// trimmed screens (side menu, uploads menu, prints editor, home) in place of
// the stand-ins the flows' fixture maps over them.
class TrimmedScreens : public EditionScreens {
protected:
    void startIn(const Device& device, const std::string& mode = "mode_standard") {
        edition = std::make_unique<EditionApp>();
        edition->use();
        start(device, mode);
        mobile::module::integrations::talgrove::mapTGScreens(*injector);
        mobile::module::integrations::talgrove::mapTGTrimmedScreens(*injector);
    }
};

}  // namespace talgrove_test

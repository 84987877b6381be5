#include "mobile/module/integrations/talgrove/controller/navDef/TGHomeProcess.h"

namespace mobile::module::integrations::talgrove {

void TGHomeProcess::start() { push(HOME_SCREEN); }

}  // namespace mobile::module::integrations::talgrove

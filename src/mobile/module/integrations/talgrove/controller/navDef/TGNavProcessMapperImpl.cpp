#include "mobile/module/integrations/talgrove/controller/navDef/TGNavProcessMapperImpl.h"

namespace mobile::module::integrations::talgrove {

std::optional<navigation::ProcessClass> TGNavProcessMapperImpl::classForProcess(
    const navigation::ProcessClass& process) const {
    if (process.empty()) return std::nullopt;
    if (process == "LoginProcess") return navigation::ProcessClass("TGLoginProcess");
    if (process == "CartProcess") return navigation::ProcessClass("TGCartProcess");
    if (process == "HomeProcess") return navigation::ProcessClass("TGHomeProcess");
    return process;
}

}  // namespace mobile::module::integrations::talgrove

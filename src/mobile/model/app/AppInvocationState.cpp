/*
 * Keeps the process-scope facts in one function-local static, built on first use, so instances of
 * different contexts read and write the same values.
 */
#include "mobile/model/app/AppInvocationState.h"

namespace mobile::model::app {

AppInvocationState::Process& AppInvocationState::process() {
    static Process state;
    return state;
}

void AppInvocationState::updateState(const std::string& reason, const std::vector<std::string>& arguments) {
    process().isLaunch = false;
    process().reason = reason;
    process().arguments = arguments;
}

}  // namespace mobile::model::app

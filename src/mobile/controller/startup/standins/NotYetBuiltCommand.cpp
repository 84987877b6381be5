/*
 * Logs the command's name, the type of the event that started it and the awaited subsystem, then
 * returns without dispatching anything.
 */
#include "mobile/controller/startup/standins/NotYetBuiltCommand.h"

#include <string>

#include "common/util/logging/Log.h"

namespace mobile::controller::startup::standins {

void NotYetBuiltCommand::execute() {
    // A run without an event logs an empty type.
    std::string type = event() ? event()->type() : std::string();
    common::util::logging::Log::d(std::string(name_) + " for \"" + type + "\": " + subsystem_ + " is not in this build yet",
                                  "NotYetBuiltCommand");
}

}  // namespace mobile::controller::startup::standins

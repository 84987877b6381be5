#include "mobile/ane/DebugConsole.h"

namespace mobile::ane {

namespace {
DebugConsole::Sink& sink() {
    static DebugConsole::Sink s;
    return s;
}
}  // namespace

void DebugConsole::write(const std::string& line) {
    if (sink()) sink()(line);
}

void DebugConsole::setSink(Sink s) { sink() = std::move(s); }

}  // namespace mobile::ane

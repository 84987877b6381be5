/*
 * Keeps a process-wide set of owner addresses, so holding twice counts once and a single release
 * by that owner ends it.
 */
#include "platform/native/KeepAwake.h"

#include <set>

namespace platform {

namespace {
std::set<const void*>& owners() {
    static std::set<const void*> held;
    return held;
}
}  // namespace

void KeepAwake::hold(const void* owner) { owners().insert(owner); }
void KeepAwake::release(const void* owner) { owners().erase(owner); }
bool KeepAwake::isHeld() { return !owners().empty(); }

}  // namespace platform

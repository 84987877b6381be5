/*
 * Keeps the handlers in order of registration, with the newest at the end, where a press takes it.
 */
#include "mobile/ui/dialogues/IBackKeyController.h"

#include <algorithm>

namespace mobile::ui::dialogues {

void BackKeyHandlers::registerBackKeykHandler(const BackKeyHandler& handler) {
    // A repeated handler keeps its place: registering A, B, A leaves A, B, and a press still calls
    // B.
    if (!handler || std::find(handlers_.begin(), handlers_.end(), handler) != handlers_.end()) return;
    handlers_.push_back(handler);
}

void BackKeyHandlers::unregisterBackKeykHandler(const BackKeyHandler& handler) {
    handlers_.erase(std::remove(handlers_.begin(), handlers_.end(), handler), handlers_.end());
}

bool BackKeyHandlers::pressBackKey() {
    if (handlers_.empty()) return false;
    BackKeyHandler top = handlers_.back();  // the handler may unregister itself
    (*top)();
    return true;
}

}  // namespace mobile::ui::dialogues

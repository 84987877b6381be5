/*
 * Passes a dialogue's delegate calls on to the callbacks that are set; with no callback for it, a
 * cancel goes through.
 */
#include "mobile/ui/dialogues/AlertCallbackDelegate.h"

namespace mobile::ui::dialogues {

void AlertCallbackDelegate::dialogueBecameActive(Dialogue&) {
    if (active_) active_();
    if (isEnabled_) return;
    // Set before the callback runs, so isEnabled() already answers true inside it.
    isEnabled_ = true;
    if (enabled_) enabled_();
}

void AlertCallbackDelegate::dialogueBecameInactive(Dialogue&) {
    if (inactive_) inactive_();
}

bool AlertCallbackDelegate::dialogueWillBeCancelled(Dialogue&) { return willBeCancelled_ ? willBeCancelled_() : true; }

void AlertCallbackDelegate::dialogueDismissed(Dialogue& dialogue, const ::ui::view::AdapterItem& data) {
    if (dismissed_) dismissed_(data);
    if (disposeOnDismissed_) dialogue.dispose();
}

}  // namespace mobile::ui::dialogues

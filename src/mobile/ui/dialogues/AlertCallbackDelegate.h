#pragma once

#include <functional>

#include "mobile/ui/dialogues/Dialogue.h"

namespace mobile::ui::dialogues {

// Turns the delegate calls of a dialogue into optional callbacks. The
// enabled callback runs once, after the active callback of the first
// activation; with `disposeAlertOnDismissed` the dialogue is disposed after
// the dismissed callback.
class AlertCallbackDelegate : public IDialogueExtendedDelegate,
                              public std::enable_shared_from_this<AlertCallbackDelegate> {
public:
    using Callback = std::function<void()>;

    explicit AlertCallbackDelegate(bool disposeAlertOnDismissed = false) : disposeOnDismissed_(disposeAlertOnDismissed) {}

    AlertCallbackDelegate& setEnabledCallback(Callback c) { enabled_ = std::move(c); return *this; }
    AlertCallbackDelegate& setActiveCallback(Callback c) { active_ = std::move(c); return *this; }
    AlertCallbackDelegate& setInactiveCallback(Callback c) { inactive_ = std::move(c); return *this; }
    AlertCallbackDelegate& setWillBeCancelledCallback(std::function<bool()> c) { willBeCancelled_ = std::move(c); return *this; }
    AlertCallbackDelegate& setDismissedCallback(std::function<void(const ::ui::view::AdapterItem&)> c) {
        dismissed_ = std::move(c);
        return *this;
    }
    bool isEnabled() const { return isEnabled_; }

    void dialogueBecameActive(Dialogue& dialogue) override;
    void dialogueBecameInactive(Dialogue& dialogue) override;
    bool dialogueWillBeCancelled(Dialogue& dialogue) override;
    void dialogueDismissed(Dialogue& dialogue, const ::ui::view::AdapterItem& data) override;

private:
    bool disposeOnDismissed_;
    bool isEnabled_ = false;
    Callback enabled_, active_, inactive_;
    std::function<bool()> willBeCancelled_;
    std::function<void(const ::ui::view::AdapterItem&)> dismissed_;
};

}  // namespace mobile::ui::dialogues

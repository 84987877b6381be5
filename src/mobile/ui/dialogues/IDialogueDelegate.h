#pragma once

#include <memory>

#include "ui/view/AdapterItem.h"

namespace mobile::ui::dialogues {

class Dialogue;

// What a dialogue tells its owner: active while topmost, inactive while
// covered or dismissing, and dismissed with the data of its dismissal.
class IDialogueDelegate {
public:
    virtual ~IDialogueDelegate() = default;
    virtual void dialogueBecameActive(Dialogue& dialogue) = 0;
    virtual void dialogueBecameInactive(Dialogue& dialogue) = 0;
    virtual void dialogueDismissed(Dialogue& dialogue, const ::ui::view::AdapterItem& data) = 0;
};

// A delegate that may veto a cancel by the back key.
class IDialogueExtendedDelegate : public IDialogueDelegate {
public:
    virtual bool dialogueWillBeCancelled(Dialogue& dialogue) = 0;
};

using IDialogueDelegatePtr = std::shared_ptr<IDialogueDelegate>;

}  // namespace mobile::ui::dialogues

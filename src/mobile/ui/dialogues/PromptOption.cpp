/*
 * Defines the shared options, one object for each constant. As options are compared by pointer,
 * another make() with the same key gives an option equal to none of these.
 */
#include "mobile/ui/dialogues/PromptOption.h"

namespace mobile::ui::dialogues {

// These are filled during static initialisation, so a static initialiser in another source file
// may still find them null.
const PromptOptionPtr PromptOption::CANCEL = make("genericCancel");
const PromptOptionPtr PromptOption::SAVE = make("genericSave");
const PromptOptionPtr PromptOption::OK = make("genericOk");
const PromptOptionPtr PromptOption::NO = make("genericNo");
const PromptOptionPtr PromptOption::YES = make("genericYes");
const PromptOptionPtr PromptOption::RETRY = make("genericRetry");
const PromptOptionPtr PromptOption::SUBMIT = make("genericSubmit");
const PromptOptionPtr PromptOption::ACCEPT = make("genericAccept");
const PromptOptionPtr PromptOption::DECLINE = make("genericDecline");
const PromptOptionPtr PromptOption::CONTINUE = make("genericContinue");
const PromptOptionPtr PromptOption::CLOSE = make("genericClose");
const PromptOptionPtr PromptOption::REMOVE = make("remove");
const PromptOptionPtr PromptOption::EXIT = make("exit");
const PromptOptionPtr PromptOption::SHARE = make("share");

}  // namespace mobile::ui::dialogues

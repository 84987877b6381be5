/*
 * Switches the panel between its two looks by visibility alone; a part that has not been set is
 * skipped.
 */
#include "mobile/ui/dialogues/ProgressDialogue.h"

namespace mobile::ui::dialogues {

void ProgressDialogue::setIndeterminate(bool indeterminate) {
    if (activityIndicator) activityIndicator->setVisible(indeterminate);
    if (progressBar) progressBar->setVisible(!indeterminate);
    if (cancelButton) cancelButton->setVisible(!indeterminate);
}

}  // namespace mobile::ui::dialogues

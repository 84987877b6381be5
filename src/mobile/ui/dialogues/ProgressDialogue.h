#pragma once

#include "mobile/ui/controls/Button.h"
#include "mobile/ui/controls/ProgressBar.h"
#include "mobile/ui/dialogues/Dialogue.h"
#include "ui/view/TextView.h"

namespace mobile::ui::dialogues {

// The wait panel: a title, a message and either the activity indicator or
// a progress bar with a cancel button. It comes and goes without a
// transition of its own; the owner sets the texts, the progress and what
// the cancel button does.
class ProgressDialogue : public Dialogue {
public:
    ProgressDialogue(::ui::layout::LayoutPtr layout, ::ui::style::StylePtr style)
        : Dialogue(std::move(layout), std::move(style)) {}

    std::shared_ptr<::ui::view::TextView> titleView;
    std::shared_ptr<::ui::view::TextView> messageView;
    std::shared_ptr<controls::ActivityIndicator> activityIndicator;
    std::shared_ptr<controls::ProgressBar> progressBar;
    controls::ButtonPtr cancelButton;

    // True: the indicator alone; false: the bar and the cancel button.
    void setIndeterminate(bool indeterminate);
};

}  // namespace mobile::ui::dialogues

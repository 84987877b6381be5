/*
 * Turns a combined page status into one dialogue and passes the customer's answer to the return
 * handler. processErrorStatus() picks the text, question() lets the customer go on or decline, and
 * message() can only end in failure. The answer comes through a callback, so the outcome is not
 * known when processErrorStatus() returns.
 */
#include "mobile/module/design/util/validation/ProjectValidationMobile.h"

#include "mobile/ui/dialogues/PromptOption.h"

namespace mobile::module::design::util::validation {

using ::mobile::ui::dialogues::PromptOption;
using ::mobile::ui::dialogues::PromptOptionPtr;

namespace {
// The values are separate bits and can be added: 5 is a missing image together with low
// resolution.
constexpr int MISSING_IMAGE = 1;
constexpr int MISSING_TEXT = 2;
constexpr int LOW_RESOLUTION = 4;
constexpr int NOT_PREVIEWED = 8;
}  // namespace

ProjectValidationMobile::ProjectValidationMobile(project_designer::model::IDesignModule* module,
                                                 std::string maincatDescription,
                                                 std::shared_ptr<CommunicationProxy> commProxy)
    : ProjectValidation(module), maincatDescription_(std::move(maincatDescription)), commProxy_(std::move(commProxy)) {}

void ProjectValidationMobile::question(const std::string& key, bool withName) {
    CommunicationProxy::Params params;
    if (withName) params.push_back(maincatDescription_);
    std::weak_ptr<void> alive = life_.tracker();
    commProxy_->ask(
        key, std::string("warning"),
        [this, alive](const PromptOptionPtr& answer) {
            // The tracker is checked before this object is touched, as the dialogue may outlast
            // it.
            if (!alive.expired()) callReturnHandler(answer == PromptOption::ACCEPT);
        },
        {PromptOption::DECLINE, PromptOption::ACCEPT}, params);
}

void ProjectValidationMobile::message(const std::string& key) {
    std::weak_ptr<void> alive = life_.tracker();
    commProxy_->show(key, std::string("cartErrorTitle"), std::string("ok"), [this, alive] {
        if (!alive.expired()) callReturnHandler(false);
    });
}

bool ProjectValidationMobile::processErrorStatus(int status, const project_designer::views::containers::PageStatusVO&) {
    const bool image = status & MISSING_IMAGE, text = status & MISSING_TEXT;
    // The first two rows compare the whole status, the later ones test bits. So 4 asks about
    // resolution alone, 5 falls through to "missingHolderError", and 12 reaches the last row.
    if (status == LOW_RESOLUTION) question("lowResWarning", false);
    else if (status == NOT_PREVIEWED) question("previewWarning", true);
    else if (image && text) message("missingHolderAndTextError");
    else if (image) message("missingHolderError");
    else if (text) message("missingTextError");
    else if ((status & LOW_RESOLUTION) && (status & NOT_PREVIEWED)) question("lowResPreviewWarning", true);
    return true;
}

}  // namespace mobile::module::design::util::validation

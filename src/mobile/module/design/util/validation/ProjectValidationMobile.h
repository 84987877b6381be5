#pragma once

#include <memory>
#include <string>

#include "mobile/ui/dialogues/CommunicationProxy.h"
#include "platform/core/Lifetime.h"
#include "project_designer/utils/ProjectValidation.h"

namespace mobile::module::design::util::validation {

// The validation dialogues of photo books, gifts, posters, canvases, cards
// and calendars: the combined page status selects exactly one dialogue, the
// first row that matches:
//   exactly 4         question "lowResWarning"           (title "warning")
//   exactly 8         question "previewWarning"          (the kind's name)
//   1 and 2           message  "missingHolderAndTextError" (title "cartErrorTitle")
//   1                 message  "missingHolderError"
//   2                 message  "missingTextError"
//   4 and 8           question "lowResPreviewWarning"    (the kind's name)
// A question offers Decline then Accept; only Accept itself is success. A
// message ends in failure when it closes. The validation ends when the
// customer answers.
class ProjectValidationMobile : public project_designer::utils::ProjectValidation {
public:
    using CommunicationProxy = ::mobile::ui::dialogues::CommunicationProxy;

    ProjectValidationMobile(project_designer::model::IDesignModule* module, std::string maincatDescription,
                            std::shared_ptr<CommunicationProxy> commProxy);

    const std::string& maincatDescription() const { return maincatDescription_; }

protected:
    bool processErrorStatus(int status, const project_designer::views::containers::PageStatusVO& first) override;

private:
    void question(const std::string& key, bool withName);
    void message(const std::string& key);

    std::string maincatDescription_;
    std::shared_ptr<CommunicationProxy> commProxy_;
    // An answer after the validation is gone reaches nobody.
    platform::Lifetime life_;
};

}  // namespace mobile::module::design::util::validation

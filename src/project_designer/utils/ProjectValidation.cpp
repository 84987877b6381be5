/*
 * Reduces the page statuses of a design module to one outcome and delivers it to a handler. A
 * design without errors answers straight away; otherwise the handler and a copy of the chosen
 * status are stored first, and processErrorStatus decides whether the failure goes out now or
 * later through callReturnHandler.
 */
#include "project_designer/utils/ProjectValidation.h"

#include <vector>

namespace project_designer::utils {

using views::containers::PageStatusVO;

void ProjectValidation::validate(ValidationHandler handler) {
    const std::vector<PageStatusVO> statuses =
        designModule_ ? designModule_->isValid() : std::vector<PageStatusVO>();
    int combined = 0;
    std::vector<const PageStatusVO*> invalid;
    for (const PageStatusVO& s : statuses) {
        combined |= s.status;
        if (s.status != 0) invalid.push_back(&s);
    }
    if (combined == 0) {
        if (handler) handler(true, nullptr);
        return;
    }

    const PageStatusVO* candidate = nullptr;
    for (const PageStatusVO* s : invalid) {
        // A page that carries every combined flag ends the search: if the flags 1 and 2 occur in
        // the design, combined is 3 and the first page with 3 is reported.
        if (s->status == combined) {
            candidate = s;
            break;
        }
        if (!candidate) {
            candidate = s;
        } else if ((s->status & PageStatusVO::STATUS_MISSING_IMAGE) &&
                   !(candidate->status & PageStatusVO::STATUS_MISSING_IMAGE)) {
            candidate = s;
        } else if ((s->status & PageStatusVO::STATUS_MISSING_TEXT) &&
                   !(candidate->status & PageStatusVO::STATUS_MISSING_TEXT)) {
            candidate = s;
        }
    }

    handler_ = std::move(handler);
    chosen_ = std::make_unique<PageStatusVO>(*candidate);
    // A local copy, since an override may call callReturnHandler, which destroys chosen_ while the
    // argument is still in use.
    const PageStatusVO chosen = *chosen_;
    if (!processErrorStatus(combined, chosen)) callReturnHandler(false);
}

bool ProjectValidation::processErrorStatus(int /*status*/, const PageStatusVO& /*firstInvalid*/) {
    return false;
}

void ProjectValidation::callReturnHandler(bool success) {
    if (!handler_) return;
    std::shared_ptr<views::containers::PageVO> page;
    if (!success && chosen_) page = chosen_->page;
    // The members are emptied before the call, so the handler may start another validation without
    // its new state being wiped afterwards.
    ValidationHandler handler = std::move(handler_);
    handler_ = nullptr;
    chosen_.reset();
    handler(success, page);
}

}  // namespace project_designer::utils

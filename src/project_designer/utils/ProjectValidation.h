#pragma once

#include <functional>
#include <memory>

#include "project_designer/model/IDesignModule.h"
#include "project_designer/views/containers/PageStatusVO.h"

namespace project_designer::views::containers {
class PageVO;
}

namespace project_designer::utils {

// Called once per validation: success, and the first invalid page (none on success).
using ValidationHandler =
    std::function<void(bool success, std::shared_ptr<views::containers::PageVO> page)>;

// Validation of a whole design.
class IProjectValidation {
public:
    virtual ~IProjectValidation() = default;
    virtual model::IDesignModule* designModule() const = 0;
    virtual void validate(ValidationHandler handler) = 0;
};

// Combines the page statuses of a design module, picks the page to report and
// hands the outcome to the handler (or to a subclass through processErrorStatus).
class ProjectValidation : public IProjectValidation {
public:
    explicit ProjectValidation(model::IDesignModule* designModule) : designModule_(designModule) {}

    model::IDesignModule* designModule() const override { return designModule_; }
    void validate(ValidationHandler handler) final;

protected:
    // Called when some page is invalid, with the combined flags and the chosen
    // page status. Return true to take charge of the outcome (and call
    // callReturnHandler later); false fails the validation at once.
    virtual bool processErrorStatus(int status, const views::containers::PageStatusVO& firstInvalid);
    // Delivers the outcome to the stored handler once; later calls do nothing.
    void callReturnHandler(bool success);

private:
    model::IDesignModule* designModule_;
    ValidationHandler handler_;
    std::unique_ptr<views::containers::PageStatusVO> chosen_;
};

}  // namespace project_designer::utils

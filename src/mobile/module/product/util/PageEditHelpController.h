#pragma once

#include <memory>

#include "mobile/ui/controller/OverlayViewController.h"
#include "mobile/ui/controls/Button.h"
#include "platform/core/Signal.h"

namespace mobile::service::local {
class MutablePropertyStore;
}

namespace mobile::module::product::util {

class IEditablePageController;

// The first-run help over a page editor, opened by the page edit manager
// through the alert service (made through the injector, so a fuller help
// mapped under this class replaces it). This one is the least the help
// needs: a short text with a done button; however it goes, closing it
// stores "1" under "helpOverlay"/"canvasDesignScreen", so it comes up by
// itself only until it was closed once. Layout "PageEditHelpStandIn".
class PageEditHelpController : public mobile::ui::controller::OverlayViewController {
public:
    explicit PageEditHelpController(platform::Injector& injector);
    // The editor whose tabs, buttons and page the help points at.
    virtual void init(IEditablePageController& editor);

protected:
    ::ui::view::ViewPtr loadView() override;
    bool alertCancelable() const override { return true; }
    void viewWillBeRemoved(const ::ui::view::AdapterItem& data) override;

    IEditablePageController* editor_ = nullptr;

private:
    std::shared_ptr<service::local::MutablePropertyStore> store_;
    platform::ScopedConnection done_;
};

}  // namespace mobile::module::product::util

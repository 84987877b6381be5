#pragma once

#include <memory>

#include "mobile/module/navigation/NavProcess.h"
#include "mobile/ui/dialogues/AlertDialogue.h"

namespace mobile::module::ui::test {

// A flow whose only screen shows in an alert (map it with
// navigation::mapProcess<AlertOnlyProcess>).
class AlertOnlyProcess : public navigation::NavProcess {
public:
    BRISOLA_NAV_CLASS(AlertOnlyProcess, NavProcess)
    using NavProcess::NavProcess;
    using NavProcess::finish;
    void start() override { alert = presentAlert("ContactUsController"); }
    void alertAgain() { alert = presentAlert("LanguagesListController"); }
    std::shared_ptr<mobile::ui::dialogues::AlertDialogue> alert;
};

}  // namespace mobile::module::ui::test

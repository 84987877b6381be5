/*
 * Holds the state behind the app's alerts and wait panel and receives the dismissal reports of the
 * alerts it shows. The three alert calls meet in present(), which fills the alert, callback and
 * flag fields together; dialogueDismissed() and dropAlert() empty them together. The wait panel
 * has its own slot: showing an alert clears it, but wait() leaves a current alert in place.
 */
#pragma once

#include <functional>
#include <memory>

#include "mobile/ui/dialogues/AlertBuilder.h"
#include "mobile/ui/dialogues/CommunicationProxy.h"
#include "mobile/ui/dialogues/IDialogueDelegate.h"
#include "mobile/ui/dialogues/ProgressDialogue.h"

namespace platform {
// A forward declaration is enough here and for ViewInflater, since the class holds them by
// reference.
class Injector;
}
namespace mobile::ui::view {
class ViewInflater;
}

namespace mobile::module::ui {

using mobile::ui::dialogues::CommunicationProxy;
using mobile::ui::dialogues::Notifier;

// The one implementation of the app-wide alert service (CommunicationProxy),
// made by the UI module mapping with the shared inflater and the injector.
// It keeps one current alert with its handler and one wait panel; the
// handler and the close-handler flag belong to the current alert and are
// dropped before anything else runs whenever that alert is dropped or
// replaced, so a handler may show a new alert at once (no replacement
// warning). Logs with the tag "OverlayMaster".
class OverlayMaster : public CommunicationProxy,
                      public mobile::ui::dialogues::IDialogueDelegate,
                      public std::enable_shared_from_this<OverlayMaster> {
public:
    static constexpr const char* TAG = "OverlayMaster";

    // Both arguments are kept as references and must outlive this object.
    OverlayMaster(mobile::ui::view::ViewInflater& inflater, platform::Injector& injector);
    ~OverlayMaster() override;

    void fade(const std::string& messageKey, double seconds = 2.5, const Params& params = {}) override;
    // onClose runs when the alert is dismissed, with or without data, but not when another alert
    // replaces it.
    std::shared_ptr<mobile::ui::dialogues::AlertDialogue> show(const std::string& messageKey,
                                                               std::optional<std::string> titleKey = std::nullopt,
                                                               std::optional<std::string> closeKey = std::nullopt,
                                                               std::function<void()> onClose = nullptr,
                                                               const Params& params = {},
                                                               const Params& titleParams = {}) override;
    // An empty options list becomes OK and CANCEL. onResponse is skipped when the dismissal
    // carries no data, so callers must not count on getting an answer.
    std::shared_ptr<mobile::ui::dialogues::AlertDialogue> ask(const std::string& questionKey,
                                                              std::optional<std::string> titleKey, Response onResponse,
                                                              std::vector<mobile::ui::dialogues::PromptOptionPtr> options = {},
                                                              const Params& params = {},
                                                              const Params& titleParams = {}) override;
    // onSelect receives the chosen item; closing without a choice does not call it.
    std::shared_ptr<mobile::ui::dialogues::AlertDialogue> showList(const std::string& titleKey,
                                                                   std::shared_ptr<mobile::ui::view::ListAdapter> adapter,
                                                                   Selection onSelect,
                                                                   const std::string& closeKey = "close") override;
    void wait(const std::string& messageKey, std::optional<std::string> titleKey = std::nullopt) override;
    // Also called by present() and by a forced showOverlay(), so a caller that ends its wait with
    // an alert need not call it first.
    void clearWait() override;

    // The reference follows the member, which changes with the next alert or dismissal; copy the
    // pointer to hold on to one alert. The same goes for waitPanel().
    const std::shared_ptr<mobile::ui::dialogues::AlertDialogue>& currentAlert() const { return alert_; }
    const std::shared_ptr<mobile::ui::dialogues::ProgressDialogue>& waitPanel() const { return waitPanel_; }

    // Activity changes need no handling, because the stored state depends on dismissal alone.
    void dialogueBecameActive(mobile::ui::dialogues::Dialogue&) override {}
    void dialogueBecameInactive(mobile::ui::dialogues::Dialogue&) override {}
    // Reports about a dialogue other than the current alert are ignored.
    void dialogueDismissed(mobile::ui::dialogues::Dialogue& dialogue, const ::ui::view::AdapterItem& data) override;

protected:
    std::shared_ptr<mobile::ui::controller::OverlayViewController> showOverlay(const OverlayFactory& make,
                                                                               bool forceDisplayed) override;

private:
    using Callback = std::function<void(const ::ui::view::AdapterItem&, bool hasData)>;
    // closeHandler tells whether the callback also runs for a dismissal without data; show()
    // passes true, ask() and showList() false.
    std::shared_ptr<mobile::ui::dialogues::AlertDialogue> present(mobile::ui::dialogues::AlertBuilder& builder,
                                                                  bool closeHandler, Callback callback);
    // Takes the alert down without telling its handler.
    void dropAlert();

    mobile::ui::view::ViewInflater& inflater_;
    platform::Injector& injector_;
    // Null while no wait is showing, which is how wait() chooses between building a panel and
    // updating it.
    std::shared_ptr<mobile::ui::dialogues::ProgressDialogue> waitPanel_;
    std::shared_ptr<mobile::ui::dialogues::AlertDialogue> alert_;
    // Belongs to alert_ and may be empty when the caller gave no handler.
    Callback callback_;
    bool closeHandler_ = false;
};

}  // namespace mobile::module::ui

#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "mobile/ui/dialogues/AlertDialogue.h"
#include "mobile/ui/dialogues/PromptOption.h"
#include "ui/localization/LocaleParam.h"
#include "platform/framework/Injector.h"
#include "ui/view/AdapterItem.h"

namespace platform {
class Injector;
}
namespace mobile::ui::view {
class ListAdapter;
}
namespace mobile::ui::controller {
class OverlayViewController;
}

namespace mobile::ui::dialogues {

// The message operations of the app-wide alert service. Every text is a
// locale key with optional parameters. One alert at a time: a newer alert
// replaces the current one at once, and the replaced one never calls its
// handler. One wait panel, never stacked; every alert dismisses it.
class Notifier {
public:
    using Params = ::ui::localization::LocaleParams;
    using Response = std::function<void(const PromptOptionPtr& option)>;
    using Selection = std::function<void(const ::ui::view::AdapterItem& item)>;

    virtual ~Notifier() = default;

    // A toast that stays fully visible for `seconds`; a new one removes a shown one.
    virtual void fade(const std::string& messageKey, double seconds = 2.5, const Params& params = {}) = 0;
    // An alert with a close button ("ok" without a key); the close button or
    // the back key calls onClose once, with no argument.
    virtual std::shared_ptr<AlertDialogue> show(const std::string& messageKey,
                                                std::optional<std::string> titleKey = std::nullopt,
                                                std::optional<std::string> closeKey = std::nullopt,
                                                std::function<void()> onClose = nullptr, const Params& params = {},
                                                const Params& titleParams = {}) = 0;
    // A question (not cancelable) with the options in order (none: OK, then
    // Cancel); onResponse gets the pressed option once.
    virtual std::shared_ptr<AlertDialogue> ask(const std::string& questionKey, std::optional<std::string> titleKey,
                                               Response onResponse, std::vector<PromptOptionPtr> options = {},
                                               const Params& params = {}, const Params& titleParams = {}) = 0;
    // A list to pick one item from; a click calls onSelect with the item,
    // the close button and the back key call nothing.
    virtual std::shared_ptr<AlertDialogue> showList(const std::string& titleKey, std::shared_ptr<view::ListAdapter> adapter,
                                                    Selection onSelect, const std::string& closeKey = "close") = 0;
    // The wait panel (title "pleaseWait" without a key); a shown panel only
    // changes its texts and comes to the front.
    virtual void wait(const std::string& messageKey, std::optional<std::string> titleKey = std::nullopt) = 0;
    // Takes the wait panel away, however many wait() calls there were.
    virtual void clearWait() = 0;
};

// What every caller is injected with: the messages and overlay controllers
// made through the injector. With forceDisplayed the controller is shown at
// once and the wait panel goes; otherwise the caller shows it.
class CommunicationProxy : public Notifier {
public:
    using OverlayFactory = std::function<std::shared_ptr<controller::OverlayViewController>(platform::Injector&)>;

    template <class C>
    std::shared_ptr<C> showOverlayViewContoller(bool forceDisplayed = true);

protected:
    virtual std::shared_ptr<controller::OverlayViewController> showOverlay(const OverlayFactory& make,
                                                                           bool forceDisplayed) = 0;
};

template <class C>
std::shared_ptr<C> CommunicationProxy::showOverlayViewContoller(bool forceDisplayed) {
    return std::static_pointer_cast<C>(showOverlay(
        [](platform::Injector& in) -> std::shared_ptr<controller::OverlayViewController> {
            return in.getOrMake<C>();
        },
        forceDisplayed));
}

}  // namespace mobile::ui::dialogues

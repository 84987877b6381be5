#pragma once

// What the designer asks of navigation's app-wide alert service, until that
// service lands: its question and its message, with the real service's
// names and arguments, so that the real one replaces this folder (and its
// binding in mapStandIns, NavigationStandIns.h) without a change at the
// callers.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "mobile/ui/dialogues/AlertDialogue.h"
#include "mobile/ui/dialogues/PromptOption.h"
#include "ui/localization/LocaleParam.h"

namespace platform {
class Injector;
}
namespace mobile::ui::view {
class ViewInflater;
}

namespace mobile::standins::navigation {

// Every text is a locale key with optional parameters. One alert at a time:
// a newer alert replaces the one shown at once, and the replaced one never
// calls its handler.
class CommunicationProxy {
public:
    using Params = ::ui::localization::LocaleParams;
    using Response = std::function<void(const ui::dialogues::PromptOptionPtr& option)>;

    virtual ~CommunicationProxy() = default;

    // A message with one close button ("ok" without a key), which the
    // customer may also dismiss; onClose is called once when it closes.
    virtual std::shared_ptr<ui::dialogues::AlertDialogue> show(const std::string& messageKey,
                                                              std::optional<std::string> titleKey = std::nullopt,
                                                              std::optional<std::string> closeKey = std::nullopt,
                                                              std::function<void()> onClose = nullptr,
                                                              const Params& params = {},
                                                              const Params& titleParams = {}) = 0;
    // A question whose buttons are the options in order (none: OK, then
    // Cancel); onResponse gets the pressed option once.
    virtual std::shared_ptr<ui::dialogues::AlertDialogue> ask(const std::string& questionKey,
                                                             std::optional<std::string> titleKey, Response onResponse,
                                                             std::vector<ui::dialogues::PromptOptionPtr> options = {},
                                                             const Params& params = {},
                                                             const Params& titleParams = {}) = 0;
};

using CommunicationProxyPtr = std::shared_ptr<CommunicationProxy>;

// The face above, over the toolkit's alerts (AlertBuilder on the context's
// view inflater, read when the first alert is shown).
class ToolkitCommunicationProxy : public CommunicationProxy {
public:
    explicit ToolkitCommunicationProxy(platform::Injector& injector);
    explicit ToolkitCommunicationProxy(std::shared_ptr<ui::view::ViewInflater> inflater);
    ~ToolkitCommunicationProxy() override;

    std::shared_ptr<ui::dialogues::AlertDialogue> show(const std::string& messageKey,
                                                      std::optional<std::string> titleKey = std::nullopt,
                                                      std::optional<std::string> closeKey = std::nullopt,
                                                      std::function<void()> onClose = nullptr,
                                                      const Params& params = {},
                                                      const Params& titleParams = {}) override;
    std::shared_ptr<ui::dialogues::AlertDialogue> ask(const std::string& questionKey,
                                                     std::optional<std::string> titleKey, Response onResponse,
                                                     std::vector<ui::dialogues::PromptOptionPtr> options = {},
                                                     const Params& params = {},
                                                     const Params& titleParams = {}) override;

    const std::shared_ptr<ui::dialogues::AlertDialogue>& current() const { return current_; }

private:
    ui::view::ViewInflater& inflater();
    std::shared_ptr<ui::dialogues::AlertDialogue> present(
        const std::shared_ptr<ui::dialogues::AlertDialogue>& alert,
        std::function<void(const ::ui::view::AdapterItem&)> onDismissed);

    platform::Injector* injector_ = nullptr;
    std::shared_ptr<ui::view::ViewInflater> inflater_;
    std::shared_ptr<ui::dialogues::AlertDialogue> current_;
};

}  // namespace mobile::standins::navigation

#include "mobile/standins/navigation/CommunicationProxy.h"

#include "mobile/ui/dialogues/AlertBuilder.h"
#include "mobile/ui/dialogues/AlertCallbackDelegate.h"
#include "mobile/ui/view/ViewInflater.h"
#include "platform/core/FrameLoop.h"
#include "platform/framework/Injector.h"

namespace mobile::standins::navigation {

using ui::dialogues::AlertBuilder;
using ui::dialogues::AlertCallbackDelegate;
using ui::dialogues::AlertDialogue;
using ui::dialogues::PromptOption;
using ui::dialogues::PromptOptionPtr;

ToolkitCommunicationProxy::ToolkitCommunicationProxy(platform::Injector& injector) : injector_(&injector) {}

ToolkitCommunicationProxy::ToolkitCommunicationProxy(std::shared_ptr<ui::view::ViewInflater> inflater)
    : inflater_(std::move(inflater)) {}

ToolkitCommunicationProxy::~ToolkitCommunicationProxy() {
    if (current_) current_->dispose();
}

ui::view::ViewInflater& ToolkitCommunicationProxy::inflater() {
    if (!inflater_) inflater_ = injector_->get<ui::view::ViewInflater>();
    return *inflater_;
}

std::shared_ptr<AlertDialogue> ToolkitCommunicationProxy::present(
    const std::shared_ptr<AlertDialogue>& alert, std::function<void(const ::ui::view::AdapterItem&)> onDismissed) {
    // The replaced alert goes without a word to its handler.
    if (auto replaced = std::exchange(current_, alert)) replaced->dispose();
    std::weak_ptr<AlertDialogue> shown = alert;
    auto delegate = std::make_shared<AlertCallbackDelegate>(true);
    delegate->setDismissedCallback([this, shown, onDismissed](const ::ui::view::AdapterItem& data) {
        // The alert ends its dismissal after this call: it is let go of at
        // the loop's next turn, not inside its own transition.
        if (current_ && current_ == shown.lock())
            platform::FrameLoop::main().post([gone = std::exchange(current_, nullptr)] {});
        if (onDismissed) onDismissed(data);
    });
    alert->setDelegate(delegate);
    alert->show();
    return alert;
}

std::shared_ptr<AlertDialogue> ToolkitCommunicationProxy::show(const std::string& messageKey,
                                                               std::optional<std::string> titleKey,
                                                               std::optional<std::string> closeKey,
                                                               std::function<void()> onClose, const Params& params,
                                                               const Params& titleParams) {
    AlertBuilder builder(inflater());
    builder.setMessageLocale(messageKey, params).setCloseLocale(closeKey.value_or("ok")).setCancelable(true);
    if (titleKey) builder.setTitleLocale(*titleKey, titleParams);
    return present(builder.create(nullptr), [onClose](const ::ui::view::AdapterItem&) {
        if (onClose) onClose();
    });
}

std::shared_ptr<AlertDialogue> ToolkitCommunicationProxy::ask(const std::string& questionKey,
                                                              std::optional<std::string> titleKey, Response onResponse,
                                                              std::vector<PromptOptionPtr> options,
                                                              const Params& params, const Params& titleParams) {
    AlertBuilder builder(inflater());
    builder.setMessageLocale(questionKey, params)
        .addPromptOptions(options.empty() ? std::vector<PromptOptionPtr>{PromptOption::OK, PromptOption::CANCEL}
                                          : options);
    if (titleKey) builder.setTitleLocale(*titleKey, titleParams);
    return present(builder.create(nullptr), [onResponse](const ::ui::view::AdapterItem& data) {
        if (onResponse) onResponse(data.as<const PromptOption>());
    });
}

}  // namespace mobile::standins::navigation

#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "mobile/ui/dialogues/CommunicationProxy.h"

namespace mobile_test {

// An alert service that remembers what was shown, one line each
// ("title|message|close" for show, "title|message|option|..." for ask,
// "wait message", "clearWait", "toast key tenths-of-seconds"), and keeps the
// handlers of the newest alert for the test to answer. A newer alert
// replaces the handlers of an older one, as the real service does.
class RecordedAlerts : public mobile::ui::dialogues::CommunicationProxy {
public:
    using PromptOptionPtr = mobile::ui::dialogues::PromptOptionPtr;

    void fade(const std::string& key, double seconds, const Params&) override {
        shown.push_back("toast " + key + " " + std::to_string(static_cast<int>(seconds * 10)));
    }
    std::shared_ptr<mobile::ui::dialogues::AlertDialogue> show(const std::string& message,
                                                               std::optional<std::string> title,
                                                               std::optional<std::string> closeKey,
                                                               std::function<void()> onClose, const Params& messageParams,
                                                               const Params&) override {
        shown.push_back(title.value_or("") + "|" + message + "|" + closeKey.value_or(""));
        params = messageParams;
        close = std::move(onClose);
        response = nullptr;
        return nullptr;
    }
    std::shared_ptr<mobile::ui::dialogues::AlertDialogue> ask(const std::string& question,
                                                              std::optional<std::string> title, Response onResponse,
                                                              std::vector<PromptOptionPtr> options, const Params&,
                                                              const Params&) override {
        std::string text = title.value_or("") + "|" + question;
        for (const auto& o : options) text += "|" + o->locale();
        shown.push_back(text);
        response = std::move(onResponse);
        offered = std::move(options);
        close = nullptr;
        return nullptr;
    }
    std::shared_ptr<mobile::ui::dialogues::AlertDialogue> showList(const std::string& title,
                                                                   std::shared_ptr<mobile::ui::view::ListAdapter>,
                                                                   Selection, const std::string&) override {
        shown.push_back("list " + title);
        return nullptr;
    }
    void wait(const std::string& message, std::optional<std::string>) override { shown.push_back("wait " + message); }
    void clearWait() override { shown.push_back("clearWait"); }

    // Presses the button of the newest question whose key is `optionKey`.
    void answer(const std::string& optionKey) {
        for (const auto& o : offered)
            if (o->locale() == optionKey) {
                // The handler may ask again, replacing both.
                PromptOptionPtr chosen = o;
                auto handler = response;
                return handler(chosen);
            }
        throw std::logic_error("the question offers no option " + optionKey);
    }

    std::vector<std::string> shown;
    std::function<void()> close;
    // The message parameters of the newest alert shown.
    Params params;

protected:
    std::shared_ptr<mobile::ui::controller::OverlayViewController> showOverlay(const OverlayFactory&, bool) override {
        throw std::logic_error("no overlay controllers in these tests");
    }

private:
    Response response;
    std::vector<PromptOptionPtr> offered;
};

}  // namespace mobile_test

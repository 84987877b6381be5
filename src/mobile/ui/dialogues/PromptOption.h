#pragma once

#include <memory>
#include <optional>
#include <string>

namespace mobile::ui::dialogues {

class PromptOption;
using PromptOptionPtr = std::shared_ptr<const PromptOption>;

// One button of an alert: the locale key of its label and, optionally, the
// button layout to use. Options are compared by identity: handlers compare
// the option an alert was dismissed with against the constants or their own.
class PromptOption {
public:
    static PromptOptionPtr make(std::string locale, std::optional<std::string> resource = std::nullopt) {
        return std::make_shared<const PromptOption>(std::move(locale), std::move(resource));
    }
    PromptOption(std::string locale, std::optional<std::string> resource)
        : locale_(std::move(locale)), resource_(std::move(resource)) {}

    const std::string& locale() const { return locale_; }
    const std::optional<std::string>& resource() const { return resource_; }
    bool equals(const PromptOptionPtr& other) const { return other.get() == this; }

    static const PromptOptionPtr CANCEL, SAVE, OK, NO, YES, RETRY, SUBMIT, ACCEPT, DECLINE, CONTINUE, CLOSE, REMOVE,
        EXIT, SHARE;

private:
    std::string locale_;
    std::optional<std::string> resource_;
};

}  // namespace mobile::ui::dialogues

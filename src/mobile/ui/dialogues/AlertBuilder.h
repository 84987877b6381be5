#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "mobile/ui/dialogues/AlertDialogue.h"
#include "mobile/ui/dialogues/PromptOption.h"
#include "ui/localization/LocaleParam.h"

namespace mobile::ui::view {
class ListAdapter;
class ViewInflater;
}

namespace mobile::ui::dialogues {

// Assembles an AlertDialogue from a title, a message, a custom view and
// buttons, all locale keys:
//
//   auto alert = AlertBuilder(inflater).setTitleLocale("deleteTitle")
//                    .addPromptOptions({PromptOption::CANCEL, PromptOption::REMOVE})
//                    .create(delegate);
//   alert->show();
//
// Two options side by side make a row (the second emphasised); otherwise a
// column (all but the last emphasised). Without options a close button
// ("ok" unless set) dismisses with no data. A view alone is the whole
// content; one that fills the screen without padding also drops the alert's
// own style. An option is added once however often it is given.
class AlertBuilder {
public:
    explicit AlertBuilder(view::ViewInflater& inflater) : inflater_(inflater) {}

    AlertBuilder& setTitleLocale(std::string locale, ::ui::localization::LocaleParams params = {});
    AlertBuilder& setMessageLocale(std::string locale, ::ui::localization::LocaleParams params = {});
    AlertBuilder& setView(::ui::view::ViewPtr view);
    // A list of choices; a tap on a row dismisses the alert with its item.
    AlertBuilder& setListAdapter(std::shared_ptr<view::ListAdapter> adapter);
    AlertBuilder& setCloseLocale(std::string locale);
    AlertBuilder& addPromptOptions(const std::vector<PromptOptionPtr>& options);
    AlertBuilder& setForceVerticalOptions(bool force);
    AlertBuilder& setCancelable(bool cancelable);

    std::shared_ptr<AlertDialogue> create(IDialogueDelegatePtr delegate);

private:
    void fillTexts(AlertContent& content) const;
    ::ui::view::ViewPtr buttons(AlertDialogue& alert);

    view::ViewInflater& inflater_;
    std::optional<std::string> title_, message_, close_;
    ::ui::localization::LocaleParams titleParams_, messageParams_;
    ::ui::view::ViewPtr view_;
    std::shared_ptr<view::ListAdapter> listAdapter_;
    std::optional<std::vector<PromptOptionPtr>> options_;
    bool forceVertical_ = false;
    bool cancelable_ = false;
};

}  // namespace mobile::ui::dialogues

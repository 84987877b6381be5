/*
 * Collects the parts of an alert and assembles them in create(). The setters store values;
 * create() inflates the dialogue, then either puts a lone view straight into it or fills an
 * AlertContent through fillTexts(), adds the row or column from buttons() and hands that to the
 * dialogue. A part never set stays an empty optional or a null pointer, and that absence decides
 * what is hidden and which buttons appear.
 */
#include "mobile/ui/dialogues/AlertBuilder.h"

#include <algorithm>

#include "mobile/ui/view/ListAdapter.h"
#include "mobile/ui/view/ViewInflater.h"
#include "ui/view/LinearContainer.h"

namespace mobile::ui::dialogues {

using ::ui::layout::Layout;

AlertBuilder& AlertBuilder::setTitleLocale(std::string locale, ::ui::localization::LocaleParams params) {
    title_ = std::move(locale);
    titleParams_ = std::move(params);
    return *this;
}

AlertBuilder& AlertBuilder::setMessageLocale(std::string locale, ::ui::localization::LocaleParams params) {
    message_ = std::move(locale);
    messageParams_ = std::move(params);
    return *this;
}

AlertBuilder& AlertBuilder::setView(::ui::view::ViewPtr view) {
    view_ = std::move(view);
    return *this;
}

AlertBuilder& AlertBuilder::setListAdapter(std::shared_ptr<view::ListAdapter> adapter) {
    listAdapter_ = std::move(adapter);
    return *this;
}

AlertBuilder& AlertBuilder::setCloseLocale(std::string locale) {
    close_ = std::move(locale);
    return *this;
}

AlertBuilder& AlertBuilder::addPromptOptions(const std::vector<PromptOptionPtr>& options) {
    // Even an empty list engages options_, and buttons() then makes no default close button. Later
    // calls add to the list; options are compared as pointers, so the same object is added once.
    if (!options_) options_.emplace();
    for (const auto& option : options)
        if (option && std::find(options_->begin(), options_->end(), option) == options_->end())
            options_->push_back(option);
    return *this;
}

AlertBuilder& AlertBuilder::setForceVerticalOptions(bool force) {
    forceVertical_ = force;
    return *this;
}

AlertBuilder& AlertBuilder::setCancelable(bool cancelable) {
    cancelable_ = cancelable;
    return *this;
}

void AlertBuilder::fillTexts(AlertContent& content) const {
    if (content.titleView) {
        if (title_) content.titleView->setLocale(*title_, titleParams_);
        content.titleView->setVisible(title_.has_value());
    }
    if (content.messageView) {
        if (message_) content.messageView->setLocale(*message_, messageParams_, std::nullopt, true);
        content.messageView->setVisible(message_.has_value());
    }
    bool showsList = !view_ && listAdapter_;  // a view wins over a list
    if (content.itemsList) {
        content.itemsList->setVisible(showsList);
        if (showsList) content.itemsList->setAdapter(listAdapter_);
    }
    if (content.viewContainer) {
        if (view_) content.viewContainer->addView(view_);
        content.viewContainer->setVisible(view_ != nullptr);
    }
    // The panel shows if there is any body at all; a title alone leaves it hidden.
    if (content.contentPanel) content.contentPanel->setVisible(message_ || view_ || listAdapter_);
}

::ui::view::ViewPtr AlertBuilder::buttons(AlertDialogue& alert) {
    // Each button needs both calls: addView() puts it into the holder, registerButton() makes it
    // known to the alert.
    auto makeButton = [&](const std::string& layout, const std::string& label, ::ui::view::AdapterItem data,
                          ::ui::view::ViewContainer& holder) {
        auto button = std::dynamic_pointer_cast<controls::Button>(inflater_.inflateResource(layout));
        if (!button) throw std::invalid_argument("The alert button layout " + layout + " makes no Button");
        button->setLabel(label);
        button->data = std::move(data);
        holder.addView(button);
        alert.registerButton(button);
    };
    if (!options_) {
        auto row = std::dynamic_pointer_cast<::ui::view::ViewContainer>(inflater_.inflateResource("AlertButtonsRow"));
        // The close text serves only as the label of this single button, which carries no data, so
        // once there are options it is not shown.
        makeButton("AlertButtonEmphasis", close_.value_or("ok"), {}, *row);
        return row;
    }
    bool inRow = options_->size() == 2 && !forceVertical_;
    auto holder = std::dynamic_pointer_cast<::ui::view::ViewContainer>(
        inflater_.inflateResource(inRow ? "AlertButtonsRow" : "AlertButtonsColumn"));
    std::string layout = inRow ? "AlertButton" : "AlertButtonEmphasis";
    std::string other = inRow ? "AlertButtonEmphasis" : "AlertButton";
    for (std::size_t i = 0; i < options_->size(); ++i) {
        const auto& option = (*options_)[i];
        makeButton(option->resource().value_or(layout), option->locale(), ::ui::view::AdapterItem(option), *holder);
        // Swaps the layouts before the last button, so that it differs from the rest: of two in a
        // row the second gets the emphasis, while in a column of three the first two have it and
        // the third does not. A single option never reaches the swap and keeps the emphasis.
        if (i + 2 == options_->size()) std::swap(layout, other);
    }
    return holder;
}

std::shared_ptr<AlertDialogue> AlertBuilder::create(IDialogueDelegatePtr delegate) {
    auto alert = inflater_.inflate<AlertDialogue>();
    if (!alert) throw std::logic_error("The Dialogue layout does not make an AlertDialogue");
    alert->setCancelable(cancelable_);
    // A view set alone becomes the dialogue's whole content, with no buttons; a title, message,
    // list, close text or options send it through AlertContent instead.
    if (!title_ && !message_ && !options_ && !close_ && !listAdapter_ && view_) {
        const auto& layout = *view_->layoutParams();
        if (layout.width == Layout::FILL_AVAILABLE && layout.height == Layout::FILL_AVAILABLE &&
            layout.padding->equals(*Layout::NO_PADDING)) {
            // Nothing of the alert is drawn around such a view.
            alert = std::make_shared<AlertDialogue>(alert->layoutParams(), nullptr);
            // The replacement is a new object, so the flag set on the first alert has to be set
            // again.
            alert->setCancelable(cancelable_);
        }
        alert->setContent(view_, std::move(delegate));
        return alert;
    }
    auto content = inflater_.inflate<AlertContent>();
    fillTexts(*content);
    content->addView(buttons(*alert));
    alert->setContent(content, std::move(delegate));
    return alert;
}

}  // namespace mobile::ui::dialogues

/*
 * Turns single edits into a delayed search signal. init() connects the children; an edit refreshes
 * the icons and restarts a timer whose tick emits the signal, while clearing emits without the
 * wait. Whether the input takes text is worked out separately, from the requested flag and the
 * field's visibility.
 */
#include "mobile/ui/components/SearchTextInput.h"

namespace mobile::ui::components {

void SearchTextInput::init() {
    if (clearButton) clearButton->setVisible(false);
    if (textInput)
        edits_ = platform::ScopedConnection(
            textInput->inputChanged().connect([this](::ui::controls::TextInput*) { onEdit(); }));
    if (clearButton && clearButton->clicked())
        clears_ = platform::ScopedConnection(
            clearButton->clicked()->connect([this](::ui::controls::BaseControl*) { onClear(); }));
}

void SearchTextInput::setLabel(const std::string& localeKey) {
    if (textInput) textInput->setLabel(localeKey);
}

void SearchTextInput::updateClearButton() {
    bool hasText = textInput && !textInput->text().empty();
    if (clearButton) clearButton->setVisible(hasText);
    if (searchIcon) searchIcon->setVisible(!hasText);
}

void SearchTextInput::onEdit() {
    updateClearButton();
    // The signal is created on the first call of inputChanged(); until then nobody can be
    // listening, so no timer is started.
    if (!inputChanged_.created()) return;
    if (!timer_) {
        timer_ = std::make_unique<platform::Timer>(SEARCH_DELAY_MS);
        ticks_ = platform::ScopedConnection(timer_->tick.connect([this] {
            timer_->reset();
            inputChanged_.emit(this);
        }));
    }
    // Restarting moves the deadline: edits at 0, 400 and 900 ms give one signal at about 1900 ms.
    timer_->reset();
    timer_->start();
}

void SearchTextInput::onClear() {
    if (textInput) textInput->setText("");
    updateClearButton();
    // Drops a search still pending from earlier edits, which would otherwise signal again after
    // the emit below. It follows setText() because that may count as an edit too.
    if (timer_) timer_->reset();
    inputChanged_.emit(this);
}

void SearchTextInput::setInteractionEnabled(bool enabled) {
    if (enabled == interactionEnabled_) return;
    interactionEnabled_ = enabled;
    applyInteraction();
}

void SearchTextInput::applyInteraction() {
    // The requested flag is kept while the field is hidden, so showing it again restores the
    // interaction.
    if (textInput) textInput->setInteractionEnabled(interactionEnabled_ && visible());
}

void SearchTextInput::onVisibleChanged() {
    ViewContainer::onVisibleChanged();
    applyInteraction();
}

void SearchTextInput::onDisplayChanged(const ::ui::display::IDisplayPtr& oldDisplay) {
    ViewContainer::onDisplayChanged(oldDisplay);
    updateClearButton();
}

void SearchTextInput::onDispose() {
    inputChanged_.dispose();
    ticks_.disconnect();
    if (timer_) timer_->stop();
    timer_.reset();
    edits_.disconnect();
    clears_.disconnect();
    ViewContainer::onDispose();
}

}  // namespace mobile::ui::components

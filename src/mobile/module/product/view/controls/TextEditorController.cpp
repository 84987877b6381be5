/*
 * Runs a text edit from start to end: edit() inflates the view, picks one of its two inputs and
 * shows it in a dialogue, whose dismissal comes back to dismissed(), where TextEditing::save
 * decides whether anything changed. The holder, input, callback and dialogue of the edit under way
 * are set by edit() and emptied together on dismissal. The constructor registers the view class,
 * which has to happen before edit() inflates it.
 */
#include "mobile/module/product/view/controls/TextEditorController.h"

#include "mobile/module/product/view/controls/TextEditing.h"
#include "mobile/ui/dialogues/AlertBuilder.h"
#include "mobile/ui/dialogues/AlertCallbackDelegate.h"
#include "mobile/ui/dialogues/PromptOption.h"
#include "mobile/ui/view/ClassRegistry.h"
#include "mobile/ui/view/ViewInflater.h"
#include "project_designer/views/containers/SVGTextVO.h"
#include "project_designer/views/containers/holders/SVGTextHolder.h"

namespace mobile::module::product::view::controls {

using mobile::ui::dialogues::PromptOption;

TextEditorController::TextEditorController(std::shared_ptr<mobile::ui::view::ViewInflater> inflater)
    : inflater_(std::move(inflater)) {
    defineTextEditorViews(mobile::ui::view::ClassRegistry::shared());
}

// Runs before the members are destroyed, so a dismissal that arrives during or after destruction
// finds the tracker expired and leaves this object alone.
TextEditorController::~TextEditorController() { life_.expire(); }

void TextEditorController::edit(const std::shared_ptr<project_designer::views::containers::holders::SVGTextHolder>& textHolder,
                                std::function<void()> onHolderModified) {
    // Leaves before any state is touched, so a holder without a text does not disturb an edit
    // already under way.
    if (!textHolder || !textHolder->textVO() || !inflater_) return;
    const auto& element = *textHolder->textVO();
    ended_.reset();
    holder_ = textHolder;
    onModified_ = std::move(onHolderModified);
    auto view = inflater_->inflate<TextEditor>();
    if (!view || !view->textInput || !view->multilineTextInput)
        throw std::logic_error("The TextEditor layout needs textInput and multilineTextInput");
    const bool multiline = element.isMultiline();
    (multiline ? view->textInput : view->multilineTextInput)->setVisible(false);
    // From here on only the input chosen for the element is used; the other stays hidden in the
    // view.
    input_ = multiline ? view->multilineTextInput : view->textInput;
    input_->setUnlocalizedLabel(element.label);
    input_->setText(TextEditing::openingText(element));
    const bool selectAll = TextEditing::selectsAll(element);
    auto delegate = std::make_shared<mobile::ui::dialogues::AlertCallbackDelegate>(true);
    auto alive = life_.tracker();
    // The callbacks share ownership of the input instead of reading input_, which dismissed()
    // empties and the next edit replaces.
    auto input = input_;
    delegate->setActiveCallback([input] { input->setInteractionEnabled(true); })
        .setEnabledCallback([input, selectAll] {
            input->assignFocus();
            if (selectAll) input->selectRange(0, static_cast<int>(input->text().size()));
        })
        .setInactiveCallback([input] { input->setInteractionEnabled(false); })
        .setDismissedCallback([this, alive](const ::ui::view::AdapterItem& option) {
            if (!alive.expired()) dismissed(option);
        });
    dialogue_ = mobile::ui::dialogues::AlertBuilder(*inflater_)
                    .setTitleLocale("templateEditTextTitle")
                    .setCancelable(true)
                    .setView(view)
                    .addPromptOptions({PromptOption::CANCEL, PromptOption::SAVE})
                    .create(delegate);
    input_->setEditTextAlign(TextEditing::inputAlign(element));
    // The dialogue's box moves up as one, its title with it; the editor
    // alone would slide under the title.
    if (auto* box = dialogue_->containerView())
        input_->enablePanning(std::static_pointer_cast<::ui::view::ViewContainer>(box->shared_from_this()));
    dialogue_->show();
}

// Empties the edit's state before looking at the option, so a cancel clears it as well and
// onHolderModified already finds the controller idle.
void TextEditorController::dismissed(const ::ui::view::AdapterItem& option) {
    auto holder = std::exchange(holder_, nullptr);
    auto input = std::exchange(input_, nullptr);
    auto modified = std::exchange(onModified_, nullptr);
    // The dialogue is still finishing its transition: it goes at the next edit.
    ended_ = std::exchange(dialogue_, nullptr);
    // Only SAVE goes on to the element; whatever else ends the dialogue stops here.
    if (!holder || !input || option.as<const PromptOption>() != PromptOption::SAVE) return;
    if (!TextEditing::save(*holder->textVO(), input->text())) return;
    // Drawn before the callback, so its receiver finds the holder showing the new text.
    holder->draw();
    if (modified) modified();
}

void defineTextEditorViews(mobile::ui::view::ClassRegistry& registry) {
    using mobile::ui::view::childProperty;
    // One flag serves the whole process: each controller's constructor calls this, and only the
    // first call registers the class.
    static bool defined = false;
    if (defined) return;
    defined = true;
    registry
        .define<TextEditor>("TextEditor", &registry.of<::ui::view::ViewContainer>(), mobile::ui::view::LayoutKind::Plain,
                            [](::ui::layout::LayoutPtr l, ::ui::style::StylePtr s) -> ::ui::view::ViewPtr {
                                return std::make_shared<TextEditor>(l, s);
                            })
        .property("textInput", childProperty(&TextEditor::textInput))
        .property("multilineTextInput", childProperty(&TextEditor::multilineTextInput));
}

}  // namespace mobile::module::product::view::controls

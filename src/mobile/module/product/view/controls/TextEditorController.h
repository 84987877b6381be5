#pragma once

#include <functional>
#include <memory>

#include "mobile/ui/dialogues/AlertDialogue.h"
#include "platform/core/Lifetime.h"
#include "ui/controls/TextInput.h"
#include "ui/view/ViewContainer.h"

namespace mobile::ui::view {
class ClassRegistry;
class ViewInflater;
}
namespace project_designer::views::containers::holders {
class SVGTextHolder;
}

namespace mobile::module::product::view::controls {

// The template text editor's view: a single-line and a multi-line input,
// one of them shown. Layout "TextEditor" (phones: "-Portrait", "-Landscape").
class TextEditor : public ::ui::view::ViewContainer {
public:
    using ViewContainer::ViewContainer;
    std::shared_ptr<::ui::controls::TextInput> textInput;
    std::shared_ptr<::ui::controls::TextInput> multilineTextInput;
};

// Edits the text of an editable template text in a dialogue ("Cancel",
// "Save"; the back key cancels): the input shows the element's label and
// its text (a text never filled its default text, selected; a cleared
// one nothing) aligned as the element is. Save with a changed text writes it
// (TextEditing::save), has the holder draw itself again and calls
// onHolderModified; anything else leaves the element alone. One controller
// serves every edit; each edit makes a new view and dialogue.
class TextEditorController {
public:
    explicit TextEditorController(std::shared_ptr<mobile::ui::view::ViewInflater> inflater);
    ~TextEditorController();

    void edit(const std::shared_ptr<project_designer::views::containers::holders::SVGTextHolder>& textHolder,
              std::function<void()> onHolderModified);

    // The dialogue and input of the edit under way (none when idle).
    const std::shared_ptr<mobile::ui::dialogues::AlertDialogue>& dialogue() const { return dialogue_; }
    const std::shared_ptr<::ui::controls::TextInput>& input() const { return input_; }

private:
    void dismissed(const ::ui::view::AdapterItem& option);

    std::shared_ptr<mobile::ui::view::ViewInflater> inflater_;
    std::shared_ptr<project_designer::views::containers::holders::SVGTextHolder> holder_;
    std::shared_ptr<::ui::controls::TextInput> input_;
    std::function<void()> onModified_;
    std::shared_ptr<mobile::ui::dialogues::AlertDialogue> dialogue_;
    std::shared_ptr<mobile::ui::dialogues::AlertDialogue> ended_;
    platform::Lifetime life_;
};

void defineTextEditorViews(mobile::ui::view::ClassRegistry& registry);

}  // namespace mobile::module::product::view::controls

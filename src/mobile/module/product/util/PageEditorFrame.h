#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Signal.h"
#include "platform/display/DisplayObject.h"
#include "ui/localization/LocaleParam.h"

namespace mobile::ui::dialogues {
class CommunicationProxy;
}
namespace platform {
class Tween;
}
namespace project_designer::views::components {
class Page;
}

namespace mobile::module::product::util {

class PageEditingScreen;
class PageEditor;

// What the page editors (calendar, card, book) share around the page they
// edit: fitting the page's display into the editor, wiring the editing
// screen's buttons, and asking before changes are thrown away.

// Scales `display` (showing `page`) to fit centred in the editor's content:
// at once while `animate` is false, else as a tween of `duration` seconds
// held in `fit` (a running one is killed first). Nothing moves while the
// content or the page has no size yet.
void fitPageDisplay(const platform::DisplayObjectPtr& display, const project_designer::views::components::Page& page,
                    const PageEditor& editor, bool animate, double duration, std::shared_ptr<platform::Tween>& fit);

// Titles the screen and connects its save button (answers once) and back
// button; neither is called once `alive` expired.
void connectEditingScreen(PageEditingScreen& screen, const ::ui::localization::LocaleParam& title,
                          const std::weak_ptr<void>& alive, std::function<void()> save, std::function<void()> back,
                          std::vector<platform::ScopedConnection>& connections);

// Asks whether the changes may go; `discard` runs on yes while `alive` lives.
void askDiscardChanges(mobile::ui::dialogues::CommunicationProxy& alerts, const std::weak_ptr<void>& alive,
                       std::function<void()> discard);

}  // namespace mobile::module::product::util

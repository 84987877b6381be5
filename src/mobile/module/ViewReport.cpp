#include "mobile/module/ViewReport.h"

#include <cxxabi.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <system_error>
#include <typeinfo>

#include <nlohmann/json.hpp>

#include "mobile/BrisolaMobileApp.h"
#include "mobile/module/RedrawCheck.h"
#include "mobile/module/navigation/NavManager.h"
#include "mobile/module/navigation/NavProcess.h"
#include "mobile/module/navigation/NavViewController.h"
#include "mobile/module/ui/OverlayMaster.h"
#include "mobile/ui/dialogues/AlertDialogue.h"
#include "mobile/ui/input/ViewFormField.h"
#include "mobile/ui/view/ItemView.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Stage.h"
#include "platform/text/TextField.h"
#include "platform/tween/TweenEngine.h"
#include "ui/UIEngine.h"
#include "ui/controls/BaseControl.h"
#include "ui/controls/ControlState.h"
#include "ui/controls/TextInput.h"
#include "ui/display/CachedImage.h"
#include "ui/display/IScrollableDisplay.h"
#include "ui/display/TextDisplay.h"
#include "ui/interaction/SwipeManager.h"
#include "ui/view/AdapterView.h"
#include "ui/view/ImageView.h"
#include "ui/view/Placeholder.h"
#include "ui/view/RootContainer.h"
#include "ui/view/TextView.h"
#include "ui/view/ViewContainer.h"
#include "util/system/DeviceScreen.h"

namespace fs = std::filesystem;

namespace mobile::module {

namespace {

using Json = nlohmann::json;

// The class's own name, without its namespaces.
std::string shortClassName(const ::ui::view::View& view) {
    const char* mangled = typeid(view).name();
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : mangled;
    std::free(demangled);
    if (auto colon = name.rfind("::"); colon != std::string::npos) name = name.substr(colon + 2);
    return name;
}

// The part of `box` that the scrolling displays above it let show, in
// stage pixels; empty when none does, or when a display above is hidden.
platform::Rectangle shownPart(const platform::DisplayObject& shown, const platform::Stage& stage) {
    platform::Rectangle box = shown.getBounds(&stage);
    for (const platform::DisplayObject* d = &shown; d; d = d->parent()) {
        if (!d->visible() || d->alpha() <= 0) return {};
        if (d != &shown && d->scrollRect()) box = box.intersection(d->getBounds(&stage));
        if (d == &stage) break;
    }
    return box.intersection(platform::Rectangle(0, 0, stage.stageWidth(), stage.stageHeight()));
}

void visitNamed(const platform::DisplayObject& shown, const platform::Stage& stage, Json& views,
                const std::string& layer);

// The texts of the text fields shown under a display (what a designer draws
// in its own displays, the inside of a cover), one a line.
std::string textsUnder(const platform::DisplayObject& shown) {
    if (!shown.visible()) return "";
    if (auto* field = dynamic_cast<const platform::TextField*>(&shown)) return field->text();
    std::string texts;
    if (auto* container = dynamic_cast<const platform::DisplayObjectContainer*>(&shown))
        for (int i = 0; i < container->numChildren(); ++i)
            if (auto child = container->getChildAt(i))
                if (const std::string text = textsUnder(*child); !text.empty()) texts += (texts.empty() ? "" : "\n") + text;
    return texts;
}

// What a plain text view shows cut with dots, as its box cuts it; none when
// it shows its text whole.
std::optional<std::string> cutText(const ::ui::view::TextView& view) {
    auto display = std::dynamic_pointer_cast<::ui::display::TextDisplay>(view.display());
    if (view.isHTML() || view.displayAsPassword() || !display || !display->textField()) return std::nullopt;
    const std::string shown = display->textField()->text();
    const std::string dots = ::ui::display::TextDisplay::ELLIPSIS;
    if (shown == view.text() || shown.size() < dots.size() || shown.compare(shown.size() - dots.size(), dots.size(), dots) != 0)
        return std::nullopt;
    return shown;
}

// Whether a text has something to draw (not spaces alone).
bool inks(const std::string& text) {
    return std::any_of(text.begin(), text.end(), [](char c) { return c != ' ' && c != '\t' && c != '\n'; });
}

struct Walk {
    const platform::Stage& stage;
    const platform::BitmapData* picture = nullptr;
    const ::ui::view::View* screen = nullptr;
    const ::ui::view::View* alert = nullptr;
    Json views = Json::array();
    bool scrolling = false;

    static bool isScrolling(const std::shared_ptr<::ui::interaction::SwipeManager>& swipes) {
        return swipes && swipes->isScrolling();
    }

    // Whether a press at the middle of `box` reaches `pressed` (the display
    // of the control that takes presses there): nothing laid over it (a
    // dialogue, a wait panel, a view placed over it) takes the press first.
    bool reaches(const platform::DisplayObject& pressed, const platform::Rectangle& box) const {
        const platform::InteractiveObject* target = stage.pointerTargetAt(box.x + box.width / 2, box.y + box.height / 2);
        if (target == &pressed) return true;
        const auto* container = dynamic_cast<const platform::DisplayObjectContainer*>(&pressed);
        return container && container->contains(target);
    }

    // `pressedBy`: the display of the outermost control that takes presses
    // around the view (a row around its buttons), none outside any.
    void visit(const ::ui::view::ViewPtr& view, const std::string& layer, const std::string& fieldName,
               const platform::DisplayObject* pressedBy) {
        if (!view || !view->visible() || view->disposed()) return;
        std::string own = layer;
        if (view.get() == alert) own = "alert";
        else if (view.get() == screen && own != "alert") own = "screen";
        std::string name = fieldName;
        if (auto field = std::dynamic_pointer_cast<mobile::ui::input::ViewFormField>(view)) name = field->fieldName();
        auto shown = view->renderedView();
        if (!shown || !shown->stage()) return;
        const platform::Rectangle box = shownPart(*shown, stage);
        if (box.isEmpty()) return;
        if (auto scrollable = std::dynamic_pointer_cast<::ui::display::IScrollableDisplay>(view->display()))
            scrolling = scrolling || isScrolling(scrollable->swipeManager());
        if (auto adapterView = std::dynamic_pointer_cast<::ui::view::AdapterView>(view))
            scrolling = scrolling || isScrolling(adapterView->swipeManager());
        Json entry = {{"class", shortClassName(*view)},
                      {"layer", own},
                      {"x", std::lround(box.x)},
                      {"y", std::lround(box.y)},
                      {"width", std::lround(box.width)},
                      {"height", std::lround(box.height)}};
        if (!name.empty()) entry["name"] = name;
        const platform::Rectangle whole = shown->getBounds(&stage);
        if (box.width < whole.width - 0.5 || box.height < whole.height - 0.5) entry["clipped"] = true;
        if (auto text = std::dynamic_pointer_cast<::ui::view::TextView>(view)) {
            const std::string shownText = text->readText();
            entry["text"] = text->displayAsPassword() ? std::string(shownText.size(), '*') : shownText;
            if (picture && inks(shownText) && !RedrawCheck::showsInk(*picture, box)) entry["drawn"] = false;
            if (auto cut = cutText(*text)) entry["shown"] = *cut;
        }
        const platform::DisplayObject* pressed = pressedBy;
        if (auto control = std::dynamic_pointer_cast<::ui::controls::BaseControl>(view)) {
            entry["control"] = true;
            entry["disabled"] = control->disabled();
            entry["selected"] = control->selected();
            if (!pressed && control->hasButtonMode() && !control->disabled()) pressed = shown.get();
        }
        if (pressed && reaches(*pressed, box)) entry["pressable"] = true;
        if (auto input = std::dynamic_pointer_cast<::ui::controls::TextInput>(view)) {
            entry["text"] = input->displayAsPassword() ? std::string(input->text().size(), '*') : input->text();
            // What the field shows is its native field's text, which a fault
            // (typing gathered while the field was hidden) can set apart from
            // what the field holds.
            if (const auto& native = input->nativeField(); native && !input->displayAsPassword())
                entry["shown"] = native->text();
            entry["label"] = input->label();
            entry["focused"] = input->currentState() == ::ui::controls::TextInput::STATE_FOCUSED ||
                               input->focused();
        }
        if (std::dynamic_pointer_cast<mobile::ui::view::ItemView>(view)) entry["row"] = true;
        if (auto image = std::dynamic_pointer_cast<::ui::view::ImageView>(view)) {
            entry["image"] = image->localUrl();
            entry["imageError"] = image->hasErrorContent();
            // A list's picture waiting on the rasterising queue: what a list drags is the raster.
            if (auto cached = image->getCachedImage(); cached && !cached->hasValidBitmapData())
                entry["imagePending"] = true;
        }
        views.push_back(std::move(entry));
        // What the designers draw in their placeholders is no view: its named displays (a page's edit button, a photo holder).
        if (auto placeholder = std::dynamic_pointer_cast<::ui::view::Placeholder>(view))
            if (auto content = placeholder->container())
                for (int i = 0; i < content->numChildren(); ++i)
                    if (auto child = content->getChildAt(i)) visitNamed(*child, stage, views, own);
        // A list's header (the home's slide show and best sellers above its
        // tiles) scrolls with its items and is no child of the list.
        if (auto adapterView = std::dynamic_pointer_cast<::ui::view::AdapterView>(view))
            if (const auto& header = adapterView->headerView()) visit(header, own, name, pressed);
        if (auto container = std::dynamic_pointer_cast<::ui::view::ViewContainer>(view))
            for (unsigned i = 0; i < container->numChildren(); ++i)
                visit(container->getViewAt(static_cast<int>(i)), own, name, pressed);
    }
};

// The named displays under `shown`: on the stage's overlay the native
// views (the emulated photo grid names its photos and their marks, layer
// "native"), in a placeholder what a designer draws (layer of the view).
void visitNamed(const platform::DisplayObject& shown, const platform::Stage& stage, Json& views,
                const std::string& layer) {
    if (!shown.visible()) return;
    if (!shown.name().empty()) {
        const platform::Rectangle box = shownPart(shown, stage);
        if (!box.isEmpty()) {
            Json entry = {{"class", layer == "native" ? "NativeDisplay" : "Display"},
                          {"layer", layer},
                          {"name", shown.name()},
                          {"x", std::lround(box.x)},
                          {"y", std::lround(box.y)},
                          {"width", std::lround(box.width)},
                          {"height", std::lround(box.height)}};
            if (const std::string text = textsUnder(shown); !text.empty()) entry["text"] = text;
            views.push_back(std::move(entry));
        }
    }
    if (auto* container = dynamic_cast<const platform::DisplayObjectContainer*>(&shown))
        for (int i = 0; i < container->numChildren(); ++i)
            if (auto child = container->getChildAt(i)) visitNamed(*child, stage, views, layer);
}

}  // namespace

ViewReport::ViewReport(fs::path file, platform::Stage& stage) : file_(std::move(file)), stage_(stage) {}

Json ViewReport::describe(const BrisolaMobileApp* app, const platform::Stage& stage,
                          const platform::BitmapData* picture) {
    Json report = {{"screen", ""}, {"enabled", false}, {"transitioning", false}, {"alert", false},
                   {"width", stage.stageWidth()}, {"height", stage.stageHeight()}};
    Walk walk{stage, picture};
    auto context = app ? app->context() : nullptr;
    if (context) {
        auto& injector = context->injector();
        // The report looks from the first frame on, before the screens are
        // mapped: a look, not a request for a service (hasMapping, not tryGet).
        auto nav = injector.hasMapping<navigation::NavManager>() ? injector.get<navigation::NavManager>() : nullptr;
        if (nav) {
            report["transitioning"] = nav->isTransitioning();
            if (auto process = nav->activeProcess()) {
                report["process"] = process->className();
                if (auto top = process->topController()) {
                    report["screen"] = top->className();
                    report["enabled"] = top->isEnabled();
                    if (top->hasView()) walk.screen = top->view().get();
                }
            }
        }
        if (auto overlays = injector.hasMapping<ui::OverlayMaster>() ? injector.get<ui::OverlayMaster>() : nullptr) {
            auto alert = overlays->currentAlert();
            if (alert && alert->isShowing()) {
                walk.alert = alert.get();
                report["alert"] = true;
            }
        }
    }
    report["tablet"] = ::util::system::DeviceScreen::isTabletSize();
    // A transition, or anything else on its way somewhere (a panel sliding
    // in without the animation lock, a page fitted to its room); a blinking
    // mark, which blinks for as long as it shows, leaves everything in place.
    report["animating"] = ::ui::UIEngine::sharedEngine().isRunningTransitions() ||
                          platform::TweenEngine::main().isMovingAnything();
    if (auto* root = ::ui::UIEngine::sharedEngine().root())
        for (unsigned i = 0; i < root->numChildren(); ++i) walk.visit(root->getViewAt(static_cast<int>(i)), "other", "", nullptr);
    if (auto overlay = stage.overlayPtr()) visitNamed(*overlay, stage, walk.views, "native");
    report["scrolling"] = walk.scrolling;
    report["views"] = std::move(walk.views);
    return report;
}

void ViewReport::update(const BrisolaMobileApp* app) {
    // The picture the render of this frame drew (nothing is left to draw).
    const auto picture = stage_.snapshot();
    Json report = describe(app, stage_, picture.get());
    // Texts are shown as they are, a stray byte that is not UTF-8 replaced.
    constexpr auto replace = nlohmann::json::error_handler_t::replace;
    std::string text = report.dump(-1, ' ', false, replace);
    if (text == last_) return;
    last_ = std::move(text);
    report["sequence"] = ++sequence_;
    const fs::path partial = file_.string() + ".partial";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out << report.dump(1, ' ', false, replace) << "\n";
        if (!out) return;
    }
    std::error_code ec;
    fs::rename(partial, file_, ec);
}

}  // namespace mobile::module

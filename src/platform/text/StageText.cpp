/*
 * Implements a text entry field as two cooperating objects: the field holds the text, selection
 * and style, while a display object on the stage's overlay draws it and passes focus, typing, keys
 * and clicks back to it. Changes to text, selection or look go through redraw(), which only drops
 * the cached layout; the next draw or click builds a new one for the part of the text that can
 * show. Text and selection count in code points, the layout from the start of its window, so
 * shownFrom_ converts between them. Event listeners may dispose the field, hence the repeated
 * checks after dispatching.
 */
#include "platform/text/StageText.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <stdexcept>

#include "platform/display/BitmapData.h"
#include "platform/display/InteractiveObject.h"
#include "platform/display/KeyboardEvent.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Stage.h"
#include "platform/text/PangoTextEngine.h"
#include "platform/text/SoftKeyboardEvent.h"
#include "platform/text/Utf8.h"

namespace platform {

namespace {

// Raw pointers to the fields not yet disposed. The constructor inserts and dispose() erases, and
// since the destructor calls dispose(), no pointer outlives its field.
std::set<StageText*>& liveFields() {
    static std::set<StageText*> fields;
    return fields;
}

// Built on first use and shared by every field that was given no engine of its own.
const std::shared_ptr<TextLayoutEngine>& deviceEngine() {
    static const std::shared_ptr<TextLayoutEngine> engine =
        std::make_shared<PangoTextEngine>(FontRegistry::instance(), true);
    return engine;
}

// Space in pixels between the viewport's edge and the text. Widths subtract it twice: a viewport
// 100 wide leaves 96 for text.
constexpr double kInset = 2;

}  // namespace

// The field's stand-in on the stage's overlay: draws it, takes the focus and
// the input the stage hands to the focused object.
class StageTextDisplay final : public InteractiveObject {
public:
    // The owner is a raw pointer that detach() clears, because shared pointers elsewhere may keep
    // this object alive after the field is gone. That is why the callbacks test owner_ first.
    explicit StageTextDisplay(StageText* owner) : owner_(owner) {
        addEventListener(FocusEvent::FOCUS_IN, [this](Event& e) {
            if (owner_ && e.target() == this) owner_->onFocusIn();
        });
        addEventListener(FocusEvent::FOCUS_OUT, [this](Event& e) {
            if (owner_ && e.target() == this) owner_->onFocusOut();
        });
        // A hidden field keeps the focus but takes nothing typed: the
        // customer cannot see it, and its text is then no longer the one the
        // form shows (a drop-down open over the form hides its fields).
        addEventListener(TextEvent::TEXT_INPUT, [this](Event& e) {
            if (!owner_ || e.target() != this) return;
            e.stopPropagation();
            if (owner_->visible_) owner_->handleTextInput(static_cast<TextEvent&>(e).text());
        });
        for (const char* type : {KeyboardEvent::KEY_DOWN, KeyboardEvent::KEY_UP}) {
            addEventListener(type, [this](Event& e) {
                if (!owner_ || e.target() != this || !owner_->visible_) return;
                auto& k = static_cast<KeyboardEvent&>(e);
                // The field's listeners get their own copy of the event, dispatched on the
                // StageText. The modifiers are not constructor arguments and have to be copied
                // separately. If a listener prevents the copy's default, go is false and the field
                // leaves the key alone.
                auto copy = std::make_shared<KeyboardEvent>(k.type(), k.keyCode(), k.charCode());
                copy->setModifiers(k.shiftKey(), k.ctrlKey(), k.altKey());
                StageText* field = owner_;
                bool go = field->dispatchEvent(copy);
                if (!owner_) return;  // disposed by a listener
                // Only a key press that the field used is stopped here; unused keys and all key
                // releases travel on.
                if (go && k.type() == KeyboardEvent::KEY_DOWN && field->handleKey(k.keyCode(), k.shiftKey(), k.ctrlKey()))
                    e.stopPropagation();
            });
        }
        addEventListener(MouseEvent::MOUSE_DOWN, [this](Event& e) {
            if (!owner_) return;
            auto& m = static_cast<MouseEvent&>(e);
            owner_->assignFocus();
            long i = indexAt(m.localX(), m.localY());
            // A click that meets no character puts the caret at the end of the text. Both
            // selection ends are set alike, so a click also drops any earlier selection.
            int at = i < 0 ? int(owner_->text_.size()) : int(i);
            owner_->selectRange(at, at);
        });
    }

    void detach() { owner_ = nullptr; }
    // The layout is not rebuilt here but by the next call of layout(), so several setters in a row
    // cost one layout.
    void changed() {
        layout_.reset();
        invalidateContent();
    }

    Rectangle contentBounds(bool) const override {
        if (!owner_) return {};
        return {0, 0, owner_->viewPort_.width, owner_->viewPort_.height};
    }
    bool hitTestContent(const Point& p) const override {
        auto b = contentBounds(true);
        return p.x >= 0 && p.y >= 0 && p.x < b.width && p.y < b.height;
    }

    void drawContent(cairo_t* cr, const RenderContext& ctx) const override {
        if (!owner_ || ctx.maskMode) return;
        const auto& vp = owner_->viewPort_;
        if (vp.width <= 0 || vp.height <= 0) return;
        // This has to come before shownFrom_ and shownTo_ are read, since it may rebuild the
        // layout and move the window.
        const TextLayout& l = layout();
        double area = std::max(0.0, vp.width - 2 * kInset);
        Point o = origin(l);
        cairo_save(cr);
        cairo_rectangle(cr, 0, 0, vp.width, vp.height);
        cairo_clip(cr);
        // Selection, then the text, then the caret; only what was laid out can show.
        const size_t a = std::clamp(size_t(std::min(owner_->anchor_, owner_->active_)), shownFrom_, shownTo_);
        // Clamping keeps the indexes inside the window: with 100 to 228 laid out, a selection from
        // 50 to 110 is painted from 100 to 110.
        const size_t b = std::clamp(size_t(std::max(owner_->anchor_, owner_->active_)), shownFrom_, shownTo_);
        if (owner_->focused_ && a != b) {
            cairo_set_source_rgba(cr, 0.2, 0.5, 1.0, 0.35);
            // One rectangle per character, so a selection that spans lines or mixed directions
            // needs no special case.
            for (size_t i = a; i < b; ++i) {
                Rectangle r = l.charBounds(i - shownFrom_, area);
                cairo_rectangle(cr, o.x + r.x, o.y + r.y, r.width, r.height);
            }
            cairo_fill(cr);
        }
        l.draw(cr, o.x, o.y, area);
        const size_t caret = owner_->caret();
        // The caret shows only when nothing is selected. Its index may equal shownTo_, the
        // position after the last character laid out.
        if (owner_->focused_ && owner_->anchor_ == owner_->active_ && caret >= shownFrom_ && caret <= shownTo_) {
            Rectangle r = l.charBounds(caret - shownFrom_, area);
            uint32_t c = owner_->color_;
            cairo_set_source_rgb(cr, ((c >> 16) & 0xFF) / 255.0, ((c >> 8) & 0xFF) / 255.0, (c & 0xFF) / 255.0);
            // Rounded down to a whole pixel to keep the one pixel wide line sharp.
            cairo_rectangle(cr, std::floor(o.x + l.caretX(caret - shownFrom_, area)), o.y + r.y, 1, r.height);
            cairo_fill(cr);
        }
        cairo_restore(cr);
    }

    // Turns a point in the display's coordinates into an insertion position in the whole text, or
    // a negative number when the layout finds no character there.
    long indexAt(double x, double y) const {
        if (!owner_) return -1;
        const TextLayout& l = layout();
        Point o = origin(l);
        double area = std::max(0.0, owner_->viewPort_.width - 2 * kInset);
        long i = l.charIndexAt(x - o.x, y - o.y, area);
        if (i >= 0) {
            Rectangle r = l.charBounds(size_t(i), area);
            // For a character starting at 10 and 8 wide the middle is 14, so a click at 15 lands
            // after it and one at 13 before it.
            if (x - o.x > r.x + r.width / 2) ++i;  // nearer the character's right side
            i += long(shownFrom_);
        }
        return i;
    }

    // The part of the text laid out, in code points of the whole text.
    size_t shownFrom() const { return shownFrom_; }
    size_t shownTo() const { return shownTo_; }

private:
    // Builds the layout if changed() dropped it. It runs from const drawing code, which is why the
    // layout and its window are mutable. Callers must have checked owner_.
    const TextLayout& layout() const {
        if (!layout_) {
            if (owner_->multiline_)
                layOutTop();
            else
                layOutAroundCaret();
        }
        return *layout_;
    }

    // Lays out text_[from, to) into layout_.
    void layOut(size_t from, size_t to) const {
        CharFormat f;
        f.font = owner_->fontFamily_;
        f.size = owner_->fontSize_;
        f.color = owner_->color_;
        f.bold = owner_->fontWeight_ == "bold";
        f.italic = owner_->fontPosture_ == "italic";
        const std::string& a = owner_->textAlign_;
        f.align = a == "end" || a == "right" ? TextAlign::Right
                  : a == "center"            ? TextAlign::Center
                  : a == "justify"           ? TextAlign::Justify
                                             : TextAlign::Left;
        std::u32string shown = owner_->text_.substr(from, to - from);
        // Each character is masked by exactly one other, so caret, selection and click indexes fit
        // the real text. Line breaks stay, to keep the lines apart.
        if (owner_->password_)
            for (auto& c : shown)
                if (c != U'\n') c = 0x2022;
        TextLayoutRequest req;
        req.text = StyledText(utf8::encode(shown), f);
        req.emptyFormat = f;
        // Zero stands for a single unwrapped line; the minimum of 1 keeps a very narrow multiline
        // field from getting that value.
        req.wrapWidth = owner_->multiline_ ? std::max(1.0, owner_->viewPort_.width - 2 * kInset) : 0;
        layout_ = owner_->engine()->layout(req);
        shownFrom_ = from;
        shownTo_ = to;
    }

    // A text of any length costs a few short layouts: the field shows only a
    // viewport's worth, so only that much (and a margin) is laid out, the
    // window growing by doubling until it covers what shows.
    //
    // One line: the characters around the caret, until those before it are
    // wider than the area (or the text starts there) and those after it as
    // well (or the text ends there). Whatever the field shows then lies
    // inside the window, where it stands as in the whole line. The widths
    // are the characters' own, added up: in a right-to-left or mixed line
    // where a character stands says nothing of how wide those before it are.
    void layOutAroundCaret() const {
        // With the caret at 500 in 1000 characters the first window is 436 to 564. If only the
        // left side is too narrow, the next is 372 to 564. The loop ends at the latest when the
        // window covers the whole text, as a side that reaches the text's end is never short.
        const size_t n = owner_->text_.size();
        const size_t caret = std::min(owner_->caret(), n);
        const double area = std::max(0.0, owner_->viewPort_.width - 2 * kInset);
        const double enough = area + 2 * owner_->fontSize_;  // a margin past the cut
        size_t before = kWindow, after = kWindow;
        for (;;) {
            // Taking the minimum before subtracting keeps the unsigned arithmetic from wrapping
            // near either end of the text.
            const size_t from = caret - std::min(caret, before), to = caret + std::min(n - caret, after);
            layOut(from, to);
            const bool leftShort = from > 0 && !wideEnough(0, caret - from, enough, area);
            const bool rightShort = to < n && !wideEnough(caret - from, to - from, enough, area);
            if (!leftShort && !rightShort) return;
            if (leftShort) before *= 2;
            if (rightShort) after *= 2;
        }
    }

    // Whether the characters [first, end) of the window are together at
    // least `enough` wide.
    bool wideEnough(size_t first, size_t end, double enough, double area) const {
        // Adding stops as soon as the width suffices, so a wide window is not measured to its end.
        double width = 0;
        for (size_t i = first; i < end && width < enough; ++i) width += layout_->charBounds(i, area).width;
        return width >= enough;
    }

    // Several lines: a start of the text, until its last line begins below
    // the viewport (or the text ends). Every line above the last is then
    // broken as in the whole text, and those are all that show.
    void layOutTop() const {
        const size_t n = owner_->text_.size();
        // Line tops count from the text's own top, which origin() places kInset below the
        // viewport's, so the inset is taken off the height.
        const double shows = owner_->viewPort_.height - kInset;
        // Tries 64, 128, 256 characters and so on, capped at the text's length. An empty text is
        // laid out once and returns at once.
        for (size_t to = std::min(n, kWindow);; to = std::min(n, 2 * to)) {
            layOut(0, to);
            if (to == n || (layout_->numLines() > 0 && layout_->lines().back().top >= shows)) return;
        }
    }

    // Where the text's top-left corner goes: a single line is centred
    // vertically and scrolled so that the caret stays in view.
    Point origin(const TextLayout& l) const {
        // Expects the current layout, because the caret's index is taken relative to shownFrom_.
        // Drawing and hit testing both use this offset, so clicks match what is seen.
        const auto& vp = owner_->viewPort_;
        double area = std::max(0.0, vp.width - 2 * kInset);
        double y = owner_->multiline_ ? kInset : std::round((vp.height - l.textHeight()) / 2);
        double x = kInset;
        if (!owner_->multiline_ && l.textWidth() > area) {
            const double caretX = l.caretX(owner_->caret() - shownFrom_, area);
            // The extra 1 leaves room for the caret itself. With an area of 100 and the caret at
            // 130 the shift is 31, so the text starts at 2 - 31 = -29.
            double shift = std::max(0.0, caretX + 1 - area);
            x -= shift;
        }
        return {x, y};
    }

    // Code points in the first attempt: on each side of the caret in one line, from the start in
    // several.
    static constexpr size_t kWindow = 64;

    StageText* owner_;
    // Null means out of date. The two indexes below describe this layout and are set together with
    // it in layOut().
    mutable std::shared_ptr<TextLayout> layout_;
    mutable size_t shownFrom_ = 0;
    mutable size_t shownTo_ = 0;
};

// --- StageText

StageText::StageText(bool multiline) : multiline_(multiline) {
    display_ = std::make_shared<StageTextDisplay>(this);
    display_->setName("stageText");
    liveFields().insert(this);
}

// Does nothing more if dispose() was already called.
StageText::~StageText() { dispose(); }

std::shared_ptr<InteractiveObject> StageText::display() const { return display_; }

// Leaves the old stage completely before joining the new one. The same stage again, or a disposed
// field, changes nothing.
void StageText::setStage(Stage* stage) {
    if (disposed_ || stage == stage_) return;
    if (stage_) {
        if (focused_ && stage_->focus() == display_) stage_->setFocus(nullptr);
        // Cleared in any case, even if the old stage's focus was already elsewhere.
        focused_ = false;
        if (display_->parent()) display_->parent()->removeChild(display_.get());
    }
    stage_ = stage;
    if (stage_) {
        stage_->overlay().addChild(DisplayObjectPtr(display_));
        // Honours an assignFocus() made before there was a stage. It waits until the display is on
        // the overlay, and the flag is cleared first so the request counts once.
        if (pendingFocus_) {
            pendingFocus_ = false;
            assignFocus();
        }
    }
}

void StageText::setViewPort(const Rectangle& r) {
    // Written as !(width >= 0) so that NaN is refused too, as it fails every comparison. Zero
    // sizes and negative positions pass.
    if (!(r.width >= 0) || !(r.height >= 0) || !std::isfinite(r.x) || !std::isfinite(r.y) || !std::isfinite(r.width) ||
        !std::isfinite(r.height))
        throw std::invalid_argument("StageText viewPort must have a finite, non-negative size");
    viewPort_ = r;
    display_->setX(r.x);
    display_->setY(r.y);
    redraw();
    // While typing is active the stage has to learn the field's new place.
    if (focused_ && stage_) stage_->setTextInputActive(true, viewPort_);
}

void StageText::setLayoutEngine(std::shared_ptr<TextLayoutEngine> engine) {
    engine_ = std::move(engine);
    redraw();
}

const std::shared_ptr<TextLayoutEngine>& StageText::engine() const { return engine_ ? engine_ : deviceEngine(); }

void StageText::setVisible(bool v) {
    visible_ = v;
    display_->setVisible(v);
}

std::string StageText::text() const { return utf8::encode(text_); }

// Bypasses the restriction and the maximum length and sends no change event. A one-line field
// drops line breaks without a substitute, so "a", break, "b" becomes "ab". The caret goes to the
// end.
void StageText::setText(const std::string& text) {
    std::u32string t;
    for (char32_t c : utf8::decode(StyledText::normalizeBreaks(text)))
        if (c != U'\n' || multiline_) t.push_back(c);
    text_ = t;
    anchor_ = active_ = int(text_.size());
    redraw();
}

void StageText::setFontFamily(const std::string& family) {
    fontFamily_ = family;
    redraw();
}
void StageText::setFontSize(double size) {
    // Sizes below 1, and NaN, become 1.
    fontSize_ = std::max(1.0, size);
    redraw();
}
void StageText::setColor(uint32_t rgb) {
    color_ = rgb & 0xFFFFFF;
    redraw();
}
void StageText::setFontWeight(const std::string& weight) {
    if (weight != "normal" && weight != "bold") throw std::invalid_argument("unknown font weight: " + weight);
    fontWeight_ = weight;
    redraw();
}
void StageText::setFontPosture(const std::string& posture) {
    if (posture != "normal" && posture != "italic") throw std::invalid_argument("unknown font posture: " + posture);
    fontPosture_ = posture;
    redraw();
}
void StageText::setTextAlign(const std::string& align) {
    static const std::set<std::string> names = {"start", "end", "center", "left", "right", "justify"};
    if (!names.count(align)) throw std::invalid_argument("unknown text alignment: " + align);
    textAlign_ = align;
    redraw();
}
void StageText::setSoftKeyboardType(const std::string& type) {
    static const std::set<std::string> names = {"default", "punctuation", "url",   "number",
                                                "contact", "email",       "phone", "decimal"};
    if (!names.count(type)) throw std::invalid_argument("unknown soft keyboard type: " + type);
    keyboard_ = type;
}
void StageText::setRestrict(std::optional<std::string> pattern) { restrict_ = RestrictPattern(std::move(pattern)); }
// A negative limit becomes 0, which means no limit.
void StageText::setMaxChars(int n) { maxChars_ = std::max(0, n); }
void StageText::setDisplayAsPassword(bool v) {
    if (password_ == v) return;
    password_ = v;
    redraw();
}

// Only asks the stage for the focus; focused_ changes when the display's focus event reaches
// onFocusIn().
void StageText::assignFocus() {
    if (disposed_) return;
    if (!stage_) {
        pendingFocus_ = true;
        return;
    }
    stage_->setFocus(display_);
}

// Anchor may lie after active, which keeps the direction for later extension with shift. In a text
// of 5, selectRange(9, -1) gives 5 and 0.
void StageText::selectRange(int anchor, int active) {
    int n = int(text_.size());
    anchor_ = std::clamp(anchor, 0, n);
    active_ = std::clamp(active, 0, n);
    redraw();
}

// State and stage are updated before any event goes out, so listeners see a focused field. A
// focusIn listener may dispose the field, in which case the keyboard event is left out.
void StageText::onFocusIn() {
    if (focused_ || disposed_) return;
    focused_ = true;
    if (stage_) stage_->setTextInputActive(true, viewPort_);
    redraw();
    dispatchEvent(std::make_shared<FocusEvent>(FocusEvent::FOCUS_IN));
    if (!disposed_)
        dispatchEvent(std::make_shared<SoftKeyboardEvent>(SoftKeyboardEvent::SOFT_KEYBOARD_ACTIVATE,
                                                          SoftKeyboardEvent::USER_TRIGGERED));
}

// During dispose() this returns early, since disposed_ is set by then; that keeps the removal
// silent.
void StageText::onFocusOut() {
    if (!focused_ || disposed_) return;
    focused_ = false;
    if (stage_) stage_->setTextInputActive(false);
    redraw();
    dispatchEvent(std::make_shared<FocusEvent>(FocusEvent::FOCUS_OUT));
    if (!disposed_)
        dispatchEvent(std::make_shared<SoftKeyboardEvent>(SoftKeyboardEvent::SOFT_KEYBOARD_DEACTIVATE,
                                                          SoftKeyboardEvent::CONTENT_TRIGGERED));
}

// Only reports the closing: focused_ stays true, so typed text is still accepted afterwards.
void StageText::deactivateSoftKeyboard() {
    if (disposed_ || !focused_) return;
    dispatchEvent(std::make_shared<SoftKeyboardEvent>(SoftKeyboardEvent::SOFT_KEYBOARD_DEACTIVATE,
                                                      SoftKeyboardEvent::USER_TRIGGERED));
}

// With nothing selected this inserts at the caret. In "hello" with anchor 4 and active 1, putting
// in "X" gives "hXo" and the caret at 2.
void StageText::replaceSelection(const std::u32string& with) {
    size_t a = size_t(std::min(anchor_, active_)), b = size_t(std::max(anchor_, active_));
    text_.replace(a, b - a, with);
    anchor_ = active_ = int(a + with.size());
}

void StageText::handleTextInput(const std::string& utf8text) {
    if (disposed_ || !focused_ || !editable_) return;
    std::u32string accepted;
    for (char32_t c : utf8::decode(StyledText::normalizeBreaks(utf8text)))
        if (utf8::isPrintable(c, multiline_) && restrict_.allows(c)) accepted.push_back(c);
    if (maxChars_ > 0) {
        size_t selected = size_t(std::abs(anchor_ - active_));
        // The selected characters will be replaced, so they don't count. With a limit of 10, 8
        // characters and 3 of them selected, room is 10 - 5 = 5. The comparison comes first
        // because set text may exceed the limit, and the unsigned difference would wrap.
        size_t room = size_t(maxChars_) > text_.size() - selected ? size_t(maxChars_) - (text_.size() - selected) : 0;
        if (accepted.size() > room) accepted.resize(room);
    }
    // Input that is filtered out entirely leaves the selection in place and sends no change event.
    if (accepted.empty()) return;
    replaceSelection(accepted);
    edited();
}

bool StageText::handleKey(uint32_t keyCode, bool shift, bool ctrl) {
    if (disposed_ || !focused_) return false;
    int n = int(text_.size());
    // With shift only the active end moves and the anchor holds the selection; without it both
    // ends meet at the target.
    auto move = [&](int to) {
        to = std::clamp(to, 0, n);
        if (shift) {
            active_ = to;
        } else {
            anchor_ = active_ = to;
        }
        redraw();
        return true;
    };
    bool hasSelection = anchor_ != active_;
    switch (keyCode) {
        case Keyboard::BACKSPACE:
            if (!editable_) return false;
            // Without a selection the character before the caret is selected first, then removed
            // like any selection. At the start of the text nothing happens, yet the key counts as
            // used.
            if (!hasSelection && active_ > 0) anchor_ = active_ - 1;
            if (anchor_ == active_) return true;
            replaceSelection(U"");
            edited();
            return true;
        case Keyboard::DELETE:
            if (!editable_) return false;
            if (!hasSelection && active_ < n) anchor_ = active_ + 1;
            if (anchor_ == active_) return true;
            replaceSelection(U"");
            edited();
            return true;
        case Keyboard::LEFT:
            // An arrow without shift first collapses a selection to its edge: from 2 to 6, left
            // goes to 2 and right to 6, not one further.
            if (hasSelection && !shift) return move(std::min(anchor_, active_));
            return move(active_ - 1);
        case Keyboard::RIGHT:
            if (hasSelection && !shift) return move(std::max(anchor_, active_));
            return move(active_ + 1);
        case Keyboard::HOME:
        // Up and down jump to the start and end of the whole text, in multiline fields as well.
        case Keyboard::UP:
            return move(0);
        case Keyboard::END:
        case Keyboard::DOWN:
            return move(n);
        case Keyboard::ENTER:
            if (!multiline_) return false;
            // Taken as typed text, so the editable flag, restriction and maximum length apply to
            // line breaks too.
            handleTextInput("\n");
            return true;
        default:
            if (ctrl && keyCode == 'A') {
                anchor_ = 0;
                active_ = n;
                redraw();
                return true;
            }
            return false;
    }
}

void StageText::edited() {
    // The old layout is dropped before listeners run, so one that draws the field sees the new
    // text.
    redraw();
    dispatchEvent(std::make_shared<Event>(Event::CHANGE));
}

void StageText::redraw() {
    if (display_) display_->changed();
}

void StageText::drawViewPortToBitmapData(BitmapData& bitmap) const {
    if (disposed_) throw std::logic_error("StageText is disposed");
    // The viewport's size is cut to whole pixels: a width of 100.5 asks for a bitmap 100 wide.
    if (bitmap.width() != int(viewPort_.width) || bitmap.height() != int(viewPort_.height))
        throw std::invalid_argument("the bitmap must have the viewport's size");
    bitmap.draw(*display_);
}

void StageText::dispose() {
    if (disposed_) return;
    // Quietly: no focus or keyboard events while going away.
    disposed_ = true;
    if (stage_) {
        if (stage_->focus() == display_) stage_->setFocus(nullptr);
        if (focused_) stage_->setTextInputActive(false);
        if (display_->parent()) display_->parent()->removeChild(display_.get());
        stage_ = nullptr;
    }
    focused_ = false;
    pendingFocus_ = false;
    // From here on the display draws nothing and ignores input, even if someone still holds it.
    display_->detach();
    expireTracker();
    liveFields().erase(this);
}

// --- StageTextManager

StageText* StageTextManager::focused() {
    // Searches the fields of all stages and returns the first one focused, in no meaningful order.
    for (auto* f : liveFields())
        if (f->focused()) return f;
    return nullptr;
}

void StageTextManager::handleTextInput(const std::string& utf8text) {
    if (auto* f = focused()) f->handleTextInput(utf8text);
}

bool StageTextManager::handleKey(uint32_t keyCode, bool shift, bool ctrl) {
    // Without a focused field the key counts as unused.
    auto* f = focused();
    return f && f->handleKey(keyCode, shift, ctrl);
}

}  // namespace platform

/*
 * Takes each text from request to drawn picture in two stages: first its fonts, then the drawing.
 * taskRequestedRendering collects the downloads a text depends on and either renders at once or
 * parks the task in waiting_. A finished download leaves pending_ and then frees its tasks through
 * release or answers them with none through fail. These steps share the font map, the pending
 * downloads and the waiting list, and update them before calling a task, since an answered task
 * can lead straight back here with a new request.
 */
#include "mobile/module/svg/text/SVGTextRenderingDelegate.h"

#include <algorithm>
#include <cmath>

#include "common/util/logging/Log.h"
#include "mobile/ane/svg/SVGRenderer.h"
#include "mobile/module/svg/text/SVGTextRenderingTask.h"
#include "mobile/ui/DownloadEvents.h"
#include "mobile/ui/ImageMaster.h"
#include "mobile/util/AssetResolver.h"
#include "platform/core/FrameLoop.h"

namespace mobile::module::svg {

using common::util::logging::Log;
using project_designer::views::containers::SVGStyle;
using project_designer::views::containers::SVGTextVO;
using mobile::ui::FileDownloadEvent;

namespace {
constexpr const char* kSVGTextRenderingDelegateTag = "SVGTextRenderingDelegate";

bool holds(const std::vector<std::shared_ptr<mobile::ui::FileDownloadNotifier>>& list, const std::shared_ptr<mobile::ui::FileDownloadNotifier>& n) {
    return std::find(list.begin(), list.end(), n) != list.end();
}
}  // namespace

SVGTextRenderingDelegate::SVGTextRenderingDelegate(std::shared_ptr<mobile::ui::ImageMaster> master,
                                                   std::shared_ptr<util::AssetResolver> assets, AssetFileOf session,
                                                   NativeRendererFactory nativeRenderer)
    : master_(std::move(master)), assets_(std::move(assets)), session_(std::move(session)), makeNative_(std::move(nativeRenderer)) {}

// The download listeners hold a bare `this`, so dispose lets go of them before the members are
// gone.
SVGTextRenderingDelegate::~SVGTextRenderingDelegate() { dispose(); }

// Once set, render hands texts to this drawing and downloadEnded registers no fonts, so it belongs
// before the first request.
void SVGTextRenderingDelegate::disableNativeRendering(NonNativeDrawing renderNonNative) {
    renderNonNative_ = std::move(renderNonNative);
}

void SVGTextRenderingDelegate::taskRequestedRendering(const std::shared_ptr<SVGTextRenderingTask>& task) {
    if (disposed_ || !task) return;
    const auto& text = *task->textVO();
    std::vector<NotifierPtr> notifiers;
    // Lists each download once, however many runs share its font: a base style and two runs in one
    // font give one entry.
    auto wait = [&](const SVGStyle* style) {
        if (auto notifier = downloadFor(style); notifier && !holds(notifiers, notifier)) notifiers.push_back(notifier);
    };
    wait(text.style.get());
    for (const auto& span : text.tspans()) wait(span ? span->style.get() : nullptr);
    // Drawn within this call, so a task can be answered before its own start has returned.
    if (notifiers.empty()) return render(task);
    waiting_.push_back({task, std::move(notifiers)});
}

// Returns the download this style has to wait for, or null when there is none: no style, no font
// address, a font already here, or an address that gets no local file or no download. A null does
// not stop the text from being drawn.
SVGTextRenderingDelegate::NotifierPtr SVGTextRenderingDelegate::downloadFor(const SVGStyle* style) {
    if (!style || style->fontFamily.empty()) return nullptr;
    const std::string& url = style->fontFamily;
    // A known font whose file has since vanished is fetched again; the error_code overload reports
    // a failed check without throwing.
    if (auto known = fontsMap_.find(url); known != fontsMap_.end()) {
        std::error_code ignored;
        if (std::filesystem::exists(known->second, ignored)) return nullptr;
    }
    if (auto pending = pending_.find(url); pending != pending_.end()) return pending->second.notifier;
    const auto local = session_ ? session_(url) : std::nullopt;
    if (!local || !master_) return nullptr;
    Download download;
    download.notifier = master_->downloadRemoteAsset(url, *local, false);
    if (!download.notifier) return nullptr;
    download.done = download.notifier->subscribe(FileDownloadEvent::FILE_DOWNLOADED, [this, url](platform::Event& e) {
        downloadEnded(url, static_cast<FileDownloadEvent&>(e).localUrl, true);
    });
    download.failed = download.notifier->subscribe(FileDownloadEvent::FILE_DOWNLOAD_FAILED,
                                                   [this, url](platform::Event& e) { downloadEnded(url, static_cast<FileDownloadEvent&>(e).localUrl, false); });
    auto notifier = download.notifier;
    pending_.emplace(url, std::move(download));
    return notifier;
}

void SVGTextRenderingDelegate::downloadEnded(const std::string& remoteUrl, const std::string&, bool succeeded) {
    auto it = pending_.find(remoteUrl);
    if (it == pending_.end()) return;
    NotifierPtr notifier = it->second.notifier;
    // The listeners go once this dispatch is over (they are running it now).
    auto ended = std::make_shared<Download>(std::move(it->second));
    // Taken out before any task is told, so that a request made during release or fail cannot join
    // a download that has ended.
    pending_.erase(it);
    platform::FrameLoop::main().post([ended] {});
    if (!succeeded) return fail(notifier);
    const std::string path = notifier->localFile.string();
    // With native drawing a font is ready only once the renderer has accepted its file; a refusal
    // ends the waiting texts just as a failed download does.
    if (!renderNonNative_ && !native().registerFont(path)) {
        Log::w("Font refused by the text renderer: " + remoteUrl, kSVGTextRenderingDelegateTag);
        return fail(notifier);
    }
    // Stored before release, because nativeStyle looks the file up here while the freed tasks are
    // being rendered.
    fontsMap_[remoteUrl] = path;
    release(notifier);
}

// Strikes the download off each waiting text and renders those with nothing left to wait for. The
// walk runs from the back, so of two texts freed together the later request is drawn first.
void SVGTextRenderingDelegate::release(const NotifierPtr& notifier) {
    std::vector<std::shared_ptr<SVGTextRenderingTask>> ready;
    for (auto it = waiting_.rbegin(); it != waiting_.rend();) {
        auto& list = it->notifiers;
        list.erase(std::remove(list.begin(), list.end(), notifier), list.end());
        if (list.empty()) {
            ready.push_back(it->task);
            // std::next(it).base() is the forward iterator to the element `it` refers to; wrapping
            // what erase returns continues with the element before it.
            it = std::reverse_iterator(waiting_.erase(std::next(it).base()));
        } else {
            ++it;
        }
    }
    // Rendered after the walk, since an answer may add to or remove from waiting_ and invalidate
    // its iterators.
    for (const auto& task : ready) render(task);
}

// Answers with none each text that needed this download, even if its other fonts are ready or
// still coming.
void SVGTextRenderingDelegate::fail(const NotifierPtr& notifier) {
    std::vector<std::shared_ptr<SVGTextRenderingTask>> failed;
    for (auto it = waiting_.rbegin(); it != waiting_.rend();) {
        if (!holds(it->notifiers, notifier)) {
            ++it;
            continue;
        }
        auto others = it->notifiers;
        others.erase(std::remove(others.begin(), others.end(), notifier), others.end());
        failed.push_back(it->task);
        it = std::reverse_iterator(waiting_.erase(std::next(it).base()));
        // The text is already out of waiting_ here. If two texts both wait on A and B and A fails,
        // B is kept while the second still needs it and dropped when that one goes too.
        dropUnneeded(others);
    }
    for (const auto& task : failed) task->processRenderingResult(std::nullopt);
}

// Matters only to a task still waiting for fonts; for one that is not in the list nothing happens.
void SVGTextRenderingDelegate::taskCancelledRendering(const SVGTextRenderingTask& task) {
    for (auto it = waiting_.rbegin(); it != waiting_.rend(); ++it) {
        if (it->task.get() != &task) continue;
        auto notifiers = std::move(it->notifiers);
        waiting_.erase(std::next(it).base());
        dropUnneeded(notifiers);
        return;
    }
}

// Gives up those downloads that no waiting text needs. Callers take their own entry out of
// waiting_ first, or it would count as a need.
void SVGTextRenderingDelegate::dropUnneeded(const std::vector<NotifierPtr>& notifiers) {
    for (const auto& notifier : notifiers) {
        const bool needed = std::any_of(waiting_.begin(), waiting_.end(), [&](const Waiting& w) { return holds(w.notifiers, notifier); });
        if (needed) continue;
        for (auto it = pending_.begin(); it != pending_.end(); ++it) {
            if (it->second.notifier != notifier) continue;
            // Erased before the cancel: should that report an end, downloadEnded finds no entry
            // and returns.
            pending_.erase(it);
            break;
        }
        if (master_) master_->cancelQueued(notifier);
    }
}

// Sizes are in the text's units here; render scales them. A negative fill becomes 0, a size below
// 1 the default size, and the font file stays unset unless the font is in the map.
std::optional<ane::svg::TSpanStyle> SVGTextRenderingDelegate::nativeStyle(const SVGStyle* style) const {
    if (!style) return std::nullopt;
    ane::svg::TSpanStyle native;
    native.fill = style->fill < 0 ? 0 : style->fill;
    if (auto font = fontsMap_.find(style->fontFamily); font != fontsMap_.end()) native.fontFile = font->second;
    native.fontSize = style->fontSize < 1 ? SVGStyle::DEFAULT_FONT_SIZE : style->fontSize;
    return native;
}

// Made on first use, so a session that draws only without it never creates one.
ane::svg::SVGRenderer& SVGTextRenderingDelegate::native() {
    if (!native_) native_ = makeNative_ ? makeNative_() : std::make_shared<ane::svg::SVGRenderer>();
    return *native_;
}

void SVGTextRenderingDelegate::render(const std::shared_ptr<SVGTextRenderingTask>& task) {
    if (disposed_) return;
    const auto& text = task->textVO();
    if (renderNonNative_) {
        // Held weakly, so the drawing callback does not keep the task alive; an answer for a task
        // that is gone is dropped.
        std::weak_ptr<SVGTextRenderingTask> weak = task;
        renderNonNative_(text, [weak](const platform::DisplayObjectPtr& drawn) {
            if (auto t = weak.lock()) t->processNonNativeResult(drawn);
        });
        return;
    }
    const std::string file = assets_ ? assets_->getTemporaryFile().string() : std::string();
    // Drawn at the task's pixels to a unit: every size and place sent is
    // that many times the text's, and what comes back is brought back to
    // the text's units.
    const double k = task->resolution();
    // Works on a copy of the style: size 12 at k = 3 is sent as 36.
    auto scaled = [k](std::optional<ane::svg::TSpanStyle> style) {
        if (style) style->fontSize *= k;
        return style;
    };
    const auto base = scaled(nativeStyle(text->style.get()));
    ane::svg::SVGRenderedTextResult result;
    // An editable text without runs is laid out by the renderer, which breaks it into lines; other
    // texts are sent run by run, at the places they already have.
    if (text->isEditable() && text->tspans().empty()) {
        ane::svg::SVGTextRenderingParams params;
        params.align = text->align == SVGTextVO::ALIGN_CENTER  ? ane::svg::SVGTextRenderingParams::ALIGN_CENTER
                       : text->align == SVGTextVO::ALIGN_RIGHT ? ane::svg::SVGTextRenderingParams::ALIGN_RIGHT
                                                               : ane::svg::SVGTextRenderingParams::ALIGN_LEFT;
        // The box is sent only if both sides are known; with either one NaN, both go as 0.
        const bool sized = !std::isnan(text->width()) && !std::isnan(text->height());
        params.width = sized ? text->width() * k : 0;
        params.height = sized ? text->height() * k : 0;
        params.multiline = text->isMultiline();
        params.file = file;
        params.style = base;
        result = native().renderText(text->text.empty() ? text->defaultText : text->text, params);
        if (result.success) {
            // The lines found become the text's runs, so its next rendering takes the other branch
            // until they are cleared. They are kept in text units: at k = 2 a line at 30 is stored
            // as 15 and sent as 30 again, and at k = 4 as 60.
            text->clearTSpans();
            for (const auto& line : result.tspans) {
                auto span = std::make_shared<project_designer::views::containers::SVGTSpan>();
                span->text = line.text;
                span->x = line.x ? *line.x / k : NAN;
                span->y = line.y ? *line.y / k : NAN;
                span->dx = line.dx / k;
                span->dy = line.dy / k;
                text->addTSpan(span);
            }
        }
    } else {
        std::vector<ane::svg::TSpan> spans;
        for (const auto& span : text->tspans()) {
            ane::svg::TSpan native(span->text);
            // NaN marks a run without a place of its own; x or y then stays unset.
            if (!std::isnan(span->x)) native.x = span->x * k;
            if (!std::isnan(span->y)) native.y = span->y * k;
            native.dx = span->dx * k;
            native.dy = span->dy * k;
            native.style = scaled(nativeStyle(span->style.get()));
            spans.push_back(std::move(native));
        }
        result = native().render(spans, file, base);
    }
    // A picture 400 pixels wide at k = 4 is reported as 100 units. The file itself keeps its 400
    // pixels, which the task scales down for display.
    result.rect = {result.rect.x / k, result.rect.y / k, result.rect.width / k, result.rect.height / k};
    task->processRenderingResult(result);
}

// Runs once; later calls return at the flag. Waiting tasks are let go without an answer, and
// afterwards neither new requests nor render do anything.
void SVGTextRenderingDelegate::dispose() {
    if (disposed_) return;
    disposed_ = true;
    for (auto& [url, download] : pending_)
        if (master_) master_->cancelQueued(download.notifier);
    pending_.clear();
    waiting_.clear();
    native_.reset();
}

}  // namespace mobile::module::svg

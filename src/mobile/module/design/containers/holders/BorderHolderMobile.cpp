/*
 * Gathers print photos that failed to load behind one retry question and hands the answer to each
 * holder still waiting. A failure enters through dispatchDrawError(), joins the shared list and,
 * if no question is showing, calls ask(); answered() then redraws the holders or lets the base
 * class report the error. The list, the question and its serial number are static, shared by all
 * holders. Because the list stores raw pointers, a holder must leave it before it is drawn again,
 * cleaned up or destroyed.
 */
#include "mobile/module/design/containers/holders/BorderHolderMobile.h"

#include <algorithm>
#include <utility>

#include "mobile/module/design/util/loading/AlbumImageFile.h"
#include "platform/framework/Injector.h"
#include "project_designer/events/DesignerErrorEvent.h"
#include "project_designer/gui/AssetsLibrary.h"
#include "project_designer/views/containers/filters/AutoFitVO.h"

namespace mobile::module::design::containers::holders {

using mobile::ui::dialogues::PromptOption;
using mobile::ui::dialogues::PromptOptionPtr;
using project_designer::events::DesignerErrorEvent;
using util::loading::AlbumImageFile;

BorderHolderMobile::~BorderHolderMobile() { leaveWaiting(); }

void BorderHolderMobile::inject(platform::Injector& injector) { proxy = injector.tryGet<CommunicationProxy>(); }

project_designer::utils::loading::CollectableFilePtr BorderHolderMobile::createCollectableFile() {
    const auto& e = element();
    // A frame of 300 x 200 asks for a 300 x 300 square, so the photo's size request does not
    // depend on its orientation.
    auto size = e.loadThumbImage() ? AlbumImageFile::SIZE_THUMBNAIL()
                                   : std::make_shared<const project_designer::views::containers::SizeVO>(
                                         std::max(e.width(), e.height()), std::max(e.width(), e.height()));
    return std::make_shared<AlbumImageFile>(e.imageID(), std::move(size));
}

void BorderHolderMobile::leaveWaiting() {
    // Entries of a list being answered are only blanked, because answered() is walking it by
    // index; the waiting list can be shortened at once. Even when emptied it stays set, which
    // marks the question as still open.
    if (answering_)
        for (auto& w : *answering_)
            if (w.raw == this) w.raw = nullptr;
    if (!waiting_) return;
    std::erase_if(*waiting_, [this](const Waiting& w) { return w.raw == this; });
}

void BorderHolderMobile::draw() {
    leaveWaiting();
    BorderHolder::draw();
}

void BorderHolderMobile::cleanUp() {
    leaveWaiting();
    BorderHolder::cleanUp();
}

bool BorderHolderMobile::questionShown() {
    auto question = question_.lock();
    return question && question->isShowing() && !question->isDismissed();
}

void BorderHolderMobile::dispatchDrawError(const std::string& errorType) {
    if (!retryOnFail || !proxy) {
        BorderHolder::dispatchDrawError(errorType);
        return;
    }
    // Read before the list is created: the first failure must always ask, while later ones ask
    // only if the question has vanished.
    const bool open = static_cast<bool>(waiting_);
    if (!open) waiting_.emplace();
    // Leaving first keeps a holder that fails twice from being listed twice; it moves to the end.
    leaveWaiting();
    waiting_->push_back({weak_from_this(), this});
    // A question replaced by another alert never answers: ask again, for all.
    if (!open || !questionShown()) ask(proxy);
}

void BorderHolderMobile::ask(const std::shared_ptr<CommunicationProxy>& proxy) {
    // If question 1 is replaced by question 2, a late answer to the first carries serial 1 and is
    // ignored.
    const uint64_t serial = ++questionSerial_;
    question_ = proxy->ask(
        RETRY_QUESTION, std::nullopt,
        [serial](const PromptOptionPtr& answer) {
            if (serial == questionSerial_) answered(answer);
        },
        {PromptOption::CANCEL, PromptOption::RETRY});
}

void BorderHolderMobile::answered(const PromptOptionPtr& answer) {
    // The shared list is taken and cleared before any holder is called, so a photo that fails
    // again during the loop starts a new list with its own question.
    auto taken = std::move(*waiting_);
    waiting_.reset();
    question_.reset();
    const bool cancelled = answer == PromptOption::CANCEL;
    // The previous value is kept and restored at the end, so an answer arriving inside another one
    // leaves the outer list reachable.
    auto* outer = std::exchange(answering_, &taken);
    for (size_t i = 0; i < taken.size(); ++i) {
        // Holding the shared pointer keeps the holder alive through its own call, even if a
        // listener drops it.
        auto alive = taken[i].holder.lock();
        auto* holder = taken[i].raw;
        if (!alive || !holder) continue;
        taken[i].raw = nullptr;
        // The qualified call skips this class's override, which would put the holder back on the
        // list and ask again.
        if (cancelled) holder->BorderHolder::dispatchDrawError(DesignerErrorEvent::ERROR_TYPE_ERROR_LOADING_HOLDER);
        else holder->draw();
    }
    answering_ = outer;
}

// An empty list differs from no list: the question is open but every holder has left.
std::optional<std::vector<BorderHolderMobile*>> BorderHolderMobile::waitingHolders() {
    if (!waiting_) return std::nullopt;
    std::vector<BorderHolderMobile*> list;
    for (const auto& w : *waiting_)
        if (!w.holder.expired()) list.push_back(w.raw);
    return list;
}

void BorderHolderMobile::resetForTesting() {
    waiting_.reset();
    question_.reset();
}

void BorderHolderEditMobile::draw() {
    BorderHolderMobile::draw();
    // Set after the base draw, so the zero rotation has the last word.
    view()->setRotation(0);
}

void BorderHolderEditMobile::redrawInternalGraphic(bool positionOnly) {
    BorderHolderMobile::redrawInternalGraphic(positionOnly);
    // A move leaves the filters as they are; a full redraw sets or clears them, so the shadow goes
    // once the fit filter is removed.
    if (positionOnly) return;
    if (hasFilter<project_designer::views::containers::filters::AutoFitVO>())
        view()->setFilters(project_designer::gui::GraphicHelper::library()->getHighlightFilters());
    else
        view()->setFilters({});
}

}  // namespace mobile::module::design::containers::holders

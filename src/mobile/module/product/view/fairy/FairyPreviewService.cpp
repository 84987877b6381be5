/*
 * Fetches, caches and hands out the preview images of one style form, page by page.
 * preloadPreview() or showPreview() obtains the page list, loadCurrentPage() turns the form's
 * values into a request and a cache file name, and fetch() asks the backend when that file is
 * missing. The outcome goes through updatePreview(), which serves the open dialogue, a running
 * validation or the listeners of the generated preview, depending on showing_ and validating_.
 * init() comes first, because it supplies the values and the cache folder. Callbacks hold a weak
 * pointer to generation_, which dispose() replaces.
 */
#include "mobile/module/product/view/fairy/FairyPreviewService.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>

#include "common/util/io/FileUtil.h"
#include "common/util/logging/Log.h"
#include "mobile/module/product/view/fairy/FairyPreviewDialogue.h"
#include "mobile/module/product/view/fairy/FairyPreviewRequests.h"
#include "mobile/service/remote/BackendSettings.h"
#include "mobile/service/remote/Response.h"
#include "mobile/ui/dialogues/CommunicationProxy.h"
#include "mobile/util/AssetResolver.h"
#include "platform/crypto/Encoding.h"
#include "platform/framework/Injector.h"
#include "ui/UIEngine.h"
#include "util/system/DeviceScreen.h"

namespace mobile::module::product {

namespace fs = std::filesystem;
using common::util::io::FileUtil;
using mobile::ui::dialogues::PromptOption;
using platform::Value;

namespace {
constexpr const char* kFairyPreviewServiceTag = "FairyPreviewService";

// The error_code overload does not throw, so a file that cannot be queried counts as missing.
bool fileExists(const fs::path& file) {
    std::error_code ignored;
    return fs::exists(file, ignored);
}
}  // namespace

// The base class receives plain references, so the two owner members keep a share in the same
// objects. The alerts and the resolver are optional and tested for null before use.
FairyPreviewService::FairyPreviewService(platform::Injector& injector)
    : AbstractServiceImpl(*injector.get<service::remote::Connection>(), *injector.get<service::remote::BackendProperties>()),
      connectionOwner_(injector.get<service::remote::Connection>()),
      propertiesOwner_(injector.get<service::remote::BackendProperties>()),
      alerts_(injector.tryGet<::mobile::ui::dialogues::CommunicationProxy>()),
      resolver_(injector.tryGet<util::AssetResolver>()),
      injector_(injector) {
    if (auto settings = injector.tryGet<service::remote::BackendSettings>()) providerId_ = settings->personalisedProviderId;
}

FairyPreviewService::~FairyPreviewService() {
    // The dialogue was opened with a reference to this service and may be held elsewhere too, so
    // it is told to let go first.
    if (dialogue_) dialogue_->detach();
}

void FairyPreviewService::init(std::string sku, std::shared_ptr<model::domain::FairyStyle> style,
                               std::shared_ptr<model::transient::FairyStyleValues> values, bool useDynamicPreview) {
    sku_ = std::move(sku);
    style_ = std::move(style);
    values_ = std::move(values);
    dynamic_ = useDynamicPreview;
    // Without a resolver or for a static style the folder stays as it was, initially empty, which
    // dispose() takes as nothing to delete.
    if (dynamic_ && resolver_) cacheFolder_ = resolver_->getTemporaryDir();
}

bool FairyPreviewService::canShowPreview() const {
    return !style_ || !values_ || FairyPreviewRequests::canShowPreview(*style_, *values_, dynamic_);
}

// --- values and files --------------------------------------------------------------

std::optional<Value> FairyPreviewService::previewValues() const {
    // While a dialogue has frozen its values they win over the form's, and callers get a clone
    // they can alter.
    if (dialogueValues_) return dialogueValues_->clone();
    if (!style_ || !values_) return std::nullopt;
    const int width = ::ui::UIEngine::sharedEngine().width();
    // The form asks for a quarter of the engine width on tablets and half elsewhere: a width of
    // 1000 gives 250 or 500.
    const double share = ::util::system::DeviceScreen::isTabletSize() ? 4.0 : 2.0;
    return FairyPreviewRequests::previewValues(sku_, *style_, *values_, width / share);
}

std::optional<Value> FairyPreviewService::requestFor(std::size_t page) const {
    auto values = previewValues();
    // No request exists while the values are incomplete, the page list is unknown or the page is
    // out of range.
    if (!values || !pages_ || page >= pages_->size()) return std::nullopt;
    return FairyPreviewRequests::pageRequest(*values, (*pages_)[page]);
}

fs::path FairyPreviewService::fileFor(const Value& request) const {
    return cacheFolder_ / FairyPreviewRequests::cacheFileName(request);
}

// --- the operations ------------------------------------------------------------------

void FairyPreviewService::showPreview() {
    if (showing_) return;
    // Set before anything asynchronous starts, so a second call returns at once and
    // pageListArrived() knows that it has to open the dialogue.
    showing_ = true;
    if (!dynamic_ || pages_) return openDialogue();
    if (alerts_) alerts_->wait("fairyLoadingPreviewInfo");
    requestPageList();
}

void FairyPreviewService::preloadPreview() {
    // With a page list already on its way nothing is sent; its arrival goes on to the current
    // page, which also serves a validation that has begun meanwhile.
    if (!dynamic_ || loadingPages_) return;
    if (pages_) return loadCurrentPage();
    if (previewValues()) return requestPageList();
    if (validating_) errorPrompt();
}

void FairyPreviewService::loadValidationPreview(std::function<void()> onSuccess) {
    if (showing_) throw std::logic_error("Validation preview cannot be loaded while a preview is visible");
    if (validating_) throw std::logic_error("Preview validation is in progress");
    // generated_ is cleared by updatePreview() as soon as page 0 has to be rendered anew, so a set
    // one stands for a first page that was obtained. The callback then runs inside this call.
    if (!dynamic_ || generated_) {
        if (onSuccess) onSuccess();
        return;
    }
    // Both members are set before preloadPreview(), which can end the validation synchronously
    // when the page is already in the cache.
    validating_ = true;
    onValid_ = std::move(onSuccess);
    if (alerts_) alerts_->wait("fairyValidatingProduct");
    preloadPreview();
}

void FairyPreviewService::dispose() {
    // Dropping the old pointer expires the weak copies in pending callbacks, and those return
    // without touching the service.
    generation_ = std::make_shared<int>(0);
    loadingPages_ = false;
    fetching_.reset();
    if (!cacheFolder_.empty()) FileUtil::deleteFile(cacheFolder_, true);
    // Listeners have to connect again after this, as FairyStyleController::enableController()
    // does.
    generatedChanged_.disconnectAll();
}

// --- the page list ---------------------------------------------------------------------

void FairyPreviewService::requestPageList() {
    auto values = previewValues();
    if (!values) {
        // Without values there is nothing to ask for (a required one is empty).
        if (showing_ || validating_) errorPrompt();
        return;
    }
    loadingPages_ = true;
    std::weak_ptr<int> generation = generation_;
    service::remote::PlatformInfo none;
    none.append = false;
    callMethod(
        GET_PREVIEW_PARAMS, Value::array({Value(providerId_), *values}),
        [this, generation](const service::remote::Response& r) {
            if (!generation.expired()) pageListArrived(r.result());
        },
        [this, generation](const service::remote::Response&) {
            if (!generation.expired()) pageListFailed();
        },
        -1, none);
}

void FairyPreviewService::pageListArrived(const Value& result) {
    // Once one reply has settled the list, a further one is ignored.
    if (!loadingPages_) return;
    if (!result.isObject() || result.get("1").isNullish()) return pageListFailed();
    // Page 0 comes from "1" and the rest from the optional array "2": {"1": a, "2": [b, c]} gives
    // the three pages a, b, c. A list that has been stored therefore has at least one page.
    std::vector<Value> pages{result.get("1")};
    if (const Value more = result.get("2"); more.isArray())
        for (const auto& page : more.asArray()) pages.push_back(page);
    pages_ = std::move(pages);
    loadingPages_ = false;
    // For a dialogue no page is loaded yet: dialogueActivated() does that once the image size is
    // known.
    if (showing_) {
        if (alerts_) alerts_->clearWait();
        return openDialogue();
    }
    loadCurrentPage();
}

void FairyPreviewService::pageListFailed() {
    loadingPages_ = false;
    errorPrompt();
}

// --- page previews ---------------------------------------------------------------------

void FairyPreviewService::loadCurrentPage(bool allowFetch) {
    currentFile_.reset();
    auto request = requestFor(page_);
    if (!request) return updatePreview(std::nullopt);
    currentFile_ = fileFor(*request);
    if (fileExists(*currentFile_)) return updatePreview(currentFile_);
    if (!allowFetch) return;
    // The loading flag keeps a running validation open; without it the missing file would be
    // reported as a failure before the request is sent.
    updatePreview(std::nullopt, true);
    fetch();
}

void FairyPreviewService::fetch() {
    // One fetch at a time: fetching_ stays set from the request until the file is written or has
    // failed.
    if (fetching_ || !pages_) return;
    if (currentFile_ && !fileExists(*currentFile_)) {
        if (auto request = requestFor(page_)) return fetchFile(*currentFile_, *request);
    }
    const std::size_t count = pages_->size();
    if (count <= 1) return;
    // With the current page present, the others are looked up in a ring from the next one on. With
    // 4 pages and page_ at 1 the order is 2, 3, 0, and the first one missing is fetched.
    for (std::size_t i = (page_ + 1) % count; i != page_; i = (i + 1) % count) {
        auto request = requestFor(i);
        if (!request) return;
        const fs::path file = fileFor(*request);
        if (!fileExists(file)) return fetchFile(file, *request);
    }
}

void FairyPreviewService::fetchFile(const fs::path& file, const Value& request) {
    fetching_ = file;
    std::weak_ptr<int> generation = generation_;
    service::remote::PlatformInfo none;
    none.append = false;
    callMethod(
        GET_PREVIEW, Value::array({Value(providerId_), request}),
        [this, generation, file](const service::remote::Response& r) {
            if (generation.expired()) return;
            // A result that is not text becomes an empty string, which fetchArrived() treats as a
            // failure.
            fetchArrived(file, r.result().isText() ? r.result().asText() : std::string());
        },
        [this, generation, file](const service::remote::Response&) {
            if (!generation.expired() && fetching_) fetchFailed(file);
        },
        -1, none);
}

void FairyPreviewService::fetchArrived(const fs::path& file, const std::string& base64) {
    if (!fetching_) return;
    if (base64.empty()) return fetchFailed(file);
    std::vector<uint8_t> bytes;
    try {
        bytes = platform::base64Decode(base64);
    } catch (const std::exception&) {
        return fetchFailed(file);
    }
    std::error_code ignored;
    // An error here is ignored because a folder that could not be made shows up as a failed write.
    fs::create_directories(file.parent_path(), ignored);
    std::weak_ptr<int> generation = generation_;
    FileUtil::writeBytes(file, bytes, true, [this, generation, file](bool written) {
        if (!generation.expired()) fetchWritten(file, written);
    });
}

void FairyPreviewService::fetchWritten(const fs::path& file, bool written) {
    fetching_.reset();
    // The page or the values may have changed since the request, so the path decides whether this
    // is still the awaited preview.
    if (currentFile_ && *currentFile_ == file) {
        // A page the backend rendered but that could not be kept still counts for validation.
        updatePreview(file);
        // Goes on only after a successful write: fetch() would otherwise find the current file
        // missing and request it again without end.
        if (written && showing_ && dialogue_) fetch();
        return;
    }
    if (showing_ && dialogue_) fetch();
}

void FairyPreviewService::fetchFailed(const fs::path& file) {
    fetching_.reset();
    // The user is asked only about the page in view, not about one that was loaded ahead.
    if (currentFile_ && *currentFile_ == file) return errorPrompt();
    if (showing_ && dialogue_) fetch();
}

// No file means either loading or no preview available; the flag tells them apart for a
// validation, while the dialogue shows its loading text for both.
void FairyPreviewService::updatePreview(const std::optional<fs::path>& file, bool loading) {
    if (showing_ && dialogue_) {
        if (!file) {
            if (pageCount() > 1)
                dialogue_->showLoading("fairyLoadingPagedPreview",
                                       {::ui::localization::LocaleParam(std::to_string(page_ + 1)),
                                        ::ui::localization::LocaleParam(std::to_string(pageCount()))});
            else
                dialogue_->showLoading("fairyLoadingPreview", {});
        } else {
            dialogue_->showFile(*file);
        }
    }
    if (validating_) {
        if (loading) return;
        return endValidation(file.has_value());
    }
    // The generated preview follows page 0 alone, and listeners hear about real changes only.
    if (page_ != 0 || file == generated_) return;
    generated_ = file;
    generatedChanged_.emit();
}

void FairyPreviewService::endValidation(bool succeeded) {
    // validating_ and the callback stay in place during the prompt, so that retry() can start over
    // with them or cancelled() can drop them.
    if (!succeeded) return errorPrompt();
    validating_ = false;
    if (alerts_) alerts_->clearWait();
    // Taken out of the member before the call, so that the callback may start another validation
    // without its own callback being cleared afterwards.
    auto onValid = std::exchange(onValid_, nullptr);
    if (onValid) onValid();
}

// --- errors ----------------------------------------------------------------------------

void FairyPreviewService::errorPrompt() {
    // Failures of a silent preload end here, as nobody is waiting for the result.
    if (!alerts_ || (!showing_ && !validating_)) return;
    const bool showing = showing_;
    std::weak_ptr<int> generation = generation_;
    alerts_->ask(
        showing ? "fairyPreviewErrorMsg" : "fairyValidationErrorMsg",
        std::string(showing ? "fairyPreviewErrorTitle" : "fairyValidationErrorTitle"),
        [this, generation](const ::mobile::ui::dialogues::PromptOptionPtr& option) {
            if (generation.expired()) return;
            if (option == PromptOption::RETRY) retry();
            else cancelled();
        },
        {PromptOption::CANCEL, PromptOption::RETRY});
}

void FairyPreviewService::retry() {
    if (validating_) {
        // Has to be cleared first, because loadValidationPreview() throws while a validation is
        // running.
        validating_ = false;
        return loadValidationPreview(std::exchange(onValid_, nullptr));
    }
    if (!pages_) {
        if (alerts_) alerts_->wait("fairyLoadingPreviewInfo");
        return requestPageList();
    }
    fetch();
}

void FairyPreviewService::cancelled() {
    if (showing_) {
        // An open dialogue stays and shows the error. If the page list failed before one was
        // opened, the flag is released so that showPreview() works again.
        if (dialogue_) dialogue_->showError();
        else showing_ = false;
    }
    if (validating_) {
        validating_ = false;
        onValid_ = nullptr;
        if (alerts_) alerts_->clearWait();
    }
}

// --- the dialogue ----------------------------------------------------------------------

void FairyPreviewService::openDialogue() {
    if (!alerts_) {
        showing_ = false;
        return;
    }
    dialogue_ = FairyPreviewDialogue::open(*alerts_, *this, dynamic_, style_ ? style_->previewUrl : std::string());
    // Without a dialogue no removal will be reported, so the flag is released here.
    if (!dialogue_) showing_ = false;
}

void FairyPreviewService::dialogueActivated(int imageWidth, int imageHeight) {
    auto values = previewValues();
    if (values) {
        // The width is 85% of the shorter side, cut to a whole number: 333 by 500 gives 283. Later
        // requests use these frozen values until dialogueRemoved().
        values->set("width", Value(static_cast<int32_t>(0.85 * std::min(imageWidth, imageHeight))));
        dialogueValues_ = std::move(values);
    }
    loadCurrentPage();
}

void FairyPreviewService::changePage(int step) {
    const std::size_t count = pageCount();
    if (count == 0) return;
    // Signed arithmetic lets a step back from page 0 give -1, which is rejected, instead of
    // wrapping round to a huge index.
    const long next = static_cast<long>(page_) + step;
    if (next < 0 || next >= static_cast<long>(count)) return;
    page_ = static_cast<std::size_t>(next);
    if (dialogue_) dialogue_->pageChanged(page_, count);
    loadCurrentPage();
}

void FairyPreviewService::closePreview() {
    if (!showing_) return;
    // Cleared first, so that reloading page 0 updates the generated preview and not the closing
    // dialogue, and dialogueRemoved() does not close a second time.
    showing_ = false;
    if (page_ != 0) {
        page_ = 0;
        loadCurrentPage();
    }
    // The local copy keeps the dialogue alive if closing it leads to dialogueRemoved(), which
    // resets the member.
    if (auto dialogue = dialogue_) dialogue->close();
}

void FairyPreviewService::dialogueRemoved() {
    // The back key or a tap beside the dialogue close it as its button does.
    if (showing_) closePreview();
    // From here on requests are built from the form's current values again.
    dialogueValues_.reset();
    dialogue_.reset();
}

}  // namespace mobile::module::product

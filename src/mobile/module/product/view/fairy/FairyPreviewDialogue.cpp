/*
 * Shows a product preview in an overlay, either as one page picture at a time or as a web page.
 * open() fills in the inputs before show(), because loadView() and enableController() choose their
 * path from them. In the paged form, buttons and swipes ask the service for another page, while
 * showLoading(), showFile(), showError() and pageChanged() change what is seen. Closing tells the
 * service before dismissing, and removal cuts the connections and lets go of the service.
 */
#include "mobile/module/product/view/fairy/FairyPreviewDialogue.h"

#include "common/util/logging/Log.h"
#include "mobile/module/product/view/fairy/FairyPreviewService.h"
#include "mobile/ui/dialogues/CommunicationProxy.h"
#include "mobile/ui/view/ClassRegistry.h"
#include "mobile/ui/view/ViewInflater.h"
#include "platform/web/WebView.h"
#include "platform/web/WebViewEvents.h"
#include "ui/interaction/Gesture.h"

namespace mobile::module::product {

using common::util::logging::Log;

namespace {
constexpr const char* kFairyPreviewDialogueTag = "FairyPreviewDialogue";

// Children missing from a layout are passed over, so callers need no null test of their own.
void showIf(const std::shared_ptr<::ui::view::View>& view, bool shown) {
    if (view) view->setVisible(shown);
}

// rfind with position 0 can match only at the start, which makes this a prefix test. The
// comparison is case-sensitive, so a scheme in capitals fails, as does an empty string.
bool isWebAddress(const std::string& url) { return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0; }
}  // namespace

std::shared_ptr<FairyPreviewDialogue> FairyPreviewDialogue::open(mobile::ui::dialogues::CommunicationProxy& alerts,
                                                                 FairyPreviewService& service, bool dynamic,
                                                                 std::string previewUrl) {
    auto dialogue = alerts.showOverlayViewContoller<FairyPreviewDialogue>(false);
    // Callers have to expect null when no dialogue could be created.
    if (!dialogue) return nullptr;
    // A plain pointer that owns nothing: a service that ends before the dialogue has to call
    // detach() first.
    dialogue->service_ = &service;
    dialogue->dynamic_ = dynamic;
    dialogue->previewUrl_ = std::move(previewUrl);
    dialogue->show();
    return dialogue;
}

::ui::view::ViewPtr FairyPreviewDialogue::loadView() {
    // dynamic_ decides which of the two views is set. The other stays null, which is why the
    // methods that update the paged view begin by testing dynamicView_.
    if (!dynamic_) {
        staticView_ = inflater->inflate<FairyStaticPreview>();
        if (!staticView_) throw std::logic_error("The static preview's layout FairyStaticPreview cannot be inflated");
        return staticView_;
    }
    dynamicView_ = inflater->inflate<FairyDynamicPreview>();
    // The page's picture and label are the page button's own children.
    if (dynamicView_ && dynamicView_->previewButton) {
        // Only gaps are filled: a picture or label that the layout set directly is kept, otherwise
        // the page button's own child is used.
        if (!dynamicView_->imageView) dynamicView_->imageView = dynamicView_->previewButton->imageView;
        if (!dynamicView_->labelView) dynamicView_->labelView = dynamicView_->previewButton->labelView;
    }
    // The picture is the one child that must exist, since later methods use imageView without a
    // test; the label, indicator and buttons may be absent.
    if (!dynamicView_ || !dynamicView_->imageView)
        throw std::logic_error("The paged preview's layout FairyDynamicPreview cannot be inflated");
    showIf(dynamicView_->activityIndicator, false);
    showIf(dynamicView_->labelView, false);
    // Without a service the count is 1, so both step buttons stay hidden.
    const std::size_t count = service_ ? service_->pageCount() : 1;
    showIf(dynamicView_->prevButton, count > 1);
    showIf(dynamicView_->nextButton, count > 1);
    // Sets the buttons' first enabled state. With 3 pages opened at page 0, both are visible,
    // previous is disabled and next is enabled.
    pageChanged(service_ ? service_->currentPage() : 0, count);
    return dynamicView_;
}

void FairyPreviewDialogue::enableController() {
    // Skips a button that is absent or has no click signal. The connection is stored because the
    // actions capture this, and viewWillBeRemoved() has to be able to drop them.
    auto onClick = [this](const mobile::ui::controls::ButtonPtr& button, std::function<void()> action) {
        if (button && button->clicked())
            connections_.emplace_back(button->clicked()->connect([action](::ui::controls::BaseControl*) { action(); }));
    };
    if (!dynamic_) {
        onClick(staticView_->closeButton, [this] { close(); });
        // The static form ends here, so it wires no steps or swipes and does not call
        // dialogueActivated().
        return loadStaticPage();
    }
    auto step = [this](int by) {
        // Tested at each step, not once when wiring, because detach() can clear the service while
        // the buttons are still connected.
        if (service_) service_->changePage(by);
    };
    onClick(dynamicView_->closeButton, [this] { close(); });
    onClick(dynamicView_->prevButton, [step] { step(-1); });
    onClick(dynamicView_->nextButton, [step] { step(1); });
    if (auto& page = dynamicView_->previewButton; page && page->gesturesExecuted()) {
        page->enableGesture(::ui::interaction::Gesture::SWIPE_LEFT);
        page->enableGesture(::ui::interaction::Gesture::SWIPE_RIGHT);
        connections_.emplace_back(page->gesturesExecuted()->connect(
            [this, step](::ui::controls::BaseControl*, const std::vector<std::string>& gestures) {
                for (const auto& g : gestures) {
                    // A swipe obeys the same limits as the button it stands for: on the first page
                    // a right swipe does nothing, because previous is disabled. The first gesture
                    // that passes returns, so one event moves by one page at most.
                    auto& button = g == ::ui::interaction::Gesture::SWIPE_LEFT ? dynamicView_->nextButton : dynamicView_->prevButton;
                    if (button && button->visible() && !button->disabled()) return step(g == ::ui::interaction::Gesture::SWIPE_LEFT ? 1 : -1);
                }
            }));
    }
    // Comes last, so that the controls are already wired when the service learns the picture's
    // laid-out size.
    if (service_) service_->dialogueActivated(dynamicView_->imageView->layoutWidth(), dynamicView_->imageView->layoutHeight());
}

void FairyPreviewDialogue::loadStaticPage() {
    auto& web = staticView_->webView;
    if (!web) return;
    auto load = [this] {
        // Read inside the lambda because the native view may not exist until the web view has been
        // rendered.
        auto& native = staticView_->webView->view();
        if (!native) return;
        // Subscribed before loadURL() so that an error raised early in loading is logged too.
        webError_ = native->subscribe(platform::ErrorEvent::ERROR, [](platform::Event& e) {
            auto* error = dynamic_cast<platform::ErrorEvent*>(&e);
            Log::e("Web view error: " + (error ? error->text() : std::string()), kFairyPreviewDialogueTag);
        });
        if (isWebAddress(previewUrl_)) native->loadURL(previewUrl_);
        else Log::e("Web view error: not an http or https address", kFairyPreviewDialogueTag);
    };
    // Loads at once if the native view is ready, otherwise on its first render. That connection is
    // kept with the others, so removing the dialogue before then cancels the load.
    if (web->isNativeRendered()) return load();
    connections_.emplace_back(web->nativeRendered().connectOnce([load](::ui::view::NativeView*) { load(); }));
}

void FairyPreviewDialogue::showLoading(const std::string& labelKey, ::ui::localization::LocaleParams params) {
    if (!dynamicView_) return;
    // Clears the previous page's picture so that it does not stay on view beside the loading
    // label.
    dynamicView_->imageView->setImage(nullptr);
    showIf(dynamicView_->activityIndicator, true);
    if (dynamicView_->labelView) {
        dynamicView_->labelView->setLocale(labelKey, std::move(params));
        dynamicView_->labelView->setVisible(true);
    }
}

void FairyPreviewDialogue::showFile(const std::filesystem::path& file) {
    if (!dynamicView_) return;
    showIf(dynamicView_->activityIndicator, false);
    showIf(dynamicView_->labelView, false);
    // A file that is not there shows the error image.
    dynamicView_->imageView->load(file.string());
}

void FairyPreviewDialogue::showError() {
    if (!dynamicView_) return;
    showIf(dynamicView_->activityIndicator, false);
    showIf(dynamicView_->labelView, false);
    // Without a service the folder is an empty path, which leaves just the relative name
    // "no-preview.jpg".
    dynamicView_->imageView->load((service_ ? service_->cacheFolder() : std::filesystem::path()) / "no-preview.jpg");
}

void FairyPreviewDialogue::pageChanged(std::size_t page, std::size_t count) {
    if (!dynamicView_) return;
    if (dynamicView_->prevButton) dynamicView_->prevButton->setDisabled(page == 0);
    // Pages count from 0: with 3 pages, page 2 disables next because 2 + 1 >= 3. Adding to page
    // instead of subtracting from count avoids unsigned wrap-around when count is 0.
    if (dynamicView_->nextButton) dynamicView_->nextButton->setDisabled(page + 1 >= count);
}

void FairyPreviewDialogue::close() {
    if (closing_) return;
    // Set before the calls below, so that a call back into close() from either of them returns at
    // once.
    closing_ = true;
    if (service_) service_->closePreview();
    dismiss();
}

void FairyPreviewDialogue::viewWillBeRemoved(const ::ui::view::AdapterItem&) {
    // Dropped first, so that no click, swipe or late render reaches a dialogue on its way out.
    connections_.clear();
    webError_.cancel();
    closing_ = true;
    // service_ is emptied before the call, so dialogueRemoved() is sent at most once and code that
    // re-enters finds no service. After detach() nothing is sent.
    if (auto* service = std::exchange(service_, nullptr)) service->dialogueRemoved();
}

// Ties the layout names to the classes that loadView() inflates, and each property name to the
// member that receives the child. A renamed member or property has to be changed here as well.
void defineFairyPreviewViews(mobile::ui::view::ClassRegistry& registry) {
    using mobile::ui::view::childProperty;
    auto plain = mobile::ui::view::LayoutKind::Plain;
    registry
        .define<FairyDynamicPreview>("FairyDynamicPreview", &registry.of<::ui::view::ViewContainer>(), plain,
                                     [](::ui::layout::LayoutPtr l, ::ui::style::StylePtr s) -> ::ui::view::ViewPtr {
                                         return std::make_shared<FairyDynamicPreview>(l, s);
                                     })
        .property("prevButton", childProperty(&FairyDynamicPreview::prevButton))
        .property("previewButton", childProperty(&FairyDynamicPreview::previewButton))
        .property("nextButton", childProperty(&FairyDynamicPreview::nextButton))
        .property("closeButton", childProperty(&FairyDynamicPreview::closeButton))
        .property("imageView", childProperty(&FairyDynamicPreview::imageView))
        .property("labelView", childProperty(&FairyDynamicPreview::labelView))
        .property("activityIndicator", childProperty(&FairyDynamicPreview::activityIndicator));
    registry
        .define<FairyStaticPreview>("FairyStaticPreview", &registry.of<::ui::view::ViewContainer>(), plain,
                                    [](::ui::layout::LayoutPtr l, ::ui::style::StylePtr s) -> ::ui::view::ViewPtr {
                                        return std::make_shared<FairyStaticPreview>(l, s);
                                    })
        .property("webView", childProperty(&FairyStaticPreview::webView))
        .property("closeButton", childProperty(&FairyStaticPreview::closeButton));
}

}  // namespace mobile::module::product

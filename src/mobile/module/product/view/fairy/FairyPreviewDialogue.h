#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "mobile/ui/controller/OverlayViewController.h"
#include "mobile/ui/controls/Button.h"
#include "mobile/ui/controls/ProgressBar.h"
#include "ui/localization/LocaleParam.h"
#include "ui/view/ImageView.h"
#include "ui/view/TextView.h"
#include "ui/view/ViewContainer.h"
#include "ui/view/WebView.h"

namespace mobile::ui::dialogues {
class CommunicationProxy;
}
namespace mobile::ui::view {
class ClassRegistry;
}

namespace mobile::module::product {

class FairyPreviewService;

// The paged preview's layout: its title ("fairyPreviewTitle"), previous,
// the page (picture, loading label, activity indicator), next, and close
// (the dialogue's own buttons: the alert adds none).
class FairyDynamicPreview : public ::ui::view::ViewContainer {
public:
    using ViewContainer::ViewContainer;
    mobile::ui::controls::ButtonPtr prevButton;
    mobile::ui::controls::ButtonPtr previewButton;
    mobile::ui::controls::ButtonPtr nextButton;
    mobile::ui::controls::ButtonPtr closeButton;
    std::shared_ptr<::ui::view::ImageView> imageView;
    std::shared_ptr<::ui::view::TextView> labelView;
    std::shared_ptr<mobile::ui::controls::ActivityIndicator> activityIndicator;
};

// The static preview's layout: the style's page in a web view, and close.
class FairyStaticPreview : public ::ui::view::ViewContainer {
public:
    using ViewContainer::ViewContainer;
    std::shared_ptr<::ui::view::WebView> webView;
    mobile::ui::controls::ButtonPtr closeButton;
};

// The preview service's dialogue, a cancelable alert: the backend's pages of
// a dynamic style one at a time (previous/next, "swipeLeft"/"swipeRight"),
// or a static style's page (loaded only when it is an http or https
// address; web-view errors are logged). The service drives what it shows;
// the dialogue tells it its first activation, page steps and its end.
class FairyPreviewDialogue : public mobile::ui::controller::OverlayViewController {
public:
    explicit FairyPreviewDialogue(platform::Injector& injector) : OverlayViewController(injector) {}

    static std::shared_ptr<FairyPreviewDialogue> open(mobile::ui::dialogues::CommunicationProxy& alerts,
                                                      FairyPreviewService& service, bool dynamic, std::string previewUrl);
    // The service goes: nothing is told to it any more.
    void detach() { service_ = nullptr; }

    void showLoading(const std::string& labelKey, ::ui::localization::LocaleParams params);
    void showFile(const std::filesystem::path& file);
    // The indicator goes and the error image shows.
    void showError();
    void pageChanged(std::size_t page, std::size_t count);
    void close();

    const std::shared_ptr<FairyDynamicPreview>& dynamicView() const { return dynamicView_; }
    const std::shared_ptr<FairyStaticPreview>& staticView() const { return staticView_; }

protected:
    bool alertCancelable() const override { return true; }
    ::ui::view::ViewPtr loadView() override;
    void enableController() override;
    void viewWillBeRemoved(const ::ui::view::AdapterItem& data) override;

private:
    void loadStaticPage();

    FairyPreviewService* service_ = nullptr;
    bool dynamic_ = false;
    std::string previewUrl_;
    bool closing_ = false;
    std::shared_ptr<FairyDynamicPreview> dynamicView_;
    std::shared_ptr<FairyStaticPreview> staticView_;
    std::vector<platform::ScopedConnection> connections_;
    platform::Subscription webError_;
};

void defineFairyPreviewViews(mobile::ui::view::ClassRegistry& registry);

}  // namespace mobile::module::product

#pragma once

#include <functional>
#include <memory>
#include <string>

#include "mobile/module/social/SocialWebViewProvider.h"
#include "mobile/ui/controls/Button.h"
#include "platform/core/Signal.h"
#include "ui/view/LinearContainer.h"
#include "ui/view/ViewContainer.h"

namespace platform {
class Injector;
}
namespace social::web {
class StageWebViewProxy;
}
namespace mobile::ui::dialogues {
class AlertDialogue;
}
namespace mobile::ui::view {
class ClassRegistry;
}

namespace mobile::module::social {

// The login dialogue's view (layout "WebAuthentication"): a header with the
// back button and the title, and the content area the web view is laid
// over, whose busy panel shows until the page is there.
class WebAuthentication : public ::ui::view::LinearContainer {
public:
    using LinearContainer::LinearContainer;

    mobile::ui::controls::ButtonPtr backButton;
    std::shared_ptr<::ui::view::ViewContainer> content;
    std::shared_ptr<::ui::view::View> busyPanel;
};

// The one login web view of every social sign-in and its dialogue.
//
//   closed --setActiveSource--> armed --page loaded--> open --dismiss / user--> closed
//
// A failed first load opens nothing. While open the web view lies over the
// dialogue's content area and is shown only while the dialogue is the
// active one. Closed by the user (back button, back key), the source's
// sign-in is cancelled through the source manager; closed by dismiss(), the
// caller's continuation runs once the dialogue has gone.
class SocialWebViewProviderImpl : public SocialWebViewProvider,
                                  public std::enable_shared_from_this<SocialWebViewProviderImpl> {
public:
    explicit SocialWebViewProviderImpl(platform::Injector& injector);
    ~SocialWebViewProviderImpl() override;

    ::social::web::IWebView* webView() override;
    bool isDismissed() const override { return !dialogue_; }
    bool isUserDismissed() const override { return userDismissed_; }
    void setActiveSource(const std::string& sourceId) override;
    void dismiss(std::function<void()> onDismissed) override;

    // The dialogue and its view while open (tests, pictures).
    const std::shared_ptr<mobile::ui::dialogues::AlertDialogue>& dialogue() const { return dialogue_; }
    const std::shared_ptr<WebAuthentication>& view() const { return view_; }
    ::social::web::StageWebViewProxy& proxy() { return *proxy_; }

private:
    class Delegate;
    void open();
    void becameActive();
    void dismissed();

    platform::Injector* injector_;
    std::unique_ptr<::social::web::StageWebViewProxy> proxy_;
    bool userDismissed_ = false;
    bool firstActivation_ = false;
    std::string activeSource_;
    std::shared_ptr<WebAuthentication> view_;
    std::shared_ptr<mobile::ui::dialogues::AlertDialogue> dialogue_;
    std::function<void()> onDismissed_;
    platform::ScopedConnection loadWait_;
    platform::ScopedConnection backClicked_;
};

void defineSocialViews(mobile::ui::view::ClassRegistry& registry);

}  // namespace mobile::module::social

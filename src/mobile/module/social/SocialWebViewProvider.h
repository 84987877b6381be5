#pragma once

#include <functional>
#include <string>

namespace social::web {
class IWebView;
}

namespace mobile::module::social {

// The shared login web view of the social sign-ins, as the source commands
// use it: which source is signing in, whether its dialogue is gone, and
// closing it (the callback runs once it is gone).
class SocialWebViewProvider {
public:
    virtual ~SocialWebViewProvider() = default;
    virtual void setActiveSource(const std::string& sourceId) = 0;
    virtual bool isDismissed() const = 0;
    virtual void dismiss(std::function<void()> onDismissed) = 0;
    // The last dialogue was closed by the user (a cancel, not a failure).
    virtual bool isUserDismissed() const { return false; }
    // The one login web view every social client shows its pages in (none:
    // no page can be shown, so a login can only fail).
    virtual ::social::web::IWebView* webView() { return nullptr; }
};

}  // namespace mobile::module::social

// The engine's navigation, load, certificate and permission signals, turned
// into the view's announcements.
#include <string_view>

#include "platform/core/Diagnostics.h"
#include "platform/net/HttpClient.h"
#include "platform/web/UrlOpener.h"
#include "platform/webkit/TlsTrust.h"
#include "platform/webkit/WebKitEngine.h"
#include "platform/webkit/WebKitPage.h"

namespace platform {

namespace {

constexpr const char* kWebKitNavigationTag = "WebKitWebView";

std::string hostOf(const std::string& url) {
    GUri* uri = g_uri_parse(url.c_str(), G_URI_FLAGS_NONE, nullptr);
    if (!uri) return "";
    const char* host = g_uri_get_host(uri);
    std::string out = host ? host : "";
    g_uri_unref(uri);
    return out;
}

std::string schemeOf(const std::string& url) {
    auto colon = url.find(':');
    return colon == std::string::npos ? std::string() : url.substr(0, colon);
}

std::string streamError(const std::string& url, const std::string& why) {
    return "Error #2032: Stream Error. URL: " + redactUrl(url) + " (" + why + ")";
}

bool validHeader(const URLRequestHeader& h) {
    auto bad = [](char c) { return c == '\r' || c == '\n' || c == '\0'; };
    if (h.name.empty()) return false;
    for (char c : h.name)
        if (bad(c) || c == ':' || c == ' ' || c == '\t') return false;
    for (char c : h.value)
        if (bad(c)) return false;
    return true;
}

// Errors that only follow what the view did itself: a navigation ignored
// (cancelled by a listener, or refused and announced already) or a stop.
bool ownDoing(const GError* error) {
    return g_error_matches(error, WEBKIT_NETWORK_ERROR, WEBKIT_NETWORK_ERROR_CANCELLED) ||
           g_error_matches(error, WEBKIT_POLICY_ERROR, WEBKIT_POLICY_ERROR_FRAME_LOAD_INTERRUPTED_BY_POLICY_CHANGE);
}

}  // namespace

void WebKitWebView::Page::load(const std::string& url, const std::vector<URLRequestHeader>& headers) {
    if (!view_) return;
    probe_.reset();
    if (url.empty()) {
        fail(kStreamError, "Error #2032: Stream Error. URL: ");
        return;
    }
    if (!opens(url)) {
        if (announce(url)) refuse(url, refusedKind());
        return;
    }
    for (const URLRequestHeader& h : headers) {
        if (validHeader(h)) continue;
        fail(kStreamError, streamError(url, "a request header with a line break or an empty name"));
        return;
    }
    requestedUrl_ = url;
    requestedHeaders_ = headers;
    loadWithHeaders(url, headers);
}

void WebKitWebView::Page::loadWithHeaders(const std::string& url, const std::vector<URLRequestHeader>& headers) {
    WebKitURIRequest* request = webkit_uri_request_new(url.c_str());
    if (SoupMessageHeaders* fields = webkit_uri_request_get_http_headers(request))
        for (const URLRequestHeader& h : headers) soup_message_headers_replace(fields, h.name.c_str(), h.value.c_str());
    webkit_web_view_load_request(view_, request);
    g_object_unref(request);
}

void WebKitWebView::Page::reload() {
    if (view_ && !owner_.location().empty()) webkit_web_view_reload(view_);
}

void WebKitWebView::Page::stop() {
    probe_.reset();
    if (view_) webkit_web_view_stop_loading(view_);
}

bool WebKitWebView::Page::opens(const std::string& url) const {
    return UrlOpener::opensInWebView(url, owner_.options().httpsOnly);
}

const char* WebKitWebView::Page::refusedKind() const {
    return owner_.options().httpsOnly ? "not an https address" : "not an http or https address";
}

bool WebKitWebView::Page::announce(const std::string& url) {
    std::weak_ptr<void> alive = owner_.tracker();
    bool go = owner_.announceLocationChanging(url);
    return go && !alive.expired();
}

void WebKitWebView::Page::refuse(const std::string& url, const std::string& why) {
    warn(kWebKitNavigationTag, "refused " + schemeOf(url) + ": " + why);
    fail(kStreamError, streamError(url, why));
}

void WebKitWebView::Page::fail(int errorID, const std::string& text) {
    loadFailed_ = true;
    owner_.announceError(errorID, text);
}

gboolean WebKitWebView::Page::onDecidePolicy(::WebKitWebView*, WebKitPolicyDecision* decision,
                                             WebKitPolicyDecisionType type, gpointer data) {
    auto* page = static_cast<Page*>(data);
    if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) return page->decideResponse(decision);
    return page->decideNavigation(decision, type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION);
}

bool WebKitWebView::Page::decideNavigation(WebKitPolicyDecision* decision, bool newWindow) {
    WebKitNavigationAction* action =
        webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
    WebKitURIRequest* request = webkit_navigation_action_get_request(action);
    std::string url = webkit_uri_request_get_uri(request);
    if (announcedAlready_ == url && !newWindow) {
        announcedAlready_.clear();
        webkit_policy_decision_use(decision);
        return true;
    }
    // The listeners may dispose of the view, or let it go entirely: after
    // announce() only the decision is touched unless it says go on.
    if (!announce(url)) {
        webkit_policy_decision_ignore(decision);
        return true;
    }
    if (!opens(url)) {
        switch (partOfThePage(action, url, newWindow)) {
            case PagePart::Empty:
                // A frame the page fills itself (card and 3-D Secure pages
                // make them by script): it loads nothing.
                webkit_policy_decision_use(decision);
                return true;
            case PagePart::Blocked:
                // Let through to the content rule, which blocks the load: a
                // frame stays empty and the page goes on; were it the page
                // itself, its load fails as any blocked load does.
                warn(kWebKitNavigationTag, "refused http: a frame or other part of the page");
                webkit_policy_decision_use(decision);
                return true;
            case PagePart::Refused:
                // Not opened, and no failure of the page: the frame stays empty.
                warn(kWebKitNavigationTag, "refused " + schemeOf(url) + ": a frame or other part of the page");
                webkit_policy_decision_ignore(decision);
                return true;
            case PagePart::None: break;
        }
        webkit_policy_decision_ignore(decision);
        refuse(url, refusedKind());
        return true;
    }
    if (newWindow) {
        // The page asked for a window of its own: it opens here.
        webkit_policy_decision_ignore(decision);
        announcedAlready_ = url;
        webkit_web_view_load_request(view_, request);
        return true;
    }
    webkit_policy_decision_use(decision);
    return true;
}

// A load the view does not open that no link, form, history step or
// redirect asked for is a frame's or another part's of the page, as far as
// the engine tells (it does not say which frame a navigation is of): an
// empty frame (about:blank, about:srcdoc; also one a press made by script),
// plain http in an https-only view, whose content rule blocks it, or a data:
// address, which no frame of the view opens.
WebKitWebView::Page::PagePart WebKitWebView::Page::partOfThePage(WebKitNavigationAction* action,
                                                                 const std::string& url, bool newWindow) const {
    if (newWindow || webkit_navigation_action_get_navigation_type(action) != WEBKIT_NAVIGATION_TYPE_OTHER ||
        webkit_navigation_action_is_redirect(action))
        return PagePart::None;
    const std::string address = url.substr(0, url.find_first_of("?#"));
    if (address == "about:blank" || address == "about:srcdoc") return PagePart::Empty;
    if (webkit_navigation_action_is_user_gesture(action)) return PagePart::None;
    const std::string scheme = schemeOf(url);
    if (scheme == "http" && blocksPlainHttp_) return PagePart::Blocked;
    if (scheme == "data") return PagePart::Refused;
    return PagePart::None;
}

bool WebKitWebView::Page::decideResponse(WebKitPolicyDecision* decision) {
    auto* response = WEBKIT_RESPONSE_POLICY_DECISION(decision);
    if (webkit_response_policy_decision_is_mime_type_supported(response)) {
        webkit_policy_decision_use(decision);
        return true;
    }
    // Something to download rather than show: the view downloads nothing.
    webkit_policy_decision_ignore(decision);
    if (webkit_response_policy_decision_is_main_frame_main_resource(response)) {
        std::string url = webkit_uri_request_get_uri(webkit_response_policy_decision_get_request(response));
        refuse(url, "a download");
    }
    return true;
}

void WebKitWebView::Page::onDownload(WebKitWebContext*, WebKitDownload* download, gpointer data) {
    auto* page = static_cast<Page*>(data);
    if (webkit_download_get_web_view(download) != page->view_) return;
    webkit_download_cancel(download);
    WebKitURIRequest* request = webkit_download_get_request(download);
    page->refuse(request ? webkit_uri_request_get_uri(request) : "", "a download");
}

void WebKitWebView::Page::onLoadChanged(::WebKitWebView* view, WebKitLoadEvent event, gpointer data) {
    auto* page = static_cast<Page*>(data);
    switch (event) {
        case WEBKIT_LOAD_STARTED:
            page->loadFailed_ = false;
            page->probe_.reset();
            break;
        case WEBKIT_LOAD_COMMITTED:
            if (const char* uri = webkit_web_view_get_uri(view)) page->owner_.changeLocation(uri);
            break;
        case WEBKIT_LOAD_FINISHED:
            if (!page->loadFailed_) page->owner_.announceComplete();
            break;
        default: break;
    }
}

gboolean WebKitWebView::Page::onLoadFailed(::WebKitWebView*, WebKitLoadEvent, gchar* uri, GError* error,
                                           gpointer data) {
    auto* page = static_cast<Page*>(data);
    page->loadFailed_ = true;
    // TRUE: no error page of the engine's (its address would be announced).
    if (ownDoing(error)) return TRUE;
    std::string url = uri ? uri : "";
    std::string text = "Error #" + std::to_string(error->code) + ": " + error->message + ". URL: " + redactUrl(url);
    if (g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED) && schemeOf(url) == "https") {
        page->explainCancellation(url, error->code, text);
        return TRUE;
    }
    warn(kWebKitNavigationTag, "a page failed to load: " + redactUrl(url) + " (" + error->message + ")");
    page->fail(error->code, text);
    return TRUE;
}

// The engine connects to the host ahead of a load it was asked for. When
// that early connection refuses the certificate, a load that comes right
// after it may end as a bare cancellation rather than as a refused
// certificate, depending on which of the two the engine finished first. A
// handshake of our own tells which it was, so that the same server always
// ends the same way.
void WebKitWebView::Page::explainCancellation(const std::string& url, int errorID, const std::string& text) {
    probe_ = std::make_unique<CertificateProbe>(url, [this, url, errorID, text](GTlsCertificate* refused) {
        probe_.reset();
        if (refused) {
            certificateRefused(url, refused);
            return;
        }
        warn(kWebKitNavigationTag, "a page failed to load: " + redactUrl(url) + " (cancelled by the engine)");
        fail(errorID, text);
    });
}

gboolean WebKitWebView::Page::onTlsFailure(::WebKitWebView*, gchar* failingUri, GTlsCertificate* certificate,
                                           GTlsCertificateFlags, gpointer data) {
    auto* page = static_cast<Page*>(data);
    page->loadFailed_ = true;
    page->certificateRefused(failingUri ? failingUri : "", certificate);
    return TRUE;
}

void WebKitWebView::Page::certificateRefused(const std::string& url, GTlsCertificate* certificate) {
    std::string host = hostOf(url);
    if (!trustedHosts_.count(host) && chainsToAuthority(certificate, host, HttpClient::shared().caFile())) {
        // The program's own authority vouches for this host: trust the
        // certificate for it alone and make the same load again.
        webkit_web_context_allow_tls_certificate_for_host(WebKitEngine::context(), certificate, host.c_str());
        trustedHosts_.insert(host);
        announcedAlready_ = url;
        // The load asked for keeps its headers (a page's token goes in one).
        if (url == requestedUrl_) loadWithHeaders(url, requestedHeaders_);
        else webkit_web_view_load_uri(view_, url.c_str());
        return;
    }
    warn(kWebKitNavigationTag, "refused the certificate of " + host + ": no trusted authority issued it");
    fail(kStreamError, streamError(url, "the certificate of " + host + " is not trusted"));
}

gboolean WebKitWebView::Page::onPermission(::WebKitWebView*, WebKitPermissionRequest* request, gpointer data) {
    auto* page = static_cast<Page*>(data);
    if (WEBKIT_IS_GEOLOCATION_PERMISSION_REQUEST(request) && page->owner_.options().geolocation)
        webkit_permission_request_allow(request);
    else
        webkit_permission_request_deny(request);
    return TRUE;
}

void WebKitWebView::Page::onTitle(GObject*, GParamSpec*, gpointer data) {
    auto* page = static_cast<Page*>(data);
    const char* title = webkit_web_view_get_title(page->view_);
    page->owner_.title_ = title ? title : "";
}

void WebKitWebView::Page::onProcessEnded(::WebKitWebView*, WebKitWebProcessTerminationReason, gpointer data) {
    auto* page = static_cast<Page*>(data);
    warn(kWebKitNavigationTag, "the page's web process ended");
    page->fail(kStreamError, streamError(page->owner_.location(), "the page's web process ended"));
}

}  // namespace platform

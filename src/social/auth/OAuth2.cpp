#include "social/auth/OAuth2.h"

#include <regex>

#include "platform/core/Diagnostics.h"
#include "platform/crypto/Encoding.h"
#include "platform/crypto/SecureRandom.h"
#include "platform/net/HttpClient.h"
#include "social/util/UriComponent.h"

namespace social::auth {

namespace {

// [\d\w] of the pattern, read as ASCII: letters, digits and "_".
std::optional<std::string> firstCapture(const std::string& text, const char* pattern) {
    static const std::regex token(OAuth2::TOKEN_SEARCHER_PATTERN);
    static const std::regex error(OAuth2::ERROR_SEARCHER_PATTERN);
    const std::regex& re = pattern == OAuth2::TOKEN_SEARCHER_PATTERN ? token : error;
    std::smatch m;
    if (!std::regex_search(text, m, re)) return std::nullopt;
    return m[1].str();
}

// "scheme://host/path" of an address: everything before "?" or "#".
std::string addressPart(const std::string& url) {
    size_t end = url.find_first_of("?#");
    return url.substr(0, end);
}

std::optional<std::string> parameter(const std::string& url, const std::string& name) {
    size_t start = url.find_first_of("?#");
    while (start != std::string::npos) {
        size_t end = url.find_first_of("&?#", start + 1);
        std::string pair = url.substr(start + 1, end == std::string::npos ? std::string::npos : end - start - 1);
        if (pair.rfind(name + "=", 0) == 0) return pair.substr(name.size() + 1);
        start = end;
    }
    return std::nullopt;
}

std::string freshState() { return platform::hexEncode(platform::secureRandomBytes(16)); }

}  // namespace

OAuth2::OAuth2(std::unique_ptr<URLScopeChecker> scopeChecker) : scopeChecker_(std::move(scopeChecker)) {}

OAuth2::~OAuth2() = default;

void OAuth2::setOAuthPortal(std::optional<std::string> url, std::optional<std::string> preAuthUrl) {
    portal_ = std::move(url);
    preAuth_ = std::move(preAuthUrl);
}

void OAuth2::authenticate() {
    if (!webView_ || pending_ || !portal_ || portal_->empty()) return;
    accessToken_.reset();
    pending_ = true;
    watched_ = webView_;
    state_ = freshState();
    loadConnection_ = watched_->loadComplete.connectOnce([this](bool ok) { onLoad(ok); });
    watched_->load(preAuth_ ? *preAuth_ : *portal_ + "&state=" + state_);
}

void OAuth2::onLoad(bool success) {
    if (!pending_) return;
    if (!success) {
        finish();
        return;
    }
    if (preAuth_) {
        preAuth_.reset();
        loadConnection_ = watched_->loadComplete.connectOnce([this](bool ok) { onLoad(ok); });
        watched_->load(*portal_ + "&state=" + state_);
    }
    if (!locationConnection_.connected())
        locationConnection_ = watched_->locationChanged.connect([this](const std::string& l) { onLocation(l); });
}

std::string OAuth2::normalise(const std::string& location) {
    size_t first = location.find('?');
    if (first == std::string::npos) return location;
    size_t second = location.find('?', first + 1);
    if (second == std::string::npos) return location;
    size_t equals = location.rfind('=', second);
    if (equals == std::string::npos) return util::encodeURIComponent(location);
    return location.substr(0, equals + 1) + util::encodeURIComponent(location.substr(equals + 1));
}

bool OAuth2::fromRedirect(const std::string& location) const {
    if (redirectURL_.empty() || addressPart(location) != addressPart(redirectURL_)) return false;
    auto state = parameter(location, "state");
    return state && !state_.empty() && *state == state_;
}

void OAuth2::onLocation(const std::string& location) {
    if (!pending_) return;
    std::string examined = normalise(location);
    if (!scopeChecker_->check(examined)) {
        watched_->preventLocationChange();
        return;
    }
    auto token = extractAccessToken(examined);
    if (token && !token->empty()) {
        if (fromRedirect(location)) {
            accessToken_ = *token;
            finish();
            return;
        }
        platform::warn("social", "An access token outside the redirect address was ignored: " +
                                     platform::redactUrl(location));
        return;
    }
    if (extractError(examined)) finish();
}

void OAuth2::cancelAuth() {
    if (pending_) finish();
}

void OAuth2::finish() {
    pending_ = false;
    state_.clear();
    loadConnection_.disconnect();
    locationConnection_.disconnect();
    if (watched_) watched_->unload();
    watched_ = nullptr;
    authComplete.emit(*this);
}

std::optional<std::string> OAuth2::extractAccessToken(const std::string& url) const {
    return firstCapture(url, TOKEN_SEARCHER_PATTERN);
}

std::optional<std::string> OAuth2::extractError(const std::string& url) const {
    auto value = firstCapture(url, ERROR_SEARCHER_PATTERN);
    if (!value) return std::nullopt;
    return "Error: " + *value;
}

}  // namespace social::auth

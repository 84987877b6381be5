/*
 * Both load() and checkVersion() go through run(): a connection check, then one GET, then
 * onResponse(), with end() as the single exit that frees the resolver and announces the outcome.
 * running_ admits one exchange at a time, and checkingVersion_ tells the shared steps which of the
 * two is under way. A version check refreshes only the validity and the latest mobile version;
 * host and server version change with a full resolution alone.
 */
#include "mobile/service/remote/SoftwareInfoResolverImpl.h"

#include <stdexcept>

#include "common/util/logging/Log.h"
#include "mobile/service/events/SoftwareInfoResolutionEvent.h"
#include "mobile/service/remote/Connection.h"
#include "mobile/service/remote/RESTfulEndpoint.h"

namespace mobile::service::remote {

using common::data::SoftwareVersion;
using events::SoftwareInfoResolutionEvent;
using events::SoftwareInfoResolutionFailureEvent;
using Log = ::common::util::logging::Log;

namespace {

constexpr const char* kSoftwareInfoResolverImplTag = "SoftwareInfoResolverImpl";
const RESTfulEndpoint kAppUpdate("/{userGroupId}/{platformName}/app_update/{appVersion}");

}  // namespace

// The connection check may answer after this object is gone, so its callback tests the flag first.
// The request's handler holds a bare this and has no such test, so the request itself is
// invalidated.
SoftwareInfoResolverImpl::~SoftwareInfoResolverImpl() {
    *alive_ = false;
    if (request_) request_->invalidate();
}

// False while either version is unknown or unreadable, and also when both are equal: 5.2 served to
// a running 5.1 is an upgrade, 5.1 is not.
bool SoftwareInfoResolverImpl::isUpgradeAvailable() const {
    auto current = SoftwareVersion::parse(deps_.properties.applicationVersion());
    return latest_ && current && latest_->isGreaterThan(*current);
}

void SoftwareInfoResolverImpl::load() {
    if (running_) {
        Log::i("load() Software info already requested.", kSoftwareInfoResolverImplTag);
        // A check runs only once resolved, so the postponed load() sends a request only if reset()
        // came in between; otherwise it returns at once.
        if (checkingVersion_) loadAfterCheck_ = true;
        return;
    }
    if (resolved_) {
        Log::i("load() Software info has been resolved.", kSoftwareInfoResolverImplTag);
        return;
    }
    run(false);
}

void SoftwareInfoResolverImpl::checkVersion() {
    if (running_) {
        Log::i("checkVersion() Software info already requested.", kSoftwareInfoResolverImplTag);
        return;
    }
    // Reached only when nothing runs: a call during the first resolution is ignored above and does
    // not throw.
    if (!resolved_) throw std::logic_error("Cannot check version before software info is resolved");
    run(true);
}

void SoftwareInfoResolverImpl::reset() {
    resolved_ = false;
    valid_ = false;
    serverVersion_.reset();
    latest_.reset();
}

void SoftwareInfoResolverImpl::run(bool checkingVersion) {
    // Set before the connection check, so that a callback arriving at once can end the run without
    // running_ being set again behind it.
    running_ = true;
    checkingVersion_ = checkingVersion;
    std::weak_ptr<bool> alive = alive_;
    deps_.monitor.checkConnection([this, alive](bool connected) {
        if (auto a = alive.lock(); a && *a) onConnectionChecked(connected);
    });
}

void SoftwareInfoResolverImpl::onConnectionChecked(bool connected) {
    if (!connected) {
        end(SoftwareInfoResolutionFailureEvent::CODE_ENDPOINT_UNREACHABLE, "No connection");
        return;
    }
    Log::i(std::string("setConnected() _isCheckingVersion: ") + (checkingVersion_ ? "true" : "false"), kSoftwareInfoResolverImplTag);
    std::string route = kAppUpdate.route(
        {deps_.properties.userGroupId(), deps_.properties.platformForServer(), deps_.properties.applicationVersion()});
    // One handler serves success and failure; onResponse() tells them apart by the fault.
    auto handler = [this](const Response& r) { onResponse(r); };
    request_ = std::make_shared<ServiceRequestREST>(deps_.http, deps_.credential, "GET", route, nullptr,
                                                    Connection::TIMEOUT_SHORT, nullptr,
                                                    ServiceRequestCallback{handler, handler});
    // Kept apart because onResponse() lets go of request_ before it may need the name for a fault.
    call_ = request_->callName();
    request_->executeWithUrl(deps_.server.RESTfulUrl());
}

std::optional<SoftwareInfoResolverImpl::Answer> SoftwareInfoResolverImpl::readAnswer(const platform::Value& data) {
    if (!data.isObject()) return std::nullopt;
    Answer answer;
    // A missing or null field is accepted, but a number such as 12 makes the whole answer
    // unreadable.
    for (const char* key : {"latestMobileVersion", "coreVersion", "domain"}) {
        platform::Value v = data.get(key);
        if (!v.isNullish() && !v.isText()) return std::nullopt;
    }
    auto version = [&](const char* key, std::optional<SoftwareVersion>& out) {
        std::string text = data.get(key).isText() ? data.get(key).asText() : "";
        // Blank text counts as no version and leaves the field empty; only other text that does
        // not parse is a failure.
        if (text.find_first_not_of(" \t") == std::string::npos) return true;
        out = SoftwareVersion::parse(text);
        return out.has_value();
    };
    if (!version("latestMobileVersion", answer.latest) || !version("coreVersion", answer.core)) return std::nullopt;
    if (data.get("domain").isText()) answer.domain = data.get("domain").asText();
    return answer;
}

void SoftwareInfoResolverImpl::onResponse(const Response& response) {
    // Released before end() dispatches, since a listener may start a new run that fills request_
    // again.
    request_.reset();
    if (response.fault()) {
        Log::w("handleResponse(): " + response.fault()->description(), kSoftwareInfoResolverImplTag);
        end(SoftwareInfoResolutionFailureEvent::CODE_SERVER_ERROR, response.fault()->description(), response.fault());
        return;
    }
    auto answer = readAnswer(response.result());
    if (!answer) {
        const std::string description = "Unreadable software resolution answer";
        end(SoftwareInfoResolutionFailureEvent::CODE_RESPONSE_UNPARSABLE, description,
            ResponseFault::unreadableAnswer(ResponseError::UNKNOWN_ERROR(), call_, description));
        return;
    }
    valid_ = answer->core.has_value();
    latest_ = answer->latest;
    if (!checkingVersion_) {
        serverVersion_ = answer->core;
        deps_.server.setHost(answer->domain);
        deps_.server.setSoftwareVersion(answer->core);
        resolved_ = true;
    }
    // Announced last, so that listeners already read the new state.
    end(nullptr, "");
}

void SoftwareInfoResolverImpl::end(const char* failureCode, const std::string& description, ResponseFaultPtr fault) {
    // Cleared before the dispatch, so that a listener can call load() or checkVersion() from its
    // handler. After a failed load() resolved_ is still false, and the next one asks again.
    running_ = false;
    if (checkingVersion_) {
        checkingVersion_ = false;
        deps_.bus.dispatch<SoftwareInfoResolutionEvent>(SoftwareInfoResolutionEvent::SOFTWARE_VERSION_CHECKED,
                                                        failureCode ? failureCode : "success");
        // The flag is lowered first, so one postponed load() runs once.
        if (loadAfterCheck_) {
            loadAfterCheck_ = false;
            load();
        }
        return;
    }
    if (failureCode)
        deps_.bus.dispatch<SoftwareInfoResolutionFailureEvent>(SoftwareInfoResolutionFailureEvent::RESOLUTION_ERROR,
                                                               failureCode, description, std::move(fault));
    else
        deps_.bus.dispatch<SoftwareInfoResolutionEvent>(SoftwareInfoResolutionEvent::SOFTWARE_INFO_RESOLVED);
}

}  // namespace mobile::service::remote

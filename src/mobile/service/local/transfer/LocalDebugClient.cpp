/*
 * Plays the kiosk inside the process: connection and request outcomes come from timers on the main
 * frame loop, and transfers become file writes below the cache folder. connect() stores the
 * delegate that the timers read later, so request outcomes need it to be called first, while
 * transfers report to the delegate passed with each call. Delayed callbacks are tied to life_,
 * which keeps them from reaching a destroyed client.
 */
#include <pugixml.hpp>

#include <sstream>

#include "common/util/io/FileUtil.h"
#include "mobile/service/local/transfer/LocalNetworkClients.h"
#include "mobile/util/AssetResolver.h"
#include "platform/crypto/SecureRandom.h"

namespace mobile::service::local::transfer {

using common::util::io::FileUtil;

LocalDebugClient::LocalDebugClient(std::shared_ptr<util::AssetResolver> resolver) : resolver_(std::move(resolver)) {}

// Timers and file writes still under way hold a tracker of life_; expiring it here makes them skip
// their callbacks.
LocalDebugClient::~LocalDebugClient() { life_.expire(); }

void LocalDebugClient::connect(LocalNetworkClientDelegate* delegate) {
    delegate_ = delegate;
    platform::FrameLoop::main().setTimeout(CONNECT_DELAY_MS, life_.tracker(), [this] {
        // The delegate is read when the timer fires, not when it is set, so a disconnect() within
        // the 500 ms drops the outcome.
        if (delegate_) delegate_->connectionRequestComplete(true);
    });
}

std::optional<std::string> LocalDebugClient::replyTo(const std::string& requestId, const std::string& requestBody) {
    pugi::xml_document request;
    if (!request.load_string(requestBody.c_str())) return std::nullopt;
    const auto root = request.document_element();
    if (std::string(root.child("functionName").text().get()) != "getJobNumbers") return std::nullopt;
    // A missing or non-numeric count gives 0, and the reply then holds just the leading pair.
    const int jobs = root.child("arguments").child("item").text().as_int(0);
    pugi::xml_document reply;
    auto result = reply.append_child("result");
    result.append_attribute("id") = requestId.c_str();
    result.append_child("functionName").text() = "getJobNumbers";
    auto arguments = result.append_child("arguments");
    arguments.append_attribute("type") = "Array";
    auto item = [&](const std::string& text) { arguments.append_child("item").text() = text.c_str(); };
    item("1");
    item(platform::generateUuid());
    // For 2 jobs the items are 1, id, 1, id, 2, id. A negative count adds no pairs.
    for (int i = 1; i <= jobs; ++i) {
        item(std::to_string(i));
        item(platform::generateUuid());
    }
    std::ostringstream out;
    reply.save(out, "", pugi::format_raw);
    return out.str();
}

void LocalDebugClient::sendRequest(const std::string& requestId, const std::string& requestBody, int) {
    // The reply is built at once and only its delivery waits. An unreadable request or another
    // function still reports success, but without text.
    auto reply = replyTo(requestId, requestBody);
    platform::FrameLoop::main().setTimeout(REPLY_DELAY_MS, life_.tracker(), [this, reply] {
        if (delegate_) delegate_->requestComplete(true, reply);
    });
}

std::optional<std::filesystem::path> LocalDebugClient::target(const std::string& networkPath) const {
    const std::filesystem::path relative(networkPath);
    if (relative.empty() || relative.is_absolute()) return std::nullopt;
    // Whole path components are compared: "a/../b" is refused, while a name such as "a..b" passes.
    for (const auto& part : relative)
        if (part == "..") return std::nullopt;
    return resolver_->cacheDirectory() / "transfers" / relative;
}

void LocalDebugClient::transferText(const std::string& networkPath, const std::string& content,
                                    LocalTransferDelegate* delegate) {
    auto file = target(networkPath);
    if (!file) {
        if (delegate) delegate->transferComplete(false, std::string("Invalid network path"));
        return;
    }
    auto alive = life_.tracker();
    // The write may finish after this client is gone, so the callback captures the tracker and the
    // delegate instead of this.
    FileUtil::writeUTFBytes(*file, content, true, [alive, delegate](bool written) {
        if (!alive.expired() && delegate) delegate->transferComplete(written);
    });
}

void LocalDebugClient::transferFile(const std::string& networkPath, const std::string& nativePath,
                                    LocalTransferDelegate* delegate) {
    auto file = target(networkPath);
    // The source is read only if the target path was accepted; a refused path and an unreadable
    // source end in the same message.
    auto bytes = file ? FileUtil::readBytes(nativePath) : std::nullopt;
    if (!bytes) {
        if (delegate) delegate->transferComplete(false, std::string("Could not copy ") + nativePath);
        return;
    }
    auto alive = life_.tracker();
    FileUtil::writeBytes(*file, *bytes, true, [alive, delegate](bool written) {
        if (!alive.expired() && delegate) delegate->transferComplete(written);
    });
}

}  // namespace mobile::service::local::transfer

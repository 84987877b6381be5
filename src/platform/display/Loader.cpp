/*
 * Turns an address or a block of bytes into a decoded picture shown as a child, with the outcome
 * told by an event. Local addresses become a native path and go to start(), which queues the
 * decoding and posts its result back to the frame loop. Remote ones pass through the installed
 * fetcher first, then join the same route. Each load takes a number from ticket_, and a callback
 * holding an older number is ignored. Callbacks hold the loader weakly, so a pending load does not
 * keep it alive.
 */
#include "platform/display/Loader.h"

#include <atomic>
#include <cctype>
#include <filesystem>

#include "platform/core/FrameLoop.h"
#include "platform/core/WorkerThread.h"
#include "platform/display/BitmapData.h"
#include "platform/io/Folders.h"

namespace platform {

namespace {

std::atomic<bool> decodeOnWorker{true};

// The one thread pictures are decoded on, in the order asked. It stops (and
// drops what is still queued) when the program ends, before the main frame
// loop goes.
class DecodeWorker {
public:
    static DecodeWorker& instance() {
        static DecodeWorker worker;
        return worker;
    }
    void run(std::function<void()> job) { thread_.push(std::move(job)); }

private:
    DecodeWorker() {
        FrameLoop::main();  // made first, so it outlives the worker
    }

    WorkerThread thread_;
};

Loader::RemoteFetcher& remoteFetcher() {
    static Loader::RemoteFetcher fetcher;
    return fetcher;
}

// rfind with position 0 can match only at the start, so the rest of a long address is not
// searched.
bool startsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "%41" gives 4 * 16 + 1 = 65, the letter A. A "%" without two hex digits after it is kept as it
// stands, so "100%" comes out unchanged.
std::string percentDecoded(const std::string& s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '%' && i + 2 < s.size()) {
            int hi = hexValue(s[i + 1]), lo = hexValue(s[i + 2]);
            if (hi >= 0 && lo >= 0) {
                out += char(hi * 16 + lo);
                i += 2;
                continue;
            }
        }
        out += s[i];
    }
    return out;
}

// Has the address a scheme ("http:", "ftp:", ...) other than a drive-less path?
bool hasScheme(const std::string& s) {
    size_t colon = s.find(':');
    if (colon == std::string::npos || colon == 0) return false;
    for (size_t i = 0; i < colon; ++i) {
        // isalnum is undefined for negative values, which a plain char can hold for non-ASCII
        // bytes.
        unsigned char c = static_cast<unsigned char>(s[i]);
        if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return false;
    }
    return true;
}

}  // namespace

Loader::Loader(FrameLoop* loop) : loop_(loop ? *loop : FrameLoop::main()) {}

Loader::~Loader() = default;

std::string Loader::nativePathOf(const std::string& address) {
    if (address.empty()) return "";
    if (startsWith(address, "file://")) {
        std::string rest = address.substr(7);
        if (startsWith(rest, "localhost/")) rest = rest.substr(9);
        rest = percentDecoded(rest);
        if (rest.empty() || rest.front() != '/' || rest.find('\0') != std::string::npos) return "";
        return rest;
    }
    if (startsWith(address, "app:")) {
        // Decoding comes before the checks, so an escaped "%2e%2e" is judged as "..".
        std::string rest = percentDecoded(address.substr(4));
        if (rest.find('\0') != std::string::npos) return "";
        while (!rest.empty() && rest.front() == '/') rest.erase(0, 1);
        // Inside the application folder only.
        std::filesystem::path relative = std::filesystem::path(rest).lexically_normal();
        // Normalizing moves any surplus ".." to the front, so the first part is enough to look at:
        // "img/../x.png" becomes "x.png", while "img/../../x.png" becomes "../x.png" and is
        // refused.
        if (relative.empty() || *relative.begin() == "..") return "";
        return (Folders::application() / relative).string();
    }
    if (address.front() == '/' && address.find('\0') == std::string::npos) return address;
    return "";
}

void Loader::load(const std::string& address, const DecodeOptions& options) {
    unload();
    address_ = address;
    std::string path = nativePathOf(address);
    if (!path.empty()) {
        start(path, {}, true, options);
        return;
    }
    const uint64_t ticket = ++ticket_;
    loading_ = true;
    std::weak_ptr<DisplayObject> weak = weak_from_this();
    // A local address that gave no path is kept from the fetcher and fails below.
    if (hasScheme(address) && !startsWith(address, "file:") && !startsWith(address, "app:") && remoteFetcher()) {
        RemoteFetcher fetcher = remoteFetcher();
        fetcher(address, [weak, ticket, options](std::vector<uint8_t> bytes, std::string error) {
            auto self = std::static_pointer_cast<Loader>(weak.lock());
            // close() or a newer load() has changed ticket_ by now, so a late answer is dropped.
            if (!self || self->ticket_ != ticket) return;
            if (!error.empty()) {
                self->fail(ticket, error);
                return;
            }
            // The same ticket goes on: start() takes a new one.
            self->start("", std::move(bytes), false, options);
        });
        return;
    }
    std::string text = "Error #2035: URL Not Found. URL: " + address;
    // Posted rather than told at once, so listeners added after load() returns still hear it.
    loop_.post([weak, ticket, text] {
        auto self = std::static_pointer_cast<Loader>(weak.lock());
        if (self) self->fail(ticket, text);
    });
}

void Loader::loadBytes(std::vector<uint8_t> bytes, const DecodeOptions& options) {
    unload();
    address_.clear();
    start("", std::move(bytes), false, options);
}

void Loader::start(const std::string& path, std::vector<uint8_t> bytes, bool fromFile, const DecodeOptions& options) {
    const uint64_t ticket = ++ticket_;
    loading_ = true;
    std::weak_ptr<DisplayObject> weak = weak_from_this();
    FrameLoop* loop = &loop_;
    // The job owns the bytes and a copy of the options and touches no loader member, since it may
    // run on the worker while the loader changes or goes away.
    auto work = [weak, ticket, loop, path, bytes = std::move(bytes), fromFile, options]() mutable {
        DecodeResult result = fromFile ? ImageCodec::decodeFile(path, options) : ImageCodec::decode(bytes, options);
        bytes.clear();
        loop->post([weak, ticket, result = std::move(result)]() mutable {
            // The locked pointer also keeps the loader alive while finish() runs its listeners.
            auto self = std::static_pointer_cast<Loader>(weak.lock());
            if (!self || self->ticket_ != ticket) {
                // Nobody waits for this picture any more.
                if (result.bitmap) result.bitmap->dispose();
                return;
            }
            self->finish(ticket, std::move(result));
        });
    };
    if (decodeOnWorker.load()) {
        DecodeWorker::instance().run(std::move(work));
    } else {
        loop_.post(std::move(work));
    }
}

void Loader::finish(uint64_t ticket, DecodeResult result) {
    if (ticket != ticket_ || !loading_) return;
    if (!result.ok()) {
        std::string text = "Error #2124: Loaded file is an unknown type. " + result.error;
        result_ = std::move(result);
        // loading_ must still be true here, or fail() would return without sending the event.
        fail(ticket, text);
        return;
    }
    loading_ = false;
    result_ = result;
    // The Bitmap alone keeps the pixels, so lastResult() does not hold them in memory after the
    // content is let go.
    result_.bitmap.reset();
    content_ = std::make_shared<Bitmap>(result.bitmap);
    addChild(content_);
    // Sent last, with loading_ cleared and content_ set, so a listener can take the content or
    // start another load.
    dispatchEvent(std::make_shared<Event>(Event::COMPLETE));
}

void Loader::fail(uint64_t ticket, const std::string& text) {
    if (ticket != ticket_ || !loading_) return;
    loading_ = false;
    dispatchEvent(std::make_shared<IOErrorEvent>(text));
}

void Loader::close() {
    if (!loading_) return;
    // A decode already queued still runs; the new number makes its result be disposed of on
    // arrival.
    ++ticket_;
    loading_ = false;
}

void Loader::unload() {
    close();
    removeContent();
}

std::shared_ptr<Bitmap> Loader::takeContent() {
    auto content = content_;
    removeContent();
    return content;
}

void Loader::removeContent() {
    if (!content_) return;
    auto content = std::move(content_);
    content_.reset();
    // The content may have been moved to another container meanwhile, and is then left there.
    if (content->parent() == this) removeChild(content.get());
}

void Loader::setRemoteFetcher(RemoteFetcher fetcher) { remoteFetcher() = std::move(fetcher); }

// Read as each decode is queued, so jobs already queued stay where they are.
void Loader::setDecodeOnWorker(bool onWorker) { decodeOnWorker.store(onWorker); }

}  // namespace platform

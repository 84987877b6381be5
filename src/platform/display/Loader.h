#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "platform/display/Bitmap.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/ImageCodec.h"

namespace platform {

class FrameLoop;

// A load failed ("ioError"), with the reason as text.
class IOErrorEvent : public Event {
public:
    static constexpr const char* IO_ERROR = "ioError";

    explicit IOErrorEvent(std::string text, std::string type = IO_ERROR)
        : Event(std::move(type)), text_(std::move(text)) {}
    const std::string& text() const { return text_; }
    std::shared_ptr<Event> clone() const override { return std::make_shared<IOErrorEvent>(*this); }
    std::string toString() const override { return "[IOErrorEvent type=\"" + type() + "\" text=\"" + text_ + "\"]"; }

private:
    std::string text_;
};

// The runtime's display loader: loads a picture from an address, decodes it
// and shows it as its one child, a Bitmap (content()).
//
// Addresses: an absolute native path, a "file://" URL (percent escapes
// decoded) or an "app:/" URL (the application folder, Folders::application();
// one that leads out of that folder fails).
// Other addresses ("http://", "https://", ...) are fetched through the remote
// fetcher when one is installed (setRemoteFetcher) and fail otherwise. Only
// PNG and JPEG are decoded, told by their signature; a corrupt, truncated or
// oversized picture (DecodeOptions::maxPixels) fails.
//
// A load ends, always later than load() (at a turn of the frame loop), with
// "complete" (content() set) or an IOErrorEvent "ioError". Decoding runs on a
// worker thread (or within the loop's turn, see setDecodeOnWorker). One load at
// a time: a new load() first closes the one running and unloads the content.
// close() stops a load (nothing is told for it); unload() does that and
// removes the content and forgets it. As in the runtime the content stays
// usable for whoever still holds it (its pixels go with the last holder).
//
// Make loaders with std::make_shared. The frame loop must outlive loads under
// way (the main loop does).
class Loader : public DisplayObjectContainer {
public:
    explicit Loader(FrameLoop* loop = nullptr);
    ~Loader() override;

    void load(const std::string& address, const DecodeOptions& options = {});
    // Decodes bytes held in memory the same way.
    void loadBytes(std::vector<uint8_t> bytes, const DecodeOptions& options = {});
    // Stops the load under way, if any; nothing is told for it.
    void close();
    // close(), then removes the content from the loader and forgets it (its
    // pixels are not disposed of).
    void unload();

    bool loading() const { return loading_; }
    // The address of the last load ("" for loadBytes).
    const std::string& address() const { return address_; }
    // The loaded picture (null before "complete" and after unload()).
    const std::shared_ptr<Bitmap>& content() const { return content_; }
    // The content, taken out of the loader as unload() does (the load under
    // way, if any, goes on).
    std::shared_ptr<Bitmap> takeContent();
    // What the last decode reported (format, stored size, orientation).
    const DecodeResult& lastResult() const { return result_; }

    // The native path of a local address ("" when it is not one).
    static std::string nativePathOf(const std::string& address);

    // Fetches the bytes of a remote address; calls `done` once, on the frame
    // loop thread, with the bytes or with an error text (bytes then ignored).
    using FetchDone = std::function<void(std::vector<uint8_t> bytes, std::string error)>;
    using RemoteFetcher = std::function<void(const std::string& address, FetchDone done)>;
    // For every loader of the run; none: remote addresses fail.
    static void setRemoteFetcher(RemoteFetcher fetcher);
    // Decode on a worker thread (true, the default) or within the frame loop's
    // next turn (false; deterministic tests).
    static void setDecodeOnWorker(bool onWorker);

private:
    void start(const std::string& path, std::vector<uint8_t> bytes, bool fromFile, const DecodeOptions& options);
    void finish(uint64_t ticket, DecodeResult result);
    void fail(uint64_t ticket, const std::string& text);
    void removeContent();

    FrameLoop& loop_;
    uint64_t ticket_ = 0;
    bool loading_ = false;
    std::string address_;
    std::shared_ptr<Bitmap> content_;
    DecodeResult result_;
};

using LoaderPtr = std::shared_ptr<Loader>;

}  // namespace platform

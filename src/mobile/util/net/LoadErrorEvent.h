#pragma once

#include <memory>
#include <string>

#include "platform/core/Event.h"

namespace mobile::util::net {

// The failure of a URL load: "ioError" (network failure, time-out or an
// answer that is not 2xx) or "securityError" (TLS failure).
class LoadErrorEvent : public platform::Event {
public:
    static constexpr const char* IO_ERROR = "ioError";
    static constexpr const char* SECURITY_ERROR = "securityError";

    LoadErrorEvent(std::string type, std::string text, int status = 0)
        : platform::Event(std::move(type)), text_(std::move(text)), status_(status) {}

    const std::string& text() const { return text_; }
    // The HTTP status of the answer, 0 when none came.
    int status() const { return status_; }

    std::shared_ptr<platform::Event> clone() const override { return std::make_shared<LoadErrorEvent>(*this); }
    std::string toString() const override { return "[LoadErrorEvent type=\"" + type() + "\" text=\"" + text_ + "\"]"; }

private:
    std::string text_;
    int status_;
};

}  // namespace mobile::util::net

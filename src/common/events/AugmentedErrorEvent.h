#pragma once

#include <exception>
#include <memory>
#include <string>

#include "platform/core/Event.h"

namespace common::events {

// A generic error event made from a thrown error: its text is the error's
// message and its error number the error's number (the system error code for
// a std::system_error, else 0).
class AugmentedErrorEvent : public platform::Event {
public:
    static constexpr const char* ERROR = "error";

    explicit AugmentedErrorEvent(std::exception_ptr error, std::string type = ERROR, bool bubbles = false);

    const std::exception_ptr& error() const { return error_; }
    const std::string& text() const { return text_; }
    int errorID() const { return errorID_; }

    std::shared_ptr<platform::Event> clone() const override;
    std::string toString() const override;

private:
    std::exception_ptr error_;
    std::string text_;
    int errorID_ = 0;
};

}  // namespace common::events

/*
 * Builds an error event by rethrowing a captured exception to read its message and code; clone
 * derives both again from the same exception.
 */
#include "common/events/AugmentedErrorEvent.h"

#include <system_error>

namespace common::events {

AugmentedErrorEvent::AugmentedErrorEvent(std::exception_ptr error, std::string type, bool bubbles)
    : platform::Event(std::move(type), bubbles), error_(std::move(error)) {
    // std::rethrow_exception requires a non-null pointer, so a null error keeps the empty text and
    // number 0.
    if (!error_) return;
    try {
        // std::system_error derives from std::exception, so its handler must come first or the
        // code would be lost.
        std::rethrow_exception(error_);
    } catch (const std::system_error& e) {
        text_ = e.what();
        errorID_ = e.code().value();
    } catch (const std::exception& e) {
        text_ = e.what();
    } catch (...) {
    }
}

std::shared_ptr<platform::Event> AugmentedErrorEvent::clone() const {
    return std::make_shared<AugmentedErrorEvent>(error_, type(), bubbles());
}

std::string AugmentedErrorEvent::toString() const {
    return "[AugmentedErrorEvent type=\"" + type() + "\" text=\"" + text_ + "\" errorID=" + std::to_string(errorID_) +
           "]";
}

}  // namespace common::events

/*
 * Maps events, exceptions and backend faults to short texts. Null gives UNKNOWN in every overload,
 * while a fault that tells nothing more gives UNKNOWN_NETWORK_ERROR.
 */
#include "mobile/util/ErrorDescription.h"

#include <filesystem>
#include <ios>

namespace mobile::util {

std::string ErrorDescription::describe(const platform::Event* event) {
    if (!event) return UNKNOWN;
    if (event->type() == IO_ERROR_EVENT) return IO_ERROR;
    if (event->type() == SECURITY_ERROR_EVENT) return SECURITY_ERROR;
    return UNKNOWN;
}

// The choice rests on the dynamic type, so callers must catch by reference; a sliced copy would
// give UNKNOWN.
std::string ErrorDescription::describe(const std::exception& error) {
    if (dynamic_cast<const std::filesystem::filesystem_error*>(&error) ||
        dynamic_cast<const std::ios_base::failure*>(&error))
        return IO_LOCAL_ERROR;
    if (dynamic_cast<const SecurityError*>(&error)) return SECURITY_ERROR;
    return UNKNOWN;
}

// An exception_ptr shows its content only when rethrown. Thrown values not derived from
// std::exception, such as an int, end in the last handler.
std::string ErrorDescription::describe(const std::exception_ptr& error) {
    if (!error) return UNKNOWN;
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return describe(e);
    } catch (...) {
        return UNKNOWN;
    }
}

std::string ErrorDescription::describe(const service::remote::ResponseFault* fault) {
    if (!fault) return UNKNOWN;
    if (!fault->description().empty()) return fault->description();
    if (fault->error() && fault->error() != service::remote::ResponseError::UNKNOWN_ERROR())
        return fault->error()->code();
    return UNKNOWN_NETWORK_ERROR;
}

}  // namespace mobile::util

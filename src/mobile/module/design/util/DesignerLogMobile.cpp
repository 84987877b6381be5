/*
 * Passes each log call to the application Log's function for the same level and puts TAG_PREFIX in
 * front of the tag, so "canvas" is logged as "DesignerLog.canvas".
 */
#include "mobile/module/design/util/DesignerLogMobile.h"

#include "common/util/logging/Log.h"

namespace mobile::module::design::util {

using common::util::logging::Log;

void DesignerLogMobile::verbose(const std::string& message, const std::string& tag) {
    // TAG_PREFIX is a plain character pointer; the std::string on the right makes this a
    // concatenation.
    Log::v(message, TAG_PREFIX + tag);
}
void DesignerLogMobile::debug(const std::string& message, const std::string& tag) { Log::d(message, TAG_PREFIX + tag); }
void DesignerLogMobile::info(const std::string& message, const std::string& tag) { Log::i(message, TAG_PREFIX + tag); }
void DesignerLogMobile::warn(const std::string& message, const std::string& tag) { Log::w(message, TAG_PREFIX + tag); }
void DesignerLogMobile::error(const std::string& message, const std::string& tag) { Log::e(message, TAG_PREFIX + tag); }

}  // namespace mobile::module::design::util

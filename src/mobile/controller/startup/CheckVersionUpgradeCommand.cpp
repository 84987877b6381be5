/*
 * Clears drawn assets that belong to another application version, using a small local store to
 * remember which version ran last. If the versions match, neither the folder nor the store is
 * touched.
 */
#include "mobile/controller/startup/CheckVersionUpgradeCommand.h"

#include <filesystem>
#include <system_error>

#include "common/data/SoftwareVersion.h"
#include "common/util/logging/Log.h"
#include "mobile/controller/startup/facts/StartupFacts.h"
#include "mobile/startup/ApplicationDescriptor.h"
#include "platform/framework/Injector.h"
#include "platform/io/SharedObject.h"

namespace mobile::controller::startup {

using common::util::logging::Log;

namespace {
// Compares parsed versions, not texts. A missing, non-text or unparsable value on either side
// yields false, so it is handled like a version change.
bool sameVersion(const platform::Value& stored, const std::string& running) {
    if (!stored.isText()) return false;
    auto a = common::data::SoftwareVersion::parse(stored.asText());
    auto b = common::data::SoftwareVersion::parse(running);
    return a && b && a->isEqualTo(*b);
}
}  // namespace

void CheckVersionUpgradeCommand::execute() {
    Log::d("execute()", TAG);
    auto store = platform::SharedObject::getLocal(VERSION_CACHE_NAME);
    const std::string& running = mobile::startup::ApplicationDescriptor::version();
    if (sameVersion(store->get("version"), running)) {
        Log::v("No upgrade detected", TAG);
        return;
    }
    std::error_code error;
    // The error_code overload does not throw. A folder that does not exist is no error, and any
    // other failure is only logged so that start-up goes on.
    std::filesystem::remove_all(injector().get<facts::StartupFacts>()->nativeAssetsFolder(), error);
    if (error) Log::w("native assets not deleted: " + error.message(), TAG);
    store->set("version", running);
    store->flush();
}

}  // namespace mobile::controller::startup

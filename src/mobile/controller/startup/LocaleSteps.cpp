/*
 * Reads the default locale file asynchronously, hands its text to the LocalizationManager and
 * announces the phase, staying detained until the read has answered.
 */
#include "mobile/controller/startup/LocaleSteps.h"

#include "common/util/io/FileUtil.h"
#include "common/util/logging/Log.h"
#include "mobile/controller/localisation/LocalizationManager.h"
#include "mobile/controller/startup/events/StartupEvent.h"
#include "mobile/util/AssetResolver.h"
#include "platform/framework/Injector.h"

namespace mobile::controller::startup {

using common::util::io::FileUtil;
using common::util::logging::Log;
using events::StartupEvent;

void LoadLocaleCommand::execute() {
    detain();
    auto file = injector().get<mobile::util::AssetResolver>()->defaultLocaleFile();
    auto alive = life_.tracker();
    FileUtil::readUTFBytes(file, std::nullopt, [this, alive, file](std::optional<std::string> text) {
        // The tracker is a copy held by the callback, so it can be tested before any member is
        // touched, even when the command is already gone.
        if (alive.expired()) return;
        release();
        if (!text) Log::e("The default texts could not be read: " + file.string(), TAG);
        // A failed read passes an empty optional on, and start-up continues.
        injector().get<localisation::LocalizationManager>()->init(text);
        dispatch<StartupEvent>(StartupEvent::DEFAULT_LOCALE_LOADED);
    });
}

}  // namespace mobile::controller::startup

/*
 * Maps the upload screens to plain answer screens from one table of names and answers; choosing
 * the demo album also hands an album on as navigation data.
 */
#include "mobile/standins/cart/CartStandIns.h"

#include "mobile/model/domain/Album.h"
#include "mobile/module/ui/StandInScreens.h"
#include "platform/framework/Command.h"
#include "platform/framework/CommandMap.h"
#include "platform/framework/Injector.h"

namespace mobile::standins::cart {

using module::navigation::NavData;
using module::ui::StandInAnswer;

namespace {

// Passed as a function rather than a value, and each call makes a new album, so a change to one
// result does not show up in the next.
NavData demoAlbum(platform::Injector&) {
    auto album = std::make_shared<model::domain::Album>(4711);
    album->name = "Demo album";
    return album;
}

}  // namespace

// The command map stays unnamed because these screens bind no commands.
void mapStandIns(platform::Injector& injector, platform::CommandMap&) {
    const std::pair<const char*, module::ui::StandInSpec> screens[] = {
        {"KioskOrderUploadController", {{StandInAnswer::continueWith("Send to the kiosk"), StandInAnswer::goBack("Cancel")}}},
        {"UploadDestinationController", {{StandInAnswer::continueWith("Demo album", demoAlbum), StandInAnswer::goBack()}}},
        {"OnlineUploadsController", {{StandInAnswer::goBack()}}},
        {"OrderUploadsController", {{StandInAnswer::continueWith("Uploads complete"), StandInAnswer::goBack("Close")}}},
    };
    for (const auto& [name, spec] : screens) module::ui::mapStandInScreen(injector, name, spec);
}

}  // namespace mobile::standins::cart

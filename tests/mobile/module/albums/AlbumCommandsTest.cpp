// A new online album: the name kept as typed for the answer (which the
// account module turns into the album).
#include "mobile/module/albums/AlbumCommands.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "mobile/model/events/AlbumFormEvent.h"
#include "mobile/model/transient/TransientAccountData.h"
#include "mobile/model/transient/sources/AlbumSource.h"
#include "mobile/module/albumSource/SourceManager.h"
#include "mobile/service/events/AccountServiceResponseEvent.h"
#include "mobile/service/remote/Response.h"
#include "platform/framework/CommandMap.h"

using mobile::model::events::AlbumFormEvent;

namespace {

// Only the bus and the source manager are mapped by hand. The TransientAccountData read at the end
// is not, so it has to come from the injector once the mapping command has run.
TEST(AlbumCommandsTest, TheNewAlbumsNameIsKeptAsTyped) {
    auto bus = std::make_shared<platform::EventDispatcher>();
    platform::Injector injector;
    injector.mapValue(bus);
    auto manager = std::make_shared<mobile::module::albumSource::SourceManager>(bus, nullptr, nullptr);
    injector.mapValue(manager);
    platform::CommandMap commands(*bus, injector);
    // Has to run before the dispatch below, because a submission sent earlier would find nothing
    // mapped to it.
    commands.execute<mobile::module::albums::DoAlbumsMappingCommand>();

    // The outer spaces are the point of the case: a trimmed "Holiday" would fail the comparison.
    bus->dispatchEvent(std::make_shared<AlbumFormEvent>(AlbumFormEvent::NEW_ALBUM_FORM_SUBMISSION, " Holiday "));
    EXPECT_EQ(injector.get<mobile::model::transient::TransientAccountData>()->newAlbumName, " Holiday ");
}

}  // namespace

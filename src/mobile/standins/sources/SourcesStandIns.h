#pragma once

// The least of the photo sources and media selection (subsystem 16) that
// the start-up, the running mappings and the flows use, until it lands: the
// album sources' step at the end of the start-up; the device albums' rows of
// the running application, whose commands only log that they were asked;
// the source manager with a device source (its choice, the refresh switch
// and refresh marks are logged); and the photo grid, which continues (the
// selection committed) or goes back. The photo sources' own mapping replaces
// these and this folder goes.

#include <memory>
#include <string>

#include "mobile/controller/startup/standins/NotYetBuiltCommand.h"
#include "platform/core/Event.h"
#include "platform/framework/Command.h"

namespace platform {
class CommandMap;
class Injector;
}  // namespace platform

namespace mobile::standins::sources {

// The device albums are wanted.
class DeviceAlbumEvent : public platform::Event {
public:
    static constexpr const char* DEVICE_ALBUMS_REQUIRED = "deviceAlbumsRequired";
    static constexpr const char* ALL_PHOTOS_ALBUMS_REQUIRED = "allPhotosAlbumsRequired";
    explicit DeviceAlbumEvent(std::string type) : Event(std::move(type)) {}
    platform::EventPtr clone() const override { return std::make_shared<DeviceAlbumEvent>(*this); }
};

// "finaliseStartupRequested": registers the album sources with the source
// manager; there are none without the photo sources.
class InitSourcesCommand : public platform::Command {
public:
    void execute() override {}
};

using controller::startup::standins::NotYetBuiltCommand;
class LoadDeviceAlbumsCommand : public NotYetBuiltCommand {
public:
    LoadDeviceAlbumsCommand() : NotYetBuiltCommand("LoadDeviceAlbumsCommand", "subsystem 16") {}
};
class LoadDeviceAllPhotosAlbumCommand : public NotYetBuiltCommand {
public:
    LoadDeviceAllPhotosAlbumCommand() : NotYetBuiltCommand("LoadDeviceAllPhotosAlbumCommand", "subsystem 16") {}
};

// Registers InitSourcesCommand as the chain's step of that name, maps the
// device albums' rows (94 and 95 of the running application's table), binds
// the source manager and registers the photo grid's screen.
void mapStandIns(platform::Injector& injector, platform::CommandMap& commands);

}  // namespace mobile::standins::sources

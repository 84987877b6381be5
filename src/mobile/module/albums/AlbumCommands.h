#pragma once

#include "platform/framework/Command.h"

namespace mobile::module::albums {

// "newAlbumFormSubmission": keeps the name for the answer and asks the
// backend to create the album ("addAlbum"); the answer is
// "createAlbumResponse".
class CreateAlbumCommand : public platform::Command {
public:
    void execute() override;
};

// The album screens' sub-module: also maps the new-album dialogue as an
// overlay controller named "NewAlbumOverlayController".
class DoAlbumsMappingCommand : public platform::Command {
public:
    void execute() override;
};

}  // namespace mobile::module::albums

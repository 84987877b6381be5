#pragma once

#include <vector>

#include "mobile/model/domain/Album.h"
#include "platform/core/EventDispatcher.h"
#include "platform/framework/Command.h"

namespace mobile::module::account {

// Puts album records of the server into the account's "online" source: each
// converted in order and given to the source, replacing its albums
// (performSync) or before those it holds; then onAlbumsSaved. The albums live
// in memory only. The event albums build on this too.
class SaveAccountAlbumsCommand : public platform::Command {
protected:
    void save(const platform::Value& records, bool performSync);
    virtual void onAlbumsSaved(const std::vector<model::domain::AlbumPtr>& albums) { (void)albums; }
};

// "getAlbumsResponse", "refreshAlbumsResponse": a successful answer replaces
// the source's albums, its first upload album becomes the account's (kept
// when there is none), then "localAlbumsSaved" (a load) or
// "localAlbumsRefreshed" (a refresh) carries the list. Errors change nothing.
class SaveLoadedAlbumsCommand : public SaveAccountAlbumsCommand {
public:
    void execute() override;

protected:
    void onAlbumsSaved(const std::vector<model::domain::AlbumPtr>& albums) override;
};

// "createAlbumResponse": the new album (the answer's id, named as the
// customer typed it) is appended to the source, unstored.
class SaveNewlyCreatedAlbumCommand : public platform::Command {
public:
    void execute() override;
};

// "loadOnlineAlbums": loads the account's albums, logging in by password
// first when needed and possible; the event's callback hears exactly once
// whether they were loaded. A customer who cannot be logged in again, or
// whose last auto-login failed, hears false at once.
class LoadOnlineAlbumsCommand : public platform::Command {
public:
    void execute() override;

private:
    void load();
    void finish(bool loaded);

    std::vector<platform::Subscription> waits_;
};

}  // namespace mobile::module::account

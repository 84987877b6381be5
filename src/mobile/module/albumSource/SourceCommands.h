#pragma once

#include <memory>
#include <string>

#include "mobile/module/albumSource/SourceManager.h"
#include "mobile/module/navigation/INavProcessDelegate.h"
#include "platform/core/Lifetime.h"
#include "platform/framework/Command.h"

namespace mobile::module::social {
class SocialService;
}

namespace mobile::module::albumSource {

// Base of the four source commands: the source named by the event (the
// registered one: "online" is always the account's source) and the event's
// callback, called at most once.
class SourceCommand : public platform::Command {
protected:
    class SourceEvent& sourceEvent() const;
    AlbumSourcePtr source() const;
    std::shared_ptr<SourceManager> manager() const;
    std::shared_ptr<social::SocialService> socialService(const std::string& sourceId) const;
    void answer(bool success) const;
};

// "requestRevive": brings a source to a loaded album list without asking the
// user anything. A loading source is left alone (no answer at all); a loaded
// one answers true at once.
class SourceReviveRequestCommand : public SourceCommand {
public:
    void execute() override;

private:
    void reviveSocial(const AlbumSourcePtr& source);
    void complete(bool success);
    platform::Lifetime life_;
};

// "requestAuth": signs the user in where the chosen source needs it: the
// login flow for the account, a connection check, the social login with its
// other-account question.
class SourceAuthRequestCommand : public SourceCommand, public navigation::INavProcessDelegate {
public:
    void execute() override;

    void processCreated(navigation::NavProcess&) override {}
    void processFinished(navigation::NavProcess&) override;
    void processCancelled(navigation::NavProcess&) override;

private:
    void connected(bool isConnected);
    void socialLogin();
    void loggedIn(bool success);
    void askAboutOtherAccount(int affectedItems);
    void finish(bool result);

    AlbumSourcePtr source_;
    std::shared_ptr<social::SocialService> service_;
    std::string previousUserId_;
    platform::Lifetime life_;
};

// "refreshAlbums": loads the albums of a loaded source again; a failed
// refresh keeps the previous albums.
class SourceAlbumsRefreshCommand : public SourceCommand {
public:
    void execute() override;

private:
    void complete(bool success, std::shared_ptr<std::vector<model::domain::AlbumPtr>> albums);

    AlbumSourcePtr source_;
    platform::Subscription refreshed_;
    platform::Subscription response_;
    platform::Lifetime life_;
};

// "cancelAuth": cancels a running social sign-in.
class SourceAuthCancelCommand : public SourceCommand {
public:
    void execute() override;
};

// "finaliseStartupRequested": registers the device and online account
// sources, in that order (the social set-up registers the social ones).
class InitSourcesCommand : public platform::Command {
public:
    void execute() override;
};

// The photo sources' core module: the four source requests, each a new
// command per event.
class DoSourceMappingCommand : public platform::Command {
public:
    void execute() override;
};

// Binds the source manager (with each lower layer's face of it), registers
// the start-up's album-sources step and maps the device-album requests; the
// module list's services call it before the modules map themselves.
void mapSourceServices(platform::Injector& injector, platform::CommandMap& commands);

}  // namespace mobile::module::albumSource

#pragma once

#include <string>
#include <vector>

#include "platform/core/Lifetime.h"
#include "platform/framework/Command.h"

namespace mobile::module::social {

// Maps the social module's requests ("deauthenticateAll",
// "deauthenticateSocial", "checkCartAuth", "shareAlbumImage") and, once, the
// set-up on "finaliseStartupRequested"; binds the social accounts and the
// share dialogue's controller (a new one for each request).
class DoSocialMappingCommand : public platform::Command {
public:
    void execute() override;
};

// At the end of start-up, for "facebook", "instagram" and "dropbox": the
// service registered under that name is initialised with the login web
// view, its album source is added to the source manager beside it, and it
// gets a settings account. A source without a registered service is skipped.
class SocialSetupCommand : public platform::Command {
public:
    void execute() override;
};

// "deauthenticateSocial": deletes the source's downloaded photos and logs
// its service out; the callback gets the logout's flag.
class SocialDeauthSocialRequestCommand : public platform::Command {
public:
    void execute() override;
private:
    platform::Lifetime life_;  // the logout's answer releases only a live command
};

// "deauthenticateAll": once the connection is checked, deletes the three
// sources' downloaded photos and logs every active service out (waiting for
// the logouts only when connected); the callback always gets true.
class SocialDeauthAllRequestCommand : public platform::Command {
public:
    void execute() override;

private:
    void run(bool connected);
    void end();
    int waiting_ = 0;
    bool ended_ = false;
    platform::Lifetime life_;  // the check's and the logouts' answers reach only a live command
};

// "checkCartAuth": for each social source whose photos are in the cart, the
// service's login must still be accepted; otherwise the customer is asked to
// log in again (the service is logged out first, so the login is a real one)
// or to remove the items. True when nothing was removed and every login
// holds; false without a connection, after a removal, a failed login, a
// login as someone else, or any other answer.
class CheckCartAuthCommand : public platform::Command {
public:
    void execute() override;

private:
    void checkFrom(size_t index);
    void ask(size_t index, bool offerLogin);
    void relogin(size_t index);
    void end(bool result);

    std::vector<std::string> sources_;
    std::string notedUserId_;
    bool removed_ = false;
    bool ended_ = false;
    platform::Lifetime life_;  // the services' answers reach only a live command
};

}  // namespace mobile::module::social

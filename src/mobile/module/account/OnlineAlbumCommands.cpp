/*
 * Fills the online album source from server answers and lets a caller wait until that has
 * happened. LoadOnlineAlbumsCommand sends the request, after an auto-login if no session is open,
 * while SaveLoadedAlbumsCommand stores the answer and announces the local event the loader waits
 * for. The two meet only on the event bus, so the loader reports success when the albums are in
 * the source, not when the server has answered.
 */
#include "mobile/module/account/OnlineAlbumCommands.h"

#include "mobile/model/Account.h"
#include "mobile/model/transient/OnlineAlbumSource.h"
#include "mobile/module/account/AccountEvents.h"
#include "mobile/module/account/TransientAccountData.h"
#include "mobile/service/events/AccountServiceResponseEvent.h"
#include "mobile/service/local/LocalPersistenceEvent.h"
#include "mobile/service/remote/AccountService.h"
#include "mobile/service/stock/translator/ObjectTranslator.h"
#include "platform/framework/Injector.h"

namespace mobile::module::account {

using model::domain::Album;
using model::domain::AlbumPtr;
using service::events::AccountServiceResponseEvent;
using service::local::LocalPersistenceEvent;

namespace {
// Builds a list of base-class pointers to the same album objects; the albums themselves aren't
// copied.
service::local::Records asRecords(const std::vector<AlbumPtr>& albums) {
    return service::local::Records(albums.begin(), albums.end());
}
}  // namespace

// With performSync the received albums replace the list; otherwise the present ones are appended,
// so 2 received and 3 present give 5, the new ones first. Entries that don't translate to an album
// are left out, and a result that isn't an array counts as no albums.
void SaveAccountAlbumsCommand::save(const platform::Value& records, bool performSync) {
    auto source = injector().get<model::transient::OnlineAlbumSource>();
    auto translator = injector().get<service::stock::translator::ObjectTranslator>();
    std::vector<AlbumPtr> albums;
    if (records.isArray())
        for (const auto& record : records.asArray())
            if (auto album = std::dynamic_pointer_cast<Album>(translator->convertObject(record, "Album")))
                albums.push_back(std::move(album));
    if (!performSync) albums.insert(albums.end(), source->albums().begin(), source->albums().end());
    source->setAlbumsListSource(albums, true);
    onAlbumsSaved(albums);
}

void SaveLoadedAlbumsCommand::execute() {
    const auto& answer = eventAs<AccountServiceResponseEvent>();
    // An error leaves the source as it was and announces nothing; a waiting loader learns of it
    // from the same response.
    if (answer.isErrorResponse()) return;
    save(answer.response->result(), true);
}

void SaveLoadedAlbumsCommand::onAlbumsSaved(const std::vector<AlbumPtr>& albums) {
    // The first album flagged as mobile becomes the account's. If none is, the account keeps the
    // one it has.
    for (const auto& album : albums)
        if (album->isMobileAlbum) {
            injector().get<model::Account>()->setMobileAlbum(album);
            break;
        }
    const bool refresh = event()->type() == AccountServiceResponseEvent::REFRESH_ALBUMS_RESPONSE;
    dispatch<LocalPersistenceEvent>(refresh ? LocalPersistenceEvent::LOCAL_ALBUMS_REFRESHED
                                            : LocalPersistenceEvent::LOCAL_ALBUMS_SAVED,
                                    asRecords(albums));
}

void SaveNewlyCreatedAlbumCommand::execute() {
    const auto& answer = eventAs<AccountServiceResponseEvent>();
    if (answer.isErrorResponse()) return;
    // The result is read as the new album's id alone: 812 gives an album with id 812 and the text
    // "812". The name therefore comes from the transient data.
    const auto id = static_cast<int32_t>(answer.response->result().toInt64());
    auto album = std::make_shared<Album>(id, std::to_string(id));
    album->name = injector().get<TransientAccountData>()->newAlbumName;
    injector().get<model::transient::OnlineAlbumSource>()->addAlbum(album);
}

void LoadOnlineAlbumsCommand::execute() {
    auto account = injector().get<model::Account>();
    if (account->sessionId()) {
        detain();
        load();
        return;
    }
    // With no login possible, or after a failed auto-login, the caller is answered at once and the
    // command is never detained.
    if (!account->isAutoLoginPossible() || account->autoLoginError) {
        eventAs<AccountActionAsyncEvent>().complete(false);
        return;
    }
    detain();
    auto& bus = eventDispatcher();
    // Only a failure ends the wait here. A successful answer is just the start of the login
    // sequence, so loading waits for its completion.
    waits_.push_back(bus.subscribe(AccountServiceResponseEvent::ACCOUNT_AUTO_LOGIN_RESPONSE, [this](platform::Event& e) {
        auto* answer = dynamic_cast<AccountServiceResponseEvent*>(&e);
        if (answer && answer->isErrorResponse()) finish(false);
    }));
    waits_.push_back(bus.subscribe(LoginSequenceEvent::LOGIN_COMPLETE, [this](platform::Event&) {
        waits_.clear();
        load();
    }));
    // Dispatched after both subscriptions, so that an answer arriving during the dispatch isn't
    // missed.
    dispatch<AccountActionEvent>(AccountActionEvent::AUTO_LOGIN_REQUEST);
}

void LoadOnlineAlbumsCommand::load() {
    auto& bus = eventDispatcher();
    // A good answer is ignored here, since the albums still have to be stored; the saved event
    // below reports that.
    waits_.push_back(bus.subscribe(AccountServiceResponseEvent::GET_ALBUMS_RESPONSE, [this](platform::Event& e) {
        auto* answer = dynamic_cast<AccountServiceResponseEvent*>(&e);
        if (answer && answer->isErrorResponse()) finish(false);
    }));
    waits_.push_back(
        bus.subscribe(LocalPersistenceEvent::LOCAL_ALBUMS_SAVED, [this](platform::Event&) { finish(true); }));
    injector().get<service::remote::AccountService>()->loadAlbums();
}

void LoadOnlineAlbumsCommand::finish(bool loaded) {
    // Dropping the subscriptions first keeps a later event from completing the request a second
    // time.
    waits_.clear();
    release();
    eventAs<AccountActionAsyncEvent>().complete(loaded);
}

}  // namespace mobile::module::account

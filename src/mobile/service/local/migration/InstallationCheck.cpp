/*
 * Chooses at start-up between initialising the database at once and asking for a migration first.
 * check() is the entry point: it either registers a new database or reads the stored installations
 * and compares the latest with the running version. Both ways to a usable database end in
 * initialiseAndAnnounce(), while the migration way only dispatches an event and leaves the
 * database uninitialised here. Callbacks hold a weak reference to alive_, so one that arrives
 * after this object is gone does nothing.
 */
#include "mobile/service/local/migration/InstallationCheck.h"

#include <stdexcept>

#include "common/util/date/Date.h"
#include "mobile/service/local/ApplicationProperties.h"
#include "mobile/service/local/LocalPersistence.h"
#include "mobile/service/local/migration/InstallationRegistrar.h"
#include "mobile/service/local/migration/Migrator.h"
#include "platform/core/EventDispatcher.h"
#include "platform/orm/Fields.h"

namespace mobile::service::local::migration {

using platform::Value;
using platform::orm::field;

InstallationCheck::InstallationCheck(std::shared_ptr<LocalPersistence> persistence,
                                     std::shared_ptr<InstallationRegistrar> registrar,
                                     std::shared_ptr<ApplicationProperties> properties, platform::EventDispatcher& bus)
    : persistence_(std::move(persistence)),
      registrar_(std::move(registrar)),
      properties_(std::move(properties)),
      bus_(bus) {
    // The members are tested, not the parameters, which have been moved from by now.
    if (!persistence_ || !registrar_ || !properties_) throw std::logic_error("InstallationCheck needs its services");
}

void InstallationCheck::initialiseAndAnnounce() {
    std::weak_ptr<bool> alive = alive_;
    // The ready event is dispatched from the callback, so listeners hear of the database after its
    // initialisation and not before.
    persistence_->initialise([this, alive] {
        if (!alive.expired()) bus_.dispatch(Migrator::LOCAL_DATABASE_READY);
    });
}

void InstallationCheck::check() {
    if (!persistence_->didDatabaseExist()) {
        // The current time is not zero, so isMigrated() holds for this record and the next start
        // of the same version asks for no migration.
        registrar_->registerInstallation(common::util::date::Date::now());
        initialiseAndAnnounce();
        return;
    }
    // The callback captures a bare `this`; the weak pointer is what tells it whether that pointer
    // may still be used.
    std::weak_ptr<bool> alive = alive_;
    persistence_->retrieveCurrentInstallation([this, alive](Records latest) {
        if (alive.expired()) return;
        platform::orm::RecordPtr current = latest.empty() ? nullptr : latest.front();
        std::string running = properties_->softwareVersion().toString();
        // Versions are compared as text for equality, so an older running version counts as a
        // change just as a newer one does. With "7.4.0" stored and "7.7.0" running, a second
        // record is added with the zero time, and the test below then asks for a migration.
        if (!current || field(*current, "softwareVersionString").toString() != running)
            current = registrar_->registerInstallation(common::util::date::Date(0));
        // This also catches a record of the running version whose migration was never completed:
        // it matches by version, still has no migration time, and the request is sent again.
        if (!isMigrated(*current)) {
            bus_.dispatch(CURRENT_INSTALLATION_REQUIRES_MIGRATION);
            return;
        }
        initialiseAndAnnounce();
    });
}

}  // namespace mobile::service::local::migration

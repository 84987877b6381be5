#pragma once

#include <memory>
#include <string>

#include "mobile/controller/stock/StockCollaborators.h"
#include "mobile/controller/stock/TransactionalCommand.h"
#include "mobile/service/local/LocalPersistence.h"
#include "mobile/service/stock/StockDataVersions.h"

namespace platform {
class CommandMap;
}

namespace mobile::controller::stock {

using service::local::Records;

// The base of the three commands of "getGeneralSettingsResponse": each reads
// the first element of the response's rows (the GeneralSettingsVO), replaces
// its table(s) in one transaction and announces its records when the commit
// succeeded. In the kiosk data-build run nothing is stored: the records are
// announced at once. A response without a settings object stores nothing
// and is logged.
class SettingsStoreCommand : public TransactionalCommand {
public:
    explicit SettingsStoreCommand(platform::Injector& injector);
    void execute() override;

protected:
    virtual Records convert(const platform::Value& settings) = 0;
    // Deletes and inserts inside the transaction.
    virtual void store(const Records& records) = 0;
    virtual void announce(const Records& records) = 0;
    // A failed commit (already logged by the database): nothing announced.
    virtual void storeFailed() {}
    void transactionComplete(bool success) override;

    platform::Injector& injector;
    std::shared_ptr<service::local::LocalPersistence> persistence;

private:
    bool storesNothing() const;
    Records records_;
};

// One PaymentConfig per enabled gateway, in the fixed gateway order.
class PaymentConfigCreateCommand : public SettingsStoreCommand {
public:
    using SettingsStoreCommand::SettingsStoreCommand;
    static Records configsOf(const platform::Value& settings);

protected:
    Records convert(const platform::Value& settings) override { return configsOf(settings); }
    void store(const Records& records) override;
    void announce(const Records& records) override;
};

// One SocialIntegrationConfig per network with a client id and a redirect
// address ("facebook", "instagram", "dropbox").
class SocialIntegrationConfigCreateCommand : public SettingsStoreCommand {
public:
    using SettingsStoreCommand::SettingsStoreCommand;
    static Records configsOf(const platform::Value& settings);

protected:
    Records convert(const platform::Value& settings) override { return configsOf(settings); }
    void store(const Records& records) override;
    void announce(const Records& records) override;
};

// The settings record with its valid devices and store contact, under the
// response's data version. A failed commit puts the held version back and
// dispatches "getGeneralSettingsFailure" so whoever waits ends.
class GeneralSettingsCreateCommand : public SettingsStoreCommand {
public:
    explicit GeneralSettingsCreateCommand(platform::Injector& injector);

protected:
    Records convert(const platform::Value& settings) override;
    void store(const Records& records) override;
    void announce(const Records& records) override;
    void storeFailed() override;

private:
    std::shared_ptr<service::stock::StockDataVersions> versions_;
    service::stock::StockDataVersions::Snapshot snapshot_;
};

// The three app-mode permissions and their version, through the
// AppModeSettingsHelper; then "localAppModeSettingsUpdated" without data.
class AppModeSettingsCreateCommand : public TransactionalCommand {
public:
    using TransactionalCommand::TransactionalCommand;
    void execute() override;

protected:
    void transactionComplete(bool success) override;
};

// Maps the settings commands, the three of the general settings in their order.
void mapSettingsStoreCommands(platform::CommandMap& commands);

}  // namespace mobile::controller::stock

#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "mobile/service/local/LocalPersistence.h"
#include "platform/core/Lifetime.h"
#include "platform/framework/Command.h"

namespace platform {
class CommandMap;
}
namespace mobile::model {
class Stock;
}

namespace mobile::controller::stock {

using service::local::Records;

// Moves one stock entity into the Stock model, from the records a store
// command just announced (an update event's data, used as it is, an empty
// list included) or, for a request event without data, from the database.
// Entities kept per main category need the event's text, the code; without
// it execute() throws std::logic_error "No miancat specified". The Stock
// setter announces the change. A database read that could not run sets
// nothing and dispatches the entity's failure event (the one its data source
// listens for, "getProductsFailure" for the products), so no load waits for
// ever; entities nobody waits for only log it.
class StockRetrieveCommand : public platform::Command {
public:
    explicit StockRetrieveCommand(platform::Injector& injector);
    void execute() override;

protected:
    // Called once with the rows, or none when a read could not run.
    using Done = std::function<void(std::optional<Records>)>;
    virtual bool perMaincat() const { return false; }
    // Reads the entity's rows (one table, no condition by default).
    virtual void read(const std::string& code, Done done);
    virtual const platform::orm::TableInfo& table() const = 0;
    // Applied to rows read from the database only.
    virtual Records fromDatabase(Records records) { return records; }
    // Applied to the rows of either path.
    virtual Records postProcess(Records records) { return records; }
    virtual void deliver(Records records, const std::string& code) = 0;
    // The failure event that ends a load whose read failed; none: logged only.
    virtual const char* failureType() const;

    std::shared_ptr<service::local::LocalPersistence> persistence;
private:
    void readFailed(const std::string& code);

protected:
    std::shared_ptr<model::Stock> stock;
    // The database reads answer only while the command lives.
    platform::Lifetime life_;
};

// Maps each load command to its update and request events (persistent).
void mapStockLoadCommands(platform::CommandMap& commands);

}  // namespace mobile::controller::stock

/*
 * Brings stock records into the stock model, whether they arrive inside an event or have to be
 * read from the local database. StockRetrieveCommand sets the common path: records in the event go
 * through postProcess() to deliver(), while records read go through fromDatabase() first. A read
 * that fails is logged and, where the table has a failure event, announced with it. The mapping at
 * the end starts the same command for an entity's update and for its request, so the update events
 * sent after a direct store, such as that of the countries, end up here too.
 */
#include "mobile/controller/stock/LoadCommands.h"

#include <algorithm>
#include <map>
#include <stdexcept>

#include "common/util/logging/Log.h"
#include "mobile/controller/stock/LoadCommandsEntities.h"
#include "mobile/model/events/StockEvent.h"
#include "mobile/service/events/UpdateServiceEvents.h"
#include "mobile/service/local/LocalPersistenceEvent.h"
#include "platform/framework/CommandMap.h"
#include "platform/framework/Injector.h"

namespace mobile::controller::stock {

using common::util::logging::Log;
using service::events::UpdateServiceFailureEvent;
using service::local::LocalPersistenceEvent;

StockRetrieveCommand::StockRetrieveCommand(platform::Injector& injector)
    : persistence(injector.get<service::local::LocalPersistence>()), stock(injector.get<model::Stock>()) {}

void StockRetrieveCommand::execute() {
    const auto& event = eventAs<LocalPersistenceEvent>();
    // An absent string becomes an empty code, which readFailed() takes as no category to name in
    // the log.
    const std::string code = event.dataString.value_or("");
    // Tested before the category check, so an event that brings its records needs no category even
    // for a per-category command.
    if (event.data) {
        deliver(postProcess(*event.data), code);
        return;
    }
    // Only an absent string is refused; an empty one passes. The throw comes before detain(), so
    // it leaves no held command behind.
    if (perMaincat() && !event.dataString) throw std::logic_error("No miancat specified");
    detain();
    // No value means that the read failed, while an empty list is a good answer and is delivered.
    // The code is captured by value because the answer may come after execute has returned.
    read(code, life_.bound([this, code](std::optional<Records> records) {
        if (records) deliver(postProcess(fromDatabase(std::move(*records))), code);
        else readFailed(code);
        // Reached after success and failure alike; without it on either path the detained command
        // would stay held.
        release();
    }));
}

void StockRetrieveCommand::readFailed(const std::string& code) {
    const char* type = failureType();
    Log::e("The local database could not read " + table().name() + (code.empty() ? "" : " of " + code) +
               "; nothing loaded",
           "StockRetrieveCommand");
    // A table without a failure event ends here with only the log entry.
    if (!type) return;
    dispatch<UpdateServiceFailureEvent>(
        type, std::make_shared<service::remote::ResponseFault>(service::remote::ResponseError::UNKNOWN_ERROR(),
                                                               "Reading failed"));
}

// The lookup goes by the table's name, so one map serves all the derived commands. A name must
// match its key exactly, otherwise the result is null and a failed read of that table is only
// logged.
const char* StockRetrieveCommand::failureType() const {
    using F = UpdateServiceFailureEvent;
    static const std::map<std::string, const char*, std::less<>> byTable{
        {"Maincat", F::GET_MAINCATS_FAILURE},
        {"Promotion", F::GET_PROMOTIONS_FAILURE},
        {"GroupLevel", F::GET_GROUP_LEVELS_FAILURE},
        {"Logistic", F::GET_LOGISTICS_FAILURE},
        {"Country", F::GET_COUNTRIES_FAILURE},
        {"State", F::GET_STATES_FAILURE},
        {"PaperType", F::GET_PAPER_TYPES_FAILURE},
        {"PageLayoutGroup", F::GET_PAGE_LAYOUTS_FAILURE},
        {"Product", F::GET_PRODUCTS_FAILURE},
        {"ProductPriceBreak", F::GET_PRODUCTS_PRICES_FAILURE},
        {"GroupLevelProductLk", F::GET_GROUP_LEVEL_PRODUCTS_FAILURE},
        {"GeneralSettings", F::GET_GENERAL_SETTINGS_FAILURE},
    };
    auto found = byTable.find(table().name());
    return found == byTable.end() ? nullptr : found->second;
}

// Asks by table alone and ignores the category code, so a per-category command relying on this
// read would get the same rows for every category.
void StockRetrieveCommand::read(const std::string&, Done done) { persistence->readRecords(table(), std::move(done)); }

void mapStockLoadCommands(platform::CommandMap& m) {
    using E = LocalPersistenceEvent;
    // One command can serve both events because execute goes by the presence of records, not by
    // the event's type. The command class appears in no parameter and cannot be deduced, hence the
    // explicit operator() calls below.
    auto both = [&m]<class C>(const char* updated, const char* requested) {
        m.mapEvent<C, E>(updated);
        m.mapEvent<C, E>(requested);
    };
    both.operator()<MaincatsRetrieveCommand>(E::LOCAL_MAINCATS_UPDATED, E::LOCAL_MAINCATS_REQUESTED);
    both.operator()<PromotionsRetrieveCommand>(E::LOCAL_PROMOTIONS_UPDATED, E::LOCAL_PROMOTIONS_REQUESTED);
    both.operator()<GroupLevelsRetrieveCommand>(E::LOCAL_GROUP_LEVELS_UPDATED, E::LOCAL_GROUP_LEVELS_REQUESTED);
    both.operator()<LogisticsRetrieveCommand>(E::LOCAL_LOGISTICS_UPDATED, E::LOCAL_LOGISTICS_REQUESTED);
    both.operator()<CountriesRetrieveCommand>(E::LOCAL_COUNTRIES_UPDATED, E::LOCAL_COUNTRIES_REQUESTED);
    both.operator()<StatesRetrieveCommand>(E::LOCAL_STATES_UPDATED, E::LOCAL_STATES_REQUESTED);
    both.operator()<SocialIntegrationConfigRetrieveCommand>(E::LOCAL_SOCIAL_INTEGRATIONS_UPDATED,
                                                            E::LOCAL_SOCIAL_INTEGRATIONS_REQUESTED);
    both.operator()<PaperTypesRetrieveCommand>(E::LOCAL_PAPER_TYPES_UPDATED, E::LOCAL_PAPER_TYPES_REQUESTED);
    both.operator()<ProductsRetrieveCommand>(E::LOCAL_PRODUCTS_UPDATED, E::LOCAL_PRODUCTS_REQUESTED);
    both.operator()<ProductsPriceBreaksRetrieveCommand>(E::LOCAL_PRODUCTS_PRICE_BREAKS_UPDATED,
                                                        E::LOCAL_PRODUCTS_PRICE_BREAKS_REQUESTED);
    both.operator()<GroupLevelProductsRetrieveCommand>(E::LOCAL_GROUP_LEVEL_PRODUCTS_UPDATED,
                                                       E::LOCAL_GROUP_LEVEL_PRODUCTS_REQUESTED);
    both.operator()<GeneralSettingsRetrieveCommand>(E::LOCAL_GENERAL_SETTINGS_UPDATED,
                                                    E::LOCAL_GENERAL_SETTINGS_REQUESTED);
    both.operator()<PageLayoutsRetrieveCommand>(E::LOCAL_PAGE_LAYOUTS_UPDATED, E::LOCAL_PAGE_LAYOUTS_REQUESTED);
    both.operator()<PaymentConfigRetrieveCommand>(E::LOCAL_PAYMENT_CONFIGS_UPDATED, E::LOCAL_PAYMENT_CONFIGS_REQUESTED);
    // This command and the next are each started by a single event of another class, so they
    // cannot go through the helper, which is fixed to LocalPersistenceEvent and maps a pair.
    m.mapEvent<StockPromotionsUpdatedCommand, model::events::StockEvent>(model::events::StockEvent::STOCK_PROMOTIONS_UPDATED);
    m.mapEvent<PopulateStoresCommand, service::events::UpdateServiceResponseEvent>(
        service::events::UpdateServiceResponseEvent::GET_STORES_RESPONSE);
}

}  // namespace mobile::controller::stock

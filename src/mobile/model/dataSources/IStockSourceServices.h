#pragma once

#include <optional>
#include <string>

namespace mobile::model::dataSources {

// What the stock data sources need of the stock pipeline, in one place: the
// two request events and the data versions. The mapping binds it to the
// update-service request event, the local-persistence request event and
// StockDataVersions; tests give a fake.
class IStockSourceServices {
public:
    using Value = std::optional<std::string>;
    virtual ~IStockSourceServices() = default;

    // Dispatches UpdateServiceRequestEvent(type, value): ask the backend.
    virtual void requestFromBackend(const std::string& type, const Value& value) = 0;
    // Dispatches LocalPersistenceEvent(type, no records, value): read the
    // database into the stock model.
    virtual void requestFromDatabase(const std::string& type, const Value& value) = 0;
    virtual bool hasLocalVersion(const std::string& entity, const Value& value) const = 0;
    virtual bool isEntityUpToDate(const std::string& entity, const Value& value) const = 0;
};

}  // namespace mobile::model::dataSources

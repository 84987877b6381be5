#include "demo/backend/StockMethods.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "demo/backend/RemoteFault.h"

namespace demo::backend {

using platform::Value;

namespace {

constexpr const char* kUpdateAlias = "com.corvane.quenlow.mobile.UpdateVO";

nlohmann::json readJson(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) throw std::runtime_error(file.string() + ": cannot be read");
    nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (!doc.is_object()) throw std::runtime_error(file.string() + ": not a JSON object");
    return doc;
}

Value typedRow(const nlohmann::json& row, const std::string& alias) {
    Value value = Value::fromJson(row);
    if (!alias.empty() && value.isObject()) value.asObject().setClassAlias(alias);
    return value;
}

// Rows are made afresh for every answer: Values share their containers, and
// the server answers on several threads.
Value rows(const nlohmann::json& data, const std::string& alias) {
    if (!data.is_array()) return typedRow(data, alias);
    Value list = Value::array();
    for (const nlohmann::json& row : data) list.push(typedRow(row, alias));
    return list;
}

void checkUserGroup(const Value& argument, const RetailerConfig& config) {
    bool same = argument.isNumber() ? argument.toInt64() == config.userGroupId
                                    : argument.isText() && argument.asText() == std::to_string(config.userGroupId);
    if (!same) throw RemoteFault("INVALID_USER_GROUP", "No retailer has this user group");
}

RemoteMethod stockMethod(const std::string& name, const nlohmann::json& spec, const RetailerConfig& config,
                         DataVersions& versions) {
    auto ownArguments = spec.value("ownArguments", 1);
    if (ownArguments < 1) throw std::runtime_error("stock.json: " + name + " needs the user group argument");
    bool versioned = spec.value("result", "versioned") == "versioned";
    std::string service = spec.value("service", "");
    if (versioned && service.empty()) throw std::runtime_error("stock.json: " + name + " has no service name");
    std::string alias = spec.value("alias", "");
    nlohmann::json data = spec.value("data", nlohmann::json::array());
    RemoteMethod method;
    method.ownArguments = static_cast<std::size_t>(ownArguments);
    method.platformAppended = spec.value("platformAppended", true);
    method.handler = [=, &versions](const Value::Array& own) {
        checkUserGroup(own[0], config);
        if (!versioned) return rows(data, alias);
        return Value::object({{"data", rows(data, alias)},
                              {"version", Value::object({{"version", versions.get(service)}})}});
    };
    return method;
}

RemoteMethod updateMethod(const RetailerConfig& config, DataVersions& versions) {
    RemoteMethod method;
    method.ownArguments = 1;
    method.handler = [config, &versions](const Value::Array& own) {
        checkUserGroup(own[0], config);
        Value list = Value::array();
        for (const auto& [service, version] : versions.all()) {
            list.push(Value::typedObject(kUpdateAlias, {{"core_version", config.coreVersion},
                                                        {"is_critical", 0},
                                                        {"service_name", service},
                                                        {"version_no", version},
                                                        {"values", "[]"}}));
        }
        return list;
    };
    return method;
}

}  // namespace

void addStockMethods(AmfGateway& gateway, const RetailerConfig& config, DataVersions& versions,
                     const std::filesystem::path& dataFolder) {
    nlohmann::json doc = readJson(dataFolder / "stock.json");
    const nlohmann::json versionTable = doc.value("versions", nlohmann::json::object());
    for (const auto& [service, version] : versionTable.items()) {
        if (!version.is_number_integer()) throw std::runtime_error("stock.json: the version of " + service + " is no integer");
        versions.set(service, version.get<long long>());
    }
    const nlohmann::json methods = doc.value("methods", nlohmann::json::object());
    for (const auto& [name, spec] : methods.items()) {
        gateway.add(name, stockMethod(name, spec, config, versions));
    }
    gateway.add("getUpdate", updateMethod(config, versions));
}

}  // namespace demo::backend

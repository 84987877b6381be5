#include "demo/backend/OrderCalls.h"

#include <fstream>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>

#include "demo/backend/Log.h"
#include "demo/backend/RemoteFault.h"

namespace demo::backend {

namespace fs = std::filesystem;
using platform::Value;

namespace {

class OrderFolder {
public:
    explicit OrderFolder(fs::path folder) : folder_(std::move(folder)) {
        fs::create_directories(folder_);
        for (const fs::directory_entry& entry : fs::directory_iterator(folder_)) {
            std::string stem = entry.path().stem().string();
            if (entry.path().extension() == ".json" && !stem.empty() &&
                stem.find_first_not_of("0123456789") == std::string::npos) {
                lastId_ = std::max(lastId_, std::stoll(stem));
            }
        }
    }

    long long store(const nlohmann::json& record) {
        std::lock_guard lock(mutex_);
        long long id = ++lastId_;
        write(folder_ / (std::to_string(id) + ".json"), record);
        return id;
    }

    void storePayment(long long id, const nlohmann::json& record) {
        std::lock_guard lock(mutex_);
        if (id <= 0 || !fs::exists(folder_ / (std::to_string(id) + ".json"))) {
            throw RemoteFault("UNKNOWN_ORDER", "No such order");
        }
        write(folder_ / (std::to_string(id) + ".payment.json"), record);
    }

private:
    static void write(const fs::path& file, const nlohmann::json& record) {
        fs::path tmp = file;
        tmp += ".tmp";
        {
            std::ofstream out(tmp, std::ios::trunc);
            out << record.dump(2) << "\n";
            if (!out) throw std::runtime_error("cannot write " + file.string());
        }
        fs::rename(tmp, file);
    }

    fs::path folder_;
    std::mutex mutex_;
    long long lastId_ = 5000;
};

const std::string& sessionText(const Value& session) {
    if (!session.isText()) throw RemoteFault(kRuntimeErrorCode, "The session is not a text");
    return session.asText();
}

nlohmann::json orderJson(const Value& order) {
    if (!order.isObject()) throw RemoteFault(kRuntimeErrorCode, "The order is not an object");
    return nlohmann::json::parse(order.toJsonText());
}

Value placeOrder(OrderFolder& orders, nlohmann::json record, const std::string& session) {
    long long id = orders.store(record);
    logLine("order " + std::to_string(id) + " arrived through " + record["method"].get<std::string>());
    return Value::object({{"order_id", id}, {"session_id", session.empty() ? "guest-" + std::to_string(id) : session}});
}

RemoteMethod paymentMethod(std::shared_ptr<OrderFolder> orders, const char* name) {
    RemoteMethod m;
    m.ownArguments = 2;
    m.handler = [orders, name = std::string(name)](const Value::Array& own) {
        orders->storePayment(own[1].toInt64(), {{"method", name}, {"session", sessionText(own[0])}});
        return Value(true);
    };
    return m;
}

}  // namespace

void addOrderCalls(AmfGateway& gateway, const fs::path& folder) {
    auto orders = std::make_shared<OrderFolder>(folder);
    RemoteMethod setOrder;
    setOrder.ownArguments = 2;
    setOrder.handler = [orders](const Value::Array& own) {
        const std::string& session = sessionText(own[0]);
        return placeOrder(*orders, {{"method", "setOrder"}, {"session", session}, {"order", orderJson(own[1])}},
                          session);
    };
    gateway.add("setOrder", std::move(setOrder));
    RemoteMethod recreate;
    recreate.ownArguments = 4;
    recreate.handler = [orders](const Value::Array& own) {
        const std::string& session = sessionText(own[2]);
        nlohmann::json record{{"method", "reCreateOrder"},
                              {"previousOrderId", own[0].toInt64()},
                              {"kioskOrderNo", own[1].toString()},
                              {"session", session},
                              {"order", orderJson(own[3])}};
        return placeOrder(*orders, std::move(record), session);
    };
    gateway.add("reCreateOrder", std::move(recreate));
    gateway.add("processPayAtStoreOrder", paymentMethod(orders, "processPayAtStoreOrder"));
    gateway.add("processZeroOrder", paymentMethod(orders, "processZeroOrder"));
}

}  // namespace demo::backend

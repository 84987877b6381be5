#pragma once

// Small joins between what the stock commands look up and the services that
// do the work, where the two were built with different interfaces. Each
// forwards at call time and owns nothing but the service it forwards to.

#include <memory>

#include "mobile/controller/stock/sync/ReloadCollaborators.h"
#include "mobile/model/ConnectionStatus.h"
#include "mobile/model/dataSources/BYODStoreStockSource.h"
#include "mobile/model/dataSources/StockLoadQueue.h"
#include "mobile/service/remote/ConnectionMonitorImpl.h"

namespace mobile::controller::startup {

// The kiosk store's stock source as the full reload reads it.
class KioskStoreStockSource : public stock::sync::KioskStoreStock {
public:
    explicit KioskStoreStockSource(std::shared_ptr<model::dataSources::BYODStoreStockSource> source)
        : source_(std::move(source)) {}

    std::shared_ptr<platform::orm::Record> store() const override { return source_->store(); }
    std::vector<std::string> maincatCodes() const override { return source_->maincatCodes().value_or(std::vector<std::string>{}); }
    int getPaperTypesVersion() const override { return source_->getPaperTypesVersion(); }
    int getProductsVersion(const std::string& code) const override { return source_->getProductsVersion(code); }
    int getPriceBreaksVersion(const std::string& code) const override { return source_->getPriceBreaksVersion(code); }
    void clear() override { source_->clear(); }
    model::RecordList<model::domain::PaperType> productPaperTypes() const override {
        return source_->productPaperTypes();
    }
    model::RecordList<model::domain::Product> productsForMaincat(const std::string& code) override {
        return source_->productsForMaincat(code);
    }
    model::RecordList<model::domain::ProductPriceBreak> priceBreaksForMaincat(const std::string& code) override {
        return source_->priceBreaksForMaincat(code);
    }

private:
    std::shared_ptr<model::dataSources::BYODStoreStockSource> source_;
};

// The data sources' load queue as the full reload empties it.
class DataSourceLoadQueue : public stock::sync::StockLoadQueue {
public:
    explicit DataSourceLoadQueue(std::shared_ptr<model::dataSources::StockLoadQueue> queue) : queue_(std::move(queue)) {}
    void clear() override { queue_->clear(); }

private:
    std::shared_ptr<model::dataSources::StockLoadQueue> queue_;
};

// The connection monitor as the guest account reads it: the monitor's
// state, and its "connectionStatusChanged" announced again on this object.
class MonitorConnectionStatus : public model::ConnectionStatus {
public:
    explicit MonitorConnectionStatus(std::shared_ptr<service::remote::ConnectionMonitorImpl> monitor)
        : monitor_(std::move(monitor)),
          relay_(monitor_->subscribe(CONNECTION_STATUS_CHANGED,
                                     [this](platform::Event& e) { dispatchEvent(e.clone()); })) {}

    bool hasConnection() const override { return monitor_->hasConnection(); }

private:
    std::shared_ptr<service::remote::ConnectionMonitorImpl> monitor_;
    platform::Subscription relay_;
};

}  // namespace mobile::controller::startup

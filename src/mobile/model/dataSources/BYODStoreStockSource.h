#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "mobile/model/IStoreStock.h"
#include "mobile/model/ProductsPriceBreaksLksGenerationTask.h"
#include "mobile/model/dataSources/RemoteDataSource.h"
#include "mobile/model/domain/Store.h"

namespace mobile::service::remote {
class UpdateService;
}
namespace mobile::service::stock::translator {
class ObjectTranslator;
}

namespace mobile::model::dataSources {

// The part of another kiosk store's catalogue that the cart needs, loaded
// straight from the backend before a store change: the store's paper types
// and, per main category asked for, its products and price breaks joined
// into priced entries. Nothing touches the database or the stock model.
//   source.assignStore(store, {"D", "F"});
//   source.load(callback);   // callback: the codes, or an error locale
// - Each load fetches only what is still missing, one request at a time;
//   a failed request ends the load with the backend's error locale and what
//   arrived stays for the next load.
// - An answer is kept only for the store (user group) and category it was
//   asked for, and only while that store and category are still assigned;
//   answers of an earlier assignment never fill the current one.
// - Versions answer -9999 when nothing of that kind is held to hand over.
class BYODStoreStockSource : public RemoteDataSource, public IStoreStock {
public:
    static constexpr int NO_VERSION = -9999;
    using Entries = std::vector<transient::ProductPriceBreaksLksPtr>;

    explicit BYODStoreStockSource(platform::Injector& injector);

    void assignStore(std::shared_ptr<domain::Store> store, std::vector<std::string> maincatCodes);
    void clear();

    const std::shared_ptr<domain::Store>& store() const { return store_; }
    const std::optional<std::vector<std::string>>& maincatCodes() const { return codes_; }
    RecordList<domain::PaperType> productPaperTypes() const override { return paperTypes_; }
    RecordList<domain::Product> productsForMaincat(const std::string& code) override;
    RecordList<domain::ProductPriceBreak> priceBreaksForMaincat(const std::string& code) override;
    transient::ProductPriceBreaksLksPtr getProductsPriceBreaksLksById(int32_t remoteId, const std::string& code) const;
    int getProductsVersion(const std::string& code) const;
    int getPriceBreaksVersion(const std::string& code) const;
    int getPaperTypesVersion() const { return paperTypes_ ? paperTypesVersion_ : NO_VERSION; }

protected:
    void init() override;
    bool isDataSynchronized() override { return false; }
    void onLoadRequested(bool fromRemote) override;

private:
    enum class Kind { PaperTypes, Products, Prices };
    struct Request {
        Kind kind;
        int32_t userGroup;
        std::string code;
        bool operator==(const Request&) const = default;
    };
    struct Category {
        RecordList<domain::Product> products;
        int productsVersion = 0;
        RecordList<domain::ProductPriceBreak> priceBreaks;
        int priceBreaksVersion = 0;
        std::shared_ptr<const Entries> entries;
        std::unordered_map<int32_t, transient::ProductPriceBreaksLksPtr> byId;  // the entries by product id
    };

    void step();
    void ask(Request request);
    std::optional<Request> answered(Kind kind);
    bool isCurrent(const Request& request) const;
    Category* categoryFor(const Request& request);
    void onAnswer(Kind kind, platform::Event& event);
    void onFailure(Kind kind, platform::Event& event);
    void store(const Request& request, const platform::Value& data, int version);
    void link(const std::string& code);
    void continueAfter(const Request& request);
    int32_t userGroup() const { return store_ ? store_->userGroupRemoteId : 0; }

    std::shared_ptr<service::remote::UpdateService> service_;
    std::shared_ptr<service::stock::translator::ObjectTranslator> translator_;
    std::shared_ptr<domain::Store> store_;
    std::optional<std::vector<std::string>> codes_;
    RecordList<domain::PaperType> paperTypes_;
    int paperTypesVersion_ = 0;
    std::optional<std::map<std::string, Category>> categories_;
    std::deque<Request> outstanding_;
    std::optional<Request> awaiting_;
    std::shared_ptr<ProductsPriceBreaksLksGenerationTask> task_;
};

}  // namespace mobile::model::dataSources

#pragma once

#include "mobile/controller/stock/LoadCommands.h"
#include "mobile/model/Stock.h"
#include "platform/core/Lifetime.h"
#include "platform/orm/Condition.h"

namespace mobile::controller::stock {

// The records as their own class (records of another class are skipped).
template <class R>
model::RecordList<R> listOf(const Records& records) {
    auto out = std::make_shared<std::vector<std::shared_ptr<R>>>();
    out->reserve(records.size());
    for (const auto& r : records)
        if (auto typed = std::dynamic_pointer_cast<R>(r)) out->push_back(std::move(typed));
    return out;
}

// The same taking over the records' holds: a category's 100,000 price
// breaks change hands without touching as many reference counts.
template <class R>
model::RecordList<R> listOf(Records&& records) {
    auto out = std::make_shared<std::vector<std::shared_ptr<R>>>();
    out->reserve(records.size());
    for (auto& r : records)
        if (auto typed = std::dynamic_pointer_cast<R>(std::move(r))) out->push_back(std::move(typed));
    records.clear();
    return out;
}

// An entity kept whole in one table and set with one Stock setter.
template <class R, void (model::Stock::*Setter)(model::RecordList<R>)>
class WholeEntityRetrieveCommand : public StockRetrieveCommand {
public:
    using StockRetrieveCommand::StockRetrieveCommand;

protected:
    const platform::orm::TableInfo& table() const override { return R::table(); }
    void deliver(Records records, const std::string&) override { ((*stock).*Setter)(listOf<R>(std::move(records))); }
};

class MaincatsRetrieveCommand
    : public WholeEntityRetrieveCommand<model::domain::Maincat, &model::Stock::setMaincats> {
    using WholeEntityRetrieveCommand::WholeEntityRetrieveCommand;
};
class PromotionsRetrieveCommand
    : public WholeEntityRetrieveCommand<model::domain::Promotion, &model::Stock::setPromotions> {
    using WholeEntityRetrieveCommand::WholeEntityRetrieveCommand;
};
class StatesRetrieveCommand : public WholeEntityRetrieveCommand<model::domain::State, &model::Stock::setStates> {
    using WholeEntityRetrieveCommand::WholeEntityRetrieveCommand;
};
// Clears the customer's delivery and pick-up choices before the setter.
class LogisticsRetrieveCommand
    : public WholeEntityRetrieveCommand<model::domain::Logistic, &model::Stock::setLogistics> {
public:
    using WholeEntityRetrieveCommand::WholeEntityRetrieveCommand;

protected:
    void deliver(Records records, const std::string& code) override;
};
class SocialIntegrationConfigRetrieveCommand
    : public WholeEntityRetrieveCommand<model::domain::SocialIntegrationConfig, &model::Stock::setSocialIntegrations> {
    using WholeEntityRetrieveCommand::WholeEntityRetrieveCommand;
};

// Sorted by main-category code as text, then by remote id, on both paths.
class GroupLevelsRetrieveCommand
    : public WholeEntityRetrieveCommand<model::domain::GroupLevel, &model::Stock::setGroupLevels> {
public:
    using WholeEntityRetrieveCommand::WholeEntityRetrieveCommand;

protected:
    Records postProcess(Records records) override;
};

class CountriesRetrieveCommand : public StockRetrieveCommand {
public:
    using StockRetrieveCommand::StockRetrieveCommand;

protected:
    const platform::orm::TableInfo& table() const override;
    void deliver(Records records, const std::string&) override;
};

// Paper types by remote id; from the database each gets its run of product
// links (an empty list when it has none).
class PaperTypesRetrieveCommand : public StockRetrieveCommand {
public:
    using StockRetrieveCommand::StockRetrieveCommand;

protected:
    const platform::orm::TableInfo& table() const override;
    void read(const std::string& code, Done done) override;
    void deliver(Records records, const std::string&) override;
};

// The page-layout groups; from the database the four tables are read in
// turn and linked (PageLayoutLinkingTask), the groups ending in id order.
// Announced groups are already linked.
class PageLayoutsRetrieveCommand : public StockRetrieveCommand {
public:
    using StockRetrieveCommand::StockRetrieveCommand;

protected:
    const platform::orm::TableInfo& table() const override;
    void read(const std::string& code, Done done) override;
    void deliver(Records records, const std::string&) override;

private:
    void readFrom(std::size_t index, std::shared_ptr<std::vector<Records>> tables, Done done);
};

// An entity kept per main category: the rows whose `maincatCode` is the
// event's code, set with the Stock's update for that code.
template <class R, void (model::Stock::*Update)(model::RecordList<R>, const std::string&)>
class CategoryRetrieveCommand : public StockRetrieveCommand {
public:
    using StockRetrieveCommand::StockRetrieveCommand;

protected:
    bool perMaincat() const override { return true; }
    const platform::orm::TableInfo& table() const override { return R::table(); }
    void read(const std::string& code, Done done) override {
        persistence->readRecords(R::table(), std::move(done), {platform::orm::where::eq("maincatCode", code)});
    }
    void deliver(Records records, const std::string& code) override {
        ((*stock).*Update)(listOf<R>(std::move(records)), code);
    }
};

// The products of one main category ("F" with the extra pages "EP"), by
// remote id; from the database the photo books get their add-on products.
class ProductsRetrieveCommand
    : public CategoryRetrieveCommand<model::domain::Product, &model::Stock::updateProducts> {
public:
    using CategoryRetrieveCommand::CategoryRetrieveCommand;
    void execute() override;

protected:
    void read(const std::string& code, Done done) override;
    Records fromDatabase(Records records) override;

private:
    std::string code_;
};

// From the database ordered by product.
class ProductsPriceBreaksRetrieveCommand
    : public CategoryRetrieveCommand<model::domain::ProductPriceBreak, &model::Stock::updatePriceBreaks> {
public:
    using CategoryRetrieveCommand::CategoryRetrieveCommand;

protected:
    Records fromDatabase(Records records) override;
};

// Sorted by group level, then sequence, on both paths.
class GroupLevelProductsRetrieveCommand
    : public CategoryRetrieveCommand<model::domain::GroupLevelProductLk, &model::Stock::updateGroupLevelProdLks> {
public:
    using CategoryRetrieveCommand::CategoryRetrieveCommand;

protected:
    Records postProcess(Records records) override;
};

// The settings with their valid devices and store contact; applies the
// currency format, the image address head and the upload size. An empty
// settings table logs "No general settings found!" and sets nothing.
class GeneralSettingsRetrieveCommand : public StockRetrieveCommand {
public:
    explicit GeneralSettingsRetrieveCommand(platform::Injector& injector);
    void execute() override;

protected:
    const platform::orm::TableInfo& table() const override;
    void read(const std::string& code, Done done) override;
    void deliver(Records records, const std::string&) override;

private:
    platform::Injector& injector_;
};

// Gives each online payment method, in its fixed order, the last
// configuration of its code (case-sensitive), or none; sets no stock list.
class PaymentConfigRetrieveCommand : public StockRetrieveCommand {
public:
    explicit PaymentConfigRetrieveCommand(platform::Injector& injector);
    static constexpr const char* METHOD_ORDER[] = {"PayPal", "VCS",  "DIBS",  "Quickpay",
                                                   "QuickpayV10", "PayU", "Adyen", "Windcave"};

protected:
    const platform::orm::TableInfo& table() const override;
    void deliver(Records records, const std::string&) override;

private:
    platform::Injector& injector_;
};

// A change of the stock's promotions empties the current customer's
// excluded promotions.
class StockPromotionsUpdatedCommand : public platform::Command {
public:
    explicit StockPromotionsUpdatedCommand(platform::Injector& injector);
    void execute() override;

private:
    platform::Injector& injector_;
};

// The stores of a "getStoresResponse", converted and set; nothing is stored.
class PopulateStoresCommand : public platform::Command {
public:
    explicit PopulateStoresCommand(platform::Injector& injector);
    void execute() override;

private:
    platform::Injector& injector_;
    platform::Lifetime life_;  // the conversion answers only while the command lives
};

}  // namespace mobile::controller::stock

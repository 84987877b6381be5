/*
 * Supplies the entity-specific steps by which stock rows, announced by an event or read from the
 * database, reach the Stock model. A read() that needs several tables runs them one after the
 * other as nested callbacks, and hands `done` none as soon as one of them could not be read.
 * fromDatabase() and postProcess() then order or link the rows, and deliver() hands them over.
 * Callbacks that use the command itself are bound to life_. The two commands at the end leave this
 * path: one resets a customer's excluded promotions, the other converts stores straight from a
 * server answer.
 */
#include "mobile/controller/stock/LoadCommandsEntities.h"

#include <algorithm>

#include "common/util/logging/Log.h"
#include "mobile/controller/stock/StockCollaborators.h"
#include "mobile/model/Account.h"
#include "mobile/model/UploadSettings.h"
#include "mobile/model/domain/PaperType.h"
#include "mobile/model/domain/ValidDevice.h"
#include "mobile/model/transient/IProductPriceBreaksLks.h"
#include "mobile/service/events/UpdateServiceEvents.h"
#include "mobile/service/stock/PageLayoutLinkingTask.h"
#include "mobile/service/stock/translator/ObjectTranslator.h"
#include "mobile/util/AssetResolver.h"
#include "mobile/util/GeneralSettingResolver.h"
#include "platform/framework/Injector.h"
#include "util/concurrency/AsyncTaskExecutor.h"

namespace mobile::controller::stock {

namespace d = model::domain;
using common::util::logging::Log;
using platform::orm::where::eq;

namespace {

// The sort is stable, so rows that compare equal keep the order they came in. Rows that are no R
// drop out in listOf, which is why the comparator may read R's fields without a check.
template <class R, class Less>
Records sortedAs(Records records, Less less) {
    auto list = listOf<R>(records);
    auto copy = std::vector<std::shared_ptr<R>>(list->begin(), list->end());
    std::stable_sort(copy.begin(), copy.end(), less);
    return Records(copy.begin(), copy.end());
}

// Unlike sortedAs this drops nothing and casts unchecked, so each record must be a non-null
// DomainObjectBase.
Records byRemoteId(Records records) {
    std::stable_sort(records.begin(), records.end(), [](const auto& a, const auto& b) {
        return std::static_pointer_cast<d::DomainObjectBase>(a)->getRemoteId() <
               std::static_pointer_cast<d::DomainObjectBase>(b)->getRemoteId();
    });
    return records;
}

}  // namespace

// Rows (B, 1), (A, 7), (A, 2) come out as (A, 2), (A, 7), (B, 1): the remote id decides only
// within one code.
Records GroupLevelsRetrieveCommand::postProcess(Records records) {
    return sortedAs<d::GroupLevel>(std::move(records), [](const auto& a, const auto& b) {
        if (a->maincatCode != b->maincatCode) return a->maincatCode < b->maincatCode;
        return a->getRemoteId() < b->getRemoteId();
    });
}

const platform::orm::TableInfo& CountriesRetrieveCommand::table() const { return d::Country::table(); }

// The setter gets a vector of its own, but the country objects in it are still those of the
// records.
void CountriesRetrieveCommand::deliver(Records records, const std::string&) {
    auto list = listOf<d::Country>(records);
    stock->setCountries(std::make_shared<std::vector<std::shared_ptr<d::Country>>>(list->begin(), list->end()));
}

const platform::orm::TableInfo& PaperTypesRetrieveCommand::table() const { return d::PaperType::table(); }

// The types are read and sorted first, then wait in the second callback's capture until their
// links arrive.
void PaperTypesRetrieveCommand::read(const std::string&, Done done) {
    persistence->readRecords(d::PaperType::table(), life_.bound([this, done](std::optional<Records> read) {
        if (!read) return done(std::nullopt);
        // Not bound to life_, as it uses only its captures, the types and `done`, and no member of
        // the command. It is mutable so that the types can be moved out at the end.
        persistence->readRecords(d::PaperTypeProdLk::table(), [types = byRemoteId(std::move(*read)),
                                                              done](std::optional<Records> links) mutable {
            if (!links) return done(std::nullopt);
            // The links must be in the order of the types' ids, because the merge below only moves
            // forward through them.
            auto sortedLinks = sortedAs<d::PaperTypeProdLk>(std::move(*links), [](const auto& a, const auto& b) {
                return a->paperTypeRemoteId < b->paperTypeRemoteId;
            });
            // One merge over both id-ordered lists: each type takes the run of links with its id.
            std::size_t at = 0;
            for (const auto& record : types) {
                auto type = std::static_pointer_cast<d::PaperType>(record);
                std::vector<std::shared_ptr<d::DomainObject>> children;
                // With types 1, 2, 4 and links for 1, 1, 4, type 1 takes two links, type 2 none
                // and type 4 the last one. `at` is not reset between types, so each link is handed
                // out at most once.
                while (at < sortedLinks.size() &&
                       std::static_pointer_cast<d::PaperTypeProdLk>(sortedLinks[at])->paperTypeRemoteId ==
                           type->getRemoteId()) {
                    children.push_back(std::static_pointer_cast<d::DomainObject>(sortedLinks[at++]));
                }
                type->setChildren(children);
            }
            done(std::move(types));
        });
    }));
}

void PaperTypesRetrieveCommand::deliver(Records records, const std::string&) {
    stock->setProductPaperTypes(listOf<d::PaperType>(records));
}

const platform::orm::TableInfo& PageLayoutsRetrieveCommand::table() const { return d::PageLayoutGroup::table(); }

void PageLayoutsRetrieveCommand::read(const std::string&, Done done) {
    readFrom(0, std::make_shared<std::vector<Records>>(), std::move(done));
}

// Each answer appends its rows and starts the read of the next index, so tables[i] holds the rows
// of order[i]. The shared vector carries the rows from one callback to the next; a failed read
// ends the chain with none and the rows gathered so far are dropped.
void PageLayoutsRetrieveCommand::readFrom(std::size_t index, std::shared_ptr<std::vector<Records>> tables, Done done) {
    static const platform::orm::TableInfo* const order[] = {
        &d::PageLayoutGroup::table(), &d::PageLayout::table(), &d::PageLayoutsGroupsPageLayoutLk::table(),
        &d::PageLayoutsGroupMaincatLk::table()};
    if (index < std::size(order)) {
        persistence->readRecords(*order[index], life_.bound([this, index, tables, done](std::optional<Records> records) {
            if (!records) return done(std::nullopt);
            tables->push_back(std::move(*records));
            readFrom(index + 1, tables, done);
        }));
        return;
    }
    // Reached with index 4, when all tables are in. The numbers follow `order` above: 0 groups, 1
    // layouts, 2 links between both, 3 links to main categories. A change of that order must be
    // made here too.
    auto& t = *tables;
    ::util::concurrency::AsyncTaskExecutor::schedule(std::make_shared<service::stock::PageLayoutLinkingTask>(
        *listOf<d::PageLayoutGroup>(t[0]), *listOf<d::PageLayout>(t[1]), *listOf<d::PageLayoutsGroupsPageLayoutLk>(t[2]),
        *listOf<d::PageLayoutsGroupMaincatLk>(t[3]),
        [done](std::vector<std::shared_ptr<d::PageLayoutGroup>> groups) { done(Records(groups.begin(), groups.end())); }));
}

void PageLayoutsRetrieveCommand::deliver(Records records, const std::string&) {
    stock->setPageLayoutsGroups(listOf<d::PageLayoutGroup>(records));
}

void ProductsRetrieveCommand::execute() {
    Log::d("execute()", "ProductsRetrieveCommand");
    StockRetrieveCommand::execute();
}

void ProductsRetrieveCommand::read(const std::string& code, Done done) {
    // Kept for fromDatabase(), which is not given the code.
    code_ = code;
    platform::orm::Conditions conditions{eq("maincatCode", code)};
    // Joined with Or, since a row has one code and could never match "F" and "EP" together.
    if (code == "F") conditions.push_back(eq("maincatCode", "EP", platform::orm::Join::Or));
    persistence->readRecords(d::Product::table(), std::move(done), std::move(conditions));
}

Records ProductsRetrieveCommand::fromDatabase(Records records) {
    // The id order is also what the binary search for add-ons below depends on, so the sort has to
    // come first.
    records = byRemoteId(std::move(records));
    if (code_ != "F") return records;
    // The list shares its objects with `records`, so an add-on set through it is seen in the rows
    // returned.
    auto products = listOf<d::Product>(records);
    for (const auto& product : *products) {
        if (product->prodIdAddOn <= 0) continue;
        // The search stops at the first id not below the wanted one, hence the second test. For
        // add-on 40 among the ids 12, 40, 41 it finds 40; among 12, 41 it stops at 41, which is
        // refused, and the product gets no add-on.
        auto found = std::lower_bound(products->begin(), products->end(), product->prodIdAddOn,
                                      [](const auto& p, int32_t id) { return p->getRemoteId() < id; });
        if (found != products->end() && (*found)->getRemoteId() == product->prodIdAddOn) product->setProdAddOn(*found);
    }
    return records;
}

// The breaks of one product keep the order in which the database gave them, as the sort is stable
// and looks at the product only.
Records ProductsPriceBreaksRetrieveCommand::fromDatabase(Records records) {
    return sortedAs<d::ProductPriceBreak>(std::move(records), [](const auto& a, const auto& b) {
        return a->productRemoteId < b->productRemoteId;
    });
}

// Level 3 with sequences 2 and 1 and level 1 with sequence 5 come out as (1, 5), (3, 1), (3, 2).
Records GroupLevelProductsRetrieveCommand::postProcess(Records records) {
    return sortedAs<d::GroupLevelProductLk>(std::move(records), [](const auto& a, const auto& b) {
        if (a->groupLevelRemoteId != b->groupLevelRemoteId) return a->groupLevelRemoteId < b->groupLevelRemoteId;
        return a->sequence < b->sequence;
    });
}

// The injector is held by reference and used again in deliver(), so it must outlive the command.
GeneralSettingsRetrieveCommand::GeneralSettingsRetrieveCommand(platform::Injector& injector)
    : StockRetrieveCommand(injector), injector_(injector) {}

void GeneralSettingsRetrieveCommand::execute() {
    Log::d("Execute", "GeneralSettingsRetrieveCommand");
    StockRetrieveCommand::execute();
}

const platform::orm::TableInfo& GeneralSettingsRetrieveCommand::table() const { return d::GeneralSettings::table(); }

// The settings come last, so that devices and stores are at hand when the settings row is
// completed.
void GeneralSettingsRetrieveCommand::read(const std::string&, Done done) {
    persistence->readRecords(d::ValidDevice::table(), life_.bound([this, done](std::optional<Records> devices) {
        if (!devices) return done(std::nullopt);
        persistence->readRecords(d::Store::table(), life_.bound([this, done, devices = std::move(*devices)](std::optional<Records> stores) {
            if (!stores) return done(std::nullopt);
            persistence->readRecords(d::GeneralSettings::table(), [done, devices, stores = std::move(*stores)](
                                                                      std::optional<Records> read) {
                if (!read) return done(std::nullopt);
                const Records& settings = *read;
                // An empty table is not a failed read: `done` gets an empty list rather than none,
                // and deliver() returns on it.
                if (settings.empty()) {
                    Log::e("No general settings found!");
                    done(Records{});
                    return;
                }
                // Only the first row counts; further settings rows are ignored. The same holds for
                // the stores below, where an empty table gives a null contact.
                auto first = std::static_pointer_cast<d::GeneralSettings>(settings.front());
                auto list = listOf<d::ValidDevice>(devices);
                first->setValidDevices({list->begin(), list->end()});
                first->setStoreContact(stores.empty() ? nullptr : std::static_pointer_cast<d::Store>(stores.front()));
                done(Records{first});
            });
        }));
    }));
}

// The Stock setter comes last because it announces the change: whoever reacts to it finds the
// currency format, image address and upload size already in place. The collaborators are optional,
// and one that is not available is passed over.
void GeneralSettingsRetrieveCommand::deliver(Records records, const std::string&) {
    auto settings = records.empty() ? nullptr : std::dynamic_pointer_cast<d::GeneralSettings>(records.front());
    if (!settings) return;
    if (auto resolver = injector_.tryGet<util::GeneralSettingResolver>()) {
        resolver->currencySymbol = settings->currencySymbol;
        resolver->currencyDecimalPlaces = settings->currencyDecimalPlaces;
        resolver->currencySymbolRight = settings->currencySymbolRight;
        resolver->showLowestPrice = settings->showLowestPrice;
    }
    // Set outside the resolver's block, so price rounding gets its decimals even when there is no
    // resolver.
    model::transient::PriceRounding::currencyDecimals = settings->currencyDecimalPlaces;
    if (auto assets = injector_.tryGet<util::AssetResolver>()) assets->setImageUrlHead(settings->imageDir);
    if (auto upload = injector_.tryGet<model::UploadSettings>()) upload->update(settings->highResolutionImageDimension);
    stock->setGeneralSettings(settings);
}

void LogisticsRetrieveCommand::deliver(Records records, const std::string& code) {
    // Done before the new list is set, so that those who react to the setter do not meet choices
    // made from the old logistics.
    if (auto choices = injector().tryGet<LogisticChoices>()) choices->clearChoices();
    WholeEntityRetrieveCommand::deliver(std::move(records), code);
}

PaymentConfigRetrieveCommand::PaymentConfigRetrieveCommand(platform::Injector& injector)
    : StockRetrieveCommand(injector), injector_(injector) {}

const platform::orm::TableInfo& PaymentConfigRetrieveCommand::table() const { return d::PaymentConfig::table(); }

// Goes by METHOD_ORDER and not by the rows, so a configuration whose code is not listed there is
// ignored. Found rows are removed from a working copy; `records` stays as it is.
void PaymentConfigRetrieveCommand::deliver(Records records, const std::string&) {
    auto methods = injector_.tryGet<PaymentMethodConfigs>();
    if (!methods) return;
    auto configs = listOf<d::PaymentConfig>(records);
    std::vector<std::shared_ptr<d::PaymentConfig>> working(configs->begin(), configs->end());
    for (const char* code : METHOD_ORDER) {
        // From the end, so the later of two configurations of one code wins.
        auto found = std::find_if(working.rbegin(), working.rend(), [code](const auto& c) { return c->code == code; });
        if (found == working.rend()) {
            // A method without a row is told so with null, instead of being left out of the
            // update.
            methods->updateConfig(code, nullptr);
            continue;
        }
        methods->updateConfig(code, *found);
        // A reverse iterator's base() lies one element further on, so the step by next() gives the
        // forward position of the found element itself. In PayPal, DIBS, PayPal the match is index
        // 2, and index 2 is erased.
        working.erase(std::next(found).base());
    }
}

StockPromotionsUpdatedCommand::StockPromotionsUpdatedCommand(platform::Injector& injector) : injector_(injector) {}

// Does nothing without an account or a current customer.
void StockPromotionsUpdatedCommand::execute() {
    auto account = injector_.tryGet<model::Account>();
    if (auto customer = account ? account->customer() : nullptr) customer->setExcludePromotion({});
}

PopulateStoresCommand::PopulateStoresCommand(platform::Injector& injector) : injector_(injector) {}

void PopulateStoresCommand::execute() {
    const auto& response = eventAs<service::events::UpdateServiceResponseEvent>();
    auto translator = injector_.get<service::stock::translator::ObjectTranslator>();
    auto stock = injector_.get<model::Stock>();
    // Comes before the conversion starts, so that the release() in the callback has its
    // counterpart even if the answer arrives at once. `stock` is captured by value, which keeps
    // the model alive until then.
    detain();
    translator->convertObjects(response.loadedData, "Store", life_.bound([this, stock](Records stores) {
        stock->setStores(listOf<d::Store>(stores));
        release();
    }));
}

}  // namespace mobile::controller::stock

/*
 * Replaces the stored page layouts by those of one answer, as a chain of steps that each start the
 * next. convertFrom turns one list after another into records, link hands all four to a scheduled
 * task, and store opens the transaction whose outcome transactionComplete reports. The LISTS table
 * drives the cancelling, converting and emptying, and its order is also the index order of lists_.
 */
#include "mobile/controller/stock/PageLayoutStoreCommand.h"

#include <iterator>

#include "common/util/logging/Log.h"
#include "mobile/controller/stock/LoadCommandsEntities.h"
#include "mobile/controller/stock/StoreFailure.h"
#include "mobile/model/domain/PageLayoutRecords.h"
#include "mobile/service/events/UpdateServiceEvents.h"
#include "mobile/service/local/LocalPersistenceEvent.h"
#include "mobile/service/local/StockPersistenceQueue.h"
#include "mobile/service/stock/PageLayoutLinkingTask.h"
#include "mobile/service/stock/translator/ObjectTranslator.h"
#include "platform/framework/CommandMap.h"
#include "platform/framework/Injector.h"
#include "util/concurrency/AsyncTaskExecutor.h"

namespace mobile::controller::stock {

namespace d = model::domain;
using common::util::logging::Log;
using service::events::UpdateServiceFailureEvent;
using service::events::UpdateServiceResponseEvent;
using service::local::LocalPersistenceEvent;

namespace {

struct PageLayoutList {
    const char* key;         // in the PageLayoutsResult
    const char* recordType;  // converter
    const platform::orm::TableInfo& (*table)();
};

// link and store address lists_ by position (0 groups, 1 layouts, 2 layout links, 3 maincat
// links), so a change of order here must be made there too. The tables are reached through
// functions, so table() runs at use and not while this array is initialised.
const PageLayoutList LISTS[] = {
    {"page_layouts_groups", "PageLayoutGroup", []() -> const platform::orm::TableInfo& { return d::PageLayoutGroup::table(); }},
    {"page_layouts", "PageLayout", []() -> const platform::orm::TableInfo& { return d::PageLayout::table(); }},
    {"page_layouts_groups_page_layouts_lks", "PageLayoutsGroupsPageLayoutLk",
     []() -> const platform::orm::TableInfo& { return d::PageLayoutsGroupsPageLayoutLk::table(); }},
    {"page_layouts_groups_maincat_lks", "PageLayoutsGroupMaincatLk",
     []() -> const platform::orm::TableInfo& { return d::PageLayoutsGroupMaincatLk::table(); }},
};

}  // namespace

PageLayoutCreateCommand::PageLayoutCreateCommand(platform::Injector& injector)
    : TransactionalCommand(injector),
      persistence_(injector.get<service::local::LocalPersistence>()),
      queue_(injector.get<service::local::StockPersistenceQueue>()),
      versions_(injector.get<service::stock::StockDataVersions>()) {}

void PageLayoutCreateCommand::execute() {
    const auto& response = eventAs<UpdateServiceResponseEvent>();
    versionNumber_ = response.versionNumber;
    for (const auto& list : LISTS) queue_->cancelCreation(list.table());
    // The conversions and the linking answer through callbacks, so the command has to be held
    // beyond the return of execute.
    detain();
    if (response.loadedData.size() != 1) {
        // store reads the indexes 0 to 3, so four empty lists must exist. link is skipped and
        // groups_ stays empty, so the success event then carries no groups.
        lists_.assign(std::size(LISTS), {});
        store();
        return;
    }
    result_ = response.loadedData[0];
    convertFrom(0);
}

// Called with 0, 1, 2 and 3 it converts a list, and with 4 it goes on to link. The next conversion
// starts only after the push, which keeps lists_[i] in step with LISTS[i].
void PageLayoutCreateCommand::convertFrom(std::size_t list) {
    if (list == std::size(LISTS)) {
        link();
        return;
    }
    injector().get<service::stock::translator::ObjectTranslator>()->convertObjects(
        result_[LISTS[list].key], LISTS[list].recordType, whileHere([this, list](service::local::Records records) {
            lists_.push_back(std::move(records));
            convertFrom(list + 1);
        }));
}

void PageLayoutCreateCommand::link() {
    ::util::concurrency::AsyncTaskExecutor::schedule(std::make_shared<service::stock::PageLayoutLinkingTask>(
        *listOf<d::PageLayoutGroup>(lists_[0]), *listOf<d::PageLayout>(lists_[1]),
        *listOf<d::PageLayoutsGroupsPageLayoutLk>(lists_[2]), *listOf<d::PageLayoutsGroupMaincatLk>(lists_[3]),
        whileHere([this](std::vector<std::shared_ptr<d::PageLayoutGroup>> groups) {
            // These groups go out with the success event; the rows that store queues are still
            // taken from lists_.
            groups_.assign(groups.begin(), groups.end());
            store();
        })));
}

void PageLayoutCreateCommand::store() {
    callWrappedInTransaction([this] {
        for (const auto& list : LISTS) persistence_->exterminate(list.table());
        // The snapshot must come before the replacement, as transactionComplete restores the held
        // version from it.
        snapshot_ = versions_->snapshot("PageLayoutGroup");
        auto version = versions_->replaceThroughQueue("PageLayoutGroup", versionNumber_);
        platform::EventDispatcher* events = &eventDispatcher();
        // Captures the bus and not this, since the queue may report a failure after the command
        // has ended.
        auto failed = [events] {
            Log::e("The local database could not store the queued page layouts", "StockStore");
            events->dispatchEvent(storeFailure(UpdateServiceFailureEvent::GET_PAGE_LAYOUTS_FAILURE));
        };
        queue_->scheduleCreation(lists_[2], {}, std::nullopt, failed);
        queue_->scheduleCreation(lists_[3], {}, std::nullopt, failed);
        queue_->scheduleCreation(lists_[0], {}, std::nullopt, failed);
        queue_->scheduleCreation(lists_[1], version, std::nullopt, failed);
    });
}

// Success covers the transaction only: the inserts may still wait in the queue, so listeners get
// the groups from memory.
void PageLayoutCreateCommand::transactionComplete(bool success) {
    if (success) {
        dispatch<LocalPersistenceEvent>(LocalPersistenceEvent::LOCAL_PAGE_LAYOUTS_UPDATED, groups_);
        return;
    }
    Log::e("The local database could not replace the page layouts", "StockStore");
    versions_->restore(snapshot_);
    // The old rows are still stored after a failed deletion, so the new ones must not be added to
    // them.
    for (const auto& list : LISTS) queue_->cancelCreation(list.table());
    dispatch(storeFailure(UpdateServiceFailureEvent::GET_PAGE_LAYOUTS_FAILURE));
}

void mapPageLayoutStoreCommand(platform::CommandMap& commands) {
    commands.mapEvent<PageLayoutCreateCommand, UpdateServiceResponseEvent>(
        UpdateServiceResponseEvent::GET_PAGE_LAYOUTS_RESPONSE);
}

}  // namespace mobile::controller::stock

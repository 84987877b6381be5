#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "mobile/service/local/LocalPersistence.h"
#include "mobile/service/local/RawDataManipulator.h"
#include "mobile/service/local/RecordRelations.h"
#include "platform/core/Signal.h"
#include "platform/orm/Mapper.h"

namespace mobile::service::local {

class ApplicationProperties;

// The application's local SQL database: serves LocalPersistence and
// RawDataManipulator over the object mapper. Dispatches no events: every
// result comes back through the callback handed to the operation.
//
// - createStorage() uses the local file, else a copy of the seed, else a new
//   file. A file that is not a database, or fails SQLite's quick check, is
//   moved aside under a time-stamped name (logged) and a new one is started.
//   Its callback always comes, with false only when no database could be
//   opened at all.
// - The tables are created one at a time in the order of `tables`, which
//   starts with "Installation" (created at open); an existing table keeps
//   its rows and gains the columns its record declares and it lacks.
// - Statements issued before the storage is open are logged and answered
//   empty (queries) or false (commits) on a later turn.
// - Errors of statements while initialised are logged with the tag
//   "LocalDataStore"; in a debugging runtime they are raised on the next turn
//   of the frame loop as well.
class LocalDataStore : public LocalPersistence, public RawDataManipulator {
public:
    struct Files {
        std::filesystem::path local;
        std::filesystem::path seed;
    };

    LocalDataStore(Files files, std::vector<const platform::orm::TableInfo*> tables,
                   std::shared_ptr<ApplicationProperties> properties,
                   std::shared_ptr<RecordRelations> relations = std::make_shared<RecordRelations>());
    ~LocalDataStore() override;

    // The application's store: the given files (the asset layout's local
    // database and seed), the domain model's tables and record relations.
    static std::shared_ptr<LocalDataStore> create(Files files, std::shared_ptr<ApplicationProperties> properties);

    const platform::orm::TableInfo& table(const std::string& name) const;
    bool hasTable(const std::string& name) const;
    std::shared_ptr<platform::orm::Mapper> mapper() const { return mapper_; }

    // LocalPersistence
    bool isInitialised() const override { return initialised_; }
    bool didDatabaseExist() const override { return didDatabaseExist_; }
    void createStorage(Done onComplete) override;
    void initialise(std::function<void()> onComplete) override;
    void remove(Done onComplete) override;
    void setAside(Done onComplete) override;
    bool closeWhole(std::string& error) override;
    void exterminate(const TableInfo& type) override;
    void createRecord(const RecordPtr& record) override;
    void createRecords(const Records& records) override;
    void deleteRecords(const TableInfo& type, const std::vector<std::int64_t>& ids) override;
    void saveDomainObject(const RecordPtr& record) override;
    void saveDomainObjects(const Records& records) override;
    void retrieveRecords(const TableInfo& type, RecordsHandler handler,
                         platform::orm::Conditions conditions = {}) override;
    void readRecords(const TableInfo& type, OptionalRecordsHandler handler,
                     platform::orm::Conditions conditions = {}) override;
    void resetDataVersions() override;
    void eraseStockData(bool eraseStore, Done onComplete) override;

    void destroyPendingUploadsOfAlbumImage(const Record& image) override;
    void destroyProductGroupLevelsOfMaincat(const std::string& maincatCode) override;
    void destroyProductsOfMaincat(const std::string& maincatCode) override;
    void destroyPricesOfMaincat(const std::string& maincatCode) override;
    void destroyPricesOfMaincat(const std::string& maincatCode, std::int64_t limit,
                                std::function<void(std::optional<std::int64_t>)> deleted) override;
    void destroyProductsOfMaincats(const std::vector<std::string>& maincatCodes, std::int64_t limit,
                                   std::function<void(std::optional<std::int64_t>)> deleted) override;
    void destroyPricesByProductRemoteIds(const std::vector<std::int64_t>& productRemoteIds) override;
    void destroyProductsByProductRemoteIds(const std::vector<std::int64_t>& productRemoteIds) override;
    void removeCustomer(const Record& customer) override;
    void removeCartItems(const std::vector<std::string>& projectsIds) override;
    void removeSavedCartOptionLk(const std::vector<std::string>& projectsIds) override;

    void retrieveCustomerPreferences(const Record& customer, RecordsHandler handler) override;
    void retrieveAlbums(const Record& customer, RecordsHandler handler) override;
    void retrieveSelectedAlbumImage(const Record& tempAlbum, const Record& image, RecordsHandler handler) override;
    void retrieveAlbumImageForDevicePhoto(const Record& tempAlbum, const std::string& nativeUrl,
                                          const Record* uploadAlbum, RecordsHandler handler) override;
    void retrievePreviouslyUploadedImages(const Record& tempAlbum, const std::vector<std::string>& nativeUrls,
                                          RecordsHandler handler) override;
    void retrieveCustomerByRemoteId(std::int64_t remoteId, RecordsHandler handler) override;
    void retrieveDesignViewModels(const Record& product, RecordsHandler handler) override;
    void retrieveDesignHolders(const Record& designViewModel, RecordsHandler handler) override;
    void retrieveDummyCustomer(RecordsHandler handler) override;
    void retrieveImagesByIds(const std::vector<std::int64_t>& imagesIds, RecordsHandler handler) override;
    void retrieveSavedCartOptionLks(const std::vector<std::string>& cartUniqueIds, RecordsHandler handler) override;
    void retrieveInstallationsByFirstRunDescending(RecordsHandler handler) override;
    void retrieveLastLoggedInCustomer(RecordsHandler handler) override;
    void retrieveLocalizationForLanguage(std::int64_t languageId, RecordsHandler handler) override;
    void retrieveCurrentInstallation(RecordsHandler handler) override;
    void retrieveCartItems(const Record& customer, RecordsHandler handler) override;
    void retrievePendingUploads(const Record& customer, RecordsHandler handler) override;
    void retrieveAdditionalObjs(const Record& product, OptionalRecordsHandler handler) override;
    void retrievePrintableObj(const Record& product, OptionalRecordsHandler handler) override;

    void updateCartItemsForCustomer(const Record& oldCustomer, const Record& newCustomer) override;
    void updateTempAlbumForCustomer(const Record& oldCustomer, const Record& newCustomer) override;
    void updateCustomerPreferencesForCustomer(const Record& oldCustomer, const Record& newCustomer) override;
    void updateImagesForTempAlbum(const std::vector<std::int64_t>& oldTempAlbumIds,
                                  const Record& newTempAlbum) override;
    void resetUploadedImagesWithRemoteIds(const std::vector<std::int64_t>& imageRemoteIds) override;
    void updateUploadStatusOfImagesWithRemoteIds(const std::vector<std::int64_t>& imageRemoteIds,
                                                 const std::string& uploadStatus) override;
    void updateUploadedGuestImages(std::int64_t mobileGuestAlbumRemoteId, std::int64_t mobileCustomerAlbumRemoteId,
                                   std::int64_t customerTempAlbumId) override;
    void resetImagesUploadedToAlbum(std::int64_t albumRemoteId) override;

    // RawDataManipulator
    platform::orm::TransactionToken begin(int priority = 0, bool compact = false) override;
    void executeRawSql(const std::string& sql, RowsHandler onComplete = {}) override;
    void executeGuardedSql(const std::string& sql, RowsHandler onComplete,
                           std::function<void(const platform::orm::DatabaseError&)> onError) override;
    void executePreparedStatement(const platform::orm::PreparedStatement& statement,
                                  const platform::Value& params) override;
    void commit(std::function<void(bool)> onComplete) override;
    void release(platform::orm::TransactionToken queueToken) override;
    void insertBatch(const Records& objs, platform::orm::BatchLookup* batchLookup) override;
    void insertBatchedRecord(const RecordPtr& obj, platform::orm::BatchLookup* batchLookup) override;

private:
    bool openMapper();
    void createTablesFrom(std::size_t index, std::function<void()> onComplete);
    void onDatabaseError(const platform::orm::DatabaseError& error);
    void closeMapper();
    void insertChildren(const RecordPtr& obj, platform::orm::BatchLookup* lookup);
    void saveChildren(const Record& group, platform::orm::BatchLookup* inserts);
    // A statement's way to the mapper; false (logged, answered later) when closed.
    bool usable(const char* what);
    void answerLater(std::function<void()> fn);
    void select(const std::string& tableName, platform::orm::Conditions conditions, RecordsHandler handler);
    void update(const std::string& sql, platform::Value params, std::map<std::string, std::string> names);
    void loadChildren(std::shared_ptr<std::vector<RecordPtr>> pending, std::shared_ptr<Records> rows,
                      OptionalRecordsHandler handler);
    // A category's design view models and holders, add-ons and printables.
    void destroyWhatBelongsToProductsOf(const std::string& maincatCode);
    // The first `limit` rows of the categories and a count of them (open mapper only).
    void destroyChunk(const char* tableName, std::vector<std::string> maincatCodes, std::int64_t limit,
                      std::function<void(std::optional<std::int64_t>)> deleted);

    Files files_;
    std::vector<const platform::orm::TableInfo*> tables_;
    std::shared_ptr<ApplicationProperties> properties_;
    std::shared_ptr<RecordRelations> relations_;
    std::shared_ptr<platform::orm::Mapper> mapper_;
    platform::Connection errorConnection_;
    bool storage_ = false;
    bool initialised_ = false;
    bool didDatabaseExist_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace mobile::service::local

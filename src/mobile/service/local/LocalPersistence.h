#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/orm/Condition.h"
#include "platform/orm/Record.h"

namespace mobile::service::local {

using Records = std::vector<platform::orm::RecordPtr>;
using RecordsHandler = std::function<void(Records)>;
// Records, or none where the operation says so.
using OptionalRecordsHandler = std::function<void(std::optional<Records>)>;
using Done = std::function<void(bool success)>;

// The record-level side of the local database: create, save, delete and read
// records, and the named queries and updates. A record class is given by its
// table (`Customer::table()`); records are given as records and read through
// their declared columns.
//
// Handlers are called once, after the query has run, never during the call,
// with an empty list when nothing matched or the query could not run; only
// retrieveImagesByIds and retrieveSavedCartOptionLks with no ids, and
// retrieveAdditionalObjs / retrievePrintableObj for a category without such
// objects, answer at once.
// Operations taking a list of ids, codes or addresses do nothing (or answer
// an empty list) when it is empty.
class LocalPersistence {
public:
    using TableInfo = platform::orm::TableInfo;
    using Record = platform::orm::Record;
    using RecordPtr = platform::orm::RecordPtr;
    using Value = platform::Value;
    virtual ~LocalPersistence() = default;

    virtual bool isInitialised() const = 0;
    virtual bool didDatabaseExist() const = 0;

    // --- storage -------------------------------------------------------------
    // Opens (or creates) the local database; reports whether it is open.
    virtual void createStorage(Done onComplete) = 0;
    // Creates every table that is missing; throws std::logic_error "A storage
    // needs to be created first by calling createStorage()" before createStorage.
    virtual void initialise(std::function<void()> onComplete) = 0;
    // Closes and deletes the local database file.
    virtual void remove(Done onComplete) = 0;
    // Closes the local database and moves its file aside under a time-stamped
    // name, keeping its data; reports whether the file was moved.
    virtual void setAside(Done onComplete) = 0;
    // The end of a data-build run: runs the queued transactions, writes the
    // database file whole (nothing left only in its log) and closes it. False,
    // with the reason in `error`, when any of that failed (a full disk).
    virtual bool closeWhole(std::string& error) {
        (void)error;
        return true;
    }

    // --- generic operations ----------------------------------------------------
    virtual void exterminate(const TableInfo& type) = 0;
    virtual void createRecord(const RecordPtr& record) = 0;
    virtual void createRecords(const Records& records) = 0;
    virtual void deleteRecords(const TableInfo& type, const std::vector<std::int64_t>& ids) = 0;
    virtual void saveDomainObject(const RecordPtr& record) = 0;
    virtual void saveDomainObjects(const Records& records) = 0;
    virtual void retrieveRecords(const TableInfo& type, RecordsHandler handler,
                                 platform::orm::Conditions conditions = {}) = 0;
    // As retrieveRecords, but a read that could not run answers none instead
    // of an empty list, so a caller can tell it from an empty table. A store
    // that cannot fail to read may keep this default.
    virtual void readRecords(const TableInfo& type, OptionalRecordsHandler handler,
                             platform::orm::Conditions conditions = {}) {
        retrieveRecords(type, [handler = std::move(handler)](Records records) { handler(std::move(records)); },
                        std::move(conditions));
    }
    virtual void resetDataVersions() = 0;
    virtual void eraseStockData(bool eraseStore, Done onComplete) = 0;

    // --- named deletes -------------------------------------------------------
    virtual void destroyPendingUploadsOfAlbumImage(const Record& image) = 0;
    virtual void destroyProductGroupLevelsOfMaincat(const std::string& maincatCode) = 0;
    virtual void destroyProductsOfMaincat(const std::string& maincatCode) = 0;
    virtual void destroyPricesOfMaincat(const std::string& maincatCode) = 0;
    // Deletes at most `limit` price breaks of the category, one chunk of a
    // replacement too large for one frame; `deleted` hears how many went,
    // or none when the statement did not run (its transaction failed).
    virtual void destroyPricesOfMaincat(const std::string& maincatCode, std::int64_t limit,
                                        std::function<void(std::optional<std::int64_t>)> deleted) = 0;
    // The same for the products of the categories: at most `limit` products
    // a call, and with each call what belongs to the categories' products
    // (their designs' view models and holders, add-ons, printables), which
    // the first call takes whole; `deleted` counts the products.
    virtual void destroyProductsOfMaincats(const std::vector<std::string>& maincatCodes, std::int64_t limit,
                                           std::function<void(std::optional<std::int64_t>)> deleted) = 0;
    virtual void destroyPricesByProductRemoteIds(const std::vector<std::int64_t>& productRemoteIds) = 0;
    virtual void destroyProductsByProductRemoteIds(const std::vector<std::int64_t>& productRemoteIds) = 0;
    virtual void removeCustomer(const Record& customer) = 0;
    virtual void removeCartItems(const std::vector<std::string>& projectsIds) = 0;
    virtual void removeSavedCartOptionLk(const std::vector<std::string>& projectsIds) = 0;

    // --- named retrievals ------------------------------------------------------
    virtual void retrieveCustomerPreferences(const Record& customer, RecordsHandler handler) = 0;
    virtual void retrieveAlbums(const Record& customer, RecordsHandler handler) = 0;
    virtual void retrieveSelectedAlbumImage(const Record& tempAlbum, const Record& image, RecordsHandler handler) = 0;
    virtual void retrieveAlbumImageForDevicePhoto(const Record& tempAlbum, const std::string& nativeUrl,
                                                  const Record* uploadAlbum, RecordsHandler handler) = 0;
    virtual void retrievePreviouslyUploadedImages(const Record& tempAlbum, const std::vector<std::string>& nativeUrls,
                                                  RecordsHandler handler) = 0;
    virtual void retrieveCustomerByRemoteId(std::int64_t remoteId, RecordsHandler handler) = 0;
    virtual void retrieveDesignViewModels(const Record& product, RecordsHandler handler) = 0;
    virtual void retrieveDesignHolders(const Record& designViewModel, RecordsHandler handler) = 0;
    virtual void retrieveDummyCustomer(RecordsHandler handler) = 0;
    virtual void retrieveImagesByIds(const std::vector<std::int64_t>& imagesIds, RecordsHandler handler) = 0;
    // The option links of the stored items named, in the database's order.
    virtual void retrieveSavedCartOptionLks(const std::vector<std::string>& cartUniqueIds, RecordsHandler handler) = 0;
    virtual void retrieveInstallationsByFirstRunDescending(RecordsHandler handler) = 0;
    virtual void retrieveLastLoggedInCustomer(RecordsHandler handler) = 0;
    virtual void retrieveLocalizationForLanguage(std::int64_t languageId, RecordsHandler handler) = 0;
    virtual void retrieveCurrentInstallation(RecordsHandler handler) = 0;
    virtual void retrieveCartItems(const Record& customer, RecordsHandler handler) = 0;
    virtual void retrievePendingUploads(const Record& customer, RecordsHandler handler) = 0;
    virtual void retrieveAdditionalObjs(const Record& product, OptionalRecordsHandler handler) = 0;
    virtual void retrievePrintableObj(const Record& product, OptionalRecordsHandler handler) = 0;

    // --- named updates ---------------------------------------------------------
    virtual void updateCartItemsForCustomer(const Record& oldCustomer, const Record& newCustomer) = 0;
    virtual void updateTempAlbumForCustomer(const Record& oldCustomer, const Record& newCustomer) = 0;
    virtual void updateCustomerPreferencesForCustomer(const Record& oldCustomer, const Record& newCustomer) = 0;
    virtual void updateImagesForTempAlbum(const std::vector<std::int64_t>& oldTempAlbumIds,
                                          const Record& newTempAlbum) = 0;
    virtual void resetUploadedImagesWithRemoteIds(const std::vector<std::int64_t>& imageRemoteIds) = 0;
    virtual void updateUploadStatusOfImagesWithRemoteIds(const std::vector<std::int64_t>& imageRemoteIds,
                                                         const std::string& uploadStatus) = 0;
    virtual void updateUploadedGuestImages(std::int64_t mobileGuestAlbumRemoteId,
                                           std::int64_t mobileCustomerAlbumRemoteId,
                                           std::int64_t customerTempAlbumId) = 0;
    virtual void resetImagesUploadedToAlbum(std::int64_t albumRemoteId) = 0;
};

}  // namespace mobile::service::local

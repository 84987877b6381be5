// The named queries, deletes and updates of the local database.
#include <algorithm>
#include <stdexcept>

#include "mobile/service/local/InExpression.h"
#include "mobile/service/local/LocalDataStore.h"
#include "platform/core/Diagnostics.h"
#include "platform/orm/Fields.h"

namespace mobile::service::local {

namespace orm = platform::orm;
using orm::field;
using orm::Join;
using platform::Value;
namespace where = orm::where;

namespace {

std::string text(const orm::Record& r, const char* column) { return field(r, column).toString(); }

std::int64_t integer(const orm::Record& r, const char* column) { return field(r, column).toInt64(); }

template <class T>
std::vector<Value> values(const std::vector<T>& items) {
    return std::vector<Value>(items.begin(), items.end());
}

// column = the one value, or column IN the values when there are several.
template <class T>
orm::ConditionPtr oneOrIn(const std::string& column, const std::vector<T>& items) {
    if (items.size() == 1) return where::eq(column, Value(items.front()));
    return std::make_shared<InExpression>(column, values(items));
}

// The integers of the program's own records, written into an IN list.
std::string integerList(const std::vector<std::int64_t>& ids) {
    std::string out;
    for (auto id : ids) out += (out.empty() ? "" : ",") + std::to_string(id);
    return out;
}

// Add-on and printable classes by main category.
const char* addOnTable(const std::string& code) {
    if (code == "F") return "Cover";
    if (code == "L") return "FairyStyle";
    return nullptr;
}

const char* printableTable(const std::string& code) {
    if (code == "F") return "Book";
    if (code == "Q") return "Card";
    if (code == "S") return "Calendar";
    return nullptr;
}

bool isViewBased(const std::string& code) { return code == "C" || code == "G" || code == "Y"; }

// The first `limit` rows whose column holds one of the values, picked by
// rowid: SQLite deletes no LIMIT of its own, and a rowid list keeps each
// chunk's statement short whatever the table holds.
class FirstRowsWhere : public orm::WhereCondition {
public:
    FirstRowsWhere(std::string column, std::vector<std::string> values, std::int64_t limit)
        : column_(std::move(column)), values_(std::move(values)), limit_(limit) {}
    std::string sql(const orm::TableInfo& schema, const std::string&, std::vector<Value>& values) const override {
        std::string marks;
        for (const auto& v : values_) {
            values.emplace_back(v);
            marks += marks.empty() ? "?" : ", ?";
        }
        return "rowid IN (SELECT rowid FROM " + orm::quoted(schema.name()) + " WHERE " + orm::quoted(column_) +
               " IN (" + marks + ") LIMIT " + std::to_string(limit_) + ")";
    }

private:
    std::string column_;
    std::vector<std::string> values_;
    std::int64_t limit_;
};

}  // namespace

void LocalDataStore::select(const std::string& tableName, orm::Conditions conditions, RecordsHandler handler) {
    retrieveRecords(table(tableName), std::move(handler), std::move(conditions));
}

void LocalDataStore::update(const std::string& sql, Value params, std::map<std::string, std::string> names) {
    executePreparedStatement(orm::PreparedStatement{sql, std::move(names)}, params);
}

// --- deletes ----------------------------------------------------------------------

void LocalDataStore::destroyPendingUploadsOfAlbumImage(const Record& image) {
    if (!usable("delete")) return;
    mapper_->remove(table("PendingUpload"), {where::eq("albumImageId", field(image, "id")),
                                             where::eq("remoteAlbumId", field(image, "albumRemoteId"))});
}

void LocalDataStore::destroyProductGroupLevelsOfMaincat(const std::string& maincatCode) {
    if (!usable("delete")) return;
    if (maincatCode.empty()) {
        exterminate(table("GroupLevelProductLk"));
        return;
    }
    mapper_->remove(table("GroupLevelProductLk"), {where::eq("maincatCode", maincatCode)});
}

void LocalDataStore::destroyProductsOfMaincat(const std::string& maincatCode) {
    if (!usable("delete")) return;
    destroyWhatBelongsToProductsOf(maincatCode);
    mapper_->remove(table("Product"), {where::eq("maincatCode", maincatCode)});
}

void LocalDataStore::destroyWhatBelongsToProductsOf(const std::string& maincatCode) {
    auto byCode = [&](const char* name) { mapper_->remove(table(name), {where::eq("maincatCode", maincatCode)}); };
    if (isViewBased(maincatCode)) {
        byCode("DesignViewModel");
        byCode("DesignHolder");
    }
    if (const char* addOn = addOnTable(maincatCode)) {
        byCode("AdditionalObjProdLk");
        exterminate(table(addOn));
    }
    if (const char* printable = printableTable(maincatCode)) exterminate(table(printable));
}

void LocalDataStore::destroyPricesOfMaincat(const std::string& maincatCode) {
    if (!usable("delete")) return;
    mapper_->remove(table("ProductPriceBreak"), {where::eq("maincatCode", maincatCode)});
}

void LocalDataStore::destroyPricesOfMaincat(const std::string& maincatCode, std::int64_t limit,
                                            std::function<void(std::optional<std::int64_t>)> deleted) {
    if (limit < 1) throw std::logic_error("A chunk of price breaks needs a limit of at least 1");
    if (!usable("delete")) return answerLater([deleted] { deleted(std::nullopt); });
    destroyChunk("ProductPriceBreak", {maincatCode}, limit, std::move(deleted));
}

void LocalDataStore::destroyProductsOfMaincats(const std::vector<std::string>& maincatCodes, std::int64_t limit,
                                               std::function<void(std::optional<std::int64_t>)> deleted) {
    if (limit < 1) throw std::logic_error("A chunk of products needs a limit of at least 1");
    if (!usable("delete")) return answerLater([deleted] { deleted(std::nullopt); });
    for (const auto& code : maincatCodes) destroyWhatBelongsToProductsOf(code);
    destroyChunk("Product", maincatCodes, limit, std::move(deleted));
}

void LocalDataStore::destroyChunk(const char* tableName, std::vector<std::string> maincatCodes, std::int64_t limit,
                                  std::function<void(std::optional<std::int64_t>)> deleted) {
    mapper_->remove(table(tableName), {std::make_shared<FirstRowsWhere>("maincatCode", std::move(maincatCodes), limit)});
    // changes() counts the statement just before it in the same transaction.
    mapper_->raw("SELECT changes() AS n", [deleted](std::optional<std::vector<orm::Row>> rows) {
        if (!rows) return deleted(std::nullopt);
        deleted(rows->front().get("n").toInt64());
    });
}

void LocalDataStore::destroyPricesByProductRemoteIds(const std::vector<std::int64_t>& productRemoteIds) {
    if (productRemoteIds.empty() || !usable("delete")) return;
    mapper_->remove(table("ProductPriceBreak"),
                    {std::make_shared<InExpression>("productRemoteId", values(productRemoteIds))});
}

void LocalDataStore::destroyProductsByProductRemoteIds(const std::vector<std::int64_t>& productRemoteIds) {
    if (productRemoteIds.empty() || !usable("delete")) return;
    mapper_->remove(table("Product"), {std::make_shared<InExpression>("remoteId", values(productRemoteIds))});
}

void LocalDataStore::removeCustomer(const Record& customer) {
    if (!usable("delete")) return;
    mapper_->remove(table("Customer"), {where::eq("id", field(customer, "id"))});
    mapper_->remove(table("CustomerPreference"), {where::eq("customerId", field(customer, "id"))});
}

void LocalDataStore::removeCartItems(const std::vector<std::string>& projectsIds) {
    if (projectsIds.empty() || !usable("delete")) return;
    mapper_->remove(table("SavedCartItem"), {std::make_shared<InExpression>("projectId", values(projectsIds))});
    removeSavedCartOptionLk(projectsIds);
}

void LocalDataStore::removeSavedCartOptionLk(const std::vector<std::string>& projectsIds) {
    if (projectsIds.empty() || !usable("delete")) return;
    mapper_->remove(table("SavedCartOptionLkItem"),
                    {std::make_shared<InExpression>("cartUniqueId", values(projectsIds))});
}

// --- retrievals -------------------------------------------------------------------

void LocalDataStore::retrieveCartItems(const Record& customer, RecordsHandler handler) {
    select("SavedCartItem", {where::eq("customerId", field(customer, "id"))}, std::move(handler));
}

void LocalDataStore::retrievePendingUploads(const Record& customer, RecordsHandler handler) {
    select("PendingUpload", {where::eq("customerId", field(customer, "id"))}, std::move(handler));
}

void LocalDataStore::retrieveCustomerPreferences(const Record& customer, RecordsHandler handler) {
    select("CustomerPreference", {where::eq("customerId", field(customer, "id"))}, std::move(handler));
}

void LocalDataStore::retrieveAlbums(const Record& customer, RecordsHandler handler) {
    select("Album", {where::eq("customerId", field(customer, "id"))}, std::move(handler));
}

void LocalDataStore::retrieveAlbumImageForDevicePhoto(const Record& tempAlbum, const std::string& nativeUrl,
                                                      const Record* uploadAlbum, RecordsHandler handler) {
    orm::Conditions c{where::eq("albumId", field(tempAlbum, "id")), where::eq("nativeUrl", nativeUrl)};
    if (uploadAlbum) c.push_back(where::eq("albumRemoteId", field(*uploadAlbum, "remoteId")));
    c.push_back(where::desc("createdAt"));
    c.push_back(where::limit(1));
    select("AlbumImage", std::move(c), std::move(handler));
}

void LocalDataStore::retrieveSelectedAlbumImage(const Record& tempAlbum, const Record& image, RecordsHandler handler) {
    std::string source = text(image, "mediaSource");
    orm::Conditions c{where::eq("albumId", field(tempAlbum, "id")), where::eq("mediaSource", source)};
    if (source == "online") c.push_back(where::eq("remoteId", field(image, "remoteId")));
    else c.push_back(where::eq("externalSourceId", field(image, "externalSourceId")));
    c.push_back(where::desc("createdAt"));
    c.push_back(where::limit(1));
    select("AlbumImage", std::move(c), std::move(handler));
}

void LocalDataStore::retrievePreviouslyUploadedImages(const Record& tempAlbum,
                                                      const std::vector<std::string>& nativeUrls,
                                                      RecordsHandler handler) {
    if (nativeUrls.empty()) {
        answerLater([handler] {
            if (handler) handler({});
        });
        return;
    }
    select("AlbumImage",
           {where::ne("remoteId", 0), where::eq("albumId", field(tempAlbum, "id")), oneOrIn("nativeUrl", nativeUrls)},
           std::move(handler));
}

void LocalDataStore::retrieveImagesByIds(const std::vector<std::int64_t>& imagesIds, RecordsHandler handler) {
    if (imagesIds.empty()) {
        if (handler) handler({});
        return;
    }
    select("AlbumImage", {std::make_shared<InExpression>("id", values(imagesIds))}, std::move(handler));
}

void LocalDataStore::retrieveCustomerByRemoteId(std::int64_t remoteId, RecordsHandler handler) {
    select("Customer", {where::eq("remoteId", remoteId)}, std::move(handler));
}

void LocalDataStore::retrieveDummyCustomer(RecordsHandler handler) {
    select("Customer",
           {where::eq("remoteId", 0), where::eq("isGuest", true, Join::Or), where::eq("customerId", 0),
            where::desc("loggedInAt"), where::limit(1)},
           std::move(handler));
}

void LocalDataStore::retrieveLastLoggedInCustomer(RecordsHandler handler) {
    select("Customer", {where::ne("remoteId", 0), where::eq("isGuest", false), where::desc("loggedInAt"), where::limit(1)},
           std::move(handler));
}

void LocalDataStore::retrieveSavedCartOptionLks(const std::vector<std::string>& cartUniqueIds, RecordsHandler handler) {
    if (cartUniqueIds.empty()) {
        if (handler) handler({});
        return;
    }
    select("SavedCartOptionLkItem", {oneOrIn("cartUniqueId", cartUniqueIds)}, std::move(handler));
}

void LocalDataStore::retrieveDesignViewModels(const Record& product, RecordsHandler handler) {
    select("DesignViewModel", {where::eq("productRemoteId", field(product, "remoteId"))}, std::move(handler));
}

void LocalDataStore::retrieveDesignHolders(const Record& view, RecordsHandler handler) {
    select("DesignHolder",
           {where::eq("designViewModelId", field(view, "remoteId")),
            where::eq("productRemoteId", field(view, "productRemoteId"))},
           std::move(handler));
}

void LocalDataStore::retrieveLocalizationForLanguage(std::int64_t languageId, RecordsHandler handler) {
    select("Localization", {where::eq("languageRemoteId", languageId)}, std::move(handler));
}

void LocalDataStore::retrieveCurrentInstallation(RecordsHandler handler) {
    select("Installation", {where::desc("firstRunAt"), where::limit(1)}, std::move(handler));
}

void LocalDataStore::retrieveInstallationsByFirstRunDescending(RecordsHandler handler) {
    select("Installation", {where::desc("firstRunAt")}, std::move(handler));
}

void LocalDataStore::retrievePrintableObj(const Record& product, OptionalRecordsHandler handler) {
    const char* name = printableTable(text(product, "maincatCode"));
    if (!name) {
        if (handler) handler(std::nullopt);
        return;
    }
    select(name, {where::eq("remoteId", field(product, "objId"))}, [handler](Records rs) {
        if (handler) handler(std::move(rs));
    });
}

void LocalDataStore::retrieveAdditionalObjs(const Record& product, OptionalRecordsHandler handler) {
    const char* name = addOnTable(text(product, "maincatCode"));
    if (!name) {
        if (handler) handler(std::nullopt);
        return;
    }
    if (!usable("query")) {
        if (handler) answerLater([handler] { handler(std::nullopt); });
        return;
    }
    std::string t = orm::quoted(name);
    std::string sql = "SELECT " + t + ".* FROM " + t + " JOIN `AdditionalObjProdLk` lk ON " + t +
                      ".`remoteId` = lk.`objRemoteId` WHERE lk.`productRemoteId` = " +
                      std::to_string(integer(product, "remoteId"));
    mapper_->selectSql(table(name), sql, [this, handler, alive = std::weak_ptr<bool>(alive_)](Records rows) {
        if (alive.expired()) return;
        if (rows.empty()) {
            if (handler) handler(std::nullopt);
            return;
        }
        auto pending = std::make_shared<std::vector<RecordPtr>>();
        if (relations_->children(*rows.front()))
            for (const auto& r : rows)
                if (relations_->hasChildren(*r)) pending->push_back(r);
        loadChildren(pending, std::make_shared<Records>(std::move(rows)), handler);
    });
}

// Breadth first, one query at a time: each group's children, then theirs.
void LocalDataStore::loadChildren(std::shared_ptr<std::vector<RecordPtr>> pending, std::shared_ptr<Records> rows,
                                  OptionalRecordsHandler handler) {
    if (pending->empty()) {
        if (handler) handler(*rows);
        return;
    }
    RecordPtr group = pending->front();
    pending->erase(pending->begin());
    auto link = relations_->childLink(*group);
    if (!link || !link->table) {
        loadChildren(pending, rows, handler);
        return;
    }
    retrieveRecords(*link->table,
                    [this, group, pending, rows, handler, alive = std::weak_ptr<bool>(alive_)](Records children) {
                        if (alive.expired()) return;
                        if (!children.empty() && relations_->children(*children.front()))
                            for (const auto& c : children)
                                if (relations_->hasChildren(*c)) pending->push_back(c);
                        relations_->setChildren(*group, std::move(children));
                        loadChildren(pending, rows, handler);
                    },
                    {where::eq(link->column, link->value)});
}

// --- raw updates ------------------------------------------------------------------

void LocalDataStore::updateTempAlbumForCustomer(const Record& oldCustomer, const Record& newCustomer) {
    update("UPDATE `Album` SET `customerId` = :new WHERE `customerId` = :old AND `remoteId` = 0",
           Value::object({{"new", field(newCustomer, "id")}, {"old", field(oldCustomer, "id")}}),
           {{":new", "new"}, {":old", "old"}});
}

void LocalDataStore::updateCartItemsForCustomer(const Record& oldCustomer, const Record& newCustomer) {
    update("UPDATE `SavedCartItem` SET `customerId` = :new WHERE `customerId` = :old",
           Value::object({{"new", field(newCustomer, "id")}, {"old", field(oldCustomer, "id")}}),
           {{":new", "new"}, {":old", "old"}});
}

void LocalDataStore::updateCustomerPreferencesForCustomer(const Record& oldCustomer, const Record& newCustomer) {
    update("UPDATE `CustomerPreference` SET `customerId` = :new WHERE `customerId` = :old",
           Value::object({{"new", field(newCustomer, "id")}, {"old", field(oldCustomer, "id")}}),
           {{":new", "new"}, {":old", "old"}});
}

void LocalDataStore::updateImagesForTempAlbum(const std::vector<std::int64_t>& oldTempAlbumIds,
                                              const Record& newTempAlbum) {
    if (oldTempAlbumIds.empty()) return;
    update("UPDATE `AlbumImage` SET `albumId` = :new WHERE `albumId` IN(" + integerList(oldTempAlbumIds) + ")",
           Value::object({{"new", field(newTempAlbum, "id")}}), {{":new", "new"}});
}

void LocalDataStore::resetUploadedImagesWithRemoteIds(const std::vector<std::int64_t>& imageRemoteIds) {
    if (imageRemoteIds.empty()) return;
    update("UPDATE `AlbumImage` SET `remoteId` = 0 WHERE `mediaSource` = 'device' AND `remoteId` IN(" +
               integerList(imageRemoteIds) + ")",
           Value::object(), {});
}

void LocalDataStore::updateUploadStatusOfImagesWithRemoteIds(const std::vector<std::int64_t>& imageRemoteIds,
                                                             const std::string& uploadStatus) {
    if (imageRemoteIds.empty()) return;
    update("UPDATE `AlbumImage` SET `uploadStatus` = :status WHERE `mediaSource` = 'device' AND `remoteId` IN(" +
               integerList(imageRemoteIds) + ")",
           Value::object({{"status", Value(uploadStatus)}}), {{":status", "status"}});
}

void LocalDataStore::updateUploadedGuestImages(std::int64_t guestAlbumRemoteId, std::int64_t customerAlbumRemoteId,
                                               std::int64_t customerTempAlbumId) {
    update("UPDATE `AlbumImage` SET `albumRemoteId` = :customer, `albumId` = :temp WHERE `albumRemoteId` = :guest",
           Value::object({{"customer", Value(customerAlbumRemoteId)},
                          {"temp", Value(customerTempAlbumId)},
                          {"guest", Value(guestAlbumRemoteId)}}),
           {{":customer", "customer"}, {":temp", "temp"}, {":guest", "guest"}});
}

void LocalDataStore::resetImagesUploadedToAlbum(std::int64_t albumRemoteId) {
    update("UPDATE `AlbumImage` SET `remoteId` = 0, `albumRemoteId` = 0 WHERE `albumRemoteId` = :album AND "
           "`mediaSource` = 'device'",
           Value::object({{"album", Value(albumRemoteId)}}), {{":album", "album"}});
}

}  // namespace mobile::service::local

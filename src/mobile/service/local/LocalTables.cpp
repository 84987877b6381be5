/*
 * Supplies two fixed lists of table names, one for creating the local tables and one for emptying
 * the stock. Both are built on the first call and returned by const reference, so callers share
 * one vector for the life of the program. The names are plain text that nothing here checks, so a
 * new table has to be entered by hand.
 */
#include "mobile/service/local/LocalTables.h"

namespace mobile::service::local {

const std::vector<std::string>& localTableOrder() {
    static const std::vector<std::string> order = {
        "Installation", "Calendar", "Card", "PageLayoutsGroupMaincatLk", "PageLayoutsGroupsPageLayoutLk",
        "PageLayout", "PageLayoutGroup", "FairyStyleFieldContent", "FairyStyleField", "FairyStyle",
        "GroupLevelProductLk", "GroupLevel", "AdditionalObjProdLk", "Cover", "Book", "SavedCartOptionLkItem",
        "PaperTypeProdLk", "PaperType", "Promotion", "RetailerAsset", "Store", "ValidDevice", "PendingUpload",
        "Country", "State", "Localization", "Language", "SavedCartItem", "ProductPriceBreak", "Product",
        "MutableProperty", "Maincat", "Logistic", "SocialIntegrationConfig", "PaymentConfig", "GeneralSettings",
        "DesignViewModel", "DesignHolder", "DataVersion", "CustomerPreference", "Customer", "AlbumImage", "Album"};
    return order;
}

// Tables that localTableOrder() has and this list lacks, such as Album, Customer, SavedCartItem
// and MutableProperty, are not part of the stock and keep their rows when it is erased.
const std::vector<std::string>& stockEraseOrder() {
    static const std::vector<std::string> order = {
        "DataVersion", "RetailerAsset", "DesignHolder", "DesignViewModel", "GeneralSettings", "PaymentConfig",
        "SocialIntegrationConfig", "Logistic", "Maincat", "Product", "ProductPriceBreak", "Language",
        "Localization", "State", "Country", "PendingUpload", "ValidDevice", "Promotion", "PaperType",
        "PaperTypeProdLk", "Book", "Cover", "AdditionalObjProdLk", "GroupLevel", "GroupLevelProductLk",
        "FairyStyle", "FairyStyleField", "FairyStyleFieldContent", "PageLayoutGroup", "PageLayout",
        "PageLayoutsGroupsPageLayoutLk", "PageLayoutsGroupMaincatLk", "Card", "Calendar"};
    return order;
}

}  // namespace mobile::service::local

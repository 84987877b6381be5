/*
 * Collects the descriptions of the database's tables into one list for code that handles the whole
 * schema. The first call to allTables() runs every listed table() function, so a description not
 * yet built is built then. The list holds addresses, not copies, so each table() has to return the
 * same object for as long as the program runs.
 */
#include "mobile/model/domain/DomainTables.h"

#include "mobile/model/domain/Album.h"
#include "mobile/model/domain/AlbumImage.h"
#include "mobile/model/domain/Book.h"
#include "mobile/model/domain/Calendar.h"
#include "mobile/model/domain/Card.h"
#include "mobile/model/domain/Cover.h"
#include "mobile/model/domain/Customer.h"
#include "mobile/model/domain/DataVersion.h"
#include "mobile/model/domain/DesignViewModel.h"
#include "mobile/model/domain/FairyStyle.h"
#include "mobile/model/domain/GeneralSettings.h"
#include "mobile/model/domain/GroupLevel.h"
#include "mobile/model/domain/Installation.h"
#include "mobile/model/domain/Language.h"
#include "mobile/model/domain/Logistic.h"
#include "mobile/model/domain/Maincat.h"
#include "mobile/model/domain/MutableProperty.h"
#include "mobile/model/domain/PageLayoutRecords.h"
#include "mobile/model/domain/PaperType.h"
#include "mobile/model/domain/PendingUpload.h"
#include "mobile/model/domain/Product.h"
#include "mobile/model/domain/ProductPriceBreak.h"
#include "mobile/model/domain/Promotion.h"
#include "mobile/model/domain/RetailerAsset.h"
#include "mobile/model/domain/SavedCartItem.h"
#include "mobile/model/domain/Store.h"
#include "mobile/model/domain/ValidDevice.h"

namespace mobile::model::domain {

// A new record class needs its header above and its table in this list, or code that walks the
// list passes it by. Classes that share a header still need an entry each, as FairyStyle,
// FairyStyleField and FairyStyleFieldContent do.
const std::vector<const platform::orm::TableInfo*>& allTables() {
    // The position says nothing about parent and child: FairyStyleField stands before its parent
    // FairyStyle, but DesignViewModel stands before its DesignHolder.
    static const std::vector<const platform::orm::TableInfo*> tables = {
        &Installation::table(),
        &Calendar::table(),
        &Card::table(),
        &PageLayoutsGroupMaincatLk::table(),
        &PageLayoutsGroupsPageLayoutLk::table(),
        &PageLayout::table(),
        &PageLayoutGroup::table(),
        &FairyStyleFieldContent::table(),
        &FairyStyleField::table(),
        &FairyStyle::table(),
        &GroupLevelProductLk::table(),
        &GroupLevel::table(),
        &AdditionalObjProdLk::table(),
        &Cover::table(),
        &Book::table(),
        &SavedCartOptionLkItem::table(),
        &PaperTypeProdLk::table(),
        &PaperType::table(),
        &Promotion::table(),
        &RetailerAsset::table(),
        &Store::table(),
        &ValidDevice::table(),
        &PendingUpload::table(),
        &Country::table(),
        &State::table(),
        &Localization::table(),
        &Language::table(),
        &SavedCartItem::table(),
        &ProductPriceBreak::table(),
        &Product::table(),
        &MutableProperty::table(),
        &Maincat::table(),
        &Logistic::table(),
        &SocialIntegrationConfig::table(),
        &PaymentConfig::table(),
        &GeneralSettings::table(),
        &DesignViewModel::table(),
        &DesignHolder::table(),
        &DataVersion::table(),
        &CustomerPreference::table(),
        &Customer::table(),
        &AlbumImage::table(),
        &Album::table(),
    };
    // Later calls return the same vector without rebuilding it.
    return tables;
}

}  // namespace mobile::model::domain

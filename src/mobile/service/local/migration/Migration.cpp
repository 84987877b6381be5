/*
 * Holds the SQL that brings an older stored schema up to the present one, grouped by the version
 * that needed it. The migrator walks the list as it stands, without sorting, and runs the steps
 * newer than the database's last migrated version. Later steps build on columns added by earlier
 * ones, so the list must stay in ascending order and a new step belongs at the end. For a database
 * at 7.3.0, the steps up to and including "7.3.0" are skipped and 7.4.0, 7.7.0 and 18.4.0 run.
 */
#include "mobile/service/local/migration/Migration.h"

namespace mobile::service::local::migration {

// The statements are the history of the stored schema: they must stay as they
// were shipped, letter for letter.
std::vector<Migration> Migration::getMigrations() {
    // Order inside a step matters too. In 5.7.0 DesignHolder copies maincatCode from
    // DesignViewModel, filled one statement earlier; price breaks without a product get '' and are
    // then deleted, as are album images left with albumId 0. In 6.3.0 designViewModelId becomes a
    // remote id before productRemoteId is looked up by it. In 7.3.0 the enabled payment and the
    // social settings are copied out of GeneralSettings_old before it is dropped; its copy needs
    // orderSurcharge from 6.7.0 and imageStorageType from 7.0.0. The 7.7.0 rebuild leaves out the
    // ftp columns and transferMethod.
    return {
        Migration("5.1.0",
                  {
                      "DROP TABLE IF EXISTS LayoutDictionary",
                      "ALTER TABLE PageLayoutGroup ADD COLUMN userGroupId INTEGER NOT NULL DEFAULT 0",
                      "ALTER TABLE DesignHolder ADD COLUMN origShapeOutput BOOL NOT NULL DEFAULT 0",
                  }),
        Migration("5.2.0",
                  {
                      "DROP TABLE IF EXISTS Embellishment",
                      "DROP TABLE IF EXISTS Background",
                      "DROP TABLE IF EXISTS Template",
                      "DROP TABLE IF EXISTS TemplateXml",
                      "INSERT INTO MutableProperty (entity, attribute, value) SELECT 'AppSettings', settingName, settingValue FROM LocalSetting",
                      "DROP TABLE IF EXISTS LocalSetting",
                  }),
        Migration("5.7.0",
                  {
                      "ALTER TABLE DesignViewModel ADD COLUMN maincatCode TEXT NOT NULL DEFAULT ''",
                      "ALTER TABLE DesignHolder ADD COLUMN maincatCode TEXT NOT NULL DEFAULT ''",
                      "ALTER TABLE AdditionalObjProdLk ADD COLUMN maincatCode TEXT NOT NULL DEFAULT ''",
                      "ALTER TABLE ProductPriceBreak ADD COLUMN maincatCode TEXT NOT NULL DEFAULT ''",
                      "UPDATE DesignViewModel SET maincatCode = (SELECT p.maincatCode FROM Product p WHERE p.remoteId=productRemoteId LIMIT 1)",
                      "UPDATE DesignHolder SET maincatCode = (SELECT dvm.maincatCode FROM DesignViewModel dvm WHERE dvm.id=designViewModelId LIMIT 1)",
                      "UPDATE AdditionalObjProdLk SET maincatCode = (SELECT p.maincatCode FROM Product p WHERE p.remoteId=productRemoteId LIMIT 1)",
                      "UPDATE ProductPriceBreak SET maincatCode = (SELECT p.maincatCode FROM Product p WHERE p.remoteId=productRemoteId UNION ALL SELECT '' LIMIT 1)",
                      "DELETE FROM ProductPriceBreak WHERE maincatCode = ''",
                      "UPDATE AlbumImage SET albumId = (SELECT a1.id FROM Album a1 JOIN Album a2 ON a1.customerId=a2.customerId AND a1.remoteId=0 WHERE a2.remoteId=albumRemoteId UNION  ALL SELECT 0 LIMIT 1)",
                      "DELETE FROM AlbumImage WHERE albumId=0",
                  }),
        Migration("6.3.0",
                  {
                      "ALTER TABLE DesignHolder ADD COLUMN productRemoteId INTEGER NOT NULL DEFAULT 0",
                      "UPDATE DesignHolder SET designViewModelId = (SELECT dvm.remoteId FROM DesignViewModel dvm WHERE dvm.id = designViewModelId LIMIT 1)",
                      "UPDATE DesignHolder SET productRemoteId = (SELECT dvm.productRemoteId FROM DesignViewModel dvm WHERE dvm.remoteId = designViewModelId LIMIT 1)",
                      "DROP TABLE IF EXISTS Calendar",
                  }),
        Migration("6.7.0",
                  {
                      "ALTER TABLE GeneralSettings ADD COLUMN orderSurcharge REAL NOT NULL DEFAULT 0",
                  }),
        Migration("6.9.0",
                  {
                      "DROP TABLE IF EXISTS Profile",
                      "DROP TABLE IF EXISTS ProfileCategory",
                      "ALTER TABLE AlbumImage ADD COLUMN uploadStatus TEXT NOT NULL DEFAULT ''",
                  }),
        Migration("7.0.0",
                  {
                      "UPDATE AlbumImage SET remoteId=0, albumRemoteId=0 WHERE mediaSource='device' AND areDimensionsMaximum=0",
                      "ALTER TABLE GeneralSettings ADD COLUMN imageStorageType TEXT NOT NULL DEFAULT ''",
                  }),
        Migration("7.1.0",
                  {
                      "DELETE FROM MutableProperty WHERE entity='Device' AND attribute='has_attempted_to_load_albums_ever'",
                  }),
        Migration("7.3.0",
                  {
                      "ALTER TABLE Product ADD COLUMN hasJobSeparator BOOLEAN NOT NULL DEFAULT 0",
                      "ALTER TABLE Product ADD COLUMN jobSeparatorWidth REAL NOT NULL DEFAULT 0",
                      "ALTER TABLE Product ADD COLUMN jobSeparatorHeight REAL NOT NULL DEFAULT 0",
                      "ALTER TABLE Product ADD COLUMN jobSeparatorProductId INTEGER NOT NULL DEFAULT 0",
                      "ALTER TABLE Maincat ADD COLUMN printJobSeparatorFirst BOOLEAN NOT NULL DEFAULT 0",
                      "CREATE TABLE PaymentConfig (id INTEGER PRIMARY KEY NOT NULL,code TEXT NOT NULL DEFAULT '',accountEmail TEXT NOT NULL DEFAULT '',paymentUrl TEXT NOT NULL DEFAULT '',returnPath TEXT NOT NULL DEFAULT '',cancelPath TEXT NOT NULL DEFAULT '',notifyPath TEXT NOT NULL DEFAULT '',errorPath TEXT NOT NULL DEFAULT '')",
                      "CREATE TABLE SocialIntegrationConfig (id INTEGER PRIMARY KEY NOT NULL,sourceId TEXT NOT NULL DEFAULT '',clientId TEXT NOT NULL DEFAULT '',redirectUrl TEXT NOT NULL DEFAULT '',ssoEnabled BOOLEAN NOT NULL DEFAULT 0,mediaAccessEnabled BOOLEAN NOT NULL DEFAULT 0)",
                      "ALTER TABLE GeneralSettings RENAME TO GeneralSettings_old",
                      "INSERT INTO PaymentConfig (code,accountEmail,paymentUrl,returnPath,cancelPath,notifyPath) SELECT 'PayPal',paypalConfigEmailAccount,paypalLiveUrl,paypalReturnPath,paypalCancelPath,paypalNotifyPath FROM GeneralSettings_old WHERE paypalEnabled=1",
                      "INSERT INTO PaymentConfig (code,paymentUrl,returnPath,cancelPath,errorPath) SELECT 'VCS',vcsUrl,vcsReturnUrl,vcsCancelUrl,vcsErrorUrl FROM GeneralSettings_old WHERE vcsEnabled=1",
                      "INSERT INTO PaymentConfig (code,paymentUrl,returnPath,cancelPath) SELECT 'DIBS',dibsUrl,dibsReturnUrl,dibsCancelUrl FROM GeneralSettings_old WHERE dibsEnabled=1",
                      "INSERT INTO PaymentConfig (code,paymentUrl,returnPath,cancelPath,errorPath) SELECT 'Quickpay',quickpayUrl,quickpayReturnUrl,quickpayCancelUrl,quickpayErrorUrl FROM GeneralSettings_old WHERE quickpayEnabled=1",
                      "INSERT INTO PaymentConfig (code,paymentUrl,returnPath,cancelPath) SELECT 'QuickpayV10',quickpayV10Url,quickpayV10ReturnUrl,quickpayV10CancelUrl FROM GeneralSettings_old WHERE quickpayV10Enabled=1",
                      "INSERT INTO SocialIntegrationConfig (sourceId,clientId, redirectUrl, ssoEnabled, mediaAccessEnabled) SELECT 'facebook',facebookApiKey, facebookRedirectUrl, loginByFacebook, allowFacebookConnectivity FROM GeneralSettings_old",
                      "INSERT INTO SocialIntegrationConfig (sourceId,clientId, redirectUrl, mediaAccessEnabled) SELECT 'instagram',instagramClientId, instagramRedirectUrl, allowInstagramConnectivity FROM GeneralSettings_old",
                      "INSERT INTO SocialIntegrationConfig (sourceId,clientId, redirectUrl, mediaAccessEnabled) SELECT 'dropbox',dropboxClientId, dropboxRedirectUrl, allowDropboxConnectivity FROM GeneralSettings_old",
                      "CREATE TABLE GeneralSettings (id INTEGER PRIMARY KEY NOT NULL,tradingHours TEXT NOT NULL,kioskOrderDeliveryPrice REAL NOT NULL,kioskDeliveryChargeMethod TEXT NOT NULL,smallImageSize INTEGER NOT NULL,mediumImageSize INTEGER NOT NULL,largeImageSize INTEGER NOT NULL,deliveryDataCapture TEXT NOT NULL,currencySymbol TEXT NOT NULL,tieredPricing BOOLEAN NOT NULL,orderSurcharge REAL NOT NULL,appUpdateInterval INTEGER NOT NULL,registrationDataCapture TEXT NOT NULL,dataExpiryInterval INTEGER NOT NULL,payAtStoreEnabled BOOLEAN NOT NULL,allowOnlineImage BOOLEAN NOT NULL,updateCheckInterval INTEGER NOT NULL,payAtStoreDeliveryEnabled BOOLEAN NOT NULL,currencyCode TEXT NOT NULL,taxInclusive BOOLEAN NOT NULL,currencyDecimalPlaces INTEGER NOT NULL,imageStorageType TEXT NOT NULL,currencySymbolRight BOOLEAN NOT NULL,deliveryUserGroupId INTEGER NOT NULL,showLowestPrice BOOLEAN NOT NULL,selectDeliveryFrom BOOLEAN NOT NULL,imageDir TEXT NOT NULL,termsConditions TEXT NOT NULL,localNetowrk TEXT NOT NULL,ftpHost TEXT NOT NULL,highResolutionImageDimension INTEGER NOT NULL,termsConditionsOff BOOLEAN NOT NULL,transferMethod TEXT NOT NULL,deviceRestriction TEXT NOT NULL,ftpUser TEXT NOT NULL,extAlbumsRefreshInterval INTEGER NOT NULL,ftpPort INTEGER NOT NULL,guestDataCapture TEXT NOT NULL,defaultCountryCode TEXT NOT NULL,allowEvents BOOLEAN NOT NULL,deviceSelectionLimit INTEGER NOT NULL,termsConditionsLocale TEXT NOT NULL,ftpPassword TEXT NOT NULL,taxRate REAL NOT NULL)",
                      "INSERT INTO GeneralSettings (id,tradingHours,kioskOrderDeliveryPrice,kioskDeliveryChargeMethod,smallImageSize,mediumImageSize,largeImageSize,deliveryDataCapture,currencySymbol,tieredPricing,orderSurcharge,appUpdateInterval,registrationDataCapture,dataExpiryInterval,payAtStoreEnabled,allowOnlineImage,updateCheckInterval,payAtStoreDeliveryEnabled,currencyCode,taxInclusive,currencyDecimalPlaces,imageStorageType,currencySymbolRight,deliveryUserGroupId,showLowestPrice,selectDeliveryFrom,imageDir,termsConditions,localNetowrk,ftpHost,highResolutionImageDimension,termsConditionsOff,transferMethod,deviceRestriction,ftpUser,extAlbumsRefreshInterval,ftpPort,guestDataCapture,defaultCountryCode,allowEvents,deviceSelectionLimit,termsConditionsLocale,ftpPassword,taxRate) SELECT id,tradingHours,kioskOrderDeliveryPrice,kioskDeliveryChargeMethod,smallImageSize,mediumImageSize,largeImageSize,deliveryDataCapture,currencySymbol,tieredPricing,orderSurcharge,appUpdateInterval,registrationDataCapture,dataExpiryInterval,payAtStoreEnabled,allowOnlineImage,updateCheckInterval,payAtStoreDeliveryEnabled,currencyCode,taxInclusive,currencyDecimalPlaces,imageStorageType,currencySymbolRight,deliveryUserGroupId,showLowestPrice,selectDeliveryFrom,imageDir,termsConditions,localNetowrk,ftpHost,highResolutionImageDimension,termsConditionsOff,transferMethod,deviceRestriction,ftpUser,extAlbumsRefreshInterval,ftpPort,guestDataCapture,defaultCountryCode,allowEvents,deviceSelectionLimit,termsConditionsLocale,ftpPassword,taxRate FROM GeneralSettings_old",
                      "DROP TABLE GeneralSettings_old",
                  }),
        Migration("7.4.0",
                  {
                      "ALTER TABLE GeneralSettings ADD COLUMN ftpPassive BOOLEAN NOT NULL DEFAULT 0",
                  }),
        Migration("7.7.0",
                  {
                      "ALTER TABLE GeneralSettings RENAME TO GeneralSettings_old",
                      "CREATE TABLE GeneralSettings (id INTEGER PRIMARY KEY NOT NULL,tradingHours TEXT NOT NULL,kioskOrderDeliveryPrice REAL NOT NULL,kioskDeliveryChargeMethod TEXT NOT NULL,smallImageSize INTEGER NOT NULL,mediumImageSize INTEGER NOT NULL,largeImageSize INTEGER NOT NULL,deliveryDataCapture TEXT NOT NULL,currencySymbol TEXT NOT NULL,tieredPricing BOOLEAN NOT NULL,orderSurcharge REAL NOT NULL,appUpdateInterval INTEGER NOT NULL,registrationDataCapture TEXT NOT NULL,dataExpiryInterval INTEGER NOT NULL,payAtStoreEnabled BOOLEAN NOT NULL,allowOnlineImage BOOLEAN NOT NULL,updateCheckInterval INTEGER NOT NULL,payAtStoreDeliveryEnabled BOOLEAN NOT NULL,currencyCode TEXT NOT NULL,taxInclusive BOOLEAN NOT NULL,currencyDecimalPlaces INTEGER NOT NULL,imageStorageType TEXT NOT NULL,currencySymbolRight BOOLEAN NOT NULL,deliveryUserGroupId INTEGER NOT NULL,showLowestPrice BOOLEAN NOT NULL,selectDeliveryFrom BOOLEAN NOT NULL,imageDir TEXT NOT NULL,termsConditions TEXT NOT NULL,localNetowrk TEXT NOT NULL,highResolutionImageDimension INTEGER NOT NULL,termsConditionsOff BOOLEAN NOT NULL,deviceRestriction TEXT NOT NULL,extAlbumsRefreshInterval INTEGER NOT NULL,guestDataCapture TEXT NOT NULL,defaultCountryCode TEXT NOT NULL,allowEvents BOOLEAN NOT NULL,deviceSelectionLimit INTEGER NOT NULL,termsConditionsLocale TEXT NOT NULL,taxRate REAL NOT NULL)",
                      "INSERT INTO GeneralSettings (id,tradingHours,kioskOrderDeliveryPrice,kioskDeliveryChargeMethod,smallImageSize,mediumImageSize,largeImageSize,deliveryDataCapture,currencySymbol,tieredPricing,orderSurcharge,appUpdateInterval,registrationDataCapture,dataExpiryInterval,payAtStoreEnabled,allowOnlineImage,updateCheckInterval,payAtStoreDeliveryEnabled,currencyCode,taxInclusive,currencyDecimalPlaces,imageStorageType,currencySymbolRight,deliveryUserGroupId,showLowestPrice,selectDeliveryFrom,imageDir,termsConditions,localNetowrk,highResolutionImageDimension,termsConditionsOff,deviceRestriction,extAlbumsRefreshInterval,guestDataCapture,defaultCountryCode,allowEvents,deviceSelectionLimit,termsConditionsLocale,taxRate) SELECT id,tradingHours,kioskOrderDeliveryPrice,kioskDeliveryChargeMethod,smallImageSize,mediumImageSize,largeImageSize,deliveryDataCapture,currencySymbol,tieredPricing,orderSurcharge,appUpdateInterval,registrationDataCapture,dataExpiryInterval,payAtStoreEnabled,allowOnlineImage,updateCheckInterval,payAtStoreDeliveryEnabled,currencyCode,taxInclusive,currencyDecimalPlaces,imageStorageType,currencySymbolRight,deliveryUserGroupId,showLowestPrice,selectDeliveryFrom,imageDir,termsConditions,localNetowrk,highResolutionImageDimension,termsConditionsOff,deviceRestriction,extAlbumsRefreshInterval,guestDataCapture,defaultCountryCode,allowEvents,deviceSelectionLimit,termsConditionsLocale,taxRate FROM GeneralSettings_old",
                      "DROP TABLE GeneralSettings_old",
                  }),
        Migration("18.4.0",
                  {
                      "DROP TABLE IF EXISTS StockQuery",
                  }),
    };
}

}  // namespace mobile::service::local::migration

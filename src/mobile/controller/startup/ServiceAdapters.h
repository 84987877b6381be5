#pragma once

// Small joins between what the stock commands look up and the services that
// do the work, where the two were built with different interfaces. Each
// forwards at call time and owns nothing but the service it forwards to.

#include <memory>

#include "mobile/controller/stock/build/ImageMaster.h"
#include "mobile/controller/stock/sync/ReloadCollaborators.h"
#include "mobile/model/dataSources/BYODStoreStockSource.h"
#include "mobile/util/AssetResolver.h"

#include "mobile/controller/stock/ShellCollaborators.h"
#include "mobile/controller/stock/StockCollaborators.h"
#include "mobile/service/remote/StyleDownloader.h"
#include "mobile/service/stock/translator/ObjectTranslator.h"
#include "mobile/service/stock/translator/ProductConversion.h"

namespace mobile::controller::startup {

// The products store command's conversion, done by the translator's
// time-sliced join of a products response.
class TranslatorProductConversion : public service::stock::translator::ProductConversion {
public:
    explicit TranslatorProductConversion(std::shared_ptr<service::stock::translator::ObjectTranslator> translator)
        : translator_(std::move(translator)) {}

    void convertProductAndObjectsToDomainObjects(const platform::Value& productAndObjects,
                                                 service::stock::translator::RecordsCallback done) override;

private:
    std::shared_ptr<service::stock::translator::ObjectTranslator> translator_;
};

// The skins request's style download, done by the backend's style downloader.
class BackendStyleDownloader : public stock::StyleDownloader {
public:
    explicit BackendStyleDownloader(std::shared_ptr<service::remote::StyleDownloader> downloader)
        : downloader_(std::move(downloader)) {}

    void downloadStyle(std::int32_t userGroup, std::function<void(bool)> onComplete) override {
        downloader_->downloadStyle(userGroup, std::move(onComplete));
    }

private:
    std::shared_ptr<service::remote::StyleDownloader> downloader_;
};

// The retailer assets' downloads (the splash and header logos of a
// data-build run), through the stock-media download queue into each asset's
// local file; the queue's end of a download is relayed to the notifier the
// asset commands listen on.
class RetailerAssetDownloads : public stock::ImageMaster {
public:
    explicit RetailerAssetDownloads(platform::Injector& injector);

    std::shared_ptr<stock::FileDownloadNotifier> downloadRetailerAsset(const model::domain::RetailerAsset& asset) override;

private:
    std::shared_ptr<stock::build::ImageMaster> queue_;
    std::shared_ptr<util::AssetResolver> resolver_;
};

// The kiosk store's stock source as the full reload reads it.
class KioskStoreStockSource : public stock::sync::KioskStoreStock {
public:
    explicit KioskStoreStockSource(std::shared_ptr<model::dataSources::BYODStoreStockSource> source)
        : source_(std::move(source)) {}

    std::shared_ptr<platform::orm::Record> store() const override { return source_->store(); }
    std::vector<std::string> maincatCodes() const override { return source_->maincatCodes().value_or(std::vector<std::string>{}); }
    int getPaperTypesVersion() const override { return source_->getPaperTypesVersion(); }
    int getProductsVersion(const std::string& code) const override { return source_->getProductsVersion(code); }
    int getPriceBreaksVersion(const std::string& code) const override { return source_->getPriceBreaksVersion(code); }
    void clear() override { source_->clear(); }
    model::RecordList<model::domain::PaperType> productPaperTypes() const override {
        return source_->productPaperTypes();
    }
    model::RecordList<model::domain::Product> productsForMaincat(const std::string& code) override {
        return source_->productsForMaincat(code);
    }
    model::RecordList<model::domain::ProductPriceBreak> priceBreaksForMaincat(const std::string& code) override {
        return source_->priceBreaksForMaincat(code);
    }

private:
    std::shared_ptr<model::dataSources::BYODStoreStockSource> source_;
};

}  // namespace mobile::controller::startup

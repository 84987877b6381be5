/*
 * Connects the lists the flows ask for to data sources held by the injector. Five sources are
 * bound by name under one shared interface, while the design templates' source is wrapped in an
 * adapter, since the design flow also sets a print area and synchronises through it. No source is
 * fetched while the mappings are made.
 */
#include "mobile/controller/navDef/FlowSources.h"

#include "mobile/controller/navDef/OrderingServices.h"
#include "mobile/model/dataSources/AccountSources.h"
#include "mobile/model/dataSources/CatalogueSources.h"
#include "mobile/model/dataSources/DesignTemplatesSource.h"
#include "mobile/model/dataSources/StockSources.h"
#include "platform/framework/Injector.h"

namespace mobile::controller::navDef {

using model::dataSources::IRemoteDataSource;

namespace {

template <class Source>
void mapNamed(platform::Injector& in, const char* name) {
    // The lookup sits inside the factory, so a source mapped after this call is still found, and
    // an unmapped one gives null.
    in.mapFactory<IRemoteDataSource>(
        [](platform::Injector& i) -> std::shared_ptr<IRemoteDataSource> { return i.tryGet<Source>(); }, name);
}

// The design templates' source as the design flow asks it.
class DesignTemplatesAdapter : public DesignTemplateList {
public:
    // The source must not be null, because the methods below use it unchecked; the factory in
    // mapFlowSources tests it first.
    explicit DesignTemplatesAdapter(std::shared_ptr<model::dataSources::DesignTemplatesSource> source)
        : source_(std::move(source)) {}
    std::optional<std::string> loadingLocale() const override { return source_->loadingLocale(); }
    bool load(const mobile::ui::LoadCallback& onComplete) override { return source_->load(onComplete); }
    void cancel(const mobile::ui::LoadCallback& onComplete) override { source_->cancel(onComplete); }
    void synchronize() override { source_->synchronize(); }
    void setPrintArea(std::optional<PrintArea> area) override { source_->setPrintArea(area); }

private:
    std::shared_ptr<model::dataSources::DesignTemplatesSource> source_;
};

}  // namespace

void mapFlowSources(platform::Injector& in) {
    mapNamed<model::dataSources::LogisticsSource>(in, "LogisticsSource");
    mapNamed<model::dataSources::LogisticStoresSource>(in, "LogisticStoresSource");
    mapNamed<model::dataSources::AddressesSource>(in, "AddressesSource");
    mapNamed<model::dataSources::OrdersSource>(in, "OrdersSource");
    mapNamed<model::dataSources::CartItemsSource>(in, "CartItemsSource");
    in.mapFactory<DesignTemplateList>([](platform::Injector& i) -> std::shared_ptr<DesignTemplateList> {
        auto source = i.tryGet<model::dataSources::DesignTemplatesSource>();
        // Null goes to the caller instead of an adapter around nothing.
        return source ? std::make_shared<DesignTemplatesAdapter>(source) : nullptr;
    });
}

}  // namespace mobile::controller::navDef

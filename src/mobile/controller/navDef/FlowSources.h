#pragma once

namespace platform {
class Injector;
}

namespace mobile::controller::navDef {

// Binds the lists the flows load to the data sources the start-up maps:
// IRemoteDataSource under "LogisticsSource", "LogisticStoresSource",
// "AddressesSource", "OrdersSource" and "CartItemsSource", and
// DesignTemplateList over DesignTemplatesSource; each is looked up when
// asked for (none while its source is not mapped). A later mapping of a
// name replaces it (tests script their own sources this way).
void mapFlowSources(platform::Injector& injector);

}  // namespace mobile::controller::navDef

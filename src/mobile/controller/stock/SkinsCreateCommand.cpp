/*
 * Hands the downloaded retailer CSS to CSSUtil with the path the resolver names, then records the
 * event's version under "SkinVO" once the build needs no retailer any more, so the version never
 * goes ahead of the style it stands for.
 */
#include "mobile/controller/stock/SkinsCreateCommand.h"

#include "mobile/ui/style/CSSUtil.h"
#include "mobile/service/events/StyleServiceEvent.h"
#include "mobile/service/local/ApplicationProperties.h"
#include "mobile/service/stock/StockDataVersions.h"
#include "mobile/util/AssetResolver.h"
#include "platform/framework/CommandMap.h"
#include "platform/framework/Injector.h"

namespace mobile::controller::stock {

using service::events::StyleServiceEvent;

SkinsCreateCommand::SkinsCreateCommand(platform::Injector& injector)
    : properties_(injector.get<service::local::ApplicationProperties>()),
      versions_(injector.get<service::stock::StockDataVersions>()),
      resolver_(injector.get<util::AssetResolver>()) {}

void SkinsCreateCommand::execute() {
    const auto& event = eventAs<StyleServiceEvent>();
    // An event without css still makes the call, with an empty string, and its version is recorded
    // below like that of any other event.
    mobile::ui::style::CSSUtil::cacheRetailerCSS(event.css.value_or(""), resolver_->retailerStyleFile());
    // A build still choosing its retailer downloads styles of candidates only.
    if (!properties_->doesAppNeedRetailer()) versions_->setVersionNumber("SkinVO", event.version);
}

void mapSkinsCommand(platform::CommandMap& commands) {
    commands.mapEvent<SkinsCreateCommand, StyleServiceEvent>(StyleServiceEvent::STYLES_DOWNLOAD_COMPLETE);
}

}  // namespace mobile::controller::stock

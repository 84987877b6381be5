#pragma once

namespace platform {
class CommandMap;
class Injector;
}  // namespace platform

// The product catalogue until it lands: the product choice screen, which
// continues with nothing or goes back, and what the home screen uses of it
// (a new BestSellersController and ProductListManager per injection, and
// the ProductItemView row of its results).
namespace mobile::standins::catalogue {
void mapStandIns(platform::Injector& injector, platform::CommandMap& commands);
}

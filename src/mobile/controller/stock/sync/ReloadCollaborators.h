#pragma once

#include <memory>
#include <string>
#include <vector>

#include "mobile/model/IStoreStock.h"

namespace platform::orm {
class Record;
}

namespace mobile::controller::stock::sync {

// What the full reload and the retry prompts need of modules not in this
// build yet, each the least of what they will offer. Commands look them up
// optionally: an unbound one is a module that is not there, so its step is
// skipped (a prompt without prompts answers nothing and the command waits).

// The product catalogue's population of products.
class ProductPopulator {
public:
    virtual ~ProductPopulator() = default;
    virtual void cancelPopulationOfProducts() = 0;
};

// The photo sources' album refreshing.
class SourceManager {
public:
    virtual ~SourceManager() = default;
    virtual void updateRefreshStatus(bool refreshing) = 0;
};

// The navigation manager's flows, named by their class names (the
// navigation module binds it; the start-up's StartupNavigation is the same
// manager with more). The wait panel and the prompts are the alert
// service's, mobile::ui::dialogues::CommunicationProxy.
class NavManager {
public:
    virtual ~NavManager() = default;
    // A new root flow; `force` skips asking the active flow whether it may be left.
    virtual void setCurrentProcess(const std::string& processClass, bool animate = true, bool force = false) = 0;
    // Whether the flow that may navigate now, the one in front, is of that class.
    virtual bool isActiveProcess(const std::string& processClass) const = 0;
};

// The data sources' load queue: the reload empties it, ending the loads of
// the sources still waiting (the data sources build on this pipeline).
class StockLoadQueue {
public:
    virtual ~StockLoadQueue() = default;
    virtual void clear() = 0;
};

// The kiosk store's catalogue that the store choice loaded (the BYOD store
// stock source): the full reload stores it instead of downloading it again.
// Versions are -9999 where it holds no such data.
class KioskStoreStock : public model::IStoreStock {
public:
    virtual std::shared_ptr<platform::orm::Record> store() const = 0;
    virtual std::vector<std::string> maincatCodes() const = 0;
    virtual int getPaperTypesVersion() const = 0;
    virtual int getProductsVersion(const std::string& code) const = 0;
    virtual int getPriceBreaksVersion(const std::string& code) const = 0;
    virtual void clear() = 0;
};

}  // namespace mobile::controller::stock::sync

#pragma once

#include <functional>
#include <string>
#include <vector>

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

// The navigation manager's processes.
class NavManager {
public:
    virtual ~NavManager() = default;
    virtual bool isSplashProcessActive() const = 0;
    virtual void setCurrentProcessHome() = 0;
};

// The navigation's prompts. A notice calls back with its single button's
// key when closed or dismissed; a question with the key of the button chosen.
class StockPrompts {
public:
    using Answer = std::function<void(const std::string& buttonKey)>;
    virtual ~StockPrompts() = default;
    virtual void notice(const std::string& messageKey, const std::string& titleKey, const std::string& buttonKey,
                        Answer onClose) = 0;
    virtual void question(const std::string& messageKey, const std::string& titleKey,
                          const std::vector<std::string>& buttonKeys, Answer onAnswer) = 0;
};

}  // namespace mobile::controller::stock::sync

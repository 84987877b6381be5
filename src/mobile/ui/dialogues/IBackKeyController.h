#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace mobile::ui::dialogues {

// A back-key handler, known by identity.
using BackKeyHandler = std::shared_ptr<std::function<void()>>;

// Where dialogues and screens take the hardware back key: a press goes to
// the most recently registered handler only. The navigation manager
// implements it (the names keep the k before Handler).
class IBackKeyController {
public:
    virtual ~IBackKeyController() = default;
    // Puts the handler on top; one already registered is ignored.
    virtual void registerBackKeykHandler(const BackKeyHandler& handler) = 0;
    // Removes the handler wherever it stands.
    virtual void unregisterBackKeykHandler(const BackKeyHandler& handler) = 0;
};

// The handler stack on its own, until the navigation manager takes the key;
// pressBackKey() is what the key does.
class BackKeyHandlers : public IBackKeyController {
public:
    void registerBackKeykHandler(const BackKeyHandler& handler) override;
    void unregisterBackKeykHandler(const BackKeyHandler& handler) override;
    // Calls the newest handler; false when there is none (the platform's turn).
    bool pressBackKey();
    std::size_t size() const { return handlers_.size(); }

private:
    std::vector<BackKeyHandler> handlers_;
};

}  // namespace mobile::ui::dialogues

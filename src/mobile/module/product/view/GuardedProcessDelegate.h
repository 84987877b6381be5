#pragma once

#include <memory>

#include "mobile/module/navigation/INavProcessDelegate.h"

namespace mobile::module::product {

// What a screen hands navigation as the delegate of a flow it presents: it
// passes the flow's news on to the screen while `alive` lasts (the screen's
// lifetime), and drops them once the screen has gone.
class GuardedProcessDelegate : public navigation::INavProcessDelegate {
public:
    GuardedProcessDelegate(navigation::INavProcessDelegate& screen, std::weak_ptr<void> alive)
        : screen_(screen), alive_(std::move(alive)) {}
    void processCreated(navigation::NavProcess& p) override {
        if (!alive_.expired()) screen_.processCreated(p);
    }
    void processFinished(navigation::NavProcess& p) override {
        if (!alive_.expired()) screen_.processFinished(p);
    }
    void processCancelled(navigation::NavProcess& p) override {
        if (!alive_.expired()) screen_.processCancelled(p);
    }

private:
    navigation::INavProcessDelegate& screen_;
    std::weak_ptr<void> alive_;
};

}  // namespace mobile::module::product

#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "platform/core/Lifetime.h"
#include "platform/framework/Command.h"

namespace mobile::service::local {
class RawDataManipulator;
}

namespace mobile::controller::stock {

// The base of every command that writes the local database: its writes go
// into one transaction, and transactionComplete hears how the commit went.
//
// Every statement issued through the local persistence while `body` runs
// belongs to that transaction. The command is detained until the commit has
// answered (later, never inside the call) and released after
// transactionComplete, unless transactionComplete began the next one; a
// subclass that detains itself earlier (to wait for a conversion) leaves the
// release to this. A command destroyed before its
// commit answered (its context disposed) hears nothing.
class TransactionalCommand : public platform::Command {
public:
    explicit TransactionalCommand(platform::Injector& injector);

protected:
    void callWrappedInTransaction(const std::function<void()>& body);
    virtual void transactionComplete(bool success) = 0;
    // Runs `next` at the loop's next turn, the command kept until it has run
    // (as by an open transaction): work too large to share a frame with the
    // transaction that just ended. Nothing runs once the command is gone.
    void afterThisTurn(std::function<void()> next);
    // `fn` as a callback that runs only while this command lives: a
    // conversion, a read or a linking task that answers after the context
    // let the command go (it lives only until the loop's next turn then)
    // reaches nobody.
    template <class F>
    auto whileHere(F fn) const {
        return lifetime_.bound(std::move(fn));
    }

    std::shared_ptr<service::local::RawDataManipulator> rawDb;

private:
    int open_ = 0;  // transactions committed whose answer is still to come
    // Declared last, so it ends first: a command let go while its commit is
    // still open (the context disposed) may hold the database's last
    // reference, and closing it answers the commit during this destructor.
    platform::Lifetime lifetime_;
};

}  // namespace mobile::controller::stock

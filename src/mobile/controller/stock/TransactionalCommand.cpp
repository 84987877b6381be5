/*
 * Keeps a command detained while it has open work: open_ counts transactions and postponed steps
 * alike, and the command is released when the count is back at zero.
 */
#include "mobile/controller/stock/TransactionalCommand.h"

#include "mobile/service/local/RawDataManipulator.h"
#include "platform/core/FrameLoop.h"
#include "platform/framework/Injector.h"

namespace mobile::controller::stock {

TransactionalCommand::TransactionalCommand(platform::Injector& injector)
    : rawDb(injector.get<service::local::RawDataManipulator>()) {}

void TransactionalCommand::callWrappedInTransaction(const std::function<void()>& body) {
    detain();
    ++open_;
    rawDb->begin();
    body();
    rawDb->commit(platform::whileAlive(lifetime_.tracker(), std::function<void(bool)>([this](bool success) {
        // Lowered before transactionComplete runs: a transaction begun there takes the count from
        // 0 to 1, and the release below is skipped.
        --open_;
        transactionComplete(success);
        // A transaction begun by transactionComplete keeps the command.
        if (open_ == 0) release();
    })));
}

void TransactionalCommand::afterThisTurn(std::function<void()> next) {
    detain();
    ++open_;
    platform::FrameLoop::main().post(lifetime_.tracker(), [this, next = std::move(next)] {
        --open_;
        next();
        if (open_ == 0) release();
    });
}

}  // namespace mobile::controller::stock

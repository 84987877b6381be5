#pragma once

#include <memory>
#include <vector>

#include "mobile/controller/stock/TransactionalCommand.h"
#include "mobile/model/domain/PendingUpload.h"
#include "mobile/model/transient/ImageUpload.h"
#include "mobile/service/local/LocalPersistence.h"
#include "platform/core/Lifetime.h"
#include "platform/framework/Command.h"

namespace mobile::module::upload {

// "accountUploadsRequest": the photos of the transient upload data become
// uploads into its album on the "online" queue, each with a stored
// PendingUpload committed before the uploads start (so a kill loses none);
// uploads still waiting on the queue stay, equal ones once. The holder is
// emptied and the upload status flow opens, also when nothing was chosen or
// the records could not be stored.
class SetupAccountUploadsCommand : public controller::stock::TransactionalCommand {
public:
    using TransactionalCommand::TransactionalCommand;
    void execute() override;

protected:
    void transactionComplete(bool success) override;

private:
    void openStatus();
    std::vector<model::transient::ImageUploadPtr> uploads_;
    std::vector<std::shared_ptr<model::domain::PendingUpload>> records_;
};

// "localAlbumsSaved" (online mode): reads the customer's pending uploads,
// deletes duplicates (same photo and album) and those whose photo is gone,
// and announces the rest, their photos attached, as
// "localPendingUploadsRetrieved" (none when nothing is left).
class LoadPendingUploadsCommand : public platform::Command {
public:
    void execute() override;

private:
    void onRecords(service::local::Records records);
    void onPhotos(service::local::Records photos);
    void finish(std::optional<service::local::Records> verified);

    std::vector<std::shared_ptr<model::domain::PendingUpload>> verifying_;
    std::vector<int64_t> doomed_;
    platform::Lifetime lifetime_;
};

// "localPendingUploadsRetrieved" (online mode): queues the pending uploads
// whose album the account's online albums still hold, in record order.
class QueuePendingUploadsCommand : public platform::Command {
public:
    void execute() override;
};

}  // namespace mobile::module::upload

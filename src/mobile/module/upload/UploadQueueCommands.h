#pragma once

#include "platform/framework/Command.h"

namespace mobile::module::upload {

// The queue requests turned into calls on the upload service. A queue the
// user paused by hand is remembered as the customer preference
// "orderUploadManuallyPaused" or "onlineUploadManuallyPaused" ("true" while
// paused), stored only when it changes.

// "uploadQueueStartRequest": the queue holds exactly the event's uploads; it
// runs unless its preference is "true".
class StartUploadQueueCommand : public platform::Command {
public:
    void execute() override;
};

// "uploadQueuePauseRequest": pauses the queue; the preference becomes "true".
class PauseUploadQueueCommand : public platform::Command {
public:
    void execute() override;
};

// "uploadQueueResumeRequest": resumes the queue; the preference becomes "false".
class ResumeUploadQueueCommand : public platform::Command {
public:
    void execute() override;
};

// "uploadQueueRetryRequest": resets a failed queue, then resumes it.
class RetryUploadQueueCommand : public platform::Command {
public:
    void execute() override;
};

// "imageUploadQueueFailure": the queue is reset 30 s later (one reset pending
// per queue).
class ScheduleQueueResetCommand : public platform::Command {
public:
    static constexpr double RESET_DELAY_SECONDS = 30;
    void execute() override;
};

// "imageUploadComplete", "imageUploadCancelled": an upload of the "online"
// queue is done, so its photo's pending-upload records are deleted.
class FinaliseUploadCommand : public platform::Command {
public:
    void execute() override;
};

}  // namespace mobile::module::upload

#pragma once

#include <optional>
#include <string>

#include "mobile/service/remote/MethodCaller.h"

namespace mobile::service::media {

class ImageUploadServiceImpl;

// The current upload's wait for its login session, handed to the session
// restorer with "sessionTimedOut": its parameters are the one session id
// the upload used (replaced in place), it asks for no new login, and its
// outcome goes back to the service unless the wait was withdrawn (the
// upload was cancelled meanwhile).
class UploadSessionRestorer final : public remote::MethodCaller {
public:
    UploadSessionRestorer(ImageUploadServiceImpl& service, std::optional<std::string> sessionId);

    platform::Value parameters() const override { return parameters_; }
    bool reloginOnFail() const override { return false; }
    void callMethod() override;
    void callFailMethod() override;
    void withdraw() { service_ = nullptr; }

private:
    ImageUploadServiceImpl* service_;
    platform::Value parameters_;
};

}  // namespace mobile::service::media

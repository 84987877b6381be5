#pragma once

namespace mobile::module::selectAppMode {

// What the mode changes use of the media services (subsystem 17), the least
// they need until those land: emptying the upload queues. The media services
// bind ImageUploadService; while nothing is bound, entering the
// transfer-only state has no uploads to clear.
class ImageUploadService {
public:
    virtual ~ImageUploadService() = default;
    // Empties every queue, cancels the upload under way, drops scheduled
    // retries and pending connection checks and forgets the signed addresses.
    virtual void clearUploads() = 0;
};

}  // namespace mobile::module::selectAppMode

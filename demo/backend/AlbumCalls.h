#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "demo/backend/AmfGateway.h"
#include "demo/backend/CustomerAccounts.h"
#include "demo/backend/RestRouter.h"
#include "demo/backend/RetailerConfig.h"

namespace demo::backend {

// Signed upload addresses: "{origin}/uploads/{albumId}/{imageId}?expires=
// {seconds}&signature={hex}", the signature an HMAC-SHA256 of
// "{albumId}/{imageId}/{expires}" under a key made at start, so an address
// cannot be forged or reused for another picture. Valid for ten hours.
class UploadSigner {
public:
    UploadSigner();
    std::string address(const std::string& origin, long long albumId, long long imageId) const;
    // True for an address of this signer that has not expired.
    bool verify(long long albumId, long long imageId, const std::string& expires, const std::string& signature) const;

private:
    std::string sign(long long albumId, long long imageId, const std::string& expires) const;
    std::string key_;
};

class AlbumPhotos;

// The album and upload calls:
//   REST GET  /{customerId}/album                     the customer's albums
//   REST GET  /{customerId}/album/{albumId}/images    the album's photos (AlbumPhotos)
//   REST POST /{customerId}/album/{albumId}/signed_urls [{uuid, fileName}] ->
//             {"images": {uuid: {"id", "signedUrl"}}}
//   REST POST /album/images/upload/status             [ids] -> [{albumImageId, status}]
//   areAlbumImagesExists(ids, userGroup)               {id: true|false}
// `origin` is read when an address is made (it is set once the server is bound).
void addAlbumCalls(RestRouter& router, AmfGateway& gateway, const RetailerConfig& config,
                   std::shared_ptr<CustomerAccounts> accounts, std::shared_ptr<const UploadSigner> signer,
                   std::shared_ptr<const AlbumPhotos> photos, const std::string& origin);

// The largest picture the upload endpoint takes.
inline constexpr std::size_t UPLOAD_LIMIT = 32u << 20;

// What the upload endpoint answers: an HTTP status and a short text.
struct UploadReply {
    int status = 200;
    std::string text;
};

// Takes one upload to a signed address: refused with 403 for a bad or
// expired signature, 409 for a picture that was not issued for that album or
// has arrived already, 400 for an empty body and 413 above 32 MiB; otherwise
// the bytes go to "{folder}/{albumId}/{imageId}" and the picture counts as
// uploaded.
// Takes one upload to the legacy upload script (a multipart body's
// "Filedata") and answers its XML: <result id="ID">true</result> with the
// picture's new id, or <result message="...">false</result>, "SESSION_TIMEOUT"
// for a session the backend does not know.
UploadReply receiveLegacyUpload(CustomerAccounts& accounts, const std::filesystem::path& folder,
                                const std::string& session, const std::string& albumId, const std::string& fileName,
                                const std::string& body);

UploadReply receiveUpload(CustomerAccounts& accounts, const UploadSigner& signer, const std::filesystem::path& folder,
                          const std::string& albumId, const std::string& imageId, const std::string& expires,
                          const std::string& signature, const std::string& body);

}  // namespace demo::backend

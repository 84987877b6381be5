#pragma once

#include <string>

namespace mobile::model::transient {

// What the account's screens keep between a request and its answer: the
// name of the album being created.
struct TransientAccountData {
    std::string newAlbumName;
};

}  // namespace mobile::model::transient

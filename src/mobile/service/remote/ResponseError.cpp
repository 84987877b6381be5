#include "mobile/service/remote/ResponseError.h"

namespace mobile::service::remote {

const ResponseErrorPtr& ResponseError::UNKNOWN_ERROR() {
    static const ResponseErrorPtr value =
        std::make_shared<const ResponseError>("AMFPHP_RUNTIME_ERROR", "serverErrorUnknownError");
    return value;
}

}  // namespace mobile::service::remote

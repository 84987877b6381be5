#pragma once

#include <cstdint>
#include <stdexcept>

namespace mobile::service::stock::translator {

// The coded failure of writing a project or order XML or an order transfer
// object; the message is empty, the code says what is wrong. The screens
// show "problemCreatingOrderTryLater" with the code.
class OrderValidationError : public std::runtime_error {
public:
    static constexpr int32_t MAINCAT_MISMATCH = 1001;
    static constexpr int32_t MISSING_PRODUCT_QUANTITY = 1002;
    static constexpr int32_t MISSING_VIEWS = 1003;
    static constexpr int32_t MODULE_DATA_INCORRECT = 1004;
    static constexpr int32_t MISSING_ALBUM_IMAGE = 2001;
    static constexpr int32_t MISSING_ALBUM_IMAGE_REMOTE_ID = 2002;
    static constexpr int32_t MISSING_ALBUM_IMAGE_FTP_PATH = 2003;
    static constexpr int32_t MISSING_ALBUM_IMAGE_EXT_ID = 2004;
    static constexpr int32_t MISSING_REQUIRED_ALBUMS = 2005;  // never raised
    static constexpr int32_t LOGISTIC_EMPTY = 3002;
    static constexpr int32_t NO_PICKUP_STORE_SELECTED = 3003;
    static constexpr int32_t NO_LOGISTICS = 3004;
    static constexpr int32_t NO_DELIVERY_ADDRESS_SELECTED = 3007;
    static constexpr int32_t DELIVERY_ADDRESS_INVALID_ID = 3008;
    static constexpr int32_t NO_DELIVERY_FROM_STORE_SELECTED = 3009;

    explicit OrderValidationError(int32_t errorId) : std::runtime_error(""), errorId_(errorId) {}
    int32_t errorId() const { return errorId_; }

private:
    int32_t errorId_;
};

}  // namespace mobile::service::stock::translator

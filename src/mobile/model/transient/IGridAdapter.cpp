/*
 * Defines the shared readiness states, which can't be copied because equality compares their
 * addresses.
 */
#include "mobile/model/transient/IGridAdapter.h"

namespace mobile::model::transient {

const GridAdapterState GridAdapterState::NOT_READY("notReady");
const GridAdapterState GridAdapterState::FAILED("failed");
const GridAdapterState GridAdapterState::READY("ready");

}  // namespace mobile::model::transient

#pragma once

#include "common/util/types/VariableNameInfo.h"

namespace mobile::util {

// The application names reflection's variable records here; the type itself
// lives in the foundation library, which lists them (Lax::getVariablesInfo).
using VariableNameInfo = common::util::types::VariableNameInfo;

}  // namespace mobile::util

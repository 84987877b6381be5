#pragma once

#include "mobile/controller/navDef/AccountServices.h"

namespace mobile::module::account {

// Declared with navigation, whose flows read and write it too.
using TransientAccountData = controller::navDef::TransientAccountData;

}  // namespace mobile::module::account

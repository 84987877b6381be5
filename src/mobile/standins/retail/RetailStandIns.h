#pragma once

namespace platform {
class CommandMap;
}

// Retailer, app-mode and store selection until they land: the retailer,
// mode, store, BrisolaAir-home and transfer screens (each with a button per
// answer, with the demo data), the transfer destination
// "TransferSelectMediaAdapter", and the handling of "setSelctedRetailer"
// (saved through the properties, then "selectedRetailerSaved" or
// "setSelctedRetailerError"), "appModeChangeRequested" and
// "storeChangeRequested" (the mode, and store, written as the user's
// change, the cart emptied, the full reload asked for).
namespace mobile::standins::retail {
void mapStandIns(platform::CommandMap& commands);
}

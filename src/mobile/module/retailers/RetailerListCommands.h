#pragma once

#include "platform/framework/Command.h"

namespace mobile::module::retailers {

// The retailer list of a generic build:
// - GetRetailersCommand ("downloadRetailerData") asks the generic service
//   for the list; its answer comes as "getRetailersResponse" or
//   "getRetailersFailure".
// - SetRetailersCommand ("getRetailersResponse") announces
//   "retailersInfoDownloaded" with the valid retailers (user group above 0)
//   in the answer's order, possibly none; with `retailers` null when the
//   answer held no list.
// - SetRetailersErrorCommand ("getRetailersFailure") announces
//   "retailerInfoDownloadError" without retailers.
class GetRetailersCommand : public platform::Command {
public:
    void execute() override;
};

class SetRetailersCommand : public platform::Command {
public:
    void execute() override;
};

class SetRetailersErrorCommand : public platform::Command {
public:
    void execute() override;
};

}  // namespace mobile::module::retailers

#pragma once

namespace mobile::util::net {

class UrlPoller;

// Told of every check of a UrlPoller.
class IUrlPollerDelegate {
public:
    virtual ~IUrlPollerDelegate() = default;
    // True lets the check go ahead.
    virtual bool pollerWillCheckUrl(UrlPoller& poller) = 0;
    virtual void pollerCheckedUrl(bool success) = 0;
};

}  // namespace mobile::util::net

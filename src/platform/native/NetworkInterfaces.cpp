/*
 * Folds the system's list, which can name an interface several times, into one record per name. An
 * interface listed once for IPv4 and once for IPv6 becomes one record with two addresses. A failed
 * query gives an empty list.
 */
#include "platform/native/NetworkInterfaces.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

namespace platform {

std::vector<NetworkInterface> NetworkInterfaces::list() {
    std::vector<NetworkInterface> out;
    struct ifaddrs* head = nullptr;
    if (getifaddrs(&head) != 0) return out;
    for (auto* a = head; a; a = a->ifa_next) {
        if (!a->ifa_name) continue;
        // Points into the vector, so it is looked up afresh for each list node: push_back may move
        // the elements.
        NetworkInterface* entry = nullptr;
        for (auto& i : out)
            if (i.name == a->ifa_name) entry = &i;
        if (!entry) {
            out.push_back(NetworkInterface{a->ifa_name, false, false, false, {}});
            entry = &out.back();
        }
        entry->up = entry->up || (a->ifa_flags & IFF_UP);
        entry->running = entry->running || (a->ifa_flags & IFF_RUNNING);
        entry->loopback = entry->loopback || (a->ifa_flags & IFF_LOOPBACK);
        // An interface can be listed without an address; its name and flags are kept.
        if (!a->ifa_addr) continue;
        // The IPv6 length also has room for any IPv4 text.
        char buf[INET6_ADDRSTRLEN] = {0};
        if (a->ifa_addr->sa_family == AF_INET) {
            auto* sin = reinterpret_cast<sockaddr_in*>(a->ifa_addr);
            if (inet_ntop(AF_INET, &sin->sin_addr, buf, sizeof buf)) entry->addresses.push_back(buf);
        } else if (a->ifa_addr->sa_family == AF_INET6) {
            auto* sin6 = reinterpret_cast<sockaddr_in6*>(a->ifa_addr);
            if (inet_ntop(AF_INET6, &sin6->sin6_addr, buf, sizeof buf))
                entry->addresses.push_back(buf);
        }
    }
    freeifaddrs(head);
    return out;
}

}  // namespace platform

#pragma once

#include <httplib.h>

#include <cstddef>

namespace demo::backend {

// The backend's HTTPS server: the library's TLS server, except that a slow
// or endless header block cannot hold it. (The library, Debian's cpp-httplib
// 0.11, reads a header block whole first, line by line into memory, with a
// time-out only between two reads and 14 workers on this machine's cores.)
//  - A request's header block is read only up to `maxFields` fields: a
//    request with more is answered 431 as soon as the field after the last
//    one taken arrives.
//  - A line of it is read only up to MAX_LINE_BYTES: a longer request line is
//    answered 414, a longer field 431, as soon as the byte past it arrives.
//  - The TLS handshake, and then each header block from its first byte on,
//    must arrive whole within HEADER_DEADLINE_SECONDS, however it trickles
//    in: past it the handshake is dropped and the request answered 408.
//  - WORKERS connections are served at once, so a few slow peers leave the
//    rest served.
// A refused connection is closed: nothing of the rest is read or held.
// Keep-alive, the time-outs between reads and everything after the header
// block are the library's.
class HeaderLimitedServer : public httplib::SSLServer {
public:
    static constexpr std::size_t MAX_LINE_BYTES = 16 * 1024;
    static constexpr int HEADER_DEADLINE_SECONDS = 10;
    static constexpr std::size_t WORKERS = 64;

    HeaderLimitedServer(const char* certificate, const char* privateKey, std::size_t maxFields);

private:
    bool process_and_close_socket(socket_t sock) override;

    std::size_t maxFields_;
};

}  // namespace demo::backend

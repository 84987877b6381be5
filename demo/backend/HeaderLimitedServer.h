#pragma once

#include <httplib.h>

#include <cstddef>

namespace demo::backend {

// The backend's HTTPS server: the library's TLS server, except that it reads
// a request's header block only up to `maxFields` fields. A request with more
// is answered 431 as soon as the field after the last one taken arrives, and
// its connection is closed: nothing of the rest is read or held. (The
// library, Debian's cpp-httplib 0.11, reads a header block whole first and
// has no setting for the count.) Keep-alive, time-outs and everything after
// the header block are the library's.
class HeaderLimitedServer : public httplib::SSLServer {
public:
    HeaderLimitedServer(const char* certificate, const char* privateKey, std::size_t maxFields)
        : SSLServer(certificate, privateKey), maxFields_(maxFields) {}

private:
    bool process_and_close_socket(socket_t sock) override;

    std::size_t maxFields_;
};

}  // namespace demo::backend

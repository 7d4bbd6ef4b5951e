#pragma once

// The listening socket: httplib accepts connections and hands each to the connection pump, which
// collects whole requests; httplib then answers each one from memory.

#include <httplib.h>

#include <cstddef>
#include <string>
#include <string_view>

#include "keeperpage/host/connection_pump.h"

namespace keeper {

// Most sockets the pump should keep open: what the process may open, less some for everything
// else.
std::size_t connectionLimit();

class ListeningServer : public httplib::Server {
  public:
    explicit ListeningServer(const ConnectionPump::Limits& limits);
    // httplib listens with a backlog of 5, so a burst of page loads would lose connections
    // before they are accepted; Linux lets a listening socket's backlog be raised by listening
    // again.
    [[nodiscard]] bool widenBacklog();
    // Serves one connection's bytes from any stream as the pump does: each request is framed
    // whole and answered in turn, until the bytes run out or the connection would close.
    void serveStream(httplib::Stream& stream);
    void stopConnections() { pump_.stop(); }

  private:
    bool process_and_close_socket(socket_t sock) override;
    bool answer(int socket, std::string_view request, bool last, std::string& out);

    ConnectionPump::Limits limits_;
    ConnectionPump pump_;
};

}  // namespace keeper

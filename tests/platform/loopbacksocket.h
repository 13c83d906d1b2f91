#pragma once
// Sockets on the loopback interface for the test servers of the Internet layer.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace fl::test {

// A TCP socket bound to 127.0.0.1 on a port the system picks, and that port; listening when
// listen is set.
inline int BindLoopback(int& port, bool listen = true) {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  a.sin_port = 0;
  ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
  if (listen) ::listen(fd, 8);
  socklen_t len = sizeof a;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
  port = ntohs(a.sin_port);
  return fd;
}

// A loopback port that nothing listens on (just now).
inline int UnusedLoopbackPort() {
  int port = 0;
  ::close(BindLoopback(port, false));
  return port;
}

}  // namespace fl::test

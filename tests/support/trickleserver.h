#pragma once
// A slow web server on the loopback interface for the tests of downloads: it answers each request
// for a page it knows with the page's length and then the body a few bytes at a time, as a slow
// server on the web does, each connection on a thread of its own; an unknown page gets 404. It
// counts the connections whose client hung up before the body was all sent.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace fl::test {

class TrickleServer {
 public:
  struct Page {
    std::string Body;
    std::size_t BytesPerStep = 1;
    std::chrono::milliseconds Step{20};
  };

  explicit TrickleServer(std::map<std::string, Page> pages) : pages_(std::move(pages)) {
    listen_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(listen_, reinterpret_cast<sockaddr*>(&a), sizeof a);
    ::listen(listen_, 8);
    socklen_t len = sizeof a;
    ::getsockname(listen_, reinterpret_cast<sockaddr*>(&a), &len);
    port_ = ntohs(a.sin_port);
    acceptor_ = std::thread([this] { Accept(); });
  }
  ~TrickleServer() {
    stop_ = true;
    acceptor_.join();
    for (std::thread& t : connections_) t.join();
    ::close(listen_);
  }
  TrickleServer(const TrickleServer&) = delete;
  TrickleServer& operator=(const TrickleServer&) = delete;

  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
  int Connections() const { return connections_count_.load(); }
  int HungUp() const { return hung_up_.load(); }
  // Waits until count clients have hung up early, or gives up after limit; true when they have.
  bool WaitForHangUps(int count, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    std::unique_lock<std::mutex> lock(mutex_);
    return changed_.wait_for(lock, limit, [&] { return hung_up_.load() >= count; });
  }

 private:
  void Accept() {
    while (!stop_) {
      pollfd p{listen_, POLLIN, 0};
      if (::poll(&p, 1, 20) <= 0) continue;
      const int c = ::accept4(listen_, nullptr, nullptr, SOCK_CLOEXEC);
      if (c < 0) continue;
      ++connections_count_;
      connections_.emplace_back([this, c] {
        Serve(c);
        ::close(c);
      });
    }
  }
  bool Send(int c, const char* data, std::size_t size) {
    while (size > 0) {
      const ssize_t n = ::send(c, data, size, MSG_NOSIGNAL);
      if (n <= 0) return false;
      data += n;
      size -= static_cast<std::size_t>(n);
    }
    return true;
  }
  // A client that has closed its end: the socket reads as ended, or sending to it fails.
  bool ClientGone(int c) {
    pollfd p{c, POLLIN, 0};
    if (::poll(&p, 1, 0) <= 0) return false;
    char b;
    return ::recv(c, &b, 1, MSG_DONTWAIT) <= 0;
  }
  void Serve(int c) {
    std::string request;
    char buf[4096];
    while (request.find("\r\n\r\n") == std::string::npos && !stop_) {
      pollfd p{c, POLLIN, 0};
      if (::poll(&p, 1, 20) <= 0) continue;
      const ssize_t n = ::recv(c, buf, sizeof buf, 0);
      if (n <= 0) return;
      request.append(buf, static_cast<std::size_t>(n));
    }
    std::istringstream line(request);
    std::string method, path;
    line >> method >> path;
    const auto page = pages_.find(path);
    if (page == pages_.end()) {
      const std::string answer = "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
      Send(c, answer.data(), answer.size());
      return;
    }
    const Page& p = page->second;
    const std::string head = "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: " +
                             std::to_string(p.Body.size()) + "\r\nConnection: close\r\n\r\n";
    bool sent = Send(c, head.data(), head.size());
    for (std::size_t at = 0; sent && at < p.Body.size() && !stop_; at += p.BytesPerStep) {
      sent = Send(c, p.Body.data() + at, std::min(p.BytesPerStep, p.Body.size() - at));
      const auto until = std::chrono::steady_clock::now() + p.Step;
      while (sent && std::chrono::steady_clock::now() < until) {
        if (ClientGone(c)) sent = false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
      }
    }
    if (!sent) {
      std::lock_guard<std::mutex> lock(mutex_);
      ++hung_up_;
      changed_.notify_all();
    }
  }

  std::map<std::string, Page> pages_;
  int listen_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::atomic<int> connections_count_{0};
  std::atomic<int> hung_up_{0};
  std::mutex mutex_;
  std::condition_variable changed_;
  std::thread acceptor_;
  std::vector<std::thread> connections_;
};

}  // namespace fl::test

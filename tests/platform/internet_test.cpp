// DownloadFile against a small HTTP server on the loopback interface that the test itself runs.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "loopbacksocket.h"
#include "platform/internet.h"
#include "trickleserver.h"

namespace fl {
namespace {

namespace fs = std::filesystem;

// send may take less than the whole string, hence the loop; it stops at the first send that fails.
void SendAll(int fd, const std::string& data) {
  size_t done = 0;
  while (done < data.size()) {
    const ssize_t n = ::send(fd, data.data() + done, data.size() - done, MSG_NOSIGNAL);
    if (n <= 0) return;  // the client hung up: fine for the over-size answers
    done += static_cast<size_t>(n);
  }
}

// Answers one request per connection, by path.
class LoopbackServer {
 public:
  // /endless sends 64 KiB pieces while sent <= kCap, so it sends 513 pieces, kCap plus 64 KiB,
  // which is more than kCap. /announced-huge announces kCap + 1.
  static constexpr std::int64_t kCap = 32 * 1024 * 1024;

  LoopbackServer() {
    listen_ = test::BindLoopback(port_);
    thread_ = std::thread([this] { Run(); });
  }
  // Run reads stop_ every 50 ms, and an /endless answer also checks it between pieces, so the join
  // does not wait for the whole stream.
  ~LoopbackServer() {
    stop_ = true;
    thread_.join();
    ::close(listen_);
  }
  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
  // Holds 16 bytes of text and the 256 byte values, 272 bytes in all, so CR LF and every binary
  // byte have to come through unchanged.
  static std::string Body() {
    std::string b = "FL4 song bytes\r\n";
    for (int i = 0; i < 256; ++i) b += static_cast<char>(i);
    return b;
  }

 private:
  // One connection at a time; the 50 ms poll keeps stop_ in view.
  void Run() {
    while (!stop_) {
      pollfd p{listen_, POLLIN, 0};
      if (::poll(&p, 1, 50) <= 0) continue;
      const int c = ::accept(listen_, nullptr, nullptr);
      if (c < 0) continue;
      Serve(c);
      ::close(c);
    }
  }
  void Serve(int c) {
    std::string request;
    char buf[4096];
    // Reads only up to the blank line that ends the headers; any request body is not read.
    while (request.find("\r\n\r\n") == std::string::npos) {
      const ssize_t n = ::recv(c, buf, sizeof buf, 0);
      if (n <= 0) return;
      request.append(buf, static_cast<size_t>(n));
    }
    std::istringstream line(request);
    std::string method, path;
    // The first two words of the request line are the method and the path, and the path picks the
    // answer below.
    line >> method >> path;
    if (path == "/song.flm") {
      const std::string body = Body();
      SendAll(c, "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(body.size()) +
                     "\r\nConnection: close\r\n\r\n" + body);
    } else if (path == "/moved") {
      SendAll(c, "HTTP/1.1 302 Found\r\nLocation: /song.flm\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
    } else if (path == "/to-file") {
      // Redirects to a file: address, which the client must refuse to follow.
      SendAll(c, "HTTP/1.1 302 Found\r\nLocation: file:///etc/passwd\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
    } else if (path == "/loop") {
      // Redirects to itself, so only a limit on redirects can end the download.
      SendAll(c, "HTTP/1.1 302 Found\r\nLocation: /loop\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
    } else if (path == "/endless") {
      // No length: only counting the bytes as they arrive can stop this one.
      SendAll(c, "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n");
      const std::string chunk(1 << 16, 'x');
      for (std::int64_t sent = 0; sent <= kCap && !stop_; sent += static_cast<std::int64_t>(chunk.size())) {
        const ssize_t n = ::send(c, chunk.data(), chunk.size(), MSG_NOSIGNAL);
        if (n <= 0) return;
      }
    } else if (path == "/announced-huge") {
      // Announces kCap + 1 bytes but sends only two, so only the announced length can give
      // kDownloadTooLarge.
      SendAll(c, "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(kCap + 1) + "\r\nConnection: close\r\n\r\nxx");
    } else if (path == "/empty") {
      SendAll(c, "HTTP/1.1 200 OK\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
    } else {
      SendAll(c, "HTTP/1.1 404 Not Found\r\nContent-Length: 9\r\nConnection: close\r\n\r\nnot here\n");
    }
  }

  int listen_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

// One server serves the whole suite. Each test gets a folder named by process id and test name, so
// no test sees another's files.
class Download : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Only loopback is reachable here; a proxy from the environment must not take the requests.
    for (const char* v : {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"}) {
      ::unsetenv(v);
    }
    ::setenv("no_proxy", "*", 1);
    // Made once for the suite, after the proxy variables are set, and deleted in
    // TearDownTestSuite.
    server_ = new LoopbackServer;
  }
  static void TearDownTestSuite() {
    delete server_;
    server_ = nullptr;
  }
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("fl-download-" + std::to_string(::getpid()) + "-" +
                                        testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  static std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // The names in the folder: no temporary file may stay behind.
  std::vector<std::string> Names() const {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(dir_)) out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
  }

  static LoopbackServer* server_;
  fs::path dir_;
};

LoopbackServer* Download::server_ = nullptr;

TEST_F(Download, OkWritesTheSameBytes) {
  const fs::path target = dir_ / "song.flm";
  // 0 means success here; the file must hold exactly the body, with no temporary name left beside
  // it.
  EXPECT_EQ(DownloadFile(server_->Url("/song.flm"), target.string()), 0);
  EXPECT_EQ(Read(target), LoopbackServer::Body());
  EXPECT_EQ(Names(), std::vector<std::string>{"song.flm"});
  // An empty body is a written, empty file.
  EXPECT_EQ(DownloadFile(server_->Url("/empty"), (dir_ / "empty.txt").string()), 0);
  EXPECT_TRUE(fs::exists(dir_ / "empty.txt"));
  EXPECT_EQ(fs::file_size(dir_ / "empty.txt"), 0u);
}

TEST_F(Download, HttpErrorLeavesAnExistingTargetUnchanged) {
  const fs::path target = dir_ / "page.html";
  std::ofstream(target) << "the old page";
  EXPECT_EQ(DownloadFile(server_->Url("/nothing-here"), target.string()), kDownloadHttpError);
  // The old content stays, so an error answer's body is never written to the target.
  EXPECT_EQ(Read(target), "the old page");
  EXPECT_EQ(Names(), std::vector<std::string>{"page.html"});
}

TEST_F(Download, RedirectsAreFollowedOnlyToHttp) {
  const fs::path target = dir_ / "moved.flm";
  EXPECT_EQ(DownloadFile(server_->Url("/moved"), target.string()), 0);
  EXPECT_EQ(Read(target), LoopbackServer::Body());

  const fs::path refused = dir_ / "passwd";
  EXPECT_NE(DownloadFile(server_->Url("/to-file"), refused.string()), 0);
  EXPECT_FALSE(fs::exists(refused));
  // /loop redirects without end, so a redirect limit has to end it with a failure and no file.
  EXPECT_NE(DownloadFile(server_->Url("/loop"), (dir_ / "loop").string()), 0);
  EXPECT_EQ(Names(), std::vector<std::string>{"moved.flm"});
}

TEST_F(Download, OnlyHttpAndHttpsSchemes) {
  const struct {
    const char* address;
    int code;
  } cases[] = {{"file:///etc/passwd", kDownloadSchemeRefused},
               {"ftp://127.0.0.1/x", kDownloadSchemeRefused},
               {"gopher://127.0.0.1/x", kDownloadSchemeRefused}};
  for (const auto& c : cases) {
    EXPECT_EQ(DownloadFile(c.address, (dir_ / "out").string()), c.code) << c.address;
  }
  EXPECT_TRUE(Names().empty());
}

TEST_F(Download, TooLargeIsStoppedAndLeavesNoFile) {
  const fs::path target = dir_ / "big";
  EXPECT_EQ(DownloadFile(server_->Url("/endless"), target.string()), kDownloadTooLarge);
  EXPECT_EQ(DownloadFile(server_->Url("/announced-huge"), target.string()), kDownloadTooLarge);
  EXPECT_TRUE(Names().empty());
  // The cap is a limit of the layer, not only of the standard one.
  CurlInternet small(DownloadLimits{100, 15, 120, 5});
  EXPECT_EQ(small.DownloadFile(server_->Url("/song.flm"), target.string()), kDownloadTooLarge);
  EXPECT_TRUE(Names().empty());
}

TEST_F(Download, FailuresOfConnectionAndTarget) {
  // A port nobody listens on.
  const int s = ::socket(AF_INET, SOCK_STREAM, 0);
  // Binding to port 0 takes a free port from the system; once it is closed, most likely nobody
  // listens there.
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
  socklen_t len = sizeof a;
  ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &len);
  const int port = ntohs(a.sin_port);
  ::close(s);
  EXPECT_NE(DownloadFile("http://127.0.0.1:" + std::to_string(port) + "/x", (dir_ / "x").string()), 0);

  // A folder that does not exist, and a target that is a folder.
  EXPECT_EQ(DownloadFile(server_->Url("/song.flm"), (dir_ / "no" / "such" / "x").string()), kDownloadCannotWrite);
  fs::create_directory(dir_ / "sub");
  EXPECT_EQ(DownloadFile(server_->Url("/song.flm"), (dir_ / "sub").string()), kDownloadCannotWrite);
  // An empty target path is refused in the same way as a folder.
  EXPECT_EQ(DownloadFile(server_->Url("/song.flm"), ""), kDownloadCannotWrite);
  // The failed writes leave no file; only sub, made above, is in the folder.
  EXPECT_EQ(Names(), std::vector<std::string>{"sub"});
}

// A download followed from another thread: the bytes so far and the announced length, and a
// cancel that ends it at once, as the windows use them.
TEST_F(Download, AWatchedDownloadCountsItsBytesAndStopsAtOnceWhenCancelled) {
  using namespace std::chrono_literals;
  // Each path is served slowly in pieces, so a download can be watched and cancelled while it
  // runs.
  test::TrickleServer slow({{"/quick", {std::string(300, 'q'), 100, 5ms}},
                            // At this pace the whole page would take more than an hour.
                            {"/slow", {std::string(200000, 's'), 10, 20ms}}});
  CurlInternet net;
  DownloadControl quick;
  EXPECT_EQ(net.DownloadFileWatched(slow.Url("/quick"), (dir_ / "quick").string(), quick), kDownloadOk);
  // Received counts the body bytes that have arrived, and Expected is the announced length.
  EXPECT_EQ(quick.Received(), 300);
  EXPECT_EQ(quick.Expected(), 300);
  EXPECT_EQ(Read(dir_ / "quick"), std::string(300, 'q'));

  const fs::path target = dir_ / "slow";
  std::ofstream(target) << "the old page";
  DownloadControl control;
  std::int32_t code = -1;
  std::thread worker([&] { code = net.DownloadFileWatched(slow.Url("/slow"), target.string(), control); });
  // Waits up to 2000 × 5 ms, 10 seconds, for at least 30 bytes, so the cancel lands while the body
  // is still arriving.
  for (int i = 0; i < 2000 && control.Received() < 30; ++i) std::this_thread::sleep_for(5ms);
  EXPECT_GE(control.Received(), 30);
  EXPECT_EQ(control.Expected(), 200000);
  control.Cancel();
  worker.join();
  EXPECT_EQ(code, kDownloadCancelled);
  EXPECT_TRUE(slow.WaitForHangUps(1)) << "the connection is closed, not left to trickle";
  EXPECT_EQ(Read(target), "the old page");
  EXPECT_EQ(Names(), (std::vector<std::string>{"quick", "slow"})) << "no partial file stays";

  // Cancelled before it starts: no connection at all. A layer that cannot follow a download still
  // looks at the control first.
  const int before = slow.Connections();
  EXPECT_EQ(net.DownloadFileWatched(slow.Url("/quick"), (dir_ / "never").string(), control), kDownloadCancelled);
  // Plain overrides only DownloadFile, so DownloadFileWatched comes from Internet itself. calls
  // staying 0 shows that it checks the control and returns before calling DownloadFile.
  struct Plain : Internet {
    int calls = 0;
    std::int32_t DownloadFile(const std::string&, const std::string&) override { return ++calls, kDownloadOk; }
  } plain;
  EXPECT_EQ(plain.DownloadFileWatched("http://x/", (dir_ / "never").string(), control), kDownloadCancelled);
  EXPECT_EQ(plain.calls, 0);
  EXPECT_EQ(slow.Connections(), before);
  EXPECT_FALSE(fs::exists(dir_ / "never"));
}

// Cancel also ends a download whose server has accepted the connection but not answered yet.
TEST_F(Download, CancelEndsADownloadThatWaitsForAnAnswer) {
  int port = 0;
  // The system completes connections to the listening socket, but nothing accepts or answers them,
  // so the client waits for an answer.
  const int silent = test::BindLoopback(port);  // listens, never answers
  DownloadControl control;
  std::int32_t code = -1;
  std::thread worker([&] {
    code = CurlInternet().DownloadFileWatched("http://127.0.0.1:" + std::to_string(port) + "/",
                                               (dir_ / "x").string(), control);
  });
  // Gives the worker time to connect and start waiting for the answer before the cancel.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  control.Cancel();
  worker.join();
  ::close(silent);
  EXPECT_EQ(code, kDownloadCancelled);
  EXPECT_TRUE(Names().empty());
}

}  // namespace
}  // namespace fl

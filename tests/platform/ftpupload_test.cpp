// FtpPutFile against a small FTP server on the loopback interface that the test itself runs: it
// takes one login at a time, answers active-mode transfers only, and keeps what each session was
// sent and each file it stored.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "loopbacksocket.h"
#include "platform/internet.h"

namespace fl {
namespace {

namespace fs = std::filesystem;

// Run accepts one connection at a time on its own thread and hands it to Serve, which answers each
// command line. For STOR, Serve connects out to the address the client gave and stores what
// arrives under the STOR argument.
class LoopbackFtpServer {
 public:
  std::string password = "s3cret";
  // Serve reads this and password on the server thread without the lock, so tests fill it before
  // the upload that should meet it.
  std::set<std::string> refusedNames;  // STOR of these is refused

  // BindLoopback sets port_ to the port it listens on, and Port hands that to the client; the
  // thread starts only once listen_ is set.
  LoopbackFtpServer() {
    listen_ = test::BindLoopback(port_);
    thread_ = std::thread([this] { Run(); });
  }
  // Run reads stop_ between connections and every 50 ms, so the join also waits for any session in
  // progress to end.
  ~LoopbackFtpServer() {
    stop_ = true;
    thread_.join();
    ::close(listen_);
  }
  long Port() const { return port_; }
  // The commands of every session so far, one list per connection.
  std::vector<std::vector<std::string>> Sessions() {
    std::lock_guard<std::mutex> lock(mutex_);
    return sessions_;
  }
  std::map<std::string, std::string> Files() {
    std::lock_guard<std::mutex> lock(mutex_);
    return files_;
  }

 private:
  // The 50 ms poll before accept keeps stop_ in view. The new, empty command list is added before
  // Serve so that Record always has a back() to append to.
  void Run() {
    while (!stop_) {
      pollfd p{listen_, POLLIN, 0};
      if (::poll(&p, 1, 50) <= 0) continue;
      const int c = ::accept(listen_, nullptr, nullptr);
      if (c < 0) continue;
      {
        std::lock_guard<std::mutex> lock(mutex_);
        sessions_.emplace_back();
      }
      Serve(c);
      ::close(c);
    }
  }

  static void Send(int fd, const std::string& line) {
    const std::string data = line + "\r\n";
    ::send(fd, data.data(), data.size(), MSG_NOSIGNAL);
  }

  // One command line, or false when the client is gone or silent for five seconds.
  bool ReadLine(int fd, std::string& buffer, std::string& line) {
    // A line already in the buffer is taken before any read, so several commands arriving in one
    // segment are each answered. Bytes after the CR LF wait for the next call.
    for (;;) {
      const auto end = buffer.find("\r\n");
      if (end != std::string::npos) {
        line = buffer.substr(0, end);
        buffer.erase(0, end + 2);
        return true;
      }
      pollfd p{fd, POLLIN, 0};
      if (::poll(&p, 1, 5000) <= 0) return false;
      char chunk[1024];
      const ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
      if (n <= 0) return false;
      buffer.append(chunk, static_cast<std::size_t>(n));
    }
  }

  void Record(const std::string& command) {
    std::lock_guard<std::mutex> lock(mutex_);
    sessions_.back().push_back(command);
  }

  // The data address of an EPRT (|1|host|port|) or PORT (h1,h2,h3,h4,p1,p2) argument.
  static bool DataAddress(const std::string& verb, const std::string& arg, sockaddr_in& to) {
    to = sockaddr_in{};
    to.sin_family = AF_INET;
    if (verb == "EPRT") {
      std::vector<std::string> parts;
      std::string part;
      for (std::size_t i = 1; i < arg.size(); ++i) {
        if (arg[i] == arg[0]) {
          parts.push_back(part);
          part.clear();
        } else {
          part += arg[i];
        }
      }
      if (parts.size() != 3 || parts[0] != "1") return false;
      to.sin_port = htons(static_cast<std::uint16_t>(std::stoi(parts[2])));
      return ::inet_pton(AF_INET, parts[1].c_str(), &to.sin_addr) == 1;
    }
    unsigned h[6];
    if (std::sscanf(arg.c_str(), "%u,%u,%u,%u,%u,%u", &h[0], &h[1], &h[2], &h[3], &h[4], &h[5]) != 6) return false;
    to.sin_addr.s_addr = htonl((h[0] << 24) | (h[1] << 16) | (h[2] << 8) | h[3]);
    to.sin_port = htons(static_cast<std::uint16_t>(h[4] * 256 + h[5]));
    return true;
  }

  // In active mode the server connects to the client's data address and reads until the client
  // closes or stays silent for five seconds; a failed connect gives an empty body.
  std::string Receive(const sockaddr_in& from) {
    const int d = ::socket(AF_INET, SOCK_STREAM, 0);
    std::string body;
    if (::connect(d, reinterpret_cast<const sockaddr*>(&from), sizeof from) == 0) {
      char chunk[4096];
      for (;;) {
        pollfd p{d, POLLIN, 0};
        if (::poll(&p, 1, 5000) <= 0) break;
        const ssize_t n = ::recv(d, chunk, sizeof chunk, 0);
        if (n <= 0) break;
        body.append(chunk, static_cast<std::size_t>(n));
      }
    }
    ::close(d);
    return body;
  }

  // The login state and the data address last only for this connection, so each upload has to log
  // in and give a data address again.
  void Serve(int c) {
    Send(c, "220 Loopback FTP");
    std::string buffer, line, user;
    bool loggedIn = false;
    sockaddr_in data{};
    bool haveData = false;
    while (ReadLine(c, buffer, line)) {
      Record(line);
      // With no space, find gives npos and the verb is the whole line. The argument is everything
      // after the first space, so "STOR copy #2.flm" keeps its inner space.
      const std::string verb = line.substr(0, line.find(' '));
      const std::string arg = line.size() > verb.size() + 1 ? line.substr(verb.size() + 1) : "";
      if (verb == "USER") {
        user = arg;
        Send(c, "331 Password, please");
      } else if (verb == "PASS") {
        // Only user jo with the current password logs in; a wrong PASS also ends a login made
        // earlier in the session.
        loggedIn = user == "jo" && arg == password;
        Send(c, loggedIn ? "230 Welcome" : "530 Login incorrect");
      } else if (!loggedIn && verb != "QUIT") {
        Send(c, "530 Please log in");
      } else if (verb == "PWD") {
        Send(c, "257 \"/home/jo\"");
      } else if (verb == "TYPE") {
        Send(c, "200 Type set");
      } else if (verb == "EPRT" || verb == "PORT") {
        // A bad address clears haveData, so a later STOR is refused until a good address comes.
        haveData = DataAddress(verb, arg, data);
        Send(c, haveData ? "200 Data address taken" : "501 Bad address");
      } else if (verb == "STOR") {
        // The refusal comes before 150 and before any data connection, so a refused name leaves
        // files_ unchanged.
        if (!haveData || refusedNames.count(arg) != 0) {
          Send(c, "553 Not stored");
          continue;
        }
        Send(c, "150 Sending");
        const std::string body = Receive(data);
        {
          std::lock_guard<std::mutex> lock(mutex_);
          files_[arg] = body;
        }
        Send(c, "226 Stored");
      } else if (verb == "QUIT") {
        Send(c, "221 Bye");
        return;
      } else {
        Send(c, "502 Not here");  // PASV and EPSV among others: active mode only
      }
    }
  }

  int listen_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::thread thread_;
  // Guards sessions_ and files_, which the server thread writes and the test thread copies out
  // through Sessions and Files.
  std::mutex mutex_;
  std::vector<std::vector<std::string>> sessions_;
  std::map<std::string, std::string> files_;
};

// Each test gets its own server on a new port, and a folder under the test temp directory named by
// the process id.
class FtpUpload : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::path(::testing::TempDir()) / ("ftpupload_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    login_ = {"127.0.0.1", "jo", server_.password, server_.Port()};
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string WriteFile(const std::string& name, const std::string& bytes) {
    const fs::path p = dir_ / name;
    std::ofstream(p, std::ios::binary) << bytes;
    return p.string();
  }
  // The header ends in CR LF and the second line in a bare LF. The 256 byte values follow, among
  // them tab then LF (bytes 9 and 10) and a CR (13) followed by byte 14.
  static std::string Song() {
    std::string b = "Fretloom 4.0\r\nline two\n";
    for (int i = 0; i < 256; ++i) b += static_cast<char>(i);
    return b;
  }
  static bool Has(const std::vector<std::string>& commands, const std::string& command) {
    for (const std::string& c : commands)
      if (c == command) return true;
    return false;
  }

  LoopbackFtpServer server_;
  fs::path dir_;
  FtpLogin login_;
  CurlInternet net_{DownloadLimits{}, UploadLimits{5, 5, 5}};
};

TEST_F(FtpUpload, AFileGoesUpWholeUnderItsNameOverAConnectionOfItsOwn) {
  const std::string local = WriteFile("riff one.flm", Song());
  // kFtpTransferTypeUnknown has to go as TYPE I, binary, as the check on the first session below
  // requires.
  EXPECT_EQ(net_.FtpPutFile(login_, local, "riff one.flm", kFtpTransferTypeUnknown | kFtpNoCacheWrite), kUploadOk);
  EXPECT_EQ(net_.FtpPutFile(login_, local, "copy #2.flm", kFtpTransferTypeAscii | kFtpNoCacheWrite), kUploadOk);

  const auto files = server_.Files();
  ASSERT_EQ(files.size(), 2u);
  EXPECT_EQ(files.at("riff one.flm"), Song()) << "byte for byte";
  // ASCII: every line ends with CR LF on the way; a lone CR stays as it is.
  std::string lines = Song();
  // The header's CR LF is left as it is, not doubled; only the bare LF after "two" gains a CR.
  lines.replace(lines.find("two\n"), 4, "two\r\n");
  lines.replace(lines.find("\t\n"), 2, "\t\r\n");
  EXPECT_EQ(files.at("copy #2.flm"), lines);
  const auto sessions = server_.Sessions();
  ASSERT_EQ(sessions.size(), 2u) << "one connection per file";
  for (const auto& commands : sessions) {
    EXPECT_TRUE(Has(commands, "USER jo"));
    EXPECT_TRUE(Has(commands, "PASS s3cret"));
    bool active = false;
    for (const std::string& c : commands) {
      active = active || c.rfind("EPRT ", 0) == 0 || c.rfind("PORT ", 0) == 0;
      EXPECT_NE(c.rfind("PASV", 0), 0u) << "no passive mode";
      EXPECT_NE(c.rfind("EPSV", 0), 0u) << "no passive mode";
      EXPECT_NE(c.rfind("CWD", 0), 0u) << "the file goes into the login folder";
    }
    EXPECT_TRUE(active);
  }
  EXPECT_TRUE(Has(sessions[0], "TYPE I"));
  EXPECT_TRUE(Has(sessions[0], "STOR riff one.flm"));
  // The last TYPE before the STOR is the one in force, whatever types were set before it.
  std::string typeInForce;
  for (const std::string& c : sessions[1]) {
    if (c.rfind("TYPE ", 0) == 0) typeInForce = c;
    if (c.rfind("STOR ", 0) == 0) break;
  }
  EXPECT_EQ(typeInForce, "TYPE A") << "the type in force when the file goes";
  EXPECT_TRUE(Has(sessions[1], "STOR copy #2.flm"));
}

TEST_F(FtpUpload, AsciiLineEndsWhereTheFileIsReadInPieces) {
  // A CR LF across the edge of the 16 KiB pieces the file is read in, and a CR at the very end.
  const std::string text = std::string(16383, 'a') + "\r\nb\n\r";
  const std::string local = WriteFile("long.txt", text);
  ASSERT_EQ(net_.FtpPutFile(login_, local, "long.txt", kFtpTransferTypeAscii | kFtpNoCacheWrite), kUploadOk);
  // The first 16384-byte piece ends with the CR and the next piece starts with its LF, so the pair
  // must not gain a second CR. The bare LF after b gains one, and the final lone CR stays.
  EXPECT_EQ(server_.Files().at("long.txt"), std::string(16383, 'a') + "\r\nb\r\n\r");
}

TEST_F(FtpUpload, AFileThatIsNotTakenIsAFailure) {
  const std::string local = WriteFile("song.flm", Song());
  server_.refusedNames.insert("full.flm");
  FtpLogin wrongPassword = login_;
  wrongPassword.Password = "guess";
  FtpLogin nobodyListens = login_;
  nobodyListens.Port = test::UnusedLoopbackPort();
  FtpLogin blanks = login_;
  blanks.Server = "   ";
  FtpLogin injected = login_;
  // After the CR LF the rest would be a command line of its own; this row, like the name row
  // below, must fail before any connection.
  injected.Password = "s3cret\r\nDELE song.flm";
  const struct {
    const char* what;
    FtpLogin login;
    std::string local;
    std::string remote;
    bool reachesServer;
  } rows[] = {
      {"wrong password", wrongPassword, local, "song.flm", true},
      {"name refused", login_, local, "full.flm", true},
      {"missing local file", login_, (dir_ / "gone.flm").string(), "gone.flm", false},
      {"a folder", login_, dir_.string(), "folder", false},
      {"nobody listens", nobodyListens, local, "song.flm", false},
      {"blank server", blanks, local, "song.flm", false},
      {"a line break in the password", injected, local, "song.flm", false},
      {"a line break in the name", login_, local, "song.flm\r\nDELE x", false},
  };
  for (const auto& row : rows) {
    const std::size_t before = server_.Sessions().size();
    EXPECT_NE(net_.FtpPutFile(row.login, row.local, row.remote, kFtpTransferTypeUnknown), kUploadOk) << row.what;
    // The server counts a session when it accepts a connection. Rows marked false must fail before
    // connecting, while a wrong password or a refused name fails only after logging in.
    EXPECT_EQ(server_.Sessions().size() > before, row.reachesServer) << row.what;
  }
  EXPECT_TRUE(server_.Files().empty());
}

TEST_F(FtpUpload, AFileThatCannotBeReadIsAFailureInEitherMode) {
  // A regular file whose reading fails from its first byte (the memory of this process at address
  // 0, which is not mapped), as a failing disk does: nothing counts as sent.
  const std::string unreadable = "/proc/self/mem";
  // Both the binary path and the ASCII path, which converts line ends as it reads, must report the
  // read failure.
  for (const std::int32_t type : {kFtpTransferTypeUnknown, kFtpTransferTypeAscii}) {
    EXPECT_NE(net_.FtpPutFile(login_, unreadable, "mem.flm", type | kFtpNoCacheWrite), kUploadOk) << type;
  }
}

TEST(FtpPutAddress, TakesAHostAndAPlainFileName) {
  // IPv6 hosts gain brackets, and a name's space, #, %, ? and UTF-8 bytes are percent-encoded. A
  // scheme, path, user, port, doubled dot or bracketed name in the host is refused, as are a blank
  // host, a zero port, and an empty, dot-dot, slashed or tab-holding name.
  const struct {
    const char* server;
    long port;
    const char* name;
    const char* address;  // nullptr: refused
  } rows[] = {
      {"ftp.example.com", 21, "riff.flm", "ftp://ftp.example.com:21/riff.flm"},
      {"192.168.0.7", 21, "a b#c%d?.flm", "ftp://192.168.0.7:21/a%20b%23c%25d%3F.flm"},
      {"::1", 2121, "riff.flm", "ftp://[::1]:2121/riff.flm"},
      {"[fe80::1]", 21, "riff.flm", "ftp://[fe80::1]:21/riff.flm"},
      {"my_nas", 21, "\xC3\xA9t\xC3\xA9.flm", "ftp://my_nas:21/%C3%A9t%C3%A9.flm"},
      {"", 21, "riff.flm", nullptr},
      {"   ", 21, "riff.flm", nullptr},
      {"http://", 21, "riff.flm", nullptr},
      {"ftp://host", 21, "riff.flm", nullptr},
      {"host/songs", 21, "riff.flm", nullptr},
      {"jo@host", 21, "riff.flm", nullptr},
      {"host:2121", 21, "riff.flm", nullptr},
      {"host..com", 21, "riff.flm", nullptr},
      {"[host]", 21, "riff.flm", nullptr},
      {"host", 0, "riff.flm", nullptr},
      {"host", 21, "", nullptr},
      {"host", 21, "..", nullptr},
      {"host", 21, "songs/riff.flm", nullptr},
      {"host", 21, "riff\tflm", nullptr},
  };
  for (const auto& row : rows) {
    const std::optional<std::string> address = FtpPutAddress(row.server, row.port, row.name);
    if (row.address == nullptr) {
      // The message, and with it *address, is evaluated only when the check fails, that is when an
      // address was given.
      EXPECT_FALSE(address.has_value()) << "'" << row.server << "' '" << row.name << "' gave " << *address;
    } else {
      EXPECT_EQ(address.value_or("(refused)"), row.address) << row.server;
    }
  }
}

}  // namespace
}  // namespace fl

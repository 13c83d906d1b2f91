/*
 * Tests the checks on what may be handed to the desktop. IsWebAddress accepts http and https text
 * that has a host and rejects the rest. CheckShellTarget sorts a target into web page, mail link,
 * data file under a given Data folder, or refused with a reason. It also fills Url or File with
 * the form to pass on. The fixture builds a temporary tree with a file outside Data and a symlink
 * leading out of it.
 */
#include "platform/shell.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace fl {
namespace {

TEST(Shell, WebAddressesNeedTheSchemeAndAHost) {
  struct Row {
    const char* text;
    bool address;
  };
  // Beyond the plain cases, an IPv6 literal and a bare host name pass. These fail: an empty host,
  // a port of 99999, a space or a control character, and any scheme but http or https. The scheme
  // itself is matched without regard to case.
  const Row rows[] = {
      {"http://example.com", true},
      {"HTTPS://Example.com/tabs/riff.txt?x=1#top", true},
      {"https://user:pw@example.com:8080/", true},
      {"http://[2001:db8::1]/x", true},
      {"http://localhost", true},
      {"https://", false},
      {"http:///path", false},
      {"http://:80/", false},
      {"http://exa mple.com", false},
      {"http://example.com/a b", false},
      {"http://example.com:99999/", false},
      {"http://example.com/\n", false},
      {"ftp://example.com/", false},
      {"javascript:alert(1)", false},
      {"httpx://example.com", false},
      {"/home/user/song.flm", false},
  };
  for (const Row& r : rows) EXPECT_EQ(IsWebAddress(r.text), r.address) << r.text;
}

// Each test gets a fresh tree: Data/Help/index.htm inside, outside.htm beside Data, and
// Help/link.htm, a symlink from inside Data to that outside file.
class ShellDataFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = (std::filesystem::temp_directory_path() / "fl-shell-XXXXXX").string();
    root_ = ::mkdtemp(tmpl.data());
    data_ = root_ / "Data";
    std::filesystem::create_directories(data_ / "Help");
    std::ofstream(data_ / "Help" / "index.htm") << "<p>help</p>";
    std::ofstream(root_ / "outside.htm") << "no";
    // The symlink makes containment depend on where a path really leads, not on how it is spelled.
    std::filesystem::create_symlink(root_ / "outside.htm", data_ / "Help" / "link.htm");
  }
  void TearDown() override { std::filesystem::remove_all(root_); }
  std::filesystem::path root_;
  std::filesystem::path data_;
};

TEST_F(ShellDataFolder, OnlyWebPagesMailLinksAndDataFilesLeaveTheProgram) {
  using K = ShellTargetKind;
  const std::string help = (data_ / "Help" / "index.htm").string();
  struct Row {
    std::string target;
    K kind;
  };
  // Web addresses are trimmed of surrounding spaces, and mail links need an address with an @ and
  // no space. Data files must be absolute, must exist and must not be folders. They must also stay
  // inside Data once ".." and symlinks are resolved. A file URL may name localhost but no other
  // host.
  const Row rows[] = {
      {"https://example.com/fretloom", K::WebPage},
      {"  http://example.com  ", K::WebPage},
      {"mailto:support@example.com?Subject=Technical Enquiry", K::MailLink},
      {"MAILTO:a@b.c", K::MailLink},
      {"mailto:", K::Refused},
      {"mailto:no-at-sign", K::Refused},
      {"mailto:a b@c.d", K::Refused},
      {help, K::DataFile},
      {"file://" + help, K::DataFile},
      {"file://localhost" + help, K::DataFile},
      {(data_ / "Help" / ".." / "Help" / "index.htm").string(), K::DataFile},
      {(data_ / ".." / "outside.htm").string(), K::Refused},  // climbs out of Data
      {(data_ / "Help" / "link.htm").string(), K::Refused},    // a link that leads out of Data
      {(root_ / "outside.htm").string(), K::Refused},
      {(data_ / "Help").string(), K::Refused},                 // a folder
      {(data_ / "missing.htm").string(), K::Refused},
      {"Help/index.htm", K::Refused},                          // relative: to what?
      {"file://otherhost/etc/passwd", K::Refused},
      {"/bin/sh", K::Refused},
      {"xdg-open /etc/passwd", K::Refused},
      {"https://example.com/\x01", K::Refused},
      {"", K::Refused},
  };
  for (const Row& r : rows) {
    const ShellTarget t = CheckShellTarget(r.target, data_);
    EXPECT_EQ(t.Kind, r.kind) << r.target << ": " << t.Reason;
    // Every refusal carries a reason for the caller to report.
    if (t.Kind == K::Refused) {
      EXPECT_FALSE(t.Reason.empty()) << r.target;
    }
  }
  // File holds the canonical path, and Url the trimmed text, not the input as given.
  EXPECT_EQ(CheckShellTarget(help, data_).File, std::filesystem::canonical(help));
  EXPECT_EQ(CheckShellTarget("  http://example.com  ", data_).Url, "http://example.com");
}

}  // namespace
}  // namespace fl

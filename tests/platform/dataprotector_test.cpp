#include "platform/dataprotector.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace fl {
namespace {

class KeyFolder {
 public:
  KeyFolder() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "fl-protect-XXXXXX").string();
    root_ = ::mkdtemp(tmpl.data()) ? tmpl : std::string();
  }
  ~KeyFolder() {
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }
  // A key file in a folder that does not exist yet, as on a first start.
  std::filesystem::path Key(const std::string& name = "a") const { return root_ / name / "datakey"; }

 private:
  std::filesystem::path root_;
};

mode_t ModeOf(const std::filesystem::path& p) {
  struct stat st {};
  ::stat(p.c_str(), &st);
  return st.st_mode & 0777;
}

TEST(DataProtector, ProtectedFormsOpenAgainAndKeepToOneLine) {
  KeyFolder folder;
  KeyFileDataProtector protector(folder.Key());
  const std::string secrets[] = {"", "hunter2", "pässwörd €", std::string(1000, 'x'), "a|b\r\nc", std::string("\0z", 2)};
  for (const std::string& secret : secrets) {
    const std::optional<std::string> token = protector.Protect(secret);
    ASSERT_TRUE(token) << protector.LastError();
    EXPECT_TRUE(IsProtectedForm(*token));
    for (char c : *token) {
      EXPECT_TRUE(c > ' ' && c < 0x7F) << "not one printable line: " << *token;
    }
    EXPECT_EQ(token->find(secret.empty() ? std::string("\x01") : secret), std::string::npos);
    EXPECT_EQ(protector.Unprotect(*token), secret);
  }
  // A fresh nonce every time: the same secret never gives the same line.
  EXPECT_NE(protector.Protect("hunter2"), protector.Protect("hunter2"));
}

TEST(DataProtector, TheKeyIsMadeOnceAndPrivately) {
  KeyFolder folder;
  const std::filesystem::path key = folder.Key();
  std::string token;
  {
    KeyFileDataProtector first(key);
    EXPECT_FALSE(std::filesystem::exists(key));
    token = first.Protect("secret").value();
  }
  ASSERT_TRUE(std::filesystem::is_regular_file(key));
  EXPECT_EQ(std::filesystem::file_size(key), 32u);
  EXPECT_EQ(ModeOf(key), 0600u);
  EXPECT_EQ(ModeOf(key.parent_path()), 0700u);
  // Another run of the program (a new protector on the same file) reads the same key.
  KeyFileDataProtector second(key);
  EXPECT_EQ(second.Unprotect(token), "secret");
  second.Protect("other");
  EXPECT_EQ(std::filesystem::file_size(key), 32u);
  // Only the key file itself is left: no temporary files.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(key.parent_path()), {}), 1);
}

TEST(DataProtector, TokensThatDoNotOpenGiveNothing) {
  KeyFolder folder;
  KeyFileDataProtector protector(folder.Key("mine"));
  KeyFileDataProtector stranger(folder.Key("theirs"));
  const std::string token = protector.Protect("secret").value();
  std::string flipped = token;
  flipped[flipped.size() - 3] = flipped[flipped.size() - 3] == 'A' ? 'B' : 'A';
  const std::string cases[] = {
      flipped,                                     // damaged
      token.substr(0, token.size() - 4),           // cut short
      std::string(kProtectedPrefix),               // the prefix alone
      std::string(kProtectedPrefix) + "not*base64",
      "secret",                                    // no protected form at all
  };
  for (const std::string& c : cases) EXPECT_EQ(protector.Unprotect(c), std::nullopt) << c;
  // Another user's key (or a lost key file) does not open it either.
  stranger.Protect("x");
  EXPECT_EQ(stranger.Unprotect(token), std::nullopt);
}

TEST(DataProtector, NoKeyFileIsMadeToOpenAToken) {
  KeyFolder folder;
  KeyFileDataProtector protector(folder.Key());
  EXPECT_EQ(protector.Unprotect(std::string(kProtectedPrefix) + "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA"),
            std::nullopt);
  EXPECT_FALSE(std::filesystem::exists(folder.Key()));
}

TEST(DataProtector, ADamagedKeyFileIsLeftAloneAndProtectsNothing) {
  KeyFolder folder;
  const std::filesystem::path key = folder.Key();
  std::filesystem::create_directories(key.parent_path());
  std::ofstream(key, std::ios::binary) << "short";
  KeyFileDataProtector protector(key);
  EXPECT_EQ(protector.Protect("secret"), std::nullopt);
  EXPECT_NE(protector.LastError().find(key.string()), std::string::npos);
  EXPECT_EQ(std::filesystem::file_size(key), 5u);
}

}  // namespace
}  // namespace fl

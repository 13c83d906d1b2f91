// The edit password's digest and the test of an entry against the song's stored form.
#include <gtest/gtest.h>

#include <string>

#include "editing/password.h"

namespace fl {
namespace {

TEST(Password, TheDigestIsTheLowerCaseHexSha256OfTheText) {
  EXPECT_EQ(MakePasswordDigest("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  EXPECT_EQ(MakePasswordDigest("").size(), 64u);
  EXPECT_NE(MakePasswordDigest("Gr\xC3\xBC\xC3\x9F" "e"), MakePasswordDigest("Grusse"));
}

TEST(Password, AnEntryMatchesExactlyAsTyped) {
  struct Case {
    const char* stored;  // the password whose digest the song keeps; nullptr: an empty stored value
    const char* entry;
    bool matches;
  };
  const Case cases[] = {
      {"Secret", "Secret", true},   {"Secret", "secret", false}, {"Secret", "Secret ", false},
      {"Secret", "", false},        {"", "", true},              {nullptr, "", true},
      {nullptr, "Secret", false},   {" a b ", " a b ", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.stored ? c.stored : "(empty)") << " / '" << c.entry << "'");
    SongInfo info;
    info.HasPassword = kTrue;
    info.Password = c.stored != nullptr ? MakePasswordDigest(c.stored) : "";
    EXPECT_EQ(PasswordMatches(info, c.entry), c.matches);
  }
  // A digest written in capitals still matches; a damaged stored value matches nothing.
  SongInfo info;
  info.Password = "BA7816BF8F01CFEA414140DE5DAE2223B00361A396177A9CB410FF61F20015AD";
  EXPECT_TRUE(PasswordMatches(info, "abc"));
  info.Password.pop_back();
  EXPECT_FALSE(PasswordMatches(info, "abc"));
  info.Password = "abc";  // never the password in clear
  EXPECT_FALSE(PasswordMatches(info, "abc"));
}

}  // namespace
}  // namespace fl

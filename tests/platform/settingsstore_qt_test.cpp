/*
 * Tests QSettingsStore, which keeps settings in one INI file per application, <application>.conf
 * under XDG_CONFIG_HOME, with each section as an INI group. The fixture points XDG_CONFIG_HOME at
 * a temporary folder and restores both variables afterwards. The tests read back through a fresh
 * store values written by another one, read hand-written INI text, and check fallbacks, removal,
 * case-sensitive names and where the file is placed.
 */
#include "platform/qt/qsettingsstore.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <optional>
#include <string>

namespace fl {
namespace {

// Points XDG_CONFIG_HOME (and HOME) at a fresh folder for the length of a test.
class QSettingsStoreTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    // HOME is saved as well because FileLocation changes it.
    saved_ = {Saved("XDG_CONFIG_HOME"), Saved("HOME")};
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir_.path()));
  }
  void TearDown() override {
    Restore("XDG_CONFIG_HOME", saved_[0]);
    Restore("HOME", saved_[1]);
  }
  // Keeps unset apart from set-but-empty, so Restore can unset a variable rather than leave it
  // empty.
  static std::optional<QByteArray> Saved(const char* name) {
    if (!qEnvironmentVariableIsSet(name)) return std::nullopt;
    return qgetenv(name);
  }
  static void Restore(const char* name, const std::optional<QByteArray>& value) {
    if (value)
      qputenv(name, *value);
    else
      qunsetenv(name);
  }
  // The path the store is expected to use.
  QString path(const char* application) const { return dir_.path() + "/" + application + ".conf"; }
  void writeFile(const char* application, const QByteArray& text) const {
    QFile f(path(application));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text);
  }
  QByteArray readFile(const char* application) const {
    QFile f(path(application));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }

  QTemporaryDir dir_;
  std::array<std::optional<QByteArray>, 2> saved_;
};

// Values with INI separators, quotes, comment marks, a leading @, backslashes, line breaks, blanks
// at both ends, non-BMP characters and the empty string. Each is stored under keys 1 to N and must
// come back byte for byte.
TEST_F(QSettingsStoreTest, AwkwardValuesReadBackExactly) {
  const char* values[] = {
      "Smith, John", "a,b", ",", "a;b", ";starts", "k=v", "=", "say \"hi\"", "\"", "#not a comment",
      "@leading", "@@twice", "@Rect(1 2 3 4)", "  blanks both ends  ", " ", "\ttab\t", "back\\slash", "\\",
      "line\nbreak", "cr\r\nlf", "\u00FCml\u00E4ut \u20AC \U0001F3B8", "[DefaultInfo]", "%41%U0042", "",
  };
  {
    QSettingsStore store;
    for (int i = 0; i < int(std::size(values)); ++i)
      store.set("Fretloom4", "DefaultInfo", std::to_string(i + 1), values[i]);
  }
  QSettingsStore fresh;  // nothing kept in the object: everything comes from the file
  for (int i = 0; i < int(std::size(values)); ++i)
    EXPECT_EQ(fresh.get("Fretloom4", "DefaultInfo", std::to_string(i + 1), "<absent>"), values[i]) << i + 1;
  // One INI file per application, sections as INI groups.
  EXPECT_EQ(QSettingsStore::FilePath("Fretloom4"), path("Fretloom4").toStdString());
  // The file starts with the section header, so sections become INI groups named as given.
  EXPECT_TRUE(readFile("Fretloom4").startsWith("[DefaultInfo]\n"));
}

TEST_F(QSettingsStoreTest, HandWrittenValuesReadAsTheirText) {
  writeFile("Fretloom4",
            "[DefaultInfo]\n"
            "1=Smith, John\n"
            "2=a,b,c\n"
            "3 =  a , b  \n"
            "4=\"Smith\", John\n"
            "5=@Rect(1 2 3 4)\n"
            "6=@ByteArray(abc)\n"
            "7=a,\n"
            "8=plain text \n"
            "Check Diary on Startup=1\n"
            "; 9=a comment\n"
            "10=before ; after\n"
            "[AESTHETIC]\n"
            "1=other section\n");
  QSettingsStore store;
  struct Row {
    const char* key;
    const char* value;
  };
  // The expected readings: blanks around key and value trimmed (3), quotes dropped (4), @ forms
  // kept as text (5, 6), a line starting with ; skipped (9) and text from ; on cut (10).
  const Row rows[] = {{"1", "Smith, John"}, {"2", "a,b,c"},          {"3", "a , b"},
                      {"4", "Smith, John"}, {"5", "@Rect(1 2 3 4)"}, {"6", "@ByteArray(abc)"},
                      {"7", "a,"},          {"8", "plain text"},     {"Check Diary on Startup", "1"},
                      {"9", "<absent>"},    {"10", "before"}};
  for (const Row& r : rows) EXPECT_EQ(store.get("Fretloom4", "DefaultInfo", r.key, "<absent>"), r.value) << r.key;
  // The same key in another section reads its own value.
  EXPECT_EQ(store.get("Fretloom4", "AESTHETIC", "1", "<absent>"), "other section");
}

TEST_F(QSettingsStoreTest, FallbackRemoveAndNames) {
  QSettingsStore store;
  EXPECT_EQ(store.get("Fretloom4", "DefaultInfo", "12", "120"), "120");  // no file at all
  EXPECT_FALSE(QFile::exists(path("Fretloom4")));                          // and reading made none

  store.set("Fretloom4", "DefaultInfo", "12", "96");
  store.set("Fretloom4", "DefaultInfo", "11", "");
  store.set("Fretloom4", "Tools", "Check Diary on Startup", "True");
  // Written under another application, which gets its own file.
  store.set("FL4", "INSTALLATION", "DIRECTORY", "/opt/fretloom");
  EXPECT_EQ(store.get("Fretloom4", "DefaultInfo", "12", "120"), "96");
  EXPECT_EQ(store.get("Fretloom4", "DefaultInfo", "11", "100"), "");  // empty is a value
  EXPECT_EQ(store.get("Fretloom4", "Tools", "Check Diary on Startup", "False"), "True");
  // Names are case-sensitive, and each application has a file of its own.
  EXPECT_EQ(store.get("Fretloom4", "defaultinfo", "12", "-"), "-");
  EXPECT_EQ(store.get("Fretloom4", "Tools", "check diary on startup", "-"), "-");
  EXPECT_EQ(store.get("Fretloom4", "INSTALLATION", "DIRECTORY", "-"), "-");
  EXPECT_EQ(store.get("FL4", "INSTALLATION", "DIRECTORY", "-"), "/opt/fretloom");
  EXPECT_TRUE(QFile::exists(path("FL4")));

  store.remove("Fretloom4", "DefaultInfo", "12");
  EXPECT_EQ(store.get("Fretloom4", "DefaultInfo", "12", "120"), "120");
  EXPECT_EQ(store.get("Fretloom4", "DefaultInfo", "11", "100"), "");
  // An empty key is no key: it neither reads nor clears the section.
  store.remove("Fretloom4", "DefaultInfo", "");
  // Setting an empty key stores nothing, so the get below falls back.
  store.set("Fretloom4", "DefaultInfo", "", "x");
  EXPECT_EQ(store.get("Fretloom4", "DefaultInfo", "", "none"), "none");
  EXPECT_EQ(store.get("Fretloom4", "DefaultInfo", "11", "100"), "");
}

TEST_F(QSettingsStoreTest, FileLocation) {
  // A folder that does not exist yet is created on the first write.
  const QString nested = dir_.path() + "/not/yet";
  qputenv("XDG_CONFIG_HOME", QFile::encodeName(nested));
  QSettingsStore store;
  store.set("Fretloom4", "DefaultInfo", "1", "Artist");
  EXPECT_TRUE(QFile::exists(nested + "/Fretloom4.conf"));
  EXPECT_EQ(store.get("Fretloom4", "DefaultInfo", "1", ""), "Artist");

  // Unset, or relative (which the XDG rules call invalid): ~/.config.
  qputenv("HOME", QFile::encodeName(dir_.path() + "/home"));
  // An unset XDG_CONFIG_HOME and a relative one both fall back to .config under HOME.
  for (const char* xdg : {"", "relative/config"}) {
    if (*xdg)
      qputenv("XDG_CONFIG_HOME", xdg);
    else
      qunsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(QSettingsStore::FilePath("FL4"), (dir_.path() + "/home/.config/FL4.conf").toStdString()) << xdg;
  }
}

}  // namespace
}  // namespace fl

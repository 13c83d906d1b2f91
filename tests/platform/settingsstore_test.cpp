/*
 * Tests MemorySettingsStore as a map from an application, a section and a key to a string. get
 * returns the caller's fallback for an absent entry, set overwrites, and removing an absent entry
 * does nothing. The three parts of an address are matched exactly, each on its own, with case
 * kept.
 */
#include "platform/settingsstore.h"

#include <gtest/gtest.h>

namespace fl {
namespace {

TEST(MemorySettingsStore, AbsentKeysGiveTheFallbackAndSetValuesReadBack) {
  MemorySettingsStore store;
  EXPECT_EQ(store.get("Fretloom4", "DefaultInfo", "12", "120"), "120");
  EXPECT_FALSE(store.contains("Fretloom4", "DefaultInfo", "12"));

  store.set("Fretloom4", "DefaultInfo", "12", "92,5");
  EXPECT_EQ(store.get("Fretloom4", "DefaultInfo", "12", "120"), "92,5");
  store.set("Fretloom4", "DefaultInfo", "12", "96");
  EXPECT_EQ(store.get("Fretloom4", "DefaultInfo", "12", "120"), "96");
  // Writing the same address again replaces its value instead of adding a second entry, so the
  // count stays at one.
  EXPECT_EQ(store.size(), 1u);

  // An empty value is a value, not an absent key.
  store.set("Fretloom4", "DefaultInfo", "1", "");
  EXPECT_TRUE(store.contains("Fretloom4", "DefaultInfo", "1"));
  EXPECT_EQ(store.get("Fretloom4", "DefaultInfo", "1", "fallback"), "");

  store.remove("Fretloom4", "DefaultInfo", "12");
  EXPECT_EQ(store.get("Fretloom4", "DefaultInfo", "12", "120"), "120");
  store.remove("Fretloom4", "DefaultInfo", "12");  // removing an absent key is no error
  // The one entry left is key "1", whose empty value still counts as an entry.
  EXPECT_EQ(store.size(), 1u);

  // A set with an empty key stores nothing: the get below falls back and the count stays at one.
  store.set("Fretloom4", "DefaultInfo", "", "x");
  EXPECT_EQ(store.get("Fretloom4", "DefaultInfo", "", "none"), "none");
  EXPECT_EQ(store.size(), 1u);
}

TEST(MemorySettingsStore, ApplicationSectionAndKeyAreSeparateAndCaseSensitive) {
  MemorySettingsStore store;
  store.set("Fretloom4", "DefaultInfo", "GFONTNAME", "Arial");
  struct Row {
    const char* application;
    const char* section;
    const char* key;
  };
  // Each row differs from the stored address in one part. In the last row the section's text is
  // moved into the application, so the parts are not joined into one string for lookup.
  const Row others[] = {{"FL4", "DefaultInfo", "GFONTNAME"},  {"Fretloom4", "AESTHETIC", "GFONTNAME"},
                        {"Fretloom4", "DefaultInfo", "gfontname"}, {"fretloom4", "DefaultInfo", "GFONTNAME"},
                        {"Fretloom4", "defaultinfo", "GFONTNAME"}, {"Fretloom4DefaultInfo", "", "GFONTNAME"}};
  for (const Row& r : others)
    EXPECT_EQ(store.get(r.application, r.section, r.key, "-"), "-") << r.application << "/" << r.section << "/" << r.key;
  EXPECT_EQ(store.get("Fretloom4", "DefaultInfo", "GFONTNAME", "-"), "Arial");
}

}  // namespace
}  // namespace fl

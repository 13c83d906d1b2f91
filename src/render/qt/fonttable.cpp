/*
 * Turns a drawing-code font into a resolved QFont with metrics and caches one entry per name, size
 * and style flags for the life of the program; each entry also caches the advances of texts
 * measured in it. FontFamilyFor picks the family, MakeQFont builds the font and FontEntryFor hands
 * out the cached entries, which TextAdvance then takes. Every cache is a function-local static
 * shared by all callers.
 */
#include "render/qt/fonttable.h"

#include <QFontDatabase>
#include <QStringList>

#include <algorithm>
#include <cctype>
#include <functional>
#include <map>

namespace fl {

namespace {

std::string Lower(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
  return out;
}

// Installed families by lower-case name. Read once: the program does not install fonts while it runs.
const std::map<std::string, QString>& InstalledFamilies() {
  static const std::map<std::string, QString> families = [] {
    std::map<std::string, QString> m;
    // Families are keyed in lower case so lookups ignore case; of families that differ only in
    // case, emplace keeps the first one listed.
    for (const QString& f : QFontDatabase::families()) m.emplace(Lower(f.toStdString()), f);
    return m;
  }();
  return families;
}

struct FontKey {
  std::string name;
  std::int16_t size;
  unsigned flags;
  bool operator==(const FontKey&) const = default;
};

struct FontKeyHash {
  std::size_t operator()(const FontKey& k) const {
    return std::hash<std::string>()(k.name) ^ (static_cast<std::size_t>(k.size) << 4) ^ k.flags;
  }
};

// More different texts than a page holds; past that the cache starts afresh rather than growing.
constexpr std::size_t kMaxWidthsPerFont = 4096;

}  // namespace

QString FontFamilyFor(std::string_view face) {
  static const std::map<std::string, QString> table = {
      {"arial", "Liberation Sans"},
      {"times new roman", "Liberation Serif"},
      {"courier", "Liberation Mono"},
      {"courier new", "Liberation Mono"},
      {"tahoma", "DejaVu Sans Condensed"},
      {"small fonts", "DejaVu Sans Condensed"},
      {"trebuchet ms", "DejaVu Sans Condensed"},
  };
  const std::string key = Lower(face);
  // The table wins over an installed family of the same name, so "Arial" gives Liberation Sans
  // even where a family called Arial is installed.
  if (const auto it = table.find(key); it != table.end()) return it->second;
  const auto& installed = InstalledFamilies();
  // An empty face never matches an installed family and falls through to Liberation Sans.
  if (const auto it = installed.find(key); it != installed.end() && !key.empty()) return it->second;
  return QStringLiteral("Liberation Sans");
}

QFont MakeQFont(const CanvasFont& font) {
  QFont f(FontFamilyFor(font.Name));
  f.setPixelSize(FontPixelSize(font.Size));
  f.setBold(font.Bold);
  f.setItalic(font.Italic);
  f.setUnderline(font.Underline);
  f.setStrikeOut(font.Strikethrough);
  f.setHintingPreference(QFont::PreferNoHinting);
  f.setStyleStrategy(QFont::PreferAntialias);
  return f;
}

const QtFontEntry& FontEntryFor(const CanvasFont& font) {
  static std::unordered_map<FontKey, QtFontEntry, FontKeyHash> cache;
  // The last font asked for: renderers ask for the same one many times in a row.
  static const QtFontEntry* last = nullptr;
  static FontKey lastKey;
  // One bit per style: bold and italic together give 3, underline alone gives 4.
  const unsigned flags = (font.Bold ? 1u : 0u) | (font.Italic ? 2u : 0u) | (font.Underline ? 4u : 0u) |
                         (font.Strikethrough ? 8u : 0u);
  // Fast path: a request equal to the previous one returns its entry without hashing the name.
  if (last != nullptr && lastKey.size == font.Size && lastKey.flags == flags && lastKey.name == font.Name) {
    return *last;
  }
  FontKey key{font.Name, font.Size, flags};
  auto it = cache.find(key);
  if (it == cache.end()) {
    QFont f = MakeQFont(font);
    QFontMetricsF m(f);
    // Built once per key; the height stored is ascent plus descent, and the width cache starts
    // empty.
    it = cache.emplace(key, QtFontEntry{f, m, m.ascent(), m.ascent() + m.descent(), {}}).first;
  }
  // Elements of an unordered_map keep their address when others are added.
  last = &it->second;
  lastKey = std::move(key);
  return *last;
}

double TextAdvance(const QtFontEntry& entry, std::string_view text) {
  const std::string key(text);
  if (const auto it = entry.widths.find(key); it != entry.widths.end()) return it->second;
  // When the cache has reached the limit it is emptied before the new text is added, so it never
  // holds more than 4096 texts.
  if (entry.widths.size() >= kMaxWidthsPerFont) entry.widths.clear();
  const double w = entry.metrics.horizontalAdvance(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
  entry.widths.emplace(key, w);
  return w;
}

}  // namespace fl

#include "platform/qt/qsettingsstore.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QString>
#include <QVariant>

#include <optional>

#include "platform/qt/qtext.h"

namespace fl {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// The reader below follows the INI dialect of QSettings, so that it finds exactly the entry that
// QSettings found, and reads its value the same way except that a ',' stays a ',' instead of
// splitting the value into a list, and a leading '@' names no type.

// One logical line from pos: [start, end) and the first '=' outside quotes (or -1). A quoted part
// and a backslash-escaped line break continue the line; an unquoted ';' ends it (the rest is a
// comment), and a line that starts with ';' is a comment.
bool ReadIniLine(QByteArrayView data, qsizetype& pos, qsizetype& start, qsizetype& end, qsizetype& equals) {
  const qsizetype n = data.size();
  bool inQuotes = false;
  equals = -1;
  start = pos;
  while (start < n && IsSpace(data[start])) ++start;
  qsizetype i = start;
  while (i < n) {
    const char ch = data[i++];
    if (ch == '=') {
      if (!inQuotes && equals == -1) equals = i - 1;
    } else if (ch == '\n' || ch == '\r') {
      if (i == start + 1) {
        ++start;
      } else if (!inQuotes) {
        --i;
        break;
      }
    } else if (ch == '\\') {
      if (i < n) {
        const char escaped = data[i++];
        if (i < n) {
          const char next = data[i];
          if ((escaped == '\n' && next == '\r') || (escaped == '\r' && next == '\n')) ++i;
        }
      }
    } else if (ch == '"') {
      inQuotes = !inQuotes;
    } else if (ch == ';') {
      if (i == start + 1) {
        while (i < n && data[i] != '\n' && data[i] != '\r') ++i;
        while (i < n && IsSpace(data[i])) ++i;
        start = i;
      } else if (!inQuotes) {
        --i;
        break;
      }
    }
  }
  pos = i;
  end = i;
  return end > start;
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// A section or key name: %XX and %UXXXX are characters, a backslash is the group separator '/'.
QString UnescapeIniKey(QByteArrayView key) {
  QString out;
  qsizetype i = 0;
  const qsizetype n = key.size();
  while (i < n) {
    const char ch = key[i];
    if (ch == '\\') {
      out += u'/';
      ++i;
      continue;
    }
    if (ch != '%' || i == n - 1) {
      qsizetype j = i + 1;
      while (j < n && key[j] != '%' && key[j] != '\\') ++j;
      out += QString::fromUtf8(key.sliced(i, j - i));
      i = j;
      continue;
    }
    qsizetype first = i + 1;
    int digits = 2;
    if (key[first] == 'U') {
      ++first;
      digits = 4;
    }
    bool ok = first + digits <= n;
    char16_t value = 0;
    for (int d = 0; ok && d < digits; ++d) {
      const int h = HexValue(key[first + d]);
      ok = h >= 0;
      value = char16_t(value * 16 + h);
    }
    if (!ok) {
      out += u'%';
      ++i;
      continue;
    }
    out += QChar(value);
    i = first + digits;
  }
  return out;
}

// A value as one text: blanks before it are skipped and unquoted blanks after it dropped; quotes
// group; backslash escapes as QSettings writes them (\n, \t, \", \\, \xHHHH, octal, line breaks).
QString UnescapeIniValue(QByteArrayView s) {
  QString out;
  const qsizetype n = s.size();
  qsizetype i = 0;
  bool inQuotes = false;
  bool quoted = false;  // the part since the last unquoted ',' held a quote: keep its blanks
  auto skipBlanks = [&] {
    while (i < n && IsBlank(s[i])) ++i;
  };
  skipBlanks();
  qsizetype chopLimit = 0;
  while (i < n) {
    const char ch = s[i];
    if (ch == '\\') {
      ++i;
      if (i >= n) break;
      const char e = s[i++];
      switch (e) {
        case 'a': out += u'\a'; break;
        case 'b': out += u'\b'; break;
        case 'f': out += u'\f'; break;
        case 'n': out += u'\n'; break;
        case 'r': out += u'\r'; break;
        case 't': out += u'\t'; break;
        case 'v': out += u'\v'; break;
        case '"': case '?': case '\'': case '\\': out += QChar(e); break;
        case 'x': {
          char16_t value = 0;
          while (i < n && HexValue(s[i]) >= 0) value = char16_t(value * 16 + HexValue(s[i++]));
          out += QChar(value);
          break;
        }
        case '\n': case '\r':
          if (i < n && (s[i] == '\n' || s[i] == '\r') && s[i] != e) ++i;
          break;
        default:
          if (e >= '0' && e <= '7') {
            char16_t value = char16_t(e - '0');
            while (i < n && s[i] >= '0' && s[i] <= '7') value = char16_t(value * 8 + (s[i++] - '0'));
            out += QChar(value);
          }
          // any other escaped character is dropped, as QSettings drops it
          break;
      }
      chopLimit = out.size();
    } else if (ch == '"') {
      ++i;
      quoted = true;
      inQuotes = !inQuotes;
      if (!inQuotes) {
        skipBlanks();
        chopLimit = out.size();
      }
    } else if (ch == ',' && !inQuotes) {
      ++i;
      out += u',';
      quoted = false;
      chopLimit = out.size();
    } else {
      qsizetype j = i + 1;
      while (j < n && s[j] != '\\' && s[j] != '"' && s[j] != ',') ++j;
      out += QString::fromUtf8(s.sliced(i, j - i));
      i = j;
    }
  }
  if (!quoted) {
    qsizetype len = out.size();
    while (len > chopLimit && (out[len - 1] == u' ' || out[len - 1] == u'\t')) --len;
    out.truncate(len);
  }
  // QSettings writes a text that begins with '@' with a second '@' in front.
  if (out.startsWith(u"@@")) out.remove(0, 1);
  return out;
}

// The text of key in section as the file spells it, or nothing when the file has no such entry.
// A later entry of the same key wins, as in QSettings.
std::optional<QString> RawIniValue(const QString& path, const QString& section, const QString& key) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  QByteArray bytes = file.readAll();
  if (bytes.startsWith("\xEF\xBB\xBF")) bytes.remove(0, 3);
  const QByteArrayView data(bytes);
  std::optional<QString> found;
  QString current;  // the empty name is the top level ([General])
  qsizetype pos = 0, start = 0, end = 0, equals = -1;
  while (ReadIniLine(data, pos, start, end, equals)) {
    if (data[start] == '[') {
      QByteArrayView line = data.sliced(start + 1, end - start - 1);
      const qsizetype close = line.indexOf(']');
      QByteArray name = (close < 0 ? line : line.first(close)).toByteArray().trimmed();
      if (name.compare("general", Qt::CaseInsensitive) == 0)
        current.clear();
      else if (name.compare("%general", Qt::CaseInsensitive) == 0)
        current = QString::fromLatin1(name.mid(1));
      else
        current = UnescapeIniKey(name);
      continue;
    }
    if (equals < 0 || current != section) continue;
    qsizetype keyEnd = equals;
    while (keyEnd > start && IsBlank(data[keyEnd - 1])) --keyEnd;
    if (UnescapeIniKey(data.sliced(start, keyEnd - start)) != key) continue;
    found = UnescapeIniValue(data.sliced(equals + 1, end - equals - 1));
  }
  return found;
}

}  // namespace

std::string QSettingsStore::FilePath(std::string_view application) {
  // A relative XDG_CONFIG_HOME is invalid by the XDG rules and is ignored.
  QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
  if (base.isEmpty() || QDir::isRelativePath(base)) base = QDir::homePath() + "/.config";
  return (base + "/" + Q(application) + ".conf").toStdString();
}

std::string QSettingsStore::get(std::string_view application, std::string_view section, std::string_view key,
                                std::string_view fallback) const {
  // An empty key names no value (to QSettings it would be the whole section).
  if (key.empty()) return std::string(fallback);
  const QString path = QString::fromStdString(FilePath(application));
  QSettings s(path, QSettings::IniFormat);
  s.beginGroup(Q(section));
  const QString k = Q(key);
  if (!s.contains(k)) return std::string(fallback);
  const QVariant v = s.value(k);
  if (v.typeId() == QMetaType::QString) return v.toString().toStdString();
  if (std::optional<QString> raw = RawIniValue(path, Q(section), k)) return raw->toStdString();
  return v.toString().toStdString();
}

void QSettingsStore::set(std::string_view application, std::string_view section, std::string_view key,
                         std::string_view value) {
  if (key.empty()) return;
  QSettings s(QString::fromStdString(FilePath(application)), QSettings::IniFormat);
  s.beginGroup(Q(section));
  s.setValue(Q(key), Q(value));
}

void QSettingsStore::remove(std::string_view application, std::string_view section, std::string_view key) {
  // QSettings::remove("") would drop every key of the section.
  if (key.empty()) return;
  QSettings s(QString::fromStdString(FilePath(application)), QSettings::IniFormat);
  s.beginGroup(Q(section));
  s.remove(Q(key));
}

}  // namespace fl

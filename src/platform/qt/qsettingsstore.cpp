#include "platform/qt/qsettingsstore.h"

#include <QDir>
#include <QSettings>

namespace fl {

std::string QSettingsStore::FilePath(std::string_view application) {
  QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
  if (base.isEmpty()) base = QDir::homePath() + "/.config";
  return (base + "/" + QString::fromUtf8(application.data(), qsizetype(application.size())) + ".conf")
      .toStdString();
}

static QString Q(std::string_view s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

std::string QSettingsStore::get(std::string_view application, std::string_view section, std::string_view key,
                                std::string_view fallback) const {
  QSettings s(QString::fromStdString(FilePath(application)), QSettings::IniFormat);
  s.beginGroup(Q(section));
  if (!s.contains(Q(key))) return std::string(fallback);
  return s.value(Q(key)).toString().toStdString();
}

void QSettingsStore::set(std::string_view application, std::string_view section, std::string_view key,
                         std::string_view value) {
  QSettings s(QString::fromStdString(FilePath(application)), QSettings::IniFormat);
  s.beginGroup(Q(section));
  s.setValue(Q(key), Q(value));
}

void QSettingsStore::remove(std::string_view application, std::string_view section, std::string_view key) {
  QSettings s(QString::fromStdString(FilePath(application)), QSettings::IniFormat);
  s.beginGroup(Q(section));
  s.remove(Q(key));
}

}  // namespace fl

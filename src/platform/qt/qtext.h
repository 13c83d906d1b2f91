#pragma once
// Text between the core's strings (UTF-8 in std::string) and Qt's QString, for every window.
#include <QString>

#include <string>
#include <string_view>

namespace fl {

inline QString Q(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }
inline QString Q(const std::string& s) { return Q(std::string_view(s)); }
inline QString Q(const char* s) { return Q(std::string_view(s)); }
inline std::string S(const QString& s) { return s.toStdString(); }

}  // namespace fl

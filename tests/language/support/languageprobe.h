#pragma once
// Reads back what a window's language targets hold, for the conformance check and langcheck.
#include <QString>
#include <QStringList>

#include <optional>
#include <string>

#include "language/languagetable.h"

class QObject;

namespace fl {

struct ProbedList {
  QStringList items;
  int index = -1;
};

// Caption of a label, button, frame, menu or action, or the text/title property of a custom control.
std::optional<QString> ReadCaption(const QObject& object);
// Tool tip of a widget or action as stored (with its markup).
std::optional<QString> ReadToolTip(const QObject& object);
// Tool tip of button `number` (from 1) of a toolbar; no value when there is no such button.
std::optional<QString> ReadButtonToolTip(const QObject& bar, int number);
std::optional<QString> ReadTabText(const QObject& tabs, int number);
std::optional<ProbedList> ReadList(const QObject& list);

// A tool tip as the user reads it: the markup the loader adds taken off again.
QString PlainToolTip(const QString& stored);

// Why an object cannot take a target ("" when it can): wrong kind, button or tab out of range,
// a separator in a button's place.
std::string TargetKindProblem(const QObject& object, const LanguageTarget& target);

// A tool tip that an action falls back to when it has none of its own (its text without the
// access-key marks); the loader's empty tip reads back as this.
bool IsEmptyActionToolTip(const QObject& object, const QString& stored, int button = 0);

}  // namespace fl

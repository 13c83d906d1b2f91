#pragma once
// Whether a window is shown.
#include <QWidget>

namespace fl {

// The form's visibility; false for no form at all.
bool IsFormVisible(const QWidget* form);

}  // namespace fl

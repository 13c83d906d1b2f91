/*
 * Treats a null form as not shown, otherwise asks Qt's isVisible.
 */
#include "common/widgets/isformvisible.h"

namespace fl {

bool IsFormVisible(const QWidget* form) { return form != nullptr && form->isVisible(); }

}  // namespace fl

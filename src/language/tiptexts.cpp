/*
 * Storage for the tips; every element starts as an empty string.
 */
#include "language/tiptexts.h"

namespace fl {

std::array<std::string, kTipTextCount> TipTexts;

}  // namespace fl

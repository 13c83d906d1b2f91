#pragma once
// The tag clean-up of the text-tab import, in two forms that give the same text. Used by texttab.cpp.
#include <optional>

#include "exchange/texttab.h"

namespace fl::texttab_detail {

// The clean-up as it is defined: pass after pass, the text from the first "<" to the first ">"
// after it is deleted wherever it occurs.
TabText StripTagsPassByPass(const TabText& text);

// The same result from an index of the tags, so that a page of many different tags takes one pass
// over its tags instead of one pass over the page per tag. Nothing when the index would grow past
// a few times the text (texts of many "<" before one ">"): the caller then goes pass by pass.
std::optional<TabText> StripTagsIndexed(const TabText& text);

}  // namespace fl::texttab_detail

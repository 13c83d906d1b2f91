#pragma once
// The song model in one include: the records, checked access, and every procedure on the song.
// (The windows' one song and cursor are in document/current.h.)
#include "document/access.h"
#include "document/bar.h"
#include "document/beat.h"
#include "document/document.h"
#include "document/editstate.h"
#include "document/errors.h"
#include "document/numbers.h"
#include "document/songlists.h"
#include "document/track.h"
#include "document/truth.h"
#include "document/undo.h"

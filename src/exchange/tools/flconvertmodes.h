#pragma once
// The modes of flconvert besides IN OUT, one line each: the option, the number of arguments after
// it, what they are, and the function (namespace fl::flconvert, in a file flconvert_*.cpp of its
// own, or drawmode.cpp for the one that needs Qt) that runs the mode on them and returns the exit
// status.
#define FLCONVERT_MODES(MODE)                  \
  MODE("--describe", 1, "FILE", DescribeMode) \
  MODE("--draw", 2, "FILE OUTDIR", DrawMode)

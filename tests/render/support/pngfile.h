#pragma once
// Just enough PNG for the golden pictures of the render tests: 8-bit RGB written, 8-bit grey, RGB
// and RGBA read (not interlaced), through zlib.
#include <optional>
#include <string>
#include <vector>

#include "render/colourscheme.h"

namespace fl::test {

struct RgbImage {
  int Width = 0;
  int Height = 0;
  std::vector<Colour> Pixels;  // row by row, 0x00BBGGRR
  bool operator==(const RgbImage&) const = default;
};

// Writes the image, creating missing folders. False with a reason on failure.
bool WritePng(const std::string& path, const RgbImage& image, std::string& error);

// Reads an image; an alpha channel is dropped. Nothing, with a reason, for a file it cannot read.
std::optional<RgbImage> ReadPng(const std::string& path, std::string& error);

}  // namespace fl::test

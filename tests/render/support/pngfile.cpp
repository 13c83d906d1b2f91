/*
 * Reads and writes just enough PNG through zlib. Writing puts a filter byte of 0 before each RGB
 * row, deflates the rows and wraps the result in IHDR, IDAT and IEND chunks, each with a length
 * and a CRC. Reading walks the chunks, checking every length and CRC, and joins the IDAT data. It
 * then inflates that data to exactly the size the header implies and undoes each row's filter
 * against the row above. Grey pixels are spread to all three channels, and alpha is dropped.
 */
#include "pngfile.h"

#include <zlib.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace fl::test {

namespace {

// The fixed signature that every PNG file starts with.
constexpr std::array<unsigned char, 8> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

void PutU32(std::string& out, std::uint32_t v) {
  // Most significant byte first, as PNG requires: 300 is written as 00 00 01 2C.
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((v >> shift) & 0xFF));
}

// The inverse of PutU32; p must point at four readable bytes.
std::uint32_t GetU32(const unsigned char* p) {
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

// A chunk is the length of its data alone, then the four-byte type, the data, and a CRC over type
// plus data. IEND, for example, is length 0, its type and a CRC over those four bytes.
void PutChunk(std::string& out, const char* type, const std::string& data) {
  PutU32(out, static_cast<std::uint32_t>(data.size()));
  const std::string body = std::string(type, 4) + data;
  out += body;
  PutU32(out, static_cast<std::uint32_t>(
                  crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()))));
}

// Returns whichever of left, up and upper-left is closest to a + b - c, preferring a and then b on
// ties. For a=10, b=20, c=15: p=15, pa=5, pb=5, pc=0, so c is returned.
int Paeth(int a, int b, int c) {
  const int p = a + b - c;
  const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  if (pa <= pb && pa <= pc) return a;
  return pb <= pc ? b : c;
}

}  // namespace

bool WritePng(const std::string& path, const RgbImage& image, std::string& error) {
  if (image.Width <= 0 || image.Height <= 0 ||
      image.Pixels.size() != static_cast<std::size_t>(image.Width) * static_cast<std::size_t>(image.Height)) {
    error = "image has no pixels or the wrong number of them";
    return false;
  }
  // Every row with filter 0: the pictures are small, and plain rows keep the file deterministic.
  std::string raw;
  // Each row is one filter byte plus three bytes per pixel, so a 4×2 picture takes 2 × 13 = 26
  // bytes.
  raw.reserve(static_cast<std::size_t>(image.Height) * (1 + 3 * static_cast<std::size_t>(image.Width)));
  for (int y = 0; y < image.Height; ++y) {
    raw.push_back(0);
    for (int x = 0; x < image.Width; ++x) {
      const Colour c = image.Pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(image.Width) +
                                    static_cast<std::size_t>(x)];
      raw.push_back(static_cast<char>(RedOf(c)));
      raw.push_back(static_cast<char>(GreenOf(c)));
      raw.push_back(static_cast<char>(BlueOf(c)));
    }
  }
  // compressBound gives zlib's worst-case size, so compress2 cannot run out of room. It then
  // overwrites packedSize with the real length, which the resize below trims to.
  uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
  std::string packed(packedSize, '\0');
  if (compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize, reinterpret_cast<const Bytef*>(raw.data()),
                static_cast<uLong>(raw.size()), 9) != Z_OK) {
    error = "zlib could not compress the pixels";
    return false;
  }
  packed.resize(packedSize);

  std::string header;
  // IHDR is width, height and five one-byte fields, 13 bytes in all, which is the length ReadPng
  // insists on.
  PutU32(header, static_cast<std::uint32_t>(image.Width));
  PutU32(header, static_cast<std::uint32_t>(image.Height));
  header += std::string("\x08\x02\x00\x00\x00", 5);  // 8 bits, RGB, deflate, adaptive filters, no interlace

  std::string file(kSignature.begin(), kSignature.end());
  PutChunk(file, "IHDR", header);
  PutChunk(file, "IDAT", packed);
  PutChunk(file, "IEND", "");

  std::error_code ec;
  const std::filesystem::path target(path);
  // Errors from creating the folders go into ec rather than being thrown. A folder that could not
  // be made shows up below as the stream failing.
  if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ec);
  std::ofstream out(target, std::ios::binary | std::ios::trunc);
  out.write(file.data(), static_cast<std::streamsize>(file.size()));
  // Closing before the check makes a failed final flush count as a write failure.
  out.close();
  if (!out) {
    error = "cannot write " + path;
    return false;
  }
  return true;
}

std::optional<RgbImage> ReadPng(const std::string& path, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot open " + path;
    return std::nullopt;
  }
  const std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const auto* bytes = reinterpret_cast<const unsigned char*>(file.data());
  if (file.size() < kSignature.size() || !std::equal(kSignature.begin(), kSignature.end(), bytes)) {
    error = path + " is not a PNG file";
    return std::nullopt;
  }

  std::uint32_t width = 0, height = 0;
  int channels = 0;
  bool haveHeader = false;
  std::string packed;
  std::size_t at = kSignature.size();
  for (;;) {
    // Besides its data, every chunk needs 12 bytes: length, type and CRC. at never passes
    // file.size(), because it starts at 8 and only grows after the length check below, so these
    // subtractions cannot wrap.
    if (file.size() - at < 12) {
      error = path + ": truncated chunk";
      return std::nullopt;
    }
    const std::uint32_t length = GetU32(bytes + at);
    if (length > file.size() - at - 12) {
      error = path + ": chunk runs past the end of the file";
      return std::nullopt;
    }
    const std::string type(file, at + 4, 4);
    const unsigned char* data = bytes + at + 8;
    const std::uint32_t crc = GetU32(data + length);
    // The CRC covers length + 4 bytes, starting at the type field.
    if (crc32(0, bytes + at + 4, length + 4) != crc) {
      error = path + ": bad checksum in chunk " + type;
      return std::nullopt;
    }
    if (type == "IHDR") {
      if (length != 13) {
        error = path + ": bad header";
        return std::nullopt;
      }
      width = GetU32(data);
      height = GetU32(data + 4);
      const int depth = data[8], colourType = data[9], interlace = data[12];
      // PNG colour types 0, 2 and 6 mean grey, RGB and RGBA; every other type maps to 0 channels
      // and is rejected below.
      channels = colourType == 0 ? 1 : colourType == 2 ? 3 : colourType == 6 ? 4 : 0;
      // The cap of 16384 bounds the buffer: at most 65536 bytes a row for RGBA, times 16384 rows.
      if (depth != 8 || channels == 0 || interlace != 0 || width == 0 || height == 0 || width > 1u << 14 ||
          height > 1u << 14) {
        error = path + ": only small 8-bit grey, RGB or RGBA pictures without interlace are read";
        return std::nullopt;
      }
      haveHeader = true;
    } else if (type == "IDAT") {
      // The deflate stream may be split over several IDAT chunks, so their data is joined in
      // order.
      packed.append(reinterpret_cast<const char*>(data), length);
    } else if (type == "IEND") {
      break;
    } else if (type == "PLTE") {
      error = path + ": palette pictures are not read";
      return std::nullopt;
    }
    at += 12 + length;
  }
  if (!haveHeader) {
    error = path + ": no header";
    return std::nullopt;
  }

  const std::size_t stride = static_cast<std::size_t>(width) * static_cast<std::size_t>(channels);
  // Each row inflates to a filter byte plus stride bytes; a 4×2 RGB picture needs 2 × 13 = 26.
  std::string raw(static_cast<std::size_t>(height) * (stride + 1), '\0');
  uLongf rawSize = static_cast<uLongf>(raw.size());
  if (uncompress(reinterpret_cast<Bytef*>(raw.data()), &rawSize, reinterpret_cast<const Bytef*>(packed.data()),
                 static_cast<uLong>(packed.size())) != Z_OK ||
      rawSize != raw.size()) {
    error = path + ": the pixel data does not inflate to the picture's size";
    return std::nullopt;
  }

  RgbImage image;
  image.Width = static_cast<int>(width);
  image.Height = static_cast<int>(height);
  image.Pixels.reserve(static_cast<std::size_t>(width) * height);
  // previous starts as zeros, so the first row sees zeros above it.
  std::vector<unsigned char> previous(stride, 0), row(stride, 0);
  for (std::uint32_t y = 0; y < height; ++y) {
    const auto* line = reinterpret_cast<const unsigned char*>(raw.data()) + y * (stride + 1);
    const int filter = line[0];
    for (std::size_t i = 0; i < stride; ++i) {
      // a and c are the bytes one pixel to the left, in this unfiltered row and in the row above;
      // on the first pixel they are zero.
      const int a = i >= static_cast<std::size_t>(channels) ? row[i - channels] : 0;
      const int b = previous[i];
      const int c = i >= static_cast<std::size_t>(channels) ? previous[i - channels] : 0;
      int predictor = 0;
      switch (filter) {
        case 0: predictor = 0; break;
        case 1: predictor = a; break;
        case 2: predictor = b; break;
        // Integer division rounds down, as the average filter requires.
        case 3: predictor = (a + b) / 2; break;
        case 4: predictor = Paeth(a, b, c); break;
        default:
          error = path + ": unknown row filter";
          return std::nullopt;
      }
      // The cast wraps the sum modulo 256: a filtered byte of 200 with predictor 100 gives 44.
      row[i] = static_cast<unsigned char>(line[1 + i] + predictor);
    }
    for (std::uint32_t x = 0; x < width; ++x) {
      const unsigned char* p = row.data() + static_cast<std::size_t>(x) * channels;
      // Grey copies its one byte into all three channels. For RGBA, p advances four bytes per
      // pixel and the fourth is never read.
      image.Pixels.push_back(channels == 1 ? RGBColour(p[0], p[0], p[0]) : RGBColour(p[0], p[1], p[2]));
    }
    // The swap makes this row the one above for the next row; the old buffer is fully overwritten
    // there.
    std::swap(previous, row);
  }
  return image;
}

}  // namespace fl::test

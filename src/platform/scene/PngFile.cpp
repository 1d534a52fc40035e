/*
 * Holds an RGB picture in memory and writes it as an uncompressed PNG. Pixels live in one
 * row-by-row byte array, three bytes each, which Set, Get and Fill address with bounds checks.
 * Write emits the signature and then the header, data and end chunks, wrapping the rows in a zlib
 * stream of stored blocks, so no compressor is needed.
 */
#include "platform/scene/PngFile.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <ostream>
#include <string>

namespace tandem::platform {
namespace {

/// Largest payload of one uncompressed deflate block, bytes.
constexpr std::size_t kStoredBlock = 65535;

// Table-driven CRC-32, one byte per step, with the table built on first use. The result is the
// running value without the final inversion, which Chunk applies.
std::uint32_t Crc(const std::uint8_t* data, std::size_t size, std::uint32_t crc = 0xffffffffu) {
  static const auto table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t n = 0; n < 256; ++n) {
      std::uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1u) != 0 ? 0xedb88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  for (std::size_t i = 0; i < size; ++i) crc = table[(crc ^ data[i]) & 0xffu] ^ (crc >> 8);
  return crc;
}

// Appends the value high byte first, the order PNG uses for its integers and zlib for its
// checksum.
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

void Chunk(std::ostream& out, const char* type, const std::vector<std::uint8_t>& data) {
  std::vector<std::uint8_t> bytes;
  Put32(bytes, static_cast<std::uint32_t>(data.size()));
  bytes.insert(bytes.end(), type, type + 4);
  bytes.insert(bytes.end(), data.begin(), data.end());
  // The checksum covers type and data but not the length, hence the skip of the first 4 bytes. The
  // length field in turn counts the data alone.
  Put32(bytes, Crc(bytes.data() + 4, bytes.size() - 4) ^ 0xffffffffu);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

PngFile::PngFile(int width, int height, std::uint32_t rgb)
    : width_(width), height_(height), rgb_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3) {
  assert(width > 0 && height > 0);
  Fill(0, 0, width, height, rgb);
}

void PngFile::Set(int x, int y, std::uint32_t rgb) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  // Widened before multiplying so that large pictures do not overflow int. At width 10, pixel (2,
  // 1) starts at byte (10 + 2) * 3 = 36.
  const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 3;
  rgb_[i] = static_cast<std::uint8_t>(rgb >> 16);
  rgb_[i + 1] = static_cast<std::uint8_t>(rgb >> 8);
  rgb_[i + 2] = static_cast<std::uint8_t>(rgb);
}

std::uint32_t PngFile::Get(int x, int y) const {
  // Outside the picture the answer is 0, the same as a black pixel.
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 3;
  return (static_cast<std::uint32_t>(rgb_[i]) << 16) | (static_cast<std::uint32_t>(rgb_[i + 1]) << 8) | rgb_[i + 2];
}

void PngFile::Fill(int x, int y, int w, int h, std::uint32_t rgb) {
  // Clips the rectangle to the picture first: x = -2 with w = 5 fills columns 0 to 2. A zero or
  // negative width or height fills nothing.
  for (int yy = std::max(0, y); yy < std::min(height_, y + h); ++yy)
    for (int xx = std::max(0, x); xx < std::min(width_, x + w); ++xx) Set(xx, yy, rgb);
}

void PngFile::Write(std::ostream& out) const {
  static const std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  out.write(reinterpret_cast<const char*>(kSignature), 8);
  std::vector<std::uint8_t> header;
  Put32(header, static_cast<std::uint32_t>(width_));
  Put32(header, static_cast<std::uint32_t>(height_));
  header.insert(header.end(), {8, 2, 0, 0, 0});  // 8-bit RGB, no interlace
  Chunk(out, "IHDR", header);

  // Each row starts with filter type 0 (none).
  std::vector<std::uint8_t> raw;
  const std::size_t stride = static_cast<std::size_t>(width_) * 3;
  for (int y = 0; y < height_; ++y) {
    raw.push_back(0);
    const auto row = rgb_.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(y) * stride);
    raw.insert(raw.end(), row, row + static_cast<std::ptrdiff_t>(stride));
  }
  // The two-byte zlib header: deflate with a 32 KB window and no preset dictionary.
  std::vector<std::uint8_t> z{0x78, 0x01};
  // Splits the rows into stored blocks, as a block's length field has only 16 bits. 100000 bytes
  // become one block of 65535 and a last one of 34465.
  for (std::size_t at = 0; at < raw.size() || at == 0; at += kStoredBlock) {
    const std::size_t n = std::min(kStoredBlock, raw.size() - at);
    const bool last = at + n >= raw.size();
    // Bit 0 marks the final block and the two zero bits above it mean stored; the rest of the byte
    // is padding.
    z.push_back(last ? 1 : 0);
    // The length goes low byte first, followed by its ones' complement, which decoders compare
    // with it.
    z.push_back(static_cast<std::uint8_t>(n));
    z.push_back(static_cast<std::uint8_t>(n >> 8));
    z.push_back(static_cast<std::uint8_t>(~n));
    z.push_back(static_cast<std::uint8_t>(~n >> 8));
    z.insert(z.end(), raw.begin() + static_cast<std::ptrdiff_t>(at), raw.begin() + static_cast<std::ptrdiff_t>(at + n));
    if (last) break;
  }
  // Adler-32 over the filter bytes and pixels, not over the block headers; zlib requires it after
  // the last block.
  std::uint32_t a = 1, b = 0;
  for (const std::uint8_t byte : raw) {
    a = (a + byte) % 65521u;
    b = (b + a) % 65521u;
  }
  Put32(z, (b << 16) | a);
  Chunk(out, "IDAT", z);
  Chunk(out, "IEND", {});
}

}  // namespace tandem::platform

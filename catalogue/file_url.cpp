/*
 * Builds a file URL by walking the path byte by byte, so a non-ASCII character becomes one escape
 * per byte.
 */
#include "file_url.h"

namespace kaldo {

std::string FileUrl(const std::filesystem::path& absolutePath) {
  constexpr char kHex[] = "0123456789ABCDEF";
  std::string url = "file://localhost";
  for (const char c : absolutePath.string()) {
    const auto byte = static_cast<unsigned char>(c);
    const bool plain = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9') ||
                       byte == '-' || byte == '.' || byte == '_' || byte == '~' || byte == '/';
    if (plain) {
      url += c;
    } else {
      // High four bits first: a space, byte 0x20, gives %20.
      url += '%';
      url += kHex[byte >> 4];
      url += kHex[byte & 0xF];
    }
  }
  return url;
}

}  // namespace kaldo

/*
 * Walks the UTF-8 text byte by byte and writes a control as one visible escape; a byte from 0x80
 * to 0x9F counts as a control just after C2, so the 80 in C3 80 stays.
 */
#include "terminal_text.h"

namespace kaldo::cli {

namespace {

// Writes the low eight bits of `code`, high digit first: 0x1B becomes \x1B.
void AppendEscape(std::string& out, unsigned code) {
  constexpr char kHex[] = "0123456789ABCDEF";
  out += "\\x";
  out += kHex[(code >> 4) & 0xF];
  out += kHex[code & 0xF];
}

}  // namespace

std::string EscapeControls(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t k = 0; k < utf8.size(); ++k) {
    const auto byte = static_cast<unsigned char>(utf8[k]);
    if (byte < 0x20 || byte == 0x7F) {
      AppendEscape(out, byte);
    } else if (byte == 0xC2 && k + 1 < utf8.size() && static_cast<unsigned char>(utf8[k + 1]) >= 0x80 &&
               static_cast<unsigned char>(utf8[k + 1]) <= 0x9F) {
      // U+0080 to U+009F are encoded as C2 80 to C2 9F.
      AppendEscape(out, static_cast<unsigned char>(utf8[++k]));
    } else {
      out += utf8[k];
    }
  }
  return out;
}

}  // namespace kaldo::cli

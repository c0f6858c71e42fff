// The eleven display texts as exports and the command name them: one key per text, in the order
// the texts are built. Shared by show, search and the export formats so the names never drift apart.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "astro/display_texts.h"

namespace kaldo::exports {

struct TextColumn {
  const char* key;
  std::u16string DisplayTexts::*member;
  // How a table with typed columns carries it: "char" for a text that is always ASCII, since the
  // window builds it from digits and words, "unicodeChar" for one that holds a degree sign or
  // characters of the data files.
  std::string_view datatype;
  std::string_view description;
};

inline constexpr std::size_t kTextCount = 11;

inline constexpr std::array<TextColumn, kTextCount> kTextColumns{{
    {"pgc", &DisplayTexts::sPGC_display, "unicodeChar", "PGC designation as the viewer's window shows it"},
    {"name", &DisplayTexts::spName_display, "unicodeChar", "Principal name as the viewer's window shows it"},
    {"type", &DisplayTexts::sExpType_display, "unicodeChar",
     "Revised morphological type spelt out, as the viewer's window shows it"},
    {"magnitude", &DisplayTexts::sBmag_display, "unicodeChar", "Total B magnitude as the viewer's window shows it"},
    {"ra", &DisplayTexts::sRA_display, "char", "Right ascension (J2000) as the viewer's window shows it"},
    {"dec", &DisplayTexts::sDec_display, "unicodeChar", "Declination (J2000) as the viewer's window shows it"},
    {"distance", &DisplayTexts::sDist_display, "char",
     "Distance as the viewer's window shows it: the mean of the three distances, in millions of light years; "
     "empty when the data have none"},
    {"diameter", &DisplayTexts::sD25_display, "char",
     "Diameter as the viewer's window shows it, in arc minutes and, from the mean distance, thousands of light years"},
    {"sgl", &DisplayTexts::sSGL_display, "unicodeChar",
     "Supergalactic longitude as the viewer's window shows it, from its approximate transform"},
    {"sgb", &DisplayTexts::sSGB_display, "unicodeChar",
     "Supergalactic latitude as the viewer's window shows it, from its approximate transform"},
    {"sgl_m87", &DisplayTexts::sSGL_M87_display, "unicodeChar",
     "Angle along the supergalactic equator from M87, as the viewer's window shows it"},
}};

}  // namespace kaldo::exports

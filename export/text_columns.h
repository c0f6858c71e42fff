// The eleven display texts as exports and the command name them: one key per text, in the order
// the texts are built. Shared by show, search and the export formats so the names never drift apart.
#pragma once

#include <array>
#include <string>

#include "astro/display_texts.h"

namespace kaldo::exports {

struct TextColumn {
  const char* key;
  std::u16string DisplayTexts::*member;
};

inline constexpr std::size_t kTextCount = 11;

inline constexpr std::array<TextColumn, kTextCount> kTextColumns{{
    {"pgc", &DisplayTexts::sPGC_display},
    {"name", &DisplayTexts::spName_display},
    {"type", &DisplayTexts::sExpType_display},
    {"magnitude", &DisplayTexts::sBmag_display},
    {"ra", &DisplayTexts::sRA_display},
    {"dec", &DisplayTexts::sDec_display},
    {"distance", &DisplayTexts::sDist_display},
    {"diameter", &DisplayTexts::sD25_display},
    {"sgl", &DisplayTexts::sSGL_display},
    {"sgb", &DisplayTexts::sSGB_display},
    {"sgl_m87", &DisplayTexts::sSGL_M87_display},
}};

}  // namespace kaldo::exports

// The published article the catalogue comes from: one text for the About window and for the
// description that exports carry, so that both always cite it the same way.
#pragma once

#include <string_view>

namespace kaldo {

// Names of people are deliberately not carried into this program, so the author list is left out.
inline constexpr std::string_view kCatalogueReference =
    "The KALDO catalogue of 4458 nearby galaxies with detailed morphology, "
    "Astronomy & Astrophysics 532:A74, 2011";

inline constexpr std::string_view kCatalogueArticleAddress =
    "https://www.aanda.org/articles/aa/full_html/2011/08/aa16423-11/aa16423-11.html";

}  // namespace kaldo

/*
 * Gathers what the map needs for each galaxy from three sources: its projected place, its class
 * from the class subsets, and a dot radius worked out from its magnitude text. MapGalaxies fills a
 * class table indexed by galaxy number first, then walks the projected galaxies once and looks
 * each one up in it.
 */
#include "map_galaxy.h"

#include <algorithm>

#include "astro/number_text.h"
#include "astro/projected_galaxies.h"
#include "catalogue/errors.h"
#include "catalogue/text.h"

namespace kaldo::skymap {

namespace {

constexpr std::array<std::pair<SubsetId, GalaxyClass>, 4> kClassSubsets{{
    {SubsetId::Class_E, GalaxyClass::Elliptical},
    {SubsetId::Class_L, GalaxyClass::Lenticular},
    {SubsetId::Class_S, GalaxyClass::Spiral},
    {SubsetId::Class_I, GalaxyClass::Irregular},
}};

std::optional<long double> BTmagOf(const Catalogue& cat, std::int32_t galaxy) {
  try {
    return ParseNumber(TrimLeftControl(cat.BTmag_ar[galaxy]));
  } catch (const ConversionError&) {
    // A text that is no number counts as not measured, so the galaxy gets the smallest dot.
    return std::nullopt;
  }
}

}  // namespace

double DotRadius(const std::optional<long double>& btmag) {
  constexpr double kFaintest = 1.3;
  constexpr double kBrightest = 5.0;
  if (!btmag) return kFaintest;
  // The catalogue's magnitudes run from about 8 to 17: one magnitude brighter, 0.45 px larger.
  return std::clamp(kFaintest + 0.45 * (16.0 - static_cast<double>(*btmag)), kFaintest, kBrightest);
}

std::vector<MapGalaxy> MapGalaxies(const Catalogue& cat, SkyFrame frame, const HammerAitoff& projection) {
  // The class is what the class subsets say, so the map and the subset buttons never disagree.
  std::vector<GalaxyClass> classes(static_cast<std::size_t>(kCatalogueSize) + 1, GalaxyClass::Unclassified);
  for (const auto& [subset, cls] : kClassSubsets) {
    const SubsetList& list = cat.subset(subset);
    // Entries count from 1; a galaxy in two lists keeps the later class.
    for (std::int32_t k = 1; k <= list.total; ++k) classes[static_cast<std::size_t>(list.entries[k])] = cls;
  }
  std::vector<MapGalaxy> galaxies;
  galaxies.reserve(kCatalogueSize);
  for (const ProjectedGalaxy& p : ProjectCatalogue(cat, frame, projection)) {
    galaxies.push_back({p.galaxy, p.at, classes[static_cast<std::size_t>(p.galaxy)], DotRadius(BTmagOf(cat, p.galaxy))});
  }
  return galaxies;
}

}  // namespace kaldo::skymap

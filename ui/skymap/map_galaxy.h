// The catalogue's galaxies as the sky map draws them: where each lies in the map's plane, its
// class (which gives its colour) and its dot's size (from its total B magnitude).
#pragma once

#include <QColor>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "astro/hammer_aitoff.h"
#include "astro/sky_frame.h"
#include "catalogue/catalogue.h"

namespace kaldo::skymap {

enum class GalaxyClass { Elliptical, Lenticular, Spiral, Irregular, Unclassified };
inline constexpr std::size_t kGalaxyClassCount = 5;

struct ClassLook {
  GalaxyClass cls;
  const char* name;      // the legend's word
  const char* cssClass;  // the word an SVG element carries
  QRgb colour;           // Okabe–Ito: told apart with every common kind of colour blindness
};
inline constexpr std::array<ClassLook, kGalaxyClassCount> kClassLooks{{
    {GalaxyClass::Elliptical, "Elliptical", "elliptical", 0xffd55e00},
    {GalaxyClass::Lenticular, "Lenticular", "lenticular", 0xffe69f00},
    {GalaxyClass::Spiral, "Spiral", "spiral", 0xff56b4e9},
    {GalaxyClass::Irregular, "Irregular", "irregular", 0xff009e73},
    {GalaxyClass::Unclassified, "Unclassified", "unclassified", 0xffbbbbbb},
}};
constexpr const ClassLook& LookOf(GalaxyClass cls) { return kClassLooks[static_cast<std::size_t>(cls)]; }

struct MapGalaxy {
  std::int32_t galaxy = 0;  // galaxy number, 1..4458
  MapPoint at;              // in the projection's plane
  GalaxyClass cls = GalaxyClass::Unclassified;
  double radius = 0;  // of its dot, in pixels
};

// The dot radius of a galaxy of total B magnitude `btmag` (none: not measured): the brighter,
// the larger, within a range that keeps the faintest visible and the brightest from hiding others.
double DotRadius(const std::optional<long double>& btmag);

// Every galaxy with a position, in catalogue order, at its exact place in `frame`.
std::vector<MapGalaxy> MapGalaxies(const Catalogue& cat, SkyFrame frame, const HammerAitoff& projection);

}  // namespace kaldo::skymap

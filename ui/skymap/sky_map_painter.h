// Draws the all-sky map on any paint device (a window, an image, an SVG file): the grid, the
// two equators and the Virgo centre, every galaxy as a dot coloured by class, the chosen ones
// bright and the rest dimmed, a ring on the galaxy shown, and the legend.
#pragma once

#include <QPainterPath>
#include <QString>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "astro/hammer_aitoff.h"
#include "astro/projected_galaxies.h"
#include "astro/sky_frame.h"
#include "catalogue/catalogue.h"
#include "map_galaxy.h"
#include "sky_map_view.h"

class QPainter;

namespace kaldo::skymap {

// What one drawn ellipse or path stands for, in the order they are drawn, so that an SVG of the
// map can name its elements: the k-th ellipse drawn is the k-th "ellipse" element written.
struct NamedElement {
  enum Tag { Ellipse, Path } tag;
  std::string id;
  std::string cssClass;
};

// The frame's name as the map and the command line write it: "supergalactic" and so on.
const char* FrameName(SkyFrame frame);
std::optional<SkyFrame> FrameNamed(std::string_view name);

class SkyMapPainter {
 public:
  // The catalogue must outlive the painter.
  explicit SkyMapPainter(const Catalogue& cat, SkyFrame frame = SkyFrame::Supergalactic);

  SkyFrame frame() const { return frame_; }
  void SetFrame(SkyFrame frame);

  // The galaxies drawn bright; none chosen (nullopt) draws every galaxy bright.
  void SetSelection(std::optional<std::vector<std::int32_t>> members);
  bool IsSelected(std::int32_t galaxy) const;
  std::size_t SelectedCount() const;

  // The galaxy ringed, if any.
  void SetMarker(std::optional<std::int32_t> galaxy) { marker_ = galaxy; }
  std::optional<std::int32_t> marker() const { return marker_; }

  const HammerAitoff& projection() const { return projection_; }
  const std::vector<MapGalaxy>& galaxies() const { return galaxies_; }
  // Where `galaxy` lies in the plane; none for a galaxy without a position.
  std::optional<MapPoint> PointOf(std::int32_t galaxy) const;
  // The galaxy whose dot lies nearest `pixel` of `view`, no farther than `radius` pixels.
  std::optional<std::int32_t> GalaxyAt(const SkyMapView& view, const QPointF& pixel, double radius) const;

  // Fills `view`'s rectangle of the device at (0, 0) with the map; `log`, when given, receives
  // every ellipse and path drawn.
  void Paint(QPainter& painter, const SkyMapView& view, std::vector<NamedElement>* log = nullptr) const;

 private:
  void PaintGrid(QPainter& painter, const SkyMapView& view, std::vector<NamedElement>* log) const;
  void PaintCircles(QPainter& painter, const SkyMapView& view, std::vector<NamedElement>* log) const;
  void PaintGalaxies(QPainter& painter, const SkyMapView& view, std::vector<NamedElement>* log) const;
  void PaintMarker(QPainter& painter, const SkyMapView& view, std::vector<NamedElement>* log) const;
  void PaintLegend(QPainter& painter, const SkyMapView& view, std::vector<NamedElement>* log) const;
  void SortForDrawing();

  const Catalogue& cat_;
  SkyFrame frame_;
  HammerAitoff projection_;
  std::vector<MapGalaxy> galaxies_;  // catalogue order
  std::vector<ProjectedGalaxy> points_;  // the same, as the nearest-galaxy lookup takes them
  std::vector<std::size_t> drawOrder_;  // dimmed before bright, grouped by class
  std::vector<std::size_t> indexOf_;    // by galaxy number: index in galaxies_, or npos
  std::optional<std::vector<bool>> selected_;  // by galaxy number
  std::optional<std::int32_t> marker_;
};

}  // namespace kaldo::skymap

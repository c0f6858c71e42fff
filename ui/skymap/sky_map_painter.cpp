/*
 * Holds the galaxies projected for one frame and draws them, with the grid, equators and legend,
 * through whatever view the caller passes. SetFrame rebuilds everything that depends on position;
 * SetSelection changes only the flags by galaxy number, and both end by sorting the drawing order
 * again. Paint changes no member, so one painter can serve the window and a saved file. Every
 * logged shape is recorded right after it is drawn, which keeps the log in drawing order.
 */
#include "sky_map_painter.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPolygonF>

#include <algorithm>
#include <array>
#include <limits>

namespace kaldo::skymap {

using CoordTransformations::SkyDirection;

namespace {

constexpr std::size_t kNoIndex = std::numeric_limits<std::size_t>::max();

constexpr QRgb kBackground = 0xff0b0f14;
constexpr QRgb kSky = 0xff141b24;
constexpr QRgb kGrid = 0xff3a4656;
constexpr QRgb kGridText = 0xff9aa6b6;
constexpr QRgb kText = 0xffe8edf2;
// Okabe–Ito yellow and reddish purple: apart from the class colours and from each other.
constexpr QRgb kSupergalacticEquator = 0xfff0e442;
constexpr QRgb kGalacticEquator = 0xffcc79a7;
constexpr QRgb kMarker = 0xffffffff;
// Out of 255, so a dimmed dot is about 27% opaque.
constexpr int kDimmedAlpha = 70;

constexpr double kLonStepDeg = 30;
constexpr double kLatStepDeg = 15;

struct FrameInfo {
  SkyFrame frame;
  const char* name;
  const char* caption;
};
// FrameNamed matches the short name exactly, and the window stores it in its settings, so changing
// one makes a remembered frame unknown.
constexpr std::array<FrameInfo, 3> kFrames{{
    {SkyFrame::Supergalactic, "supergalactic", "Supergalactic coordinates (SGL, SGB)"},
    {SkyFrame::Equatorial, "equatorial", "Equatorial coordinates (RA, Dec J2000)"},
    {SkyFrame::Galactic, "galactic", "Galactic coordinates (l, b)"},
}};

const FrameInfo& InfoOf(SkyFrame frame) {
  for (const FrameInfo& info : kFrames)
    if (info.frame == frame) return info;
  return kFrames.front();
}

QFont MapFont(double pixelSize) {
  QFont font;
  // Qt accepts only pixel sizes above zero, hence the floor of 1.
  font.setPixelSize(std::max(1, static_cast<int>(pixelSize)));
  return font;
}

QPolygonF OnScreen(const std::vector<MapPoint>& run, const SkyMapView& view) {
  QPolygonF polygon;
  polygon.reserve(static_cast<qsizetype>(run.size()));
  for (const MapPoint& p : run) polygon << view.ToScreen(p);
  return polygon;
}

// Each run becomes a subpath of its own, so no stroke joins the end of one to the start of the
// next, and the whole line still counts as one path in the log.
QPainterPath PathOf(const std::vector<std::vector<MapPoint>>& runs, const SkyMapView& view) {
  QPainterPath path;
  for (const std::vector<MapPoint>& run : runs) path.addPolygon(OnScreen(run, view));
  return path;
}

// Call this once for each ellipse or path, straight after drawing it: a missing or extra entry
// would shift the names of all later elements with the same tag.
void Log(std::vector<NamedElement>* log, NamedElement::Tag tag, std::string id, std::string cssClass) {
  if (log != nullptr) log->push_back({tag, std::move(id), std::move(cssClass)});
}

std::string DegreesText(double deg) { return std::to_string(static_cast<int>(deg)) + "\u00b0"; }

}  // namespace

const char* FrameName(SkyFrame frame) { return InfoOf(frame).name; }

std::optional<SkyFrame> FrameNamed(std::string_view name) {
  for (const FrameInfo& info : kFrames)
    if (name == info.name) return info.frame;
  return std::nullopt;
}

// The selection is still unset when SetFrame runs here, so the first drawing order treats every
// galaxy as bright.
SkyMapPainter::SkyMapPainter(const Catalogue& cat, SkyFrame frame) : cat_(cat), frame_(frame) { SetFrame(frame); }

// The selection and the marker are kept by galaxy number and so survive a change of frame; places,
// indexes and drawing order do not and are made anew.
void SkyMapPainter::SetFrame(SkyFrame frame) {
  frame_ = frame;
  galaxies_ = MapGalaxies(cat_, frame_, projection_);
  indexOf_.assign(static_cast<std::size_t>(kCatalogueSize) + 1, kNoIndex);
  points_.clear();
  for (std::size_t k = 0; k < galaxies_.size(); ++k) {
    // Galaxies without a position are absent from galaxies_, so an index is not simply the number
    // less one; their slots keep kNoIndex.
    indexOf_[static_cast<std::size_t>(galaxies_[k].galaxy)] = k;
    points_.push_back({galaxies_[k].galaxy, galaxies_[k].at});
  }
  SortForDrawing();
}

// An empty list is not the same as none: it dims every galaxy, while nullopt makes them all
// bright. Numbers outside the catalogue are ignored and duplicates do no harm.
void SkyMapPainter::SetSelection(std::optional<std::vector<std::int32_t>> members) {
  if (!members) {
    selected_.reset();
  } else {
    selected_.emplace(static_cast<std::size_t>(kCatalogueSize) + 1, false);
    for (std::int32_t galaxy : *members)
      if (galaxy >= 1 && galaxy <= kCatalogueSize) (*selected_)[static_cast<std::size_t>(galaxy)] = true;
  }
  SortForDrawing();
}

bool SkyMapPainter::IsSelected(std::int32_t galaxy) const {
  if (galaxy < 1 || galaxy > kCatalogueSize) return false;
  return !selected_ || (*selected_)[static_cast<std::size_t>(galaxy)];
}

// Counts only galaxies that have a place on the map, so a selected one without a position is left
// out, in line with the total the legend gives beside it.
std::size_t SkyMapPainter::SelectedCount() const {
  return static_cast<std::size_t>(
      std::count_if(galaxies_.begin(), galaxies_.end(), [this](const MapGalaxy& g) { return IsSelected(g.galaxy); }));
}

void SkyMapPainter::SortForDrawing() {
  // The bright dots come last, on top of the dimmed ones; one brush serves each class's run.
  drawOrder_.resize(galaxies_.size());
  for (std::size_t k = 0; k < drawOrder_.size(); ++k) drawOrder_[k] = k;
  // A dimmed galaxy sorts before a bright one, then classes follow their enum order. The sort is
  // stable, so galaxies alike in both stay in catalogue order and the same selection always draws
  // the same way.
  std::stable_sort(drawOrder_.begin(), drawOrder_.end(), [this](std::size_t a, std::size_t b) {
    const bool brightA = IsSelected(galaxies_[a].galaxy);
    const bool brightB = IsSelected(galaxies_[b].galaxy);
    if (brightA != brightB) return brightB;
    return galaxies_[a].cls < galaxies_[b].cls;
  });
}

std::optional<MapPoint> SkyMapPainter::PointOf(std::int32_t galaxy) const {
  if (galaxy < 1 || galaxy > kCatalogueSize) return std::nullopt;
  const std::size_t k = indexOf_[static_cast<std::size_t>(galaxy)];
  if (k == kNoIndex) return std::nullopt;
  return galaxies_[k].at;
}

std::optional<std::int32_t> SkyMapPainter::GalaxyAt(const SkyMapView& view, const QPointF& pixel,
                                                     double radius) const {
  // The reach is divided by the scale to turn pixels into plane units: 6 pixels at 300 pixels per
  // unit is 0.02. Zooming in therefore narrows the patch of sky searched. Dimmed galaxies can be
  // found as well as bright ones.
  return NearestGalaxy(points_, view.ToPlane(pixel), static_cast<long double>(radius / view.Scale()));
}

void SkyMapPainter::Paint(QPainter& painter, const SkyMapView& view, std::vector<NamedElement>* log) const {
  // Saved and restored so that the clip, pens, brushes and font set below do not leak into the
  // caller's painter.
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.fillRect(QRectF(QPointF(0, 0), view.size()), QColor::fromRgb(kBackground));
  painter.setClipRect(QRectF(QPointF(0, 0), view.size()));
  // The layers go from back to front: dots over the lines, the ring over the dots, the legend over
  // all. Changing this order changes the order of the log too.
  PaintGrid(painter, view, log);
  PaintCircles(painter, view, log);
  PaintGalaxies(painter, view, log);
  PaintMarker(painter, view, log);
  PaintLegend(painter, view, log);
  painter.restore();
}

void SkyMapPainter::PaintGrid(QPainter& painter, const SkyMapView& view, std::vector<NamedElement>* log) const {
  const long double centre = projection_.CentreLonDeg();
  // The sky's outline: the meridian opposite the centre, once on the left edge (+180°) and once
  // on the right (-180°).
  std::vector<SkyDirection> edge;
  // Up one side and down the other, in steps of one degree, gives 362 points that form a closed
  // ring; two runs in the same direction would cross the sky between them.
  for (int lat = -90; lat <= 90; ++lat) edge.push_back({centre + 180.0L, static_cast<long double>(lat)});
  for (int lat = 90; lat >= -90; --lat) edge.push_back({centre - 180.0L, static_cast<long double>(lat)});
  std::vector<MapPoint> ring;
  ring.reserve(edge.size());
  for (const SkyDirection& d : edge) ring.push_back(projection_.Forward(d));
  QPainterPath outline;
  outline.addPolygon(OnScreen(ring, view));
  outline.closeSubpath();
  painter.setPen(QPen(QColor::fromRgb(kGrid), 1.2));
  painter.setBrush(QColor::fromRgb(kSky));
  painter.drawPath(outline);
  Log(log, NamedElement::Path, "sky-outline", "outline");

  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(QColor::fromRgb(kGrid), 0.8));
  // Twelve meridians, 30 degrees apart. They are drawn as polylines, neither ellipses nor paths,
  // and so are not logged.
  for (double lon = 0; lon < 360; lon += kLonStepDeg) {
    std::vector<SkyDirection> meridian;
    for (int lat = -90; lat <= 90; lat += 3) meridian.push_back({centre + static_cast<long double>(lon), static_cast<long double>(lat)});
    for (const std::vector<MapPoint>& run : projection_.ForwardPath(meridian)) painter.drawPolyline(OnScreen(run, view));
  }
  // The poles are left out, since a parallel there is a single point: the lines run from -75 to 75
  // degrees, eleven in all.
  for (double lat = -90 + kLatStepDeg; lat < 90; lat += kLatStepDeg) {
    std::vector<SkyDirection> parallel;
    for (int step = 0; step <= 120; ++step)
      parallel.push_back({centre - 180.0L + 3.0L * static_cast<long double>(step), static_cast<long double>(lat)});
    for (const std::vector<MapPoint>& run : projection_.ForwardPath(parallel)) painter.drawPolyline(OnScreen(run, view));
  }

  painter.setFont(MapFont(11));
  painter.setPen(QColor::fromRgb(kGridText));
  const QFontMetricsF metrics(painter.font());
  for (double lon = 0; lon < 360; lon += kLonStepDeg) {
    const QPointF at = view.ToScreen(projection_.Forward(static_cast<long double>(lon), 0.0L));
    painter.drawText(at + QPointF(3, metrics.ascent() + 2), QString::fromStdString(DegreesText(lon)));
  }
  for (double lat = -90 + kLatStepDeg; lat < 90; lat += kLatStepDeg) {
    const QPointF at = view.ToScreen(projection_.Forward(centre + 180.0L, static_cast<long double>(lat)));
    const QString text = QString::fromStdString(DegreesText(lat));
    // Ends the text 4 pixels left of the sky's edge and lowers its baseline by half the ascent,
    // which centres it on the parallel.
    painter.drawText(at - QPointF(metrics.horizontalAdvance(text) + 4, -metrics.ascent() / 2), text);
  }
}

void SkyMapPainter::PaintCircles(QPainter& painter, const SkyMapView& view, std::vector<NamedElement>* log) const {
  struct Circle {
    std::vector<SkyDirection> points;
    QRgb colour;
    const char* id;
    const char* label;
    std::size_t labelAt;  // the point of the line its label stands at
  };
  // labelAt indexes the points directly, so the supergalactic line needs at least 41 of them and
  // the galactic one at least 121.
  const std::array<Circle, 2> circles{{
      {SupergalacticEquator(frame_), kSupergalacticEquator, "supergalactic-equator", "Supergalactic equator", 40},
      {GalacticEquator(frame_), kGalacticEquator, "galactic-equator", "Galactic equator (zone of avoidance)", 120},
  }};
  painter.setBrush(Qt::NoBrush);
  painter.setFont(MapFont(12));
  for (const Circle& circle : circles) {
    painter.setPen(QPen(QColor::fromRgb(circle.colour), 1.8));
    painter.drawPath(PathOf(projection_.ForwardPath(circle.points), view));
    Log(log, NamedElement::Path, circle.id, "equator");
    const QPointF at = view.ToScreen(projection_.Forward(circle.points[circle.labelAt]));
    painter.drawText(at + QPointF(4, -5), QString::fromLatin1(circle.label));
  }

  const QPointF virgo = view.ToScreen(projection_.Forward(VirgoCentre(frame_)));
  QPainterPath cross;
  // Two strokes in one path, so the cross is a single element in the log.
  cross.moveTo(virgo + QPointF(-8, 0));
  cross.lineTo(virgo + QPointF(8, 0));
  cross.moveTo(virgo + QPointF(0, -8));
  cross.lineTo(virgo + QPointF(0, 8));
  painter.setPen(QPen(QColor::fromRgb(kText), 2));
  painter.drawPath(cross);
  Log(log, NamedElement::Path, "virgo-centre", "virgo");
  painter.drawText(virgo + QPointF(10, -8), QStringLiteral("Virgo centre"));
}

void SkyMapPainter::PaintGalaxies(QPainter& painter, const SkyMapView& view, std::vector<NamedElement>* log) const {
  const QRectF visible(QPointF(0, 0), view.size());
  painter.setPen(Qt::NoPen);
  std::optional<std::pair<GalaxyClass, bool>> brushFor;
  for (std::size_t k : drawOrder_) {
    const MapGalaxy& g = galaxies_[k];
    const QPointF at = view.ToScreen(g.at);
    // The rectangle is widened by the dot's radius, so a dot of radius 5 centred 4 pixels outside
    // the view still shows its rim. Dots farther out are neither drawn nor logged, which keeps the
    // two in step.
    if (!visible.adjusted(-g.radius, -g.radius, g.radius, g.radius).contains(at)) continue;
    const bool bright = IsSelected(g.galaxy);
    // The drawing order groups equal class and brightness, so the brush changes at most ten times:
    // five classes, each dimmed and bright.
    if (!brushFor || *brushFor != std::pair(g.cls, bright)) {
      QColor colour = QColor::fromRgb(LookOf(g.cls).colour);
      if (!bright) colour.setAlpha(kDimmedAlpha);
      painter.setBrush(colour);
      brushFor.emplace(g.cls, bright);
    }
    painter.drawEllipse(at, g.radius, g.radius);
    // A selected spiral with number 42 gets the id "galaxy-42" and the classes "galaxy spiral
    // selected".
    Log(log, NamedElement::Ellipse, "galaxy-" + std::to_string(g.galaxy),
        std::string("galaxy ") + LookOf(g.cls).cssClass + (bright ? " selected" : " dimmed"));
  }
}

void SkyMapPainter::PaintMarker(QPainter& painter, const SkyMapView& view, std::vector<NamedElement>* log) const {
  // The ring is drawn only for a galaxy with a position, whether or not it is selected.
  if (!marker_) return;
  const std::optional<MapPoint> at = PointOf(*marker_);
  if (!at) return;
  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(QColor::fromRgb(kMarker), 2));
  painter.drawEllipse(view.ToScreen(*at), 9.0, 9.0);
  Log(log, NamedElement::Ellipse, "marker", "marker");
}

void SkyMapPainter::PaintLegend(QPainter& painter, const SkyMapView& view, std::vector<NamedElement>* log) const {
  (void)view;
  painter.setFont(MapFont(12));
  const QFontMetricsF metrics(painter.font());
  const double line = metrics.height() + 3;
  // drawText places the baseline, so the ascent is added to leave 12 pixels above the first line.
  QPointF at(12, 12 + metrics.ascent());
  painter.setPen(QColor::fromRgb(kText));
  painter.drawText(at, QString::fromLatin1(InfoOf(frame_).caption));
  for (const ClassLook& look : kClassLooks) {
    at.ry() += line;
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgb(look.colour));
    // Raised by about half the ascent, so the dot sits level with the middle of its word.
    painter.drawEllipse(at + QPointF(5, -metrics.ascent() / 2 + 1), 4.0, 4.0);
    Log(log, NamedElement::Ellipse, std::string("legend-") + look.cssClass, "legend");
    painter.setPen(QColor::fromRgb(kText));
    painter.drawText(at + QPointF(16, 0), QString::fromLatin1(look.name));
  }
  at.ry() += line;
  painter.drawText(at, QStringLiteral("Dot size: brighter (smaller BTmag) is larger"));
  if (selected_) {
    at.ry() += line;
    painter.drawText(at, QStringLiteral("Bright: the selection, %1 of %2").arg(SelectedCount()).arg(galaxies_.size()));
  }
}

}  // namespace kaldo::skymap

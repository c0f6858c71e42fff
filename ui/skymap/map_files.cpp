/*
 * Renders the sky map into a QImage, PNG bytes or SVG bytes, all through the same
 * SkyMapPainter::Paint. For SVG the painter also logs what it draws, and the finished document is
 * parsed again to give its elements the logged ids and classes. That matching goes purely by
 * position, so the log must follow the order of drawing.
 */
#include "map_files.h"

#include <QBuffer>
#include <QPainter>
#include <QSvgGenerator>

#include <pugixml.hpp>

#include <array>
#include <sstream>
#include <string>
#include <vector>

namespace kaldo::skymap {

namespace {

// Gives the elements QSvgGenerator wrote, which carry no names, the ids and classes the painter
// logged: the k-th <ellipse> (or <path>) of the document is the k-th one drawn.
QByteArray NameElements(const QByteArray& svg, const std::vector<NamedElement>& log) {
  pugi::xml_document doc;
  // An SVG that cannot be parsed is returned as it came, without names.
  if (!doc.load_buffer(svg.constData(), static_cast<std::size_t>(svg.size()))) return svg;
  std::array<std::vector<const NamedElement*>, 2> byTag;
  // Splits the log by tag, keeping its order, since ellipses and paths are counted separately. The
  // pointers refer into the log, which must stay unchanged meanwhile.
  for (const NamedElement& e : log) byTag[e.tag].push_back(&e);
  // QSvgGenerator writes an ellipse of equal radii as a <circle>.
  constexpr std::array<const char*, 2> kQueries{"//*[self::circle or self::ellipse]", "//path"};  // by Tag
  for (std::size_t tag = 0; tag < kQueries.size(); ++tag) {
    // In document order, which is the order of drawing.
    const pugi::xpath_node_set nodes = doc.select_nodes(kQueries[tag]);
    // Stops at the shorter list: with five circles and three log entries, the last two circles
    // stay unnamed.
    for (std::size_t k = 0; k < nodes.size() && k < byTag[tag].size(); ++k) {
      pugi::xml_node node = nodes[k].node();
      node.append_attribute("id") = byTag[tag][k]->id.c_str();
      node.append_attribute("class") = byTag[tag][k]->cssClass.c_str();
    }
  }
  std::ostringstream out;
  doc.save(out, "  ", pugi::format_default, pugi::encoding_utf8);
  const std::string text = std::move(out).str();
  return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

std::optional<MapFormat> MapFormatOf(const QString& fileName) {
  // Only the ending counts, in either case: "map.SVG" is Svg, while "map.svg.txt" has no format.
  if (fileName.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive)) return MapFormat::Svg;
  if (fileName.endsWith(QStringLiteral(".png"), Qt::CaseInsensitive)) return MapFormat::Png;
  return std::nullopt;
}

QImage MapImage(const SkyMapPainter& map, const SkyMapView& view) {
  QImage image(view.size().toSize(), QImage::Format_ARGB32_Premultiplied);
  QPainter painter(&image);
  map.Paint(painter, view);
  return image;
}

QByteArray MapPng(const SkyMapPainter& map, const SkyMapView& view) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  MapImage(map, view).save(&buffer, "PNG");
  return bytes;
}

QByteArray MapSvg(const SkyMapPainter& map, const SkyMapView& view) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  QSvgGenerator generator;
  generator.setOutputDevice(&buffer);
  generator.setSize(view.size().toSize());
  generator.setViewBox(QRectF(QPointF(0, 0), view.size()));
  generator.setTitle(QStringLiteral("KALDO Sky Map"));
  generator.setDescription(QStringLiteral("The KALDO catalogue's galaxies, Hammer-Aitoff projection, ") +
                           QString::fromLatin1(FrameName(map.frame())) + QStringLiteral(" coordinates"));
  std::vector<NamedElement> log;
  {
    // The inner block ends the painter, and only then does QSvgGenerator write the complete
    // document into the buffer; NameElements needs it finished.
    QPainter painter(&generator);
    map.Paint(painter, view, &log);
  }
  return NameElements(bytes, log);
}

}  // namespace kaldo::skymap

// The sky map as a file: an SVG whose galaxies, equators and marks carry ids and classes (so
// that other programs can pick them out), or a PNG, each at the size and view given.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

#include "sky_map_painter.h"
#include "sky_map_view.h"

namespace kaldo::skymap {

// Which file a name asks for, by its extension (case ignored); none for any other.
enum class MapFormat { Svg, Png };
std::optional<MapFormat> MapFormatOf(const QString& fileName);

QImage MapImage(const SkyMapPainter& map, const SkyMapView& view);
QByteArray MapPng(const SkyMapPainter& map, const SkyMapView& view);
QByteArray MapSvg(const SkyMapPainter& map, const SkyMapView& view);

inline QByteArray MapFile(MapFormat format, const SkyMapPainter& map, const SkyMapView& view) {
  return format == MapFormat::Svg ? MapSvg(map, view) : MapPng(map, view);
}

}  // namespace kaldo::skymap

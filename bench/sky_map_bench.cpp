/*
 * Times two ways of drawing the same galaxies into an in-memory image: the map painter's whole
 * Paint, and bare antialiased circles. Both benchmarks dereference the catalogue that
 * LoadSkyMapCatalogue creates, so that call has to come before either runs.
 */
#include "bench/sky_map_bench.h"

#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>

#include <memory>

#include "catalogue/read_data.h"
#include "ui/skymap/sky_map_painter.h"

namespace kaldo::bench {

namespace {

// 1600 × 1000: a large window's map.
const QSize kSize(1600, 1000);

std::unique_ptr<Catalogue> gCatalogue;

void BM_SkyMapRepaint(benchmark::State& state) {
  // Built outside the timed loop, so setting up the painter and view is not measured.
  const skymap::SkyMapPainter map(*gCatalogue);
  const skymap::SkyMapView view(kSize);
  QImage image(kSize, QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    QPainter painter(&image);
    map.Paint(painter, view);
    painter.end();
    benchmark::DoNotOptimize(image.constBits());
  }
  state.counters["galaxies"] = static_cast<double>(map.galaxies().size());
}
BENCHMARK(BM_SkyMapRepaint)->Unit(benchmark::kMillisecond);

// The same dots at the same places, sizes and colours, on a cleared image, and nothing else.
void BM_SkyMapDotsFloor(benchmark::State& state) {
  const skymap::SkyMapPainter map(*gCatalogue);
  const skymap::SkyMapView view(kSize);
  QImage image(kSize, QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    // Inside the loop, since otherwise antialiased edges would blend over the previous iteration's
    // dots.
    image.fill(Qt::black);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    for (const skymap::MapGalaxy& g : map.galaxies()) {
      painter.setBrush(QColor::fromRgb(skymap::LookOf(g.cls).colour));
      // The radius is passed for both axes: 3 gives a circle 6 pixels across.
      painter.drawEllipse(view.ToScreen(g.at), g.radius, g.radius);
    }
    painter.end();
    benchmark::DoNotOptimize(image.constBits());
  }
}
BENCHMARK(BM_SkyMapDotsFloor)->Unit(benchmark::kMillisecond);

}  // namespace

void LoadSkyMapCatalogue(const std::filesystem::path& sample) {
  // A repeated call replaces the earlier catalogue.
  gCatalogue = std::make_unique<Catalogue>();
  ReadData(*gCatalogue, sample);
}

}  // namespace kaldo::bench

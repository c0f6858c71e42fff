// Draws the program's icon, a face-on spiral galaxy on a dark round sky, as PNG files in the
// hicolor theme layout; the build runs it, installs the files and builds them into the viewer.
// kaldo-icon-gen OUTDIR SIZE... writes OUTDIR/<SIZE>x<SIZE>/apps/kaldo-explorer.png.
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRadialGradient>
#include <QString>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numbers>

namespace {

// One logarithmic arm from the core outwards as a tapered ribbon, so that it reads as one smooth
// band. The radial brush makes it warm near the bulge and blue-white in the disc; `glow` draws
// the wide faint halo around it.
void DrawArm(QPainter& painter, QPointF centre, double radius, double startAngle, bool glow) {
  constexpr double kTurns = 1.45;
  constexpr int kSteps = 120;
  const double sweep = kTurns * 2 * std::numbers::pi;
  const double r0 = 0.07 * radius;
  const double r1 = 0.90 * radius;
  const double k = std::log(r1 / r0) / sweep;
  QPolygonF outer;
  QPolygonF inner;
  for (int i = 0; i <= kSteps; ++i) {
    const double t = static_cast<double>(i) / kSteps;
    const double theta = t * sweep + startAngle;
    const double r = r0 * std::exp(k * t * sweep);
    const QPointF point(centre.x() + r * std::cos(theta), centre.y() + r * std::sin(theta));
    // The normal of a logarithmic spiral leans by atan(k) from the radius.
    const double normal = theta + std::atan(k);
    const double halfWidth = radius * (glow ? 0.2 : 0.07) * (1.0 - 0.7 * t) + (glow ? 0.6 : 0.35);
    const QPointF offset(halfWidth * std::cos(normal), halfWidth * std::sin(normal));
    outer << point + offset;
    inner.prepend(point - offset);
  }
  QRadialGradient light(centre, radius);
  const int alpha = glow ? 80 : 235;
  light.setColorAt(0.0, QColor(255, 236, 200, alpha));
  light.setColorAt(0.35, QColor(200, 220, 255, alpha));
  light.setColorAt(0.75, QColor(130, 180, 255, alpha * 2 / 3));
  light.setColorAt(1.0, QColor(110, 160, 255, alpha / 5));
  painter.setPen(Qt::NoPen);
  painter.setBrush(light);
  painter.drawPolygon(outer + inner);
}

// The galaxy on a dark round sky, `pixels` square, transparent outside the disc.
QImage RenderGalaxyIcon(int pixels) {
  QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);

  const QPointF centre(pixels / 2.0, pixels / 2.0);
  const double radius = pixels / 2.0 - std::max(0.5, pixels / 64.0);

  QRadialGradient sky(centre, radius);
  sky.setColorAt(0.0, QColor(0x1a, 0x22, 0x44));
  sky.setColorAt(0.75, QColor(0x0b, 0x0f, 0x22));
  sky.setColorAt(1.0, QColor(0x05, 0x07, 0x10));
  painter.setPen(Qt::NoPen);
  painter.setBrush(sky);
  painter.drawEllipse(centre, radius, radius);

  QPainterPath disc;
  disc.addEllipse(centre, radius, radius);
  painter.setClipPath(disc);

  if (pixels >= 32) {
    // A few fixed background stars; too small to read at 16 pixels.
    constexpr double kStars[][2] = {{0.18, 0.30}, {0.80, 0.22}, {0.74, 0.82}, {0.26, 0.78}, {0.55, 0.12}, {0.12, 0.55}};
    painter.setBrush(QColor(220, 230, 255, 170));
    for (const auto& star : kStars)
      painter.drawEllipse(QPointF(star[0] * pixels, star[1] * pixels), pixels / 110.0 + 0.35, pixels / 110.0 + 0.35);
  }

  painter.setCompositionMode(QPainter::CompositionMode_Plus);
  for (const bool glow : {true, false}) {
    DrawArm(painter, centre, radius, 0.0, glow);
    DrawArm(painter, centre, radius, std::numbers::pi, glow);
  }

  QRadialGradient bulge(centre, radius * 0.24);
  bulge.setColorAt(0.0, QColor(255, 252, 240, 255));
  bulge.setColorAt(0.25, QColor(255, 230, 180, 220));
  bulge.setColorAt(0.6, QColor(220, 180, 140, 70));
  bulge.setColorAt(1.0, QColor(0, 0, 0, 0));
  painter.setPen(Qt::NoPen);
  painter.setBrush(bulge);
  painter.drawEllipse(centre, radius * 0.24, radius * 0.24);
  painter.end();
  return image;
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: kaldo-icon-gen OUTDIR SIZE...\n");
    return 2;
  }
  const QDir out(QString::fromLocal8Bit(argv[1]));
  for (int i = 2; i < argc; ++i) {
    const int pixels = std::atoi(argv[i]);
    if (pixels <= 0) {
      std::fprintf(stderr, "kaldo-icon-gen: not a size: %s\n", argv[i]);
      return 2;
    }
    const QString folder = QStringLiteral("%1x%1/apps").arg(pixels);
    const QString file = out.filePath(folder + QStringLiteral("/kaldo-explorer.png"));
    if (!out.mkpath(folder) || !RenderGalaxyIcon(pixels).save(file, "PNG")) {
      std::fprintf(stderr, "kaldo-icon-gen: cannot write %s\n", qPrintable(QDir::toNativeSeparators(file)));
      return 1;
    }
  }
  return 0;
}

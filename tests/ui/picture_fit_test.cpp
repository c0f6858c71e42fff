// Resampling a picture to its frame: enlargements against a bilinear reference computed in double
// precision, on noise (so that a swapped weight, a shifted tap or a lost edge shows at once).
#include <QTest>

#include <algorithm>
#include <cmath>
#include <random>

#include "ui/picture_fit.h"

using kaldo::ui::PixelCode;
using kaldo::ui::ResamplePicture;

Q_DECLARE_METATYPE(PixelCode)

namespace {

QImage Noise(QSize size, unsigned seed) {
  std::mt19937 random(seed);
  QImage image(size, QImage::Format_RGB32);
  for (int y = 0; y < size.height(); ++y)
    for (int x = 0; x < size.width(); ++x) image.setPixel(x, y, 0xFF000000u | (random() & 0xFFFFFFu));
  return image;
}

// Textbook bilinear: output pixel centres mapped onto source pixel centres, clamped at the edges.
double Reference(const QImage& source, QSize to, int x, int y, int shift) {
  const auto at = [](int i, int from, int count) {
    return std::clamp((i + 0.5) * from / count - 0.5, 0.0, double(from - 1));
  };
  const double u = at(x, source.width(), to.width());
  const double v = at(y, source.height(), to.height());
  const int x0 = static_cast<int>(u);
  const int y0 = static_cast<int>(v);
  const int x1 = std::min(x0 + 1, source.width() - 1);
  const int y1 = std::min(y0 + 1, source.height() - 1);
  const auto channel = [&](int px, int py) { return double((source.pixel(px, py) >> shift) & 0xFF); };
  const double top = channel(x0, y0) * (1 - (u - x0)) + channel(x1, y0) * (u - x0);
  const double bottom = channel(x0, y1) * (1 - (u - x0)) + channel(x1, y1) * (u - x0);
  return top * (1 - (v - y0)) + bottom * (v - y0);
}

}  // namespace

class PictureFitTest : public QObject {
  Q_OBJECT

 private slots:
  void enlargementIsBilinear_data();
  void enlargementIsBilinear();
  void bufferIsReusedAndRewritten();
  void nothingToDrawGivesNoPicture();
};

void PictureFitTest::enlargementIsBilinear_data() {
  QTest::addColumn<QSize>("from");
  QTest::addColumn<QSize>("to");
  QTest::addColumn<PixelCode>("code");
  const struct {
    const char* name;
    QSize from;
    QSize to;
  } cases[] = {
      {"catalogue picture to the frame", {255, 255}, {778, 778}},
      {"tiny, large factor", {7, 7}, {100, 100}},
      {"one pixel", {1, 1}, {9, 9}},
      {"one row, odd widths", {5, 1}, {13, 3}},
      {"different factors across and down", {3, 2}, {10, 7}},
      {"same size", {6, 4}, {6, 4}},
  };
  // Every instruction set this processor has; the plain one is what other processors run.
  const struct {
    const char* name;
    PixelCode code;
  } codes[] = {{"plain", PixelCode::kPlain}, {"SSSE3", PixelCode::kSsse3}, {"AVX2", PixelCode::kAvx2}};
  for (const auto& code : codes) {
    if (code.code > kaldo::ui::BestPixelCode()) continue;
    for (const auto& row : cases)
      QTest::addRow("%s, %s", row.name, code.name) << row.from << row.to << code.code;
  }
}

void PictureFitTest::enlargementIsBilinear() {
  QFETCH(QSize, from);
  QFETCH(QSize, to);
  QFETCH(PixelCode, code);
  const QImage source = Noise(from, 7);
  QImage fitted;
  ResamplePicture(source, to, fitted, code);
  QCOMPARE(fitted.size(), to);
  // Weights are kept in 1/64 steps, so each of the two passes may place a pixel up to 1/128 of a
  // source pixel off (two levels across the sharpest edge, 0 to 255) and rounds once: a channel
  // may be off by up to 5. A swapped weight or a shifted tap is off by tens on noise.
  for (int y = 0; y < to.height(); ++y)
    for (int x = 0; x < to.width(); ++x)
      for (int shift : {0, 8, 16}) {
        const double expected = Reference(source, to, x, y, shift);
        const int got = int((fitted.pixel(x, y) >> shift) & 0xFF);
        if (std::abs(got - expected) > 5.0)
          QFAIL(qPrintable(QStringLiteral("pixel %1, %2, bits %3: %4, bilinear %5").arg(x).arg(y).arg(shift).arg(got).arg(expected)));
      }
}

void PictureFitTest::bufferIsReusedAndRewritten() {
  QImage fitted;
  ResamplePicture(Noise({5, 5}, 1), {20, 20}, fitted);
  const uchar* buffer = fitted.constBits();
  QImage red(5, 5, QImage::Format_RGB32);
  red.fill(Qt::red);
  ResamplePicture(red, {20, 20}, fitted);
  QCOMPARE(fitted.constBits(), buffer);
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x) QCOMPARE(fitted.pixelColor(x, y), QColor(Qt::red));
}

void PictureFitTest::nothingToDrawGivesNoPicture() {
  QImage fitted(4, 4, QImage::Format_RGB32);
  ResamplePicture(QImage(), {20, 20}, fitted);
  QVERIFY(fitted.isNull());
  fitted = QImage(4, 4, QImage::Format_RGB32);
  ResamplePicture(Noise({5, 5}, 1), {0, 20}, fitted);
  QVERIFY(fitted.isNull());
}

QTEST_GUILESS_MAIN(PictureFitTest)
#include "picture_fit_test.moc"

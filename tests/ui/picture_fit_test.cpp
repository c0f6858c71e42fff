// Resampling a picture to its frame: enlargements against a bilinear reference computed in double
// precision, on noise (so that a swapped weight, a shifted sample or a lost edge shows at once),
// and flat colours, which must come out exactly as they went in.
#include <QTest>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>

#include "ui/widgets/picture_fit.h"

using kaldo::ui::ResamplePicture;

namespace {

QImage Noise(QSize size, unsigned seed, QImage::Format format = QImage::Format_RGB32) {
  std::mt19937 random(seed);
  QImage image(size, QImage::Format_ARGB32);
  const std::uint32_t opaque = format == QImage::Format_RGB32 ? 0xFF000000u : 0u;
  for (int y = 0; y < size.height(); ++y)
    for (int x = 0; x < size.width(); ++x) image.setPixel(x, y, opaque | random());
  return image.convertToFormat(format);
}

// Where output pixel `i` of `count` samples a row or column of `from` source pixels, measured from
// the first source pixel's centre. Output pixel centres map onto source pixel centres through the
// scale; pixman, which enlarges, holds the scale in 16.16 fixed point and adds it up from pixel to
// pixel, and weighs two neighbours by their distance cut to 1/128 of a pixel. The reference samples
// at those same positions: positions taken exactly would differ by up to about 1/100 of a source
// pixel, which on noise is up to four or five levels.
double SamplePosition(int i, int from, int count) {
  const std::int64_t step = ((std::int64_t{from} << 16) + count / 2) / count;  // rounded, as it is set
  const std::int64_t first = ((step * 0x8000 + 0x8000) >> 16) - 0x8000;       // centre of pixel 0
  const std::int64_t at = first + i * step;
  return double(at >> 16) + double((at >> 9) & 127) / 128.0;
}

// Textbook bilinear at those positions, in double precision; beyond the edges the outermost
// pixels repeat, so the edges keep their colour.
double Reference(const QImage& source, QSize to, int x, int y, int shift) {
  const double u = SamplePosition(x, source.width(), to.width());
  const double v = SamplePosition(y, source.height(), to.height());
  const int x0 = static_cast<int>(std::floor(u));
  const int y0 = static_cast<int>(std::floor(v));
  const auto channel = [&](int px, int py) {
    const QRgb pixel = source.pixel(std::clamp(px, 0, source.width() - 1), std::clamp(py, 0, source.height() - 1));
    return double((pixel >> shift) & 0xFF);
  };
  const double top = channel(x0, y0) * (1 - (u - x0)) + channel(x0 + 1, y0) * (u - x0);
  const double bottom = channel(x0, y0 + 1) * (1 - (u - x0)) + channel(x0 + 1, y0 + 1) * (u - x0);
  return top * (1 - (v - y0)) + bottom * (v - y0);
}

}  // namespace

class PictureFitTest : public QObject {
  Q_OBJECT

 private slots:
  void enlargementIsBilinear_data();
  void enlargementIsBilinear();
  void flatColourStaysExact_data();
  void flatColourStaysExact();
  void bufferIsReusedAndRewritten();
  void nothingToDrawGivesNoPicture();
};

void PictureFitTest::enlargementIsBilinear_data() {
  QTest::addColumn<QSize>("from");
  QTest::addColumn<QSize>("to");
  QTest::addColumn<QImage::Format>("format");
  QTest::newRow("catalogue picture to the frame") << QSize(255, 255) << QSize(778, 778) << QImage::Format_RGB32;
  QTest::newRow("tiny, large factor") << QSize(7, 7) << QSize(100, 100) << QImage::Format_RGB32;
  QTest::newRow("one pixel") << QSize(1, 1) << QSize(9, 9) << QImage::Format_RGB32;
  QTest::newRow("one row, odd widths") << QSize(5, 1) << QSize(13, 3) << QImage::Format_RGB32;
  QTest::newRow("different factors across and down") << QSize(3, 2) << QSize(10, 7) << QImage::Format_RGB32;
  QTest::newRow("same size") << QSize(6, 4) << QSize(6, 4) << QImage::Format_RGB32;
  // Filtered premultiplied, alpha included, so no colour bleeds out of transparent pixels.
  QTest::newRow("with alpha") << QSize(9, 6) << QSize(31, 20) << QImage::Format_ARGB32_Premultiplied;
}

void PictureFitTest::enlargementIsBilinear() {
  QFETCH(QSize, from);
  QFETCH(QSize, to);
  QFETCH(QImage::Format, format);
  const QImage source = Noise(from, 7, format);
  QImage fitted;
  ResamplePicture(source, to, fitted);
  QCOMPARE(fitted.size(), to);
  QCOMPARE(fitted.format(), format);
  // The only difference left is pixman's rounding of each blend to a whole level (at most 1). A
  // swapped weight, a sample shifted by half a pixel or an edge blended with black is off by tens.
  for (int y = 0; y < to.height(); ++y)
    for (int x = 0; x < to.width(); ++x)
      for (int shift : {0, 8, 16, 24}) {
        const double expected = Reference(source, to, x, y, shift);
        const int got = int((fitted.pixel(x, y) >> shift) & 0xFF);
        if (std::abs(got - expected) > 1.0)
          QFAIL(qPrintable(QStringLiteral("pixel %1, %2, bits %3: %4, bilinear %5").arg(x).arg(y).arg(shift).arg(got).arg(expected)));
      }
}

void PictureFitTest::flatColourStaysExact_data() {
  QTest::addColumn<QSize>("from");
  QTest::addColumn<QSize>("to");
  QTest::addColumn<QImage>("picture");
  const auto flat = [](QSize size, QRgb colour, QImage::Format format) {
    QImage image(size, format);
    image.fill(QColor::fromRgba(colour));
    return image;
  };
  QTest::newRow("catalogue picture, dim colour") << QSize(255, 255) << QSize(778, 778)
                                                 << flat({255, 255}, 0xFF123456, QImage::Format_RGB32);
  QTest::newRow("white, large factor") << QSize(3, 3) << QSize(100, 100) << flat({3, 3}, 0xFFFFFFFF, QImage::Format_RGB32);
  QTest::newRow("half transparent") << QSize(5, 4) << QSize(37, 29)
                                    << flat({5, 4}, 0x80FF8040, QImage::Format_ARGB32_Premultiplied);
}

void PictureFitTest::flatColourStaysExact() {
  QFETCH(QSize, to);
  QFETCH(QImage, picture);
  QImage fitted;
  ResamplePicture(picture, to, fitted);
  QCOMPARE(fitted.size(), to);
  const QRgb colour = picture.pixel(0, 0);
  for (int y = 0; y < to.height(); ++y)
    for (int x = 0; x < to.width(); ++x)
      if (fitted.pixel(x, y) != colour)
        QFAIL(qPrintable(QStringLiteral("pixel %1, %2: %3, not %4").arg(x).arg(y).arg(fitted.pixel(x, y), 8, 16).arg(colour, 8, 16)));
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

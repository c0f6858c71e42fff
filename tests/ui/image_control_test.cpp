// The picture box on its own: where a picture lands (scaled to fit, proportions kept, centred),
// what painting puts on screen, clearing to black, and clicks by mouse and keyboard.
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

#include <random>

#include "ui/widgets/image_control.h"
#include "ui/widgets/picture_fit.h"
#include "window_test_support.h"

using kaldo::ui::ImageControl;
using kaldo::ui::ResamplePicture;

namespace {

QImage Flat(QSize size, QColor colour) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(colour);
  return image;
}

// Noise, so that a pixel sampled from the wrong place or drawn at the wrong offset shows at once.
QImage Noise(QSize size, QImage::Format format) {
  std::mt19937 random(11);
  QImage image(size, QImage::Format_ARGB32);
  const std::uint32_t opaque = format == QImage::Format_RGB32 ? 0xFF000000u : 0u;
  for (int y = 0; y < size.height(); ++y)
    for (int x = 0; x < size.width(); ++x) image.setPixel(x, y, opaque | random());
  return image.convertToFormat(format);
}

// Paints the box (without a window background, so that whatever it leaves alone keeps the
// marker colour) over an image of `format` filled with that colour.
constexpr QRgb kMarker = 0xFF204060u;
QImage Rendered(ImageControl& box, QImage::Format format, const QRegion& region = {}) {
  QImage screen(box.size(), format);
  screen.fill(QColor::fromRgba(kMarker));
  // The region's top left lands at the offset given, so each pixel stays where it is in the box.
  box.render(&screen, region.boundingRect().topLeft(), region, QWidget::DrawChildren);
  return screen.convertToFormat(QImage::Format_ARGB32);
}

}  // namespace

class ImageControlTest : public QObject {
  Q_OBJECT

 private slots:
  void fitKeepsProportions_data();
  void fitKeepsProportions();
  void paintingShowsThePictureOnlyWhereItLands();
  void framedPictureCoversEveryInnerPixel_data();
  void framedPictureCoversEveryInnerPixel();
  void resampledPictureKeepsItsColour_data();
  void resampledPictureKeepsItsColour();
  void screenFollowsEveryNewPictureAndClear();
  void enlargedAsResampledWhereverDrawn_data();
  void enlargedAsResampledWhereverDrawn();
  void partialRepaintChangesOnlyItsPart_data();
  void partialRepaintChangesOnlyItsPart();
  void pictureDrawnOnlyOnceThereIsAPicture();
  void clearToBlackKeepsTheSize();
  void clearWithoutPictureLeavesItEmpty();
  void clickedByMouseAndKeyboard();
};

void ImageControlTest::fitKeepsProportions_data() {
  QTest::addColumn<QSize>("control");
  QTest::addColumn<QSize>("picture");
  QTest::addColumn<QRectF>("lands");
  // Inside a one-pixel frame: a 102 × 102 control has 100 × 100 for its picture.
  QTest::newRow("landscape in a square, shrunk") << QSize(102, 102) << QSize(200, 100) << QRectF(1, 26, 100, 50);
  QTest::newRow("portrait in a square, shrunk") << QSize(102, 102) << QSize(100, 200) << QRectF(26, 1, 50, 100);
  QTest::newRow("small square in a wide box, enlarged") << QSize(202, 102) << QSize(10, 10)
                                                        << QRectF(51, 1, 100, 100);
  QTest::newRow("same proportions fill the frame") << QSize(102, 102) << QSize(7, 7) << QRectF(1, 1, 100, 100);
}

void ImageControlTest::fitKeepsProportions() {
  QFETCH(QSize, control);
  QFETCH(QSize, picture);
  QFETCH(QRectF, lands);
  ImageControl box;
  box.resize(control);
  box.setPicture(Flat(picture, Qt::red));
  QCOMPARE(box.pictureRect(), lands);
}

void ImageControlTest::paintingShowsThePictureOnlyWhereItLands() {
  ImageControl box;
  box.resize(102, 102);
  box.setPicture(Flat({200, 100}, Qt::red));
  box.show();
  QVERIFY(QTest::qWaitForWindowExposed(&box));
  const QImage shown = box.grab().toImage();
  QCOMPARE(shown.pixelColor(51, 51), QColor(Qt::red));  // inside the band 26..75
  QCOMPARE(shown.pixelColor(2, 27), QColor(Qt::red));
  QVERIFY(shown.pixelColor(51, 10) != QColor(Qt::red));  // above it
  QVERIFY(shown.pixelColor(51, 90) != QColor(Qt::red));  // below it
}

void ImageControlTest::framedPictureCoversEveryInnerPixel_data() {
  QTest::addColumn<QSize>("picture");
  // The box paints over nothing below it when the picture fills its frame, so a pixel it left
  // out would show whatever was there before.
  QTest::newRow("enlarged") << QSize(7, 7);
  QTest::newRow("one picture pixel per screen pixel") << QSize(100, 100);
  QTest::newRow("shrunk") << QSize(333, 333);
}

void ImageControlTest::framedPictureCoversEveryInnerPixel() {
  QFETCH(QSize, picture);
  ImageControl box;
  box.resize(102, 102);
  box.setPicture(Flat(picture, Qt::red));
  box.show();
  QVERIFY(QTest::qWaitForWindowExposed(&box));
  const QImage shown = box.grab().toImage();
  for (int y = 0; y < 102; ++y) {
    for (int x = 0; x < 102; ++x) {
      const bool frame = x == 0 || y == 0 || x == 101 || y == 101;
      if ((shown.pixelColor(x, y) == QColor(Qt::red)) == frame)
        QFAIL(qPrintable(QStringLiteral("pixel %1, %2 is %3").arg(x).arg(y).arg(shown.pixelColor(x, y).name())));
    }
  }
}

void ImageControlTest::resampledPictureKeepsItsColour_data() {
  QTest::addColumn<QImage>("picture");
  QTest::addColumn<QColor>("shown");
  // A flat picture stays flat whatever the filter, so every inner pixel must show its colour;
  // the formats are those a decoder may hand over (a grey JPEG decodes to 8-bit grey).
  QImage grey(7, 7, QImage::Format_Grayscale8);
  grey.fill(QColor(128, 128, 128));
  QImage withAlpha(7, 7, QImage::Format_ARGB32);
  withAlpha.fill(QColor(0, 0, 255));
  QImage large(333, 333, QImage::Format_RGB888);
  large.fill(QColor(0, 200, 0));
  QTest::newRow("8-bit grey, enlarged") << grey << QColor(128, 128, 128);
  QTest::newRow("ARGB32 opaque, enlarged") << withAlpha << QColor(0, 0, 255);
  QTest::newRow("24-bit RGB, shrunk") << large << QColor(0, 200, 0);
}

void ImageControlTest::resampledPictureKeepsItsColour() {
  QFETCH(QImage, picture);
  QFETCH(QColor, shown);
  ImageControl box;
  box.resize(102, 102);
  box.setPicture(picture);
  box.show();
  QVERIFY(QTest::qWaitForWindowExposed(&box));
  const QImage screen = box.grab().toImage();
  for (const QPoint at : {QPoint(1, 1), QPoint(50, 50), QPoint(100, 100)}) QCOMPARE(screen.pixelColor(at), shown);
}

void ImageControlTest::screenFollowsEveryNewPictureAndClear() {
  // The resampled picture is kept between paints: a new picture of the same size, or the same
  // picture cleared to black, must not leave the previous one on screen.
  ImageControl box;
  box.resize(102, 102);
  box.setPicture(Flat({7, 7}, Qt::red));
  box.show();
  QVERIFY(QTest::qWaitForWindowExposed(&box));
  QCOMPARE(box.grab().toImage().pixelColor(50, 50), QColor(Qt::red));
  box.clearToBlack();
  QCOMPARE(box.grab().toImage().pixelColor(50, 50), QColor(Qt::black));
  box.setPicture(Flat({7, 7}, Qt::green));
  QCOMPARE(box.grab().toImage().pixelColor(50, 50), QColor(Qt::green));
  box.resize(52, 52);
  QCOMPARE(box.grab().toImage().pixelColor(50, 50), QColor(Qt::green));
  QCOMPARE(box.grab().toImage().pixelColor(51, 51), box.grab().toImage().pixelColor(0, 0));  // the frame
}

void ImageControlTest::enlargedAsResampledWhereverDrawn_data() {
  QTest::addColumn<QImage::Format>("picture");
  QTest::addColumn<QImage::Format>("screen");
  // Whatever the device's pixels are (a 32-bit backing store, or an image of another format the
  // box is rendered into), exactly the resampled picture lands, blended over what is below it.
  const QImage::Format opaque = QImage::Format_RGB32;
  const QImage::Format alpha = QImage::Format_ARGB32_Premultiplied;
  QTest::newRow("opaque, on 32-bit pixels") << opaque << opaque;
  QTest::newRow("opaque, on 24-bit pixels") << opaque << QImage::Format_RGB888;
  QTest::newRow("with alpha, on 32-bit pixels") << alpha << alpha;
  QTest::newRow("with alpha, on 24-bit pixels") << alpha << QImage::Format_RGB888;
}

void ImageControlTest::enlargedAsResampledWhereverDrawn() {
  QFETCH(QImage::Format, picture);
  QFETCH(QImage::Format, screen);
  ImageControl box;
  box.resize(102, 62);
  box.setPicture(Noise({23, 11}, picture));
  const QRect lands = box.pictureRect().toRect();
  QCOMPARE(lands, QRect(1, 7, 100, 48));  // centred, on whole pixels

  QImage fitted;
  ResamplePicture(box.picture(), lands.size(), fitted);
  QImage expected(box.size(), screen);
  expected.fill(QColor::fromRgba(kMarker));
  QPainter(&expected).drawImage(lands.topLeft(), fitted);
  expected = expected.convertToFormat(QImage::Format_ARGB32);

  const QImage shown = Rendered(box, screen);
  // Everything inside the frame: the picture, and the bands above and below it left alone.
  for (int y = 1; y < box.height() - 1; ++y)
    for (int x = 1; x < box.width() - 1; ++x)
      if (shown.pixel(x, y) != expected.pixel(x, y))
        QFAIL(qPrintable(QStringLiteral("pixel %1, %2: %3, not %4").arg(x).arg(y).arg(shown.pixel(x, y), 8, 16).arg(expected.pixel(x, y), 8, 16)));
}

void ImageControlTest::partialRepaintChangesOnlyItsPart_data() {
  QTest::addColumn<bool>("throughClippedPainter");
  // A repaint of part of the box, as when a window above it moves away, and a rendering through a
  // painter clipped by whoever draws the box (a print preview, a thumbnail) must both leave every
  // other pixel alone.
  QTest::newRow("repaint of a region") << false;
  QTest::newRow("painter with a clip") << true;
}

void ImageControlTest::partialRepaintChangesOnlyItsPart() {
  QFETCH(bool, throughClippedPainter);
  ImageControl box;
  box.resize(102, 102);
  box.setPicture(Noise({17, 17}, QImage::Format_RGB32));
  const QImage whole = Rendered(box, QImage::Format_RGB32);
  const QRegion part = QRegion(30, 20, 41, 13) + QRegion(5, 60, 9, 30);
  QImage partly;
  if (throughClippedPainter) {
    partly = QImage(box.size(), QImage::Format_RGB32);
    partly.fill(QColor::fromRgba(kMarker));
    QPainter painter(&partly);
    painter.setClipRegion(part);
    box.render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
  } else {
    partly = Rendered(box, QImage::Format_RGB32, part);
  }
  for (int y = 0; y < box.height(); ++y)
    for (int x = 0; x < box.width(); ++x) {
      const QRgb expected = part.contains(QPoint(x, y)) ? whole.pixel(x, y) : kMarker;
      if (partly.pixel(x, y) != expected)
        QFAIL(qPrintable(QStringLiteral("pixel %1, %2: %3, not %4").arg(x).arg(y).arg(partly.pixel(x, y), 8, 16).arg(expected, 8, 16)));
    }
}

void ImageControlTest::pictureDrawnOnlyOnceThereIsAPicture() {
  ImageControl box;
  box.resize(50, 50);
  QSignalSpy drawn(&box, &ImageControl::pictureDrawn);
  box.show();
  QVERIFY(QTest::qWaitForWindowExposed(&box));
  box.repaint();
  QCOMPARE(drawn.count(), 0);
  box.setPicture(Flat({10, 10}, Qt::red));
  box.repaint();
  QCOMPARE(drawn.count(), 1);
}

void ImageControlTest::clearToBlackKeepsTheSize() {
  ImageControl box;
  box.setPicture(Flat({30, 20}, Qt::green));
  box.clearToBlack();
  QCOMPARE(box.picture().size(), QSize(30, 20));
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 30; ++x) QCOMPARE(box.picture().pixel(x, y), 0xFF000000u);
}

void ImageControlTest::clearWithoutPictureLeavesItEmpty() {
  ImageControl box;
  box.clearToBlack();
  QVERIFY(box.picture().isNull());
  QVERIFY(box.pictureRect().isEmpty());
}

void ImageControlTest::clickedByMouseAndKeyboard() {
  ImageControl box;
  box.resize(50, 50);
  box.show();
  QVERIFY(QTest::qWaitForWindowExposed(&box));
  QSignalSpy clicked(&box, &ImageControl::clicked);
  QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(25, 25));
  QCOMPARE(clicked.count(), 1);
  box.setFocus();
  QTest::keyClick(&box, Qt::Key_Space);
  QCOMPARE(clicked.count(), 2);
}

KALDO_UI_TEST_MAIN(ImageControlTest)
#include "image_control_test.moc"

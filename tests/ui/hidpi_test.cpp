// Pictures on a screen of twice the density (run with QT_SCALE_FACTOR=2): one picture pixel
// meets one device pixel, at the design size and when the panel is zoomed, so nothing blurs; an
// enlarged picture is resampled to the device pixels it covers, not to the logical ones.
#include <QTest>

#include "ui/widgets/image_control.h"
#include "ui/widgets/picture_fit.h"
#include "ui/widgets/zoom_panel.h"
#include "window_test_support.h"

using kaldo::ui::ImageControl;
using kaldo::ui::ResamplePicture;
using kaldo::ui::ZoomPanel;

namespace {

// Alternating black and white device pixels: any resampling on the way to the screen greys it.
QImage Checkerboard(int pixels) {
  QImage image(pixels, pixels, QImage::Format_RGB32);
  for (int y = 0; y < pixels; ++y)
    for (int x = 0; x < pixels; ++x) image.setPixel(x, y, (x + y) % 2 ? 0xFFFFFFFFu : 0xFF000000u);
  return image;
}

}  // namespace

class HiDpiTest : public QObject {
  Q_OBJECT

 private slots:
  void sharpPicture_data();
  void sharpPicture();
  void enlargedToDevicePixels();
};

void HiDpiTest::sharpPicture_data() {
  QTest::addColumn<float>("zoom");
  QTest::newRow("design size") << 1.0f;
  QTest::newRow("panel zoomed to half") << 0.5f;
}

void HiDpiTest::sharpPicture() {
  QFETCH(float, zoom);
  ZoomPanel panel(QSize(100, 100));
  auto* box = new ImageControl(&panel);
  panel.place(box, QRect(0, 0, 42, 42), QFont());
  panel.setScale(zoom);
  panel.show();
  QVERIFY(QTest::qWaitForWindowExposed(&panel));
  QCOMPARE(box->devicePixelRatioF(), 2.0);

  // The frame takes one unit on each side; the rest is the picture's, in device pixels.
  const int inner = box->width() - 2;
  const int devicePixels = inner * 2;
  box->setPicture(Checkerboard(devicePixels));
  const QImage shown = box->grab().toImage();
  QCOMPARE(shown.width(), box->width() * 2);
  for (int y = 0; y < devicePixels; ++y) {
    for (int x = 0; x < devicePixels; ++x) {
      const QRgb expected = (x + y) % 2 ? 0xFFFFFFFFu : 0xFF000000u;
      if (shown.pixel(2 + x, 2 + y) != expected)
        QFAIL(qPrintable(QStringLiteral("blurred at device pixel %1, %2").arg(x).arg(y)));
    }
  }
}

void HiDpiTest::enlargedToDevicePixels() {
  ImageControl box;
  box.resize(42, 42);
  box.show();
  QVERIFY(QTest::qWaitForWindowExposed(&box));
  QCOMPARE(box.devicePixelRatioF(), 2.0);
  box.setPicture(Checkerboard(9));
  QImage fitted;
  ResamplePicture(box.picture(), {80, 80}, fitted);
  const QImage shown = box.grab().toImage();
  for (int y = 0; y < 80; ++y) {
    for (int x = 0; x < 80; ++x) {
      if (shown.pixel(2 + x, 2 + y) != fitted.pixel(x, y))
        QFAIL(qPrintable(QStringLiteral("device pixel %1, %2 is not the resampled one").arg(x).arg(y)));
    }
  }
}

KALDO_UI_TEST_MAIN(HiDpiTest)
#include "hidpi_test.moc"

// The window icon: it offers every size the build drew, each exactly the file installed in the
// icon theme, and any other size asked for is the galaxy scaled from them.
#include <QDir>
#include <QTest>

#include <algorithm>

#include "ui/widgets/galaxy_icon.h"
#include "window_test_support.h"

using kaldo::ui::GalaxyIcon;

namespace {

// The theme files the build drew and installs, in the theme's layout.
QImage InstalledIcon(int side) {
  const QString file = QStringLiteral(KALDO_ICON_DIR "/%1x%1/apps/kaldo-explorer.png").arg(side);
  return QImage(file).convertToFormat(QImage::Format_ARGB32);
}

}  // namespace

class GalaxyIconTest : public QObject {
  Q_OBJECT

 private slots:
  void offersTheSizesDrawn();
  void offeredSizeIsTheInstalledFile_data();
  void offeredSizeIsTheInstalledFile();
  void otherSizesAreTheGalaxyScaled_data();
  void otherSizesAreTheGalaxyScaled();
};

void GalaxyIconTest::offersTheSizesDrawn() {
  const QIcon icon = GalaxyIcon();
  QVERIFY(!icon.isNull());
  QList<QSize> offered = icon.availableSizes();
  std::sort(offered.begin(), offered.end(), [](QSize a, QSize b) { return a.width() < b.width(); });
  const QList<QSize> expected{{16, 16}, {24, 24}, {32, 32}, {48, 48}, {64, 64}, {128, 128}, {256, 256}};
  QCOMPARE(offered, expected);
}

void GalaxyIconTest::offeredSizeIsTheInstalledFile_data() {
  QTest::addColumn<int>("side");
  for (const int side : {16, 24, 32, 48, 64, 128, 256}) QTest::addRow("%d pixels", side) << side;
}

void GalaxyIconTest::offeredSizeIsTheInstalledFile() {
  QFETCH(int, side);
  const QImage installed = InstalledIcon(side);
  QCOMPARE(installed.size(), QSize(side, side));
  QCOMPARE(GalaxyIcon().pixmap(side).toImage().convertToFormat(QImage::Format_ARGB32), installed);
}

void GalaxyIconTest::otherSizesAreTheGalaxyScaled_data() {
  QTest::addColumn<QSize>("asked");
  QTest::addColumn<int>("side");
  QTest::newRow("between two drawn sizes") << QSize(20, 20) << 20;
  QTest::newRow("not square: the square that fits") << QSize(40, 30) << 30;
}

void GalaxyIconTest::otherSizesAreTheGalaxyScaled() {
  QFETCH(QSize, asked);
  QFETCH(int, side);
  const QImage shown = GalaxyIcon().pixmap(asked).toImage().convertToFormat(QImage::Format_ARGB32);
  QCOMPARE(shown.size(), QSize(side, side));
  // Transparent outside the round sky, the bright bulge in the middle.
  QCOMPARE(qAlpha(shown.pixel(0, 0)), 0);
  QCOMPARE(qAlpha(shown.pixel(side - 1, side - 1)), 0);
  const QRgb centre = shown.pixel(side / 2, side / 2);
  QCOMPARE(qAlpha(centre), 255);
  QVERIFY2(qGray(centre) > 200, qPrintable(QStringLiteral("centre %1").arg(centre, 8, 16)));
}

KALDO_UI_TEST_MAIN(GalaxyIconTest)
#include "galaxy_icon_test.moc"

// The window icon: it offers the sizes desktops ask for, and whatever size is asked for is the
// same drawing the installed theme icons are made of, drawn only then.
#include <QTest>

#include "ui/widgets/galaxy_icon.h"
#include "window_test_support.h"

using kaldo::ui::GalaxyIcon;
using kaldo::ui::RenderGalaxyIcon;

class GalaxyIconTest : public QObject {
  Q_OBJECT

 private slots:
  void offersTheDesktopSizes();
  void drawsTheAskedSize_data();
  void drawsTheAskedSize();
};

void GalaxyIconTest::offersTheDesktopSizes() {
  const QList<QSize> expected{{16, 16}, {24, 24}, {32, 32}, {48, 48}, {64, 64}, {128, 128}, {256, 256}};
  QCOMPARE(GalaxyIcon().availableSizes(), expected);
  QVERIFY(!GalaxyIcon().isNull());
}

void GalaxyIconTest::drawsTheAskedSize_data() {
  QTest::addColumn<QSize>("asked");
  QTest::addColumn<int>("side");
  QTest::newRow("an offered size") << QSize(48, 48) << 48;
  QTest::newRow("a size not offered") << QSize(20, 20) << 20;
  QTest::newRow("not square: the square that fits") << QSize(40, 30) << 30;
}

void GalaxyIconTest::drawsTheAskedSize() {
  QFETCH(QSize, asked);
  QFETCH(int, side);
  const QImage drawn = GalaxyIcon().pixmap(asked).toImage().convertToFormat(QImage::Format_ARGB32);
  QCOMPARE(drawn, RenderGalaxyIcon(side).convertToFormat(QImage::Format_ARGB32));
}

KALDO_UI_TEST_MAIN(GalaxyIconTest)
#include "galaxy_icon_test.moc"

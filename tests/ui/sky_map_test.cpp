// The sky map window over the main window: opened by M, a click on a galaxy's dot shows that
// galaxy, the ring follows Next and stays on its galaxy in every frame, the bright galaxies
// follow the subset or a set selection, the view zooms and pans and is remembered.
#include <QAbstractButton>
#include <QApplication>
#include <QMouseEvent>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>

#include <pugixml.hpp>

#include <algorithm>
#include <memory>
#include <utility>

#include "astro/display_texts.h"
#include "astro/number_text.h"
#include "catalogue/text.h"
#include "ui/gallery/galaxy_list_model.h"
#include "ui/gallery/gallery_window.h"
#include "ui/main/kaldo_gal.h"
#include "ui/skymap/sky_map_canvas.h"
#include "ui/skymap/sky_map_window.h"
#include "window_test_support.h"

using kaldo::SkyFrame;
using kaldo::ui::SkyMapCanvas;
using kaldo::ui::SkyMapWindow;
using kaldo::ui::TForm1;

// Each test acts on a fresh main window, its map or its gallery, and reads the outcome back from
// the map's painter, map(), and its canvas. init clears stored settings before it builds the
// window and cleanup destroys it, while one fixture folder serves the whole run. Apart from the
// test that starts from the gallery, the tests get their map from openMap. expectedPixel works out
// positions from the catalogue's texts, which gives a second calculation to hold against the
// canvas's own PixelOf.
class SkyMapTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void init();
  void cleanup();

  void mOpensTheMapAndAClickShowsTheGalaxy();
  void hoverNamesTheNearestGalaxy();
  void nextMovesTheRing();
  void theBrightGalaxiesFollowTheSubsetOrASetSelection();
  void theBrightGalaxiesFollowTheGallerysChoices();
  void aMapOpenedOverTheGalleryTakesItsSelection();
  void switchingTheFrameKeepsTheRingOnItsGalaxy_data();
  void switchingTheFrameKeepsTheRingOnItsGalaxy();
  void keysAndWheelZoomAndPan();
  void frameAndViewAreRemembered();
  void saveMapWritesTheViewAsSvg();
  void escapeAndCtrlWCloseIt();

 private:
  SkyMapWindow* openMap();
  // A galaxy, other than the one shown, that a click on its own dot picks (no other lies there).
  std::int32_t clickableGalaxy(const SkyMapWindow& map) const;
  // The galaxy's place on the canvas, worked out here from its J2000 fields.
  QPointF expectedPixel(const SkyMapWindow& map, std::int32_t galaxy, SkyFrame frame) const;
  bool showsGallerysSelection(const SkyMapWindow& map) const;
  void chooseInGallery(const QString& step) const;

  // Declared before form_ so that it outlives the window: members are destroyed in reverse order,
  // and the window is built on this folder's root.
  std::unique_ptr<kaldo::testing::FixtureFolder> fixture_;
  std::unique_ptr<TForm1> form_;
};

void SkyMapTest::initTestCase() {
  QStandardPaths::setTestModeEnabled(true);
  fixture_ = std::make_unique<kaldo::testing::FixtureFolder>();
}

void SkyMapTest::init() {
  QSettings settings(QStringLiteral("kaldo-explorer"), QStringLiteral("kaldo-explorer"));
  // A new map takes up the last one's frame and zoom, while the tests below start from
  // Supergalactic and zoom 1.0, so the stored groups must go before the window is built.
  settings.remove(QStringLiteral("skyMap"));
  settings.remove(QStringLiteral("gallery"));
  form_ = std::make_unique<TForm1>(fixture_->root());
  form_->show();
  QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
}

void SkyMapTest::cleanup() { form_.reset(); }

SkyMapWindow* SkyMapTest::openMap() {
  // The key is delivered before keyClick returns, so skyMap() can be asked at once. Null means
  // that M opened no map or that it was not exposed in time; callers check for it, since QVERIFY's
  // plain return does not fit a function with a result.
  QTest::keyClick(form_.get(), Qt::Key_M);
  SkyMapWindow* map = form_->skyMap();
  if (map == nullptr) return nullptr;
  if (!QTest::qWaitForWindowExposed(map)) return nullptr;
  return map;
}

// Returns the first galaxy in the map's order for which GalaxyAt, asked at that galaxy's own
// pixel, answers with the same galaxy. 0 means none was found, so callers rule it out before they
// use the result as an index.
std::int32_t SkyMapTest::clickableGalaxy(const SkyMapWindow& map) const {
  const SkyMapCanvas& canvas = *map.canvas();
  for (const kaldo::skymap::MapGalaxy& g : const_cast<SkyMapWindow&>(map).map().galaxies()) {
    // A click on the galaxy already shown would leave idx_galaxy as it is, just like a click that
    // did nothing.
    if (g.galaxy == form_->explorer().state().idx_galaxy) continue;
    if (const_cast<SkyMapWindow&>(map).map().GalaxyAt(canvas.view(), *canvas.PixelOf(g.galaxy), 1.0) == g.galaxy)
      return g.galaxy;
  }
  return 0;
}

// The texts are parsed to numbers, turned into the given frame, projected by Hammer-Aitoff and put
// on the canvas by its present view. The result holds for that view only: work it out again after
// a zoom or pan, and pass the frame the map is showing.
QPointF SkyMapTest::expectedPixel(const SkyMapWindow& map, std::int32_t galaxy, SkyFrame frame) const {
  const kaldo::Catalogue& cat = form_->explorer().catalogue();
  const long double ra = kaldo::ParseNumber(kaldo::TrimLeftControl(cat.RA_ar[galaxy]));
  const long double dec = kaldo::ParseNumber(kaldo::TrimLeftControl(cat.DEC_ar[galaxy]));
  return map.canvas()->view().ToScreen(kaldo::HammerAitoff().Forward(kaldo::FromEquatorial(ra, dec, frame)));
}

void SkyMapTest::mOpensTheMapAndAClickShowsTheGalaxy() {
  SkyMapWindow* map = openMap();
  QVERIFY(map);
  QCOMPARE(map->windowTitle(), QStringLiteral("KALDO Sky Map"));
  const std::int32_t galaxy = clickableGalaxy(*map);
  QVERIFY(galaxy != 0);
  const QPointF at = expectedPixel(*map, galaxy, SkyFrame::Supergalactic);
  // toPoint rounds to whole pixels, so the click may land up to half a pixel off on each axis and
  // must still pick the dot.
  QTest::mouseClick(map->canvas(), Qt::LeftButton, {}, at.toPoint());
  QCOMPARE(form_->explorer().state().idx_galaxy, galaxy);
  kaldo::DisplayTexts texts;
  long double distance = 0;
  kaldo::BuildDisplayTexts(form_->explorer().catalogue(), galaxy, texts, distance);
  QCOMPARE(kaldo::testing::LabelText(*form_, "lb_PGCname"), QString::fromStdU16String(texts.sPGC_display));
  QCOMPARE(map->map().marker(), galaxy);

  // A press dragged further than a few pixels pans and shows nothing.
  const std::int32_t shown = galaxy;
  QTest::mousePress(map->canvas(), Qt::LeftButton, {}, QPoint(20, 20));
  QTest::mouseMove(map->canvas(), QPoint(60, 40));
  QTest::mouseRelease(map->canvas(), Qt::LeftButton, {}, QPoint(60, 40));
  QCOMPARE(form_->explorer().state().idx_galaxy, shown);
}

void SkyMapTest::hoverNamesTheNearestGalaxy() {
  SkyMapWindow* map = openMap();
  QVERIFY(map);
  const std::int32_t galaxy = clickableGalaxy(*map);
  QSignalSpy hovered(map->canvas(), &SkyMapCanvas::hovered);
  // Sends the move straight to the canvas with no button held, and keeps the fractional position
  // that a whole-pixel QPoint would lose. sendEvent returns after the event is handled, so the spy
  // can be read on the next line.
  const auto moveTo = [canvas = map->canvas()](QPointF at) {
    QMouseEvent move(QEvent::MouseMove, at, canvas->mapToGlobal(at), Qt::NoButton, Qt::NoButton, {});
    QApplication::sendEvent(canvas, &move);
  };
  // Three pixels off the dot's centre still names it, and the tip says which; far from every
  // dot names none.
  moveTo(expectedPixel(*map, galaxy, SkyFrame::Supergalactic) + QPointF(3, 0));
  QCOMPARE(hovered.size(), 1);
  QCOMPARE(hovered.last().at(0).value<std::int32_t>(), galaxy);
  kaldo::DisplayTexts texts;
  long double distance = 0;
  kaldo::BuildDisplayTexts(form_->explorer().catalogue(), galaxy, texts, distance);
  QTRY_VERIFY(QToolTip::isVisible());
  QVERIFY2(QToolTip::text().startsWith(QString::fromStdU16String(texts.sPGC_display).trimmed()), qPrintable(QToolTip::text()));
  QVERIFY(QToolTip::text().contains(QString::fromStdU16String(texts.sBmag_display).trimmed()));
  // The projected sky is an ellipse, so in the opening view this corner of the canvas lies outside
  // it and hovering there reports 0.
  moveTo(QPointF(2, map->canvas()->height() - 2));
  QCOMPARE(hovered.last().at(0).value<std::int32_t>(), 0);
}

void SkyMapTest::nextMovesTheRing() {
  SkyMapWindow* map = openMap();
  QVERIFY(map);
  QCOMPARE(map->map().marker(), form_->explorer().state().idx_galaxy);
  QTest::keyClick(form_.get(), Qt::Key_Right);
  QCOMPARE(map->map().marker(), form_->explorer().state().idx_galaxy);
  // Read after the Right key, so that the inequality below speaks for the Next button alone.
  const std::int32_t before = form_->explorer().state().idx_galaxy;
  QTest::mouseClick(kaldo::testing::Control(*form_, "sb_next"), Qt::LeftButton);
  QVERIFY(form_->explorer().state().idx_galaxy != before);
  QCOMPARE(map->map().marker(), form_->explorer().state().idx_galaxy);
}

void SkyMapTest::theBrightGalaxiesFollowTheSubsetOrASetSelection() {
  SkyMapWindow* map = openMap();
  QVERIFY(map);
  const kaldo::Catalogue& cat = form_->explorer().catalogue();
  const kaldo::SubsetList& spirals = cat.subset(kaldo::SubsetId::Class_S);
  QVERIFY(spirals.total > 0);
  const std::int32_t spiral = spirals.entries[1];
  std::int32_t other = 1;
  // Finds the lowest galaxy number that is not a spiral, going on while the number has a point on
  // the map and stands in the list, whose entries run from 1 to total. In this fixture the spirals
  // are 1 and 5, so the search passes 1 and ends at 2.
  while (map->map().PointOf(other) && [&] {
    for (std::int32_t k = 1; k <= spirals.total; ++k)
      if (spirals.entries[k] == other) return true;
    return false;
  }())
    ++other;
  QCOMPARE(map->map().SelectedCount(), map->map().galaxies().size());  // ALL: every galaxy bright

  kaldo::testing::Control<QAbstractButton>(*form_, "rb_CLASS_S")->click();
  QVERIFY(map->map().IsSelected(spiral));
  QVERIFY(!map->map().IsSelected(other));
  QCOMPARE(map->map().SelectedCount(), std::size_t(spirals.total));

  // A gallery's choice takes over from the subset until the map is told to follow it again.
  map->setSelection({other});
  QVERIFY(map->map().IsSelected(other));
  QVERIFY(!map->map().IsSelected(spiral));
  // Were the subset still in charge, ALL would make every galaxy bright instead of one.
  kaldo::testing::Control<QAbstractButton>(*form_, "rb_ALL")->click();
  QCOMPARE(map->map().SelectedCount(), std::size_t(1));
  map->followMainSubset();
  QCOMPARE(map->map().SelectedCount(), map->map().galaxies().size());
}

// Equal counts and every member bright together mean the same set, as long as members lists no
// galaxy twice: a missing galaxy fails the second test, an extra one the first.
bool SkyMapTest::showsGallerysSelection(const SkyMapWindow& map) const {
  // Exactly the gallery's galaxies are bright, whatever their order there.
  auto& painter = const_cast<SkyMapWindow&>(map).map();
  const std::vector<std::int32_t>& members = form_->gallery()->model()->members();
  return painter.SelectedCount() == members.size() &&
         std::all_of(members.begin(), members.end(), [&painter](std::int32_t g) { return painter.IsSelected(g); });
}

void SkyMapTest::chooseInGallery(const QString& step) const {
  // "box=item" for a choice, "range_end=text" for a range's box.
  const QString name = step.section(u'=', 0, 0);
  const QString value = step.section(u'=', 1);
  if (auto* choice = form_->gallery()->findChild<QComboBox*>(name)) {
    choice->setCurrentIndex(choice->findText(value));
  } else {
    // setText sends textChanged but not textEdited, and no Enter follows, so the gallery has to
    // filter on text set this way.
    kaldo::testing::Control<QLineEdit>(*form_->gallery(), qPrintable(name))->setText(value);
  }
}

void SkyMapTest::theBrightGalaxiesFollowTheGallerysChoices() {
  using kaldo::testing::Control;
  SkyMapWindow* map = openMap();
  QVERIFY(map);
  const std::size_t all = map->map().galaxies().size();
  Control<QAbstractButton>(*form_, "rb_CLASS_S")->click();
  form_->sb_GalleryClick();
  QVERIFY(QTest::qWaitForWindowExposed(form_->gallery()));
  QCOMPARE(map->map().SelectedCount(), std::size_t(2));
  QVERIFY(showsGallerysSelection(*map));

  // Each choice in the gallery, one after another, and the count the map then shows bright.
  const std::pair<QString, std::size_t> steps[] = {
      {QStringLiteral("classChoice=any"), all}, {QStringLiteral("btmag_max=13"), 4}, {QStringLiteral("btmag_min=12.5"), 1}};
  // The steps add up: any class brings back all galaxies, an upper end of 13 leaves 4, and a lower
  // end of 12.5 on top of that leaves 1.
  for (const auto& [step, count] : steps) {
    chooseInGallery(step);
    QCOMPARE(map->map().SelectedCount(), count);
    QVERIFY2(showsGallerysSelection(*map), qPrintable(step));
  }
  // The main window's subset no longer decides while the gallery is open...
  Control<QAbstractButton>(*form_, "rb_ALL")->click();
  QVERIFY(showsGallerysSelection(*map));
  // ...and decides again once it closes.
  Control<QAbstractButton>(*form_, "rb_CLASS_S")->click();
  // The spirals were chosen while the gallery still held the map, so closing has to bring in the
  // present subset: 2 bright galaxies, not the 1 left by the last step.
  form_->gallery()->close();
  QCOMPARE(map->map().SelectedCount(), std::size_t(2));
  QVERIFY(map->map().IsSelected(1) && map->map().IsSelected(5));
}

void SkyMapTest::aMapOpenedOverTheGalleryTakesItsSelection() {
  form_->sb_GalleryClick();
  QVERIFY(QTest::qWaitForWindowExposed(form_->gallery()));
  chooseInGallery(QStringLiteral("classChoice=Spirals"));
  // The choice was made before the map existed, so the map has to take it on opening and not wait
  // for the next change.
  form_->sb_SkyMapClick();  // the gallery is the active window, where M means nothing
  SkyMapWindow* map = form_->skyMap();
  QVERIFY(map);
  QCOMPARE(map->map().SelectedCount(), std::size_t(2));
  QVERIFY(showsGallerysSelection(*map));
  chooseInGallery(QStringLiteral("classChoice=any"));
  QCOMPARE(map->map().SelectedCount(), map->map().galaxies().size());
}

void SkyMapTest::switchingTheFrameKeepsTheRingOnItsGalaxy_data() {
  QTest::addColumn<int>("choice");
  QTest::addColumn<SkyFrame>("frame");
  QTest::newRow("equatorial") << 1 << SkyFrame::Equatorial;
  QTest::newRow("galactic") << 2 << SkyFrame::Galactic;
  QTest::newRow("back to supergalactic") << 0 << SkyFrame::Supergalactic;
}

void SkyMapTest::switchingTheFrameKeepsTheRingOnItsGalaxy() {
  QFETCH(int, choice);
  QFETCH(SkyFrame, frame);
  SkyMapWindow* map = openMap();
  QVERIFY(map);
  const std::int32_t shown = form_->explorer().state().idx_galaxy;
  // The map opens supergalactic, and a combo box reports no change when set to the index it
  // already has. Going to galactic first makes the return to 0 a real switch.
  if (choice == 0) kaldo::testing::Control<QComboBox>(*map, "frameChoice")->setCurrentIndex(2);
  kaldo::testing::Control<QComboBox>(*map, "frameChoice")->setCurrentIndex(choice);
  QCOMPARE(map->map().frame(), frame);
  QCOMPARE(map->map().marker(), shown);
  const QPointF at = expectedPixel(*map, shown, frame);
  QCOMPARE(*map->canvas()->PixelOf(shown), at);
  // The white ring is drawn 9 pixels around that point.
  const QImage drawn = map->canvas()->grab().toImage();
  // The best of nine pixels around the ring's right edge counts, which allows for rounding and
  // smoothed edges. The least of the three channels measures whiteness: pure yellow scores 0,
  // while a light grey of 230 scores 230 and passes.
  int whitest = 0;
  for (int dx = 8; dx <= 10; ++dx) {
    for (int dy = -1; dy <= 1; ++dy) {
      const QColor c = drawn.pixelColor((at + QPointF(dx, dy)).toPoint());
      whitest = std::max(whitest, std::min({c.red(), c.green(), c.blue()}));
    }
  }
  QVERIFY2(whitest > 220, qPrintable(QString::number(whitest)));
}

void SkyMapTest::keysAndWheelZoomAndPan() {
  SkyMapWindow* map = openMap();
  QVERIFY(map);
  SkyMapCanvas* canvas = map->canvas();
  QTest::keyClick(canvas, Qt::Key_Plus);
  QCOMPARE(canvas->view().zoom(), 1.25);
  QTest::keyClick(canvas, Qt::Key_Minus);
  QCOMPARE(canvas->view().zoom(), 1.0);
  // At 1.25 a step, 13 steps give about 18.2 and the 14th would pass 20, so 30 presses run well
  // into the limit.
  for (int k = 0; k < 30; ++k) QTest::keyClick(canvas, Qt::Key_Plus);
  QCOMPARE(canvas->view().zoom(), 20.0);  // never closer than 20 times
  QTest::keyClick(canvas, Qt::Key_Home);
  QCOMPARE(canvas->view().zoom(), 1.0);

  // Zooming about a point keeps what lies under it.
  const QPointF anchor(canvas->width() * 0.3, canvas->height() * 0.4);
  const kaldo::MapPoint under = canvas->view().ToPlane(anchor);
  canvas->view().ZoomAbout(anchor, 3.0);
  const QPointF after = canvas->view().ToScreen(under);
  QVERIFY(std::abs(after.x() - anchor.x()) < 1e-6 && std::abs(after.y() - anchor.y()) < 1e-6);
  const kaldo::MapPoint centre = canvas->view().centre();
  QTest::keyClick(canvas, Qt::Key_Right);
  QVERIFY(canvas->view().centre().x > centre.x);
  // Plane y grows upwards, against the screen's, so Up has to raise the centre's y.
  QTest::keyClick(canvas, Qt::Key_Up);
  QVERIFY(canvas->view().centre().y > centre.y);
}

void SkyMapTest::frameAndViewAreRemembered() {
  SkyMapWindow* map = openMap();
  QVERIFY(map);
  kaldo::testing::Control<QComboBox>(*map, "frameChoice")->setCurrentIndex(2);
  QTest::keyClick(map->canvas(), Qt::Key_Plus);
  map->resize(900, 560);
  // Frame, zoom and size have to be stored by the time hide returns: the next window reads them
  // while this one still exists, and it has to restore them without being shown.
  map->hide();

  SkyMapWindow again(*form_);
  QCOMPARE(again.map().frame(), SkyFrame::Galactic);
  QCOMPARE(kaldo::testing::Control<QComboBox>(again, "frameChoice")->currentIndex(), 2);
  QCOMPARE(again.canvas()->view().zoom(), 1.25);
  QCOMPARE(again.size(), QSize(900, 560));
}

void SkyMapTest::saveMapWritesTheViewAsSvg() {
  SkyMapWindow* map = openMap();
  QVERIFY(map);
  QTemporaryDir folder;
  const QString file = folder.filePath(QStringLiteral("view.svg"));
  map->SaveMap(file);
  pugi::xml_document svg;
  // Loading with an XML parser shows that the file is well formed before its galaxy elements are
  // counted, one for each galaxy on the map.
  QVERIFY(svg.load_file(file.toStdString().c_str()));
  QCOMPARE(svg.select_nodes("//*[starts-with(@id, 'galaxy-')]").size(), map->map().galaxies().size());
  QVERIFY_THROWS_EXCEPTION(std::exception, map->SaveMap(folder.filePath(QStringLiteral("view.gif"))));
}

// Escape and Ctrl+W close the map and leave the main window. (That an open map does not keep the
// program running once the main window goes is shown end to end, with a real event loop.)
void SkyMapTest::escapeAndCtrlWCloseIt() {
  for (const QKeySequence& keys : {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)}) {
    SkyMapWindow* map = openMap();
    QVERIFY(map);
    QVERIFY(QTest::qWaitForWindowActive(map));
    QTest::keySequence(map, keys);
    QTRY_VERIFY(!map->isVisible());
    QVERIFY(form_->isVisible());
    // The next round presses M in the main window, so that window has to be active again. That
    // round also shows that a closed map can be opened once more.
    form_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
  }
}

KALDO_UI_TEST_MAIN(SkyMapTest)
#include "sky_map_test.moc"

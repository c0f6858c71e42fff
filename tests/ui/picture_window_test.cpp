// The picture window driven from the real main window: opened by a double-click (which leaves the
// picture mode as it was), by Enter and by the menu; zoom by keys and wheel, panning by dragging,
// full screen, following the main window and its mode, closing; saving the picture's file as it is.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QMenu>
#include <QScreen>
#include <QScrollBar>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include "fixture_catalogue.h"
#include "ui/main/kaldo_gal.h"
#include "ui/picture/picture_view.h"
#include "ui/picture/picture_window.h"
#include "ui/picture/save_picture.h"
#include "ui/widgets/image_control.h"
#include "window_test_support.h"

using kaldo::testing::DominantColour;
using kaldo::testing::ErrorRecorder;
using kaldo::testing::FixtureFolder;
using kaldo::testing::LabelText;
using kaldo::ui::ImageControl;
using kaldo::ui::PictureView;
using kaldo::ui::PictureWindow;
using kaldo::ui::TForm1;

namespace {

// Binary mode keeps every byte as stored, so two files can be compared exactly. A file that cannot
// be opened gives an empty array, not an error.
QByteArray ReadBytes(const QString& path) {
  std::ifstream file(path.toStdString(), std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  return QByteArray(bytes.data(), qsizetype(bytes.size()));
}

// Takes the first pixmap item the scene lists and returns its full pixmap, whatever the zoom or
// scroll position. A scene without one gives a null image.
QImage ShownPicture(const PictureView& view) {
  for (QGraphicsItem* item : view.scene()->items())
    if (auto* pixmap = dynamic_cast<QGraphicsPixmapItem*>(item)) return pixmap->pixmap().toImage();
  return {};
}

}  // namespace

// initTestCase prepares the settings folder and the fixture once. init and cleanup then run around
// each test and each data row, so every row starts with a new main window showing galaxy 1, and
// ends with a check that no unexpected error was reported.
class PictureWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void init();
  void cleanup();

  void doubleClickOpensAndLeavesTheModeAsItWas_data();
  void doubleClickOpensAndLeavesTheModeAsItWas();
  void enterAndTheMenuOpen_data();
  void enterAndTheMenuOpen();
  void zoomKeysAndWheel();
  void dragPans();
  void followsTheMainWindowAndTogglesItsMode();
  void fullScreenAndEscape();
  void firstOpensCentredOverTheMainWindow();
  void reopensWhereItWasLeft();
  void savesTheFileAsItIs_data();
  void savesTheFileAsItIs();
  void savingCancelledWritesNothing();
  void savingAMissingPictureSaysWhichFile();

 private:
  // Looked up on every call rather than kept, because some tests replace form_ and a stored
  // pointer would then dangle.
  ImageControl* picture() const { return kaldo::testing::Control<ImageControl>(*form_, "ImageControl1"); }
  // Null as long as the form has no child of that name. Being a child, the window is destroyed
  // together with form_.
  PictureWindow* pictureWindow() const { return form_->findChild<PictureWindow*>(QStringLiteral("pictureWindow")); }
  // Selects the galaxy in the explorer's state before displaying it, so that the state and the
  // display agree. The mode is left alone: after a switch to the original image, the next galaxy
  // is shown as original too.
  void show(int galaxy) {
    form_->explorer().state().idx_galaxy = galaxy;
    form_->explorer().DisplayGalaxy(galaxy);
  }
  // Opens the picture window on galaxy `galaxy` through the menu and waits until it takes the keys.
  PictureWindow* open(int galaxy);
  // The click goes to the form's window handle, so the centre of the picture has to be mapped into
  // the form's coordinates first.
  void doubleClickPicture() {
    const QPoint centre = picture()->mapTo(form_.get(), picture()->rect().center());
    // Through the window system's path, so that Qt itself makes the double-click out of two
    // clicks, as it does for a real mouse.
    QTest::mouseDClick(form_->windowHandle(), Qt::LeftButton, {}, centre);
  }

  QTemporaryDir settings_;
  std::unique_ptr<FixtureFolder> fixture_;
  std::unique_ptr<ErrorRecorder> errors_;
  // Declared last and therefore destroyed first, while the recorder and the fixture folder still
  // exist.
  std::unique_ptr<TForm1> form_;
};

// The settings path affects only QSettings objects created after it is set, so this has to come
// before the first form. The fixture is shared by the tests; one that alters files makes a folder
// of its own.
void PictureWindowTest::initTestCase() {
  QVERIFY(settings_.isValid());
  // The window's remembered place goes to a folder of the test's own.
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings_.path());
  fixture_ = std::make_unique<FixtureFolder>();
}

void PictureWindowTest::init() {
  // Removes what an earlier test stored, so that a remembered window place cannot leak from one
  // test into the next.
  QSettings(QStringLiteral("kaldo-explorer"), QStringLiteral("kaldo-explorer")).clear();
  errors_ = std::make_unique<ErrorRecorder>();
  form_ = std::make_unique<TForm1>(fixture_->root());
  form_->show();
  // Key events and focus depend on an active window; enterAndTheMenuOpen, for one, reads the
  // application's focus widget.
  QVERIFY(QTest::qWaitForWindowActive(form_.get()));
  show(1);
}

void PictureWindowTest::cleanup() {
  // The choosers set by the tests capture local variables by reference. They must be dropped here,
  // since those variables are gone once the test has returned.
  kaldo::ui::SetSaveNameChooser({});
  // The form goes before the messages are checked, so errors reported while it closes count as
  // well. A test that expects an error has to clear the recorder itself.
  form_.reset();
  QVERIFY2(errors_->messages().isEmpty(), qPrintable(errors_->messages().join(u'\n')));
  errors_.reset();
}

// Returns only once the picture window itself is the active one, so callers can send keys straight
// away. It also switches the main window to `galaxy`.
PictureWindow* PictureWindowTest::open(int galaxy) {
  show(galaxy);
  form_->pictureMenu()->actions().at(0)->trigger();
  PictureWindow* window = pictureWindow();
  // qFatal instead of QVERIFY: the QTest macros leave with a bare return, which does not compile
  // in a function that returns a pointer.
  if (window == nullptr) qFatal("the picture window did not open");
  // Not qWaitForWindowActive: a window counts as active there while the window it belongs to is.
  if (!QTest::qWaitFor([window] { return QApplication::activeWindow() == window; }))
    qFatal("the picture window did not take the keys");
  return window;
}

void PictureWindowTest::doubleClickOpensAndLeavesTheModeAsItWas_data() {
  QTest::addColumn<bool>("enhanced");
  QTest::newRow("from the enhanced picture") << true;
  QTest::newRow("from the original picture") << false;
}

// The fixture's enhanced pictures are mainly red and the originals mainly green, so the dominant
// colour tells which file is on show. Label, state and colour are noted before the double-click
// and must be the same after it, although its first click alone would toggle the mode.
void PictureWindowTest::doubleClickOpensAndLeavesTheModeAsItWas() {
  QFETCH(bool, enhanced);
  if (!enhanced) picture()->click();
  const QString view = LabelText(*form_, "lb_view");
  const char colour = enhanced ? 'r' : 'g';
  QCOMPARE(DominantColour(picture()->picture()), colour);

  doubleClickPicture();
  PictureWindow* window = pictureWindow();
  QVERIFY(window != nullptr);
  QTRY_VERIFY(window->isVisible());
  QCOMPARE(form_->explorer().state().b_enhanced, enhanced);
  QCOMPARE(LabelText(*form_, "lb_view"), view);
  QCOMPARE(DominantColour(picture()->picture()), colour);
  QCOMPARE(DominantColour(ShownPicture(*window->view())), colour);
  QCOMPARE(window->windowTitle(), enhanced ? QStringLiteral("PGC 001 \u00B7 NGC 4486 \u2014 enhanced image")
                                           : QStringLiteral("PGC 001 \u00B7 NGC 4486 \u2014 original image"));

  // A single click afterwards still toggles, and the picture window follows it.
  QTest::mouseClick(picture(), Qt::LeftButton);
  QCOMPARE(form_->explorer().state().b_enhanced, !enhanced);
  QCOMPARE(DominantColour(ShownPicture(*window->view())), enhanced ? 'g' : 'r');
}

void PictureWindowTest::enterAndTheMenuOpen_data() {
  QTest::addColumn<bool>("byEnter");
  QTest::newRow("Enter on the focused picture") << true;
  QTest::newRow("View picture in the picture's menu") << false;
}

void PictureWindowTest::enterAndTheMenuOpen() {
  QFETCH(bool, byEnter);
  show(5);
  if (byEnter) {
    // Nothing here sets the focus: the picture must already have it after a galaxy is displayed,
    // or Enter would not reach it for a real user.
    QCOMPARE(QApplication::focusWidget(), picture());
    QTest::keyClick(picture(), Qt::Key_Return);
  } else {
    form_->pictureMenu()->actions().at(0)->trigger();
  }
  PictureWindow* window = pictureWindow();
  QVERIFY(window != nullptr);
  QVERIFY(QTest::qWaitForWindowActive(window));
  QCOMPARE(window->windowTitle(), QStringLiteral("PGC 005 \u00B7 NGC 224 \u2014 enhanced image"));
  QCOMPARE(form_->explorer().state().b_enhanced, true);
  QCOMPARE(window->file(), kaldo::testing::PicturePath(fixture_->root(), "PGC0000005", true));
  // The frame geometry includes the title bar and borders, so the whole window must fit into the
  // usable part of the screen, not just its contents.
  QVERIFY(window->screen()->availableGeometry().contains(window->frameGeometry()));
}

// zoom() counts device pixels per picture pixel. A viewport 640 wide at a device pixel ratio of 1
// fits the 64-pixel picture at 640 / 64 = 10.
void PictureWindowTest::zoomKeysAndWheel() {
  PictureWindow* window = open(1);
  PictureView* view = window->view();
  QVERIFY(view->isFitted());
  // The fixture's enhanced picture is 64 × 48: fitted, its width fills the view.
  const qreal fitted = view->viewport()->width() * view->devicePixelRatioF() / kaldo::testing::kEnhancedSize.width();
  QCOMPARE(view->zoom(), fitted);

  QTest::keyClick(window, Qt::Key_Plus);
  QCOMPARE(view->zoom(), fitted * 1.25);
  QVERIFY(!view->isFitted());
  QTest::keyClick(window, Qt::Key_Minus);
  QTest::keyClick(window, Qt::Key_Minus);
  // One step up and two down leave a single step down: fitted × 1.25 / 1.25 / 1.25. QCOMPARE
  // compares floating-point values approximately, so rounding in the steps does no harm.
  QCOMPARE(view->zoom(), fitted / 1.25);
  QTest::keyClick(window, Qt::Key_1);
  QCOMPARE(view->zoom(), 1.0);

  // An angle delta of 120 is one notch of a common wheel and must equal one key step. The event is
  // sent to the viewport, where a scroll area receives its wheel events.
  QWheelEvent up(QPointF(10, 10), view->viewport()->mapToGlobal(QPointF(10, 10)), {}, {0, 120}, Qt::NoButton,
                 Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(view->viewport(), &up);
  QCOMPARE(view->zoom(), 1.25);
  QWheelEvent down(QPointF(10, 10), view->viewport()->mapToGlobal(QPointF(10, 10)), {}, {0, -240}, Qt::NoButton,
                   Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(view->viewport(), &down);
  // A delta of -240 is two notches in one event, so the factor applies twice: 1.25 becomes 1.0,
  // then 0.8.
  QCOMPARE(view->zoom(), 1.25 / 1.25 / 1.25);

  // Zooming in never ends: it stops at 16 picture pixels per screen pixel.
  for (int step = 0; step < 40; ++step) QTest::keyClick(window, Qt::Key_Plus);
  // From 0.8 the fourteenth step would already pass 16, so the other steps of the forty prove that
  // the limit holds.
  QCOMPARE(view->zoom(), 16.0);
  QTest::keyClick(window, Qt::Key_0);
  QVERIFY(view->isFitted());
  QCOMPARE(view->zoom(), fitted);
  // A fitted view stays fitted as the window changes size.
  window->resize(400, 900);
  // The new size is tall, so the width still decides: 64 × 48 at 400 wide needs only 300 of the
  // height. The retry allows for a resize that takes effect later.
  QTRY_COMPARE(view->zoom(), view->viewport()->width() * view->devicePixelRatioF() / 64);
}

void PictureWindowTest::dragPans() {
  PictureWindow* window = open(1);
  PictureView* view = window->view();
  for (int step = 0; step < 40; ++step) QTest::keyClick(window, Qt::Key_Plus);
  QScrollBar* across = view->horizontalScrollBar();
  // A range above 200 leaves more than 100 on either side of a centred view, so the drag below is
  // not cut short at an end.
  QVERIFY(across->maximum() > 200);
  const int before = across->value();
  const QPoint from = view->viewport()->rect().center();
  QTest::mousePress(view->viewport(), Qt::LeftButton, {}, from);
  QTest::mouseMove(view->viewport(), from + QPoint(-100, 0));
  QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, from + QPoint(-100, 0));
  // The picture moves with the pointer: dragging 100 to the left uncovers what lies to the right,
  // which raises the scroll value by 100.
  QCOMPARE(across->value(), before + 100);
  // Panning is no zoom.
  QCOMPARE(view->zoom(), 16.0);
}

void PictureWindowTest::followsTheMainWindowAndTogglesItsMode() {
  PictureWindow* window = open(1);
  form_->sb_nextClick();
  // Compared without waiting, so the picture window has to be up to date by the time sb_nextClick
  // returns.
  QCOMPARE(window->windowTitle(), QStringLiteral("PGC 002 \u00B7 UGC 12 \u2014 enhanced image"));
  QCOMPARE(window->file(), kaldo::testing::PicturePath(fixture_->root(), "PGC0000002", true));

  // T in the picture window switches the main window's mode, as a click on its picture does.
  QTest::keyClick(window, Qt::Key_T);
  QCOMPARE(form_->explorer().state().b_enhanced, false);
  QCOMPARE(LabelText(*form_, "lb_view"), QStringLiteral("Current view: original image"));
  QCOMPARE(DominantColour(picture()->picture()), 'g');
  QCOMPARE(DominantColour(ShownPicture(*window->view())), 'g');
  QCOMPARE(window->windowTitle(), QStringLiteral("PGC 002 \u00B7 UGC 12 \u2014 original image"));

  // A galaxy without a principal name of its own is named by its PGC number alone.
  show(4);
  // The mode switched by T outlasts the change of galaxy, hence "original image" here.
  QCOMPARE(window->windowTitle(), QStringLiteral("PGC 004 \u2014 original image"));
}

// The zoom step makes the view unfitted, so that the last check can tell a fresh fit from a kept
// one. Full screen is entered, left and entered again, so that Escape is pressed while it is on.
void PictureWindowTest::fullScreenAndEscape() {
  PictureWindow* window = open(1);
  window->setGeometry(120, 90, 500, 400);
  QTRY_COMPARE(window->geometry(), QRect(120, 90, 500, 400));
  QTest::keyClick(window, Qt::Key_Plus);
  QTest::keyClick(window, Qt::Key_F11);
  QTRY_VERIFY(window->isFullScreen());
  QTest::keyClick(window, Qt::Key_F11);
  QTRY_VERIFY(!window->isFullScreen());
  QTest::keyClick(window, Qt::Key_F11);
  QTRY_VERIFY(window->isFullScreen());

  QTest::keyClick(window, Qt::Key_Escape);
  // Escape closes the window outright; it does not merely leave full screen.
  QVERIFY(!window->isVisible());
  QVERIFY(form_->isVisible());
  // Closed, it no longer follows; opened again, it shows the galaxy of now, in a window.
  form_->sb_nextClick();
  QCOMPARE(window->windowTitle(), QStringLiteral("PGC 001 \u00B7 NGC 4486 \u2014 enhanced image"));
  // The same object comes back: closing hides the window, and the next opening reuses it.
  QCOMPARE(open(3), window);
  QCOMPARE(window->windowTitle(), QStringLiteral("PGC 003 \u00B7 IC 010 \u2014 enhanced image"));
  QVERIFY(!window->isFullScreen());
  // Where it was in a window before full screen, and fitted again.
  QTRY_COMPARE(window->geometry(), QRect(120, 90, 500, 400));
  QVERIFY(window->view()->isFitted());
}

void PictureWindowTest::firstOpensCentredOverTheMainWindow() {
  const QRect area = form_->screen()->availableGeometry();
  // The uneven margins move the form's centre about 10 right and 10 up from that of the screen
  // area. A window centred on the screen instead would be off by about 20, far beyond the 2
  // allowed for rounding.
  form_->setGeometry(area.adjusted(30, 20, -10, -40));
  PictureWindow* window = open(1);
  const QPoint offset = window->frameGeometry().center() - form_->frameGeometry().center();
  QVERIFY2(offset.manhattanLength() <= 2, qPrintable(QStringLiteral("%1, %2").arg(offset.x()).arg(offset.y())));
}

void PictureWindowTest::reopensWhereItWasLeft() {
  PictureWindow* window = open(1);
  window->setGeometry(120, 90, 500, 400);
  QTest::keyClick(window, Qt::Key_Escape);
  // Replacing the form destroys the old one along with its picture window, so `window` must not be
  // used from here on. The place can reach the new form only through the stored settings.
  form_ = std::make_unique<TForm1>(fixture_->root());
  form_->show();
  QVERIFY(QTest::qWaitForWindowActive(form_.get()));
  QCOMPARE(open(1)->geometry(), QRect(120, 90, 500, 400));
}

void PictureWindowTest::savesTheFileAsItIs_data() {
  QTest::addColumn<QString>("how");
  QTest::addColumn<bool>("enhanced");
  QTest::newRow("Ctrl+S in the main window, enhanced") << "main" << true;
  QTest::newRow("Ctrl+S in the main window, original") << "main" << false;
  QTest::newRow("Ctrl+S in the picture window") << "picture" << true;
  QTest::newRow("Save picture... in the picture's menu") << "menu" << false;
}

// The chooser stands in for the file dialog: it records the suggested name and answers with a path
// in a temporary folder. The old file's 100000 bytes would show up as a leftover tail if it were
// overwritten without being cut.
void PictureWindowTest::savesTheFileAsItIs() {
  QFETCH(QString, how);
  QFETCH(bool, enhanced);
  QTemporaryDir target;
  QString chosen = target.filePath(QStringLiteral("saved.jpg"));
  // An older file of that name is replaced whole.
  kaldo::testing::WriteFile(chosen.toStdString(), QByteArray(100000, 'x'));
  QString suggested;
  kaldo::ui::SetSaveNameChooser([&](QWidget*, const QString& name) {
    suggested = name;
    return chosen;
  });
  show(3);
  if (!enhanced) picture()->click();
  if (how == u"main") {
    QTest::keyClick(form_.get(), Qt::Key_S, Qt::ControlModifier);
  } else if (how == u"picture") {
    QTest::keyClick(open(3), Qt::Key_S, Qt::ControlModifier);
  } else {
    form_->pictureMenu()->actions().at(1)->trigger();
  }
  const std::filesystem::path source = kaldo::testing::PicturePath(fixture_->root(), "PGC0000003", enhanced);
  // Only the file name is compared, so the suggestion may carry any folder.
  QCOMPARE(QFileInfo(suggested).fileName(), QString::fromStdString(source.filename().string()));
  // Equal bytes prove that the file is copied; decoding and encoding the picture again would alter
  // them.
  QCOMPARE(ReadBytes(chosen), ReadBytes(QString::fromStdString(source.string())));
}

void PictureWindowTest::savingCancelledWritesNothing() {
  QTemporaryDir target;
  bool asked = false;
  kaldo::ui::SetSaveNameChooser([&](QWidget*, const QString&) {
    asked = true;
    // An empty name stands for a cancelled dialog.
    return QString();
  });
  QTest::keyClick(form_.get(), Qt::Key_S, Qt::ControlModifier);
  // Without this check the test would also pass if Ctrl+S did nothing at all.
  QVERIFY(asked);
  QVERIFY(QDir(target.path()).isEmpty());
}

void PictureWindowTest::savingAMissingPictureSaysWhichFile() {
  // This test deletes a picture, so it works on a folder of its own and leaves the shared fixture
  // whole for the others.
  FixtureFolder own(FixtureFolder::Use::kChange);
  form_ = std::make_unique<TForm1>(own.root());
  show(2);
  const std::filesystem::path source = kaldo::testing::PicturePath(own.root(), "PGC0000002", true);
  // Removed only after galaxy 2 is on display, so the one error expected comes from saving and not
  // from loading the picture.
  std::filesystem::remove(source);
  QTemporaryDir target;
  QString chosen = target.filePath(QStringLiteral("saved.jpg"));
  kaldo::ui::SetSaveNameChooser([&](QWidget*, const QString&) { return chosen; });
  form_->pictureMenu()->actions().at(1)->trigger();
  QCOMPARE(errors_->messages(), QStringList{kaldo::testing::FileOpenMessage(source, ENOENT)});
  // The expected message has been checked; left in the recorder, it would make cleanup fail.
  errors_->clear();
  // A failed save must not leave an empty or partial file under the chosen name.
  QVERIFY(!QFileInfo::exists(chosen));
}

KALDO_UI_TEST_MAIN(PictureWindowTest)
#include "picture_window_test.moc"

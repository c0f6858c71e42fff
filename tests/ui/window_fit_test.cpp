// The main window on a 1600 × 1000 screen at the scale the test runs at (QT_SCALE_FACTOR 1, 1.5
// or 2): it opens fitted to the screen, its minimum size keeps every text legible and every
// control inside, and its place comes back at the next start, unless its screen has gone. The
// gallery, the sky map and the picture window open on the screen too, and never come back at a
// place saved on a screen that has gone.
#include <QApplication>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <array>
#include <cmath>
#include <memory>

#include "ui/gallery/gallery_window.h"
#include "ui/main/kaldo_gal.h"
#include "ui/picture/picture_window.h"
#include "ui/skymap/sky_map_window.h"
#include "ui/startup/start_up.h"
#include "ui/widgets/zoom_panel.h"
#include "window_test_support.h"

using kaldo::ui::TForm1;

namespace {

// Set in the environment of a child run of this program, which saves the main window's place on
// the second of two screens into the settings folder it names, then ends.
constexpr const char* kSaveOnSecondScreen = "KALDO_SAVE_ON_SECOND_SCREEN";

// The key that opens each of the other windows from the main window, and finds it once open.
struct OtherWindow {
  Qt::Key key;
  QWidget* (*find)(const TForm1&);
};

const OtherWindow kGallery{Qt::Key_G, [](const TForm1& form) -> QWidget* { return form.gallery(); }};
const OtherWindow kSkyMap{Qt::Key_M, [](const TForm1& form) -> QWidget* { return form.skyMap(); }};
// Enter on the focused picture.
const OtherWindow kPicture{Qt::Key_Return, [](const TForm1& form) -> QWidget* {
                             return form.findChild<kaldo::ui::PictureWindow*>(QStringLiteral("pictureWindow"));
                           }};

QRect Available() { return QGuiApplication::primaryScreen()->availableGeometry(); }

int SaveOnTheSecondScreen() {
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, qEnvironmentVariable(kSaveOnSecondScreen));
  TForm1 form{TForm1::ControlsOnly{}};
  const QScreen* second = QGuiApplication::screens().value(1);
  if (second == nullptr) return 2;
  form.setGeometry(QRect(second->availableGeometry().topLeft() + QPoint(100, 80), QSize(900, 640)));
  form.show();
  if (!QTest::qWaitForWindowExposed(&form) || form.screen() != second) return 3;
  kaldo::ui::RememberMainWindowPlace(form);
  return 0;
}

}  // namespace

class WindowFitTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { settings_ = std::make_unique<QTemporaryDir>(); UseSettings(settings_->path()); }
  void cleanup() { form_.reset(); }

  void opensFittedToItsScreen();
  void minimumSizeKeepsTextsLegibleAndControlsInside();
  void placeComesBackAtTheNextStart();
  void placeOnAScreenThatIsGoneFallsBackToCentred();
  void otherWindowsOpenOnTheScreen_data();
  void otherWindowsOpenOnTheScreen();

 private:
  static void UseSettings(const QString& folder) {
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder);
  }
  // A main window placed as start-up places it, then shown.
  void start() {
    form_ = std::make_unique<TForm1>(TForm1::ControlsOnly{});
    kaldo::ui::PlaceMainWindow(*form_);
    form_->show();
    QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
  }

  std::unique_ptr<QTemporaryDir> settings_;
  std::unique_ptr<kaldo::testing::FixtureFolder> fixture_;
  std::unique_ptr<TForm1> form_;
};

void WindowFitTest::opensFittedToItsScreen() {
  start();
  QTRY_VERIFY2(Available().contains(form_->frameGeometry()),
               qPrintable(QStringLiteral("frame %1,%2 %3x%4 on %5x%6")
                              .arg(form_->frameGeometry().x())
                              .arg(form_->frameGeometry().y())
                              .arg(form_->frameGeometry().width())
                              .arg(form_->frameGeometry().height())
                              .arg(Available().width())
                              .arg(Available().height())));
  const QSize frame = form_->frameGeometry().size() - form_->size();
  const QSize designed(TForm1::kClientWidth, TForm1::kClientHeight);
  if (QSize(designed + frame).boundedTo(Available().size()) == designed + frame) {
    QCOMPARE(form_->size(), designed);
  } else {
    // Shrunk no more than the screen asks, in the designed proportions of the zoomed panel, which
    // follows the outer width.
    QVERIFY(form_->frameGeometry().height() >= Available().height() - 1 ||
            form_->frameGeometry().width() >= Available().width() - 1);
    QVERIFY(std::abs(form_->frameGeometry().width() * 800.0 / form_->height() - 1150.0) < 4.0);
  }
  // Centred.
  QVERIFY((form_->frameGeometry().center() - Available().center()).manhattanLength() <= 2);
}

void WindowFitTest::minimumSizeKeepsTextsLegibleAndControlsInside() {
  start();
  form_->resize(1, 1);
  QTRY_COMPARE(form_->size(), form_->minimumSize());
  const qreal ratio = form_->devicePixelRatioF();
  const QRect inside = form_->rect();
  int checked = 0;
  // The panel itself follows the outer width, so it reaches under the frame by the frame's width;
  // the controls on it end short of that.
  for (QWidget* control : form_->findChildren<QWidget*>()) {
    if (!control->isVisibleTo(form_.get()) || qobject_cast<kaldo::ui::ZoomPanel*>(control) != nullptr) continue;
    const QRect at(control->mapTo(form_.get(), QPoint(0, 0)), control->size());
    QVERIFY2(inside.contains(at), qPrintable(control->objectName()));
    QVERIFY2(control->font().pixelSize() * ratio >= 8.0,
             qPrintable(QStringLiteral("%1: %2 px").arg(control->objectName()).arg(control->font().pixelSize() * ratio)));
    ++checked;
  }
  QVERIFY(checked > 40);
}

void WindowFitTest::placeComesBackAtTheNextStart() {
  start();
  const QRect placed(Available().topLeft() + QPoint(120, 60), QSize(900, 640));
  form_->setGeometry(placed);
  QTRY_COMPARE(form_->geometry(), placed);
  kaldo::ui::RememberMainWindowPlace(*form_);
  form_.reset();
  start();
  QTRY_COMPARE(form_->geometry(), placed);
}

void WindowFitTest::placeOnAScreenThatIsGoneFallsBackToCentred() {
  QProcess child;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QString::fromLatin1(kSaveOnSecondScreen), settings_->path());
  environment.insert(QStringLiteral("QT_QPA_PLATFORM"),
                     QStringLiteral("offscreen:configfile=" KALDO_SCREENS_DIR "/two_screens.json"));
  child.setProcessEnvironment(environment);
  child.start(QCoreApplication::applicationFilePath(), {});
  QVERIFY(child.waitForFinished(60000));
  QCOMPARE(child.exitCode(), 0);
  QVERIFY(QSettings(QStringLiteral("kaldo-explorer"), QStringLiteral("kaldo-explorer"))
              .contains(QStringLiteral("windows/main/geometry")));

  start();
  QVERIFY(Available().contains(form_->frameGeometry()));
  QVERIFY((form_->frameGeometry().center() - Available().center()).manhattanLength() <= 2);
}

void WindowFitTest::otherWindowsOpenOnTheScreen_data() {
  QTest::addColumn<int>("which");
  QTest::addColumn<bool>("savedOnAScreenThatIsGone");
  QTest::newRow("gallery") << 0 << false;
  QTest::newRow("sky map") << 1 << false;
  QTest::newRow("picture window") << 2 << false;
  QTest::newRow("gallery, saved on a screen that is gone") << 0 << true;
  QTest::newRow("sky map, saved on a screen that is gone") << 1 << true;
  QTest::newRow("picture window, saved on a screen that is gone") << 2 << true;
}

void WindowFitTest::otherWindowsOpenOnTheScreen() {
  QFETCH(int, which);
  QFETCH(bool, savedOnAScreenThatIsGone);
  const OtherWindow window = std::array{kGallery, kSkyMap, kPicture}.at(which);
  if (savedOnAScreenThatIsGone) {
    // Far beyond this screen, as a place on a second monitor unplugged since would be.
    QWidget elsewhere;
    elsewhere.setGeometry(5000, 4000, 600, 400);
    const QString key = std::array{QStringLiteral("gallery"), QStringLiteral("skyMap"),
                                   QStringLiteral("pictureWindow")}.at(which);
    QSettings settings(QStringLiteral("kaldo-explorer"), QStringLiteral("kaldo-explorer"));
    settings.setValue(QStringLiteral("windows/%1/geometry").arg(key), elsewhere.saveGeometry());
    settings.setValue(QStringLiteral("windows/%1/screen").arg(key), QStringLiteral("a monitor unplugged since"));
  }
  fixture_ = std::make_unique<kaldo::testing::FixtureFolder>();
  form_ = std::make_unique<TForm1>(fixture_->root());
  kaldo::ui::PlaceMainWindow(*form_);
  form_->show();
  QVERIFY(QTest::qWaitForWindowActive(form_.get()));
  kaldo::testing::Control(*form_, "ImageControl1")->setFocus();
  QTest::keyClick(QApplication::focusWidget(), window.key);
  QWidget* opened = window.find(*form_);
  QVERIFY(opened != nullptr);
  QVERIFY(QTest::qWaitForWindowExposed(opened));
  QTRY_VERIFY2(Available().contains(opened->frameGeometry()),
               qPrintable(QStringLiteral("%1: frame %2,%3 %4x%5").arg(opened->objectName())
                              .arg(opened->frameGeometry().x()).arg(opened->frameGeometry().y())
                              .arg(opened->frameGeometry().width()).arg(opened->frameGeometry().height())));
}

int main(int argc, char* argv[]) {
  kaldo::ui::KaldoApplication app(argc, argv);
  if (qEnvironmentVariableIsSet(kSaveOnSecondScreen)) return SaveOnTheSecondScreen();
  WindowFitTest test;
  QTEST_SET_MAIN_SOURCE_PATH
  return QTest::qExec(&test, argc, argv);
}

#include "window_fit_test.moc"

// How failures reach the user: the dialog (its text and one OK button) for a failing handler,
// after which the program carries on; the last-resort catch in the application's event delivery;
// and a failing start-up, which writes the text to standard error and ends with status 1 before
// any window shows (here without its box: the offscreen platform has no one to answer it).
#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include "catalogue/errors.h"
#include "fixture_catalogue.h"
#include "support/damaged_catalogue.h"
#include "ui/main/kaldo_gal.h"
#include "ui/startup/start_up.h"
#include "ui/widgets/image_control.h"
#include "window_test_support.h"

using kaldo::testing::ErrorRecorder;
using kaldo::testing::FileOpenMessage;
using kaldo::testing::StderrCapture;
using kaldo::ui::TForm1;

namespace {

// What the error dialog showed, read while it was open.
struct SeenDialog {
  bool shown = false;
  QString title;
  QString text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  int buttons = 0;
  QMessageBox::StandardButtons standardButtons;
};

// Reads the dialog as soon as its own event loop runs, then presses its OK button. The watch
// ends with `owner` (the test's scope), so a dialog that never comes leaves nothing behind.
void AnswerTheDialog(QObject* owner, SeenDialog& seen) {
  QTimer::singleShot(0, owner, [owner, &seen] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr) return AnswerTheDialog(owner, seen);
    seen = {true, box->windowTitle(), box->text(), box->icon(), int(box->buttons().size()), box->standardButtons()};
    box->button(QMessageBox::Ok)->click();
  });
}

class ThrowingFilter : public QObject {
 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::User) throw kaldo::RangeError();
    return false;
  }
};

}  // namespace

class ErrorDialogTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { fixture_ = std::make_unique<kaldo::testing::FixtureFolder>(kaldo::testing::FixtureFolder::Use::kChange); }

  void failingHandlerShowsTheDialogAndCarriesOn();
  void failureEscapingAnEventIsCaughtToo();
  void startUpFailure_data();
  void startUpFailure();
  void startUpBox();
  void damagedData_data();
  void damagedData();

 private:
  std::unique_ptr<kaldo::testing::FixtureFolder> fixture_;
};

void ErrorDialogTest::failingHandlerShowsTheDialogAndCarriesOn() {
  TForm1 form(fixture_->root());
  form.show();
  QVERIFY(QTest::qWaitForWindowExposed(&form));
  // Galaxy 3 via a PGC search, then Next to galaxy 4, whose picture is gone.
  auto* box = form.findChild<QLineEdit*>(QStringLiteral("ed_SEARCH"));
  QTest::keyClicks(box, QStringLiteral("0000003"));
  auto* search = form.findChild<QAbstractButton*>(QStringLiteral("sb_SEARCH"));
  QTest::mouseClick(search, Qt::LeftButton, {}, search->rect().center());
  QCOMPARE(form.explorer().state().idx_galaxy, 3);

  const std::filesystem::path missing = kaldo::testing::PicturePath(fixture_->root(), "PGC0000004", true);
  const QByteArray bytes = kaldo::testing::EncodeJpeg(kaldo::testing::kEnhancedSize, kaldo::testing::kEnhancedColour);
  std::filesystem::remove(missing);
  SeenDialog seen;
  QObject watch;
  AnswerTheDialog(&watch, seen);
  auto* next = form.findChild<QAbstractButton*>(QStringLiteral("sb_next"));
  QTest::mouseClick(next, Qt::LeftButton, {}, next->rect().center());
  kaldo::testing::WriteFile(missing, bytes);

  QVERIFY(seen.shown);
  QCOMPARE(seen.text, FileOpenMessage(missing, ENOENT));
  QCOMPARE(seen.buttons, 1);
  QCOMPARE(seen.standardButtons, QMessageBox::StandardButtons(QMessageBox::Ok));
  QCOMPARE(seen.icon, QMessageBox::Critical);
  QCOMPARE(seen.title, QStringLiteral("KALDO_DizIr"));
  // The state the handler reached stays: galaxy 4's labels, a black picture; the window works on.
  QCOMPARE(form.explorer().state().idx_galaxy, 4);
  QCOMPARE(kaldo::testing::LabelText(form, "lb_PGCname"), QStringLiteral("PGC 004"));
  QCOMPARE(kaldo::testing::DominantColour(form.findChild<kaldo::ui::ImageControl*>()->picture()), 'k');
  QTest::mouseClick(next, Qt::LeftButton, {}, next->rect().center());
  QCOMPARE(form.explorer().state().idx_galaxy, 5);
  QCOMPARE(kaldo::testing::DominantColour(form.findChild<kaldo::ui::ImageControl*>()->picture()), 'r');
}

void ErrorDialogTest::failureEscapingAnEventIsCaughtToo() {
  ErrorRecorder errors;
  QObject target;
  ThrowingFilter filter;
  target.installEventFilter(&filter);
  QEvent event(QEvent::User);
  QCOMPARE(QCoreApplication::sendEvent(&target, &event), false);
  QCOMPARE(errors.messages(), QStringList{QStringLiteral("Range check error")});
}

void ErrorDialogTest::startUpFailure_data() {
  QTest::addColumn<QString>("fault");
  QTest::addColumn<QString>("textStart");
  QTest::addColumn<QString>("textContains");
  QTest::newRow("no data folder (started elsewhere)") << "no data" << "Cannot open file \"" << "data/KALDO_PGC.txt\"";
  // 45 header lines, then 4459 rows: the last is line 4504 of the first file.
  QTest::newRow("a 4459th row") << "extra row" << "Range check error" << "4504";
  QTest::newRow("first picture missing") << "no images" << "Cannot open file \"" << "_enh.jpg\"";
}

void ErrorDialogTest::startUpFailure() {
  QFETCH(QString, fault);
  QFETCH(QString, textStart);
  QFETCH(QString, textContains);
  QTemporaryDir dir;
  const std::filesystem::path root = dir.path().toStdString();
  if (fault != QLatin1String("no data")) kaldo::testing::WriteFixtureCatalogue(root);
  if (fault == QLatin1String("no images")) std::filesystem::remove_all(root / "images");
  if (fault == QLatin1String("extra row")) {
    std::ofstream(root / "data/KALDO_PGC.txt", std::ios::app) << "PGC0009999                             .E.....\n";
  }

  StderrCapture captured;
  const int status = kaldo::ui::RunKaldoDizIr(*qApp, root);
  const QString written = captured.text();

  QCOMPARE(status, 1);
  QVERIFY2(written.startsWith(textStart), qPrintable(written));
  QVERIFY2(written.contains(textContains), qPrintable(written));
  QVERIFY(written.endsWith(QLatin1Char('\n')));
  if (fault == QLatin1String("extra row")) QVERIFY(written.contains(QLatin1String("KALDO_PGC.txt")));
  for (QWidget* window : QApplication::topLevelWidgets()) QVERIFY(!window->isVisible());
}

void ErrorDialogTest::startUpBox() {
  QVERIFY(kaldo::ui::StartupDialogSuppressed());
  const auto box = kaldo::ui::MakeStartupFailureBox(QStringLiteral("Range check error: data/x.txt, line 9 is data row 4459; the catalogue holds 4458 galaxies"));
  QCOMPARE(box->windowTitle(), QStringLiteral("Application Error"));
  QCOMPARE(box->text(), QStringLiteral("Range check error: data/x.txt, line 9 is data row 4459; the catalogue holds 4458 galaxies"));
  QCOMPARE(box->buttons().size(), 1);
  QCOMPARE(box->standardButtons(), QMessageBox::StandardButtons(QMessageBox::Ok));
}

void ErrorDialogTest::damagedData_data() {
  QTest::addColumn<int>("which");
  const std::vector<kaldo::testing::DamageCase>& cases = kaldo::testing::DamageCases();
  for (std::size_t k = 0; k < cases.size(); ++k) QTest::newRow(cases[k].name) << int(k);
}

// Each damage of the shared table gives its message: a load failure at start-up (status 1, the
// text written out and meant for the "Application Error" box), a galaxy whose texts fail in the
// error dialog once the search shows it.
void ErrorDialogTest::damagedData() {
  QFETCH(int, which);
  const kaldo::testing::DamageCase& c = kaldo::testing::DamageCases()[std::size_t(which)];
  QTemporaryDir dir;
  const std::filesystem::path root = dir.path().toStdString();
  kaldo::testing::WriteFixtureCatalogue(root);
  c.damage(root);
  const QString expected = QString::fromStdString(c.message);

  if (c.galaxy == 0) {
    StderrCapture captured;
    QCOMPARE(kaldo::ui::RunKaldoDizIr(*qApp, root), 1);
    QCOMPARE(captured.text(), expected + QLatin1Char('\n'));
    return;
  }
  std::unique_ptr<TForm1> form;
  try {
    form = std::make_unique<TForm1>(root);
  } catch (const std::exception& failure) {
    // The first galaxy is drawn at random and was the damaged one: start-up fails with its words.
    QCOMPARE(kaldo::ui::FailureText(failure), expected);
    return;
  }
  form->show();
  QVERIFY(QTest::qWaitForWindowExposed(form.get()));
  SeenDialog seen;
  QObject watch;
  AnswerTheDialog(&watch, seen);
  QTest::keyClicks(form->findChild<QLineEdit*>(QStringLiteral("ed_SEARCH")), QString::number(c.galaxy));
  auto* search = form->findChild<QAbstractButton*>(QStringLiteral("sb_SEARCH"));
  QTest::mouseClick(search, Qt::LeftButton, {}, search->rect().center());
  QVERIFY(seen.shown);
  QCOMPARE(seen.text, expected);
  QCOMPARE(form->explorer().state().idx_galaxy, c.galaxy);
}

KALDO_UI_TEST_MAIN(ErrorDialogTest)
#include "error_dialog_test.moc"

// The About window: its texts and layout, shown by "?" without blocking the main window, hidden
// by its close button any number of times, never raised by a second "?", never ending the program.
#include <QAbstractButton>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <memory>

#include "ui/about/about.h"
#include "ui/main/kaldo_gal.h"
#include "window_test_support.h"

using kaldo::ui::TForm1;
using kaldo::ui::TForm2;

namespace {

// Counts the events that would show a window again or bring it to the front.
class ShowAndRaiseCounter : public QObject {
 public:
  int count = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Show || event->type() == QEvent::ZOrderChange) ++count;
    return false;
  }
};

// Qt decides whether closing a window ends the program only while its event loop runs, so the
// closing happens inside one, which stops right after.
template <typename Action>
void InEventLoop(Action action) {
  QTimer::singleShot(0, qApp, [&action] {
    action();
    QCoreApplication::exit(0);
  });
  QCoreApplication::exec();
}

}  // namespace

class AboutWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { fixture_ = std::make_unique<kaldo::testing::FixtureFolder>(); }
  void init();
  void cleanup();

  void textsAndLayout();
  void questionMarkShowsItAgainAfterEveryClose();
  void questionMarkLeavesAVisibleWindowAlone();
  void mainWindowStaysUsableWhileItIsOpen();
  void closingItNeverEndsTheProgram();
  void closingTheMainWindowEndsItEvenWithAboutOpen();

 private:
  void clickQuestionMark() {
    auto* button = form_->findChild<QAbstractButton*>(QStringLiteral("sb_About"));
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
  }

  std::unique_ptr<kaldo::testing::FixtureFolder> fixture_;
  std::unique_ptr<TForm1> form_;
  std::unique_ptr<TForm2> about_;
};

void AboutWindowTest::init() {
  // Created in the program's order: the main window, then the hidden About window.
  form_ = std::make_unique<TForm1>(fixture_->root());
  about_ = std::make_unique<TForm2>();
  form_->setAboutWindow(about_.get());
  form_->show();
  QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
}

void AboutWindowTest::cleanup() {
  about_.reset();
  form_.reset();
}

void AboutWindowTest::textsAndLayout() {
  QVERIFY(!about_->isVisible());
  QCOMPARE(about_->windowTitle(), QStringLiteral("About Exploring the KALDO Galaxies"));
  QCOMPARE(about_->size(), QSize(640, 481));
  auto* ref = about_->findChild<QLabel*>(QStringLiteral("lb_ref"));
  auto* address = about_->findChild<QLineEdit*>(QStringLiteral("Edit1"));
  QVERIFY(ref && address);
  QCOMPARE(ref->text(), QStringLiteral("The KALDO catalogue of 4458 nearby galaxies with detailed morphology, "
                                       "Astronomy & Astrophysics 532:A74, 2011"));
  QVERIFY(ref->wordWrap());
  QCOMPARE(ref->geometry(), QRect(32, 40, 529, 57));
  QCOMPARE(address->text(),
           QStringLiteral("https://www.aanda.org/articles/aa/full_html/2011/08/aa16423-11/aa16423-11.html"));
  QCOMPARE(address->geometry(), QRect(32, 105, 529, 22));
  QVERIFY(!address->isReadOnly());
  QCOMPARE(ref->parentWidget()->objectName(), QStringLiteral("Layout1"));
  QCOMPARE(ref->parentWidget()->geometry(), QRect(8, 8, 624, 464));
}

void AboutWindowTest::questionMarkShowsItAgainAfterEveryClose() {
  for (int round = 0; round < 3; ++round) {
    clickQuestionMark();
    QVERIFY(about_->isVisible());
    QVERIFY(QTest::qWaitForWindowExposed(about_.get()));
    QVERIFY(about_->close());
    QVERIFY(!about_->isVisible());
  }
  // It keeps its place and size between showings.
  about_->setGeometry(QRect(QPoint(40, 30), QSize(700, 500)));
  const QRect placed = about_->geometry();
  clickQuestionMark();
  QCOMPARE(about_->geometry(), placed);
}

void AboutWindowTest::questionMarkLeavesAVisibleWindowAlone() {
  clickQuestionMark();
  QVERIFY(QTest::qWaitForWindowExposed(about_.get()));
  form_->raise();
  ShowAndRaiseCounter counter;
  about_->installEventFilter(&counter);
  clickQuestionMark();
  QCOMPARE(counter.count, 0);
  QVERIFY(about_->isVisible());
}

void AboutWindowTest::mainWindowStaysUsableWhileItIsOpen() {
  clickQuestionMark();
  QVERIFY(!about_->isModal());
  QCOMPARE(QApplication::activeModalWidget(), nullptr);
  const int before = form_->explorer().state().idx_galaxy;
  auto* next = form_->findChild<QAbstractButton*>(QStringLiteral("sb_next"));
  QTest::mouseClick(next, Qt::LeftButton, {}, next->rect().center());
  QCOMPARE(form_->explorer().state().idx_galaxy, before >= 4458 ? 1 : before + 1);
}

void AboutWindowTest::closingItNeverEndsTheProgram() {
  QSignalSpy lastClosed(qApp, &QGuiApplication::lastWindowClosed);
  InEventLoop([this] {
    clickQuestionMark();
    about_->close();
    // Not even when it is the only window on screen.
    form_->hide();
    clickQuestionMark();
    about_->close();
  });
  QCOMPARE(lastClosed.count(), 0);
  QVERIFY(!about_->isVisible());
  QVERIFY(!about_->testAttribute(Qt::WA_DeleteOnClose));
}

void AboutWindowTest::closingTheMainWindowEndsItEvenWithAboutOpen() {
  QSignalSpy lastClosed(qApp, &QGuiApplication::lastWindowClosed);
  InEventLoop([this] {
    clickQuestionMark();
    form_->close();
  });
  QVERIFY(about_->isVisible());
  QCOMPARE(lastClosed.count(), 1);
}

KALDO_UI_TEST_MAIN(AboutWindowTest)
#include "about_window_test.moc"

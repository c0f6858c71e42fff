// The About window: its texts and layout, its key table (the README's), its address opened by
// the desktop; shown by "?" centred over the main window without blocking it, hidden by its close
// button any number of times, never raised by a second "?", never ending the program.
#include <QAbstractButton>
#include <QDesktopServices>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScreen>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QUrl>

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
  // Shows and stacking changes share one total, so a result of 0 rules out both.
  int count = 0;

 protected:
  // Returning false passes each event on to the watched window, so counting does not alter how it
  // behaves.
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Show || event->type() == QEvent::ZOrderChange) ++count;
    return false;
  }
};

// Qt decides whether closing a window ends the program only while its event loop runs, so the
// closing happens inside one, which stops right after.
template <typename Action>
void InEventLoop(Action action) {
  // A zero timer only queues the lambda; it runs once exec() below has started the loop. Capturing
  // `action` by reference is sound because exec() returns before this function does.
  QTimer::singleShot(0, qApp, [&action] {
    action();
    // Without this, an action that leaves the program running would keep the test inside exec()
    // forever.
    QCoreApplication::exit(0);
  });
  QCoreApplication::exec();
}

// Stands in for the desktop's web browser.
class UrlRecorder : public QObject {
  Q_OBJECT
 public:
  // Kept in order of arrival; the test compares the whole list, so an address opened twice fails
  // as well.
  QList<QUrl> urls;

 public slots:
  // Found by its name, "open", through setUrlHandler(), so it has to stay a slot that takes a
  // single QUrl.
  void open(const QUrl& url) { urls.append(url); }
};

// The rows of the README's "Keys" table, header first, each as "key | does".
QStringList ReadmeKeyRows() {
  QFile readme(QStringLiteral(KALDO_README));
  // Failures come back as a single row of text. keyTableIsTheReadmes() then fails its size check
  // and prints that row as the reason.
  if (!readme.open(QIODevice::ReadOnly | QIODevice::Text)) return {QStringLiteral("README.md unreadable")};
  const QStringList lines = QString::fromUtf8(readme.readAll()).split(QLatin1Char('\n'));
  QStringList rows;
  // The whole line must equal the heading; a longer heading that merely begins this way is not
  // taken.
  auto line = std::find(lines.cbegin(), lines.cend(), QStringLiteral("## Keys"));
  if (line == lines.cend()) return {QStringLiteral("README.md has no Keys section")};
  // The first increment steps off the heading, then text between it and the table is passed over.
  // If no table follows, the result is an empty list.
  while (++line != lines.cend() && !line->startsWith(QLatin1Char('|'))) {
  }
  for (; line != lines.cend() && line->startsWith(QLatin1Char('|')); ++line) {
    // "| A | B |" splits into four pieces, "", " A ", " B " and ""; mid(1, 2) keeps the middle
    // two, and trimming gives "A" and "B".
    QStringList cells = line->split(QLatin1Char('|'));
    // The text before the first bar and after the last one is no cell.
    cells = cells.mid(1, cells.size() - 2);
    for (QString& cell : cells) cell = cell.trimmed();
    // Drops Markdown's rule between header and body, which has no counterpart in the window's
    // table.
    if (cells.size() == 2 && cells[0].startsWith(QStringLiteral("---"))) continue;
    rows.append(cells.join(QStringLiteral(" | ")));
  }
  return rows;
}

// Builds the same shape as ReadmeKeyRows(), header first and cells joined by " | ", so the two
// lists compare directly. Needs a header item in every column and an item in every cell.
QStringList TableRows(const QTableWidget& table) {
  QStringList rows;
  QStringList header;
  for (int column = 0; column < table.columnCount(); ++column) header.append(table.horizontalHeaderItem(column)->text());
  rows.append(header.join(QStringLiteral(" | ")));
  for (int row = 0; row < table.rowCount(); ++row) {
    QStringList cells;
    for (int column = 0; column < table.columnCount(); ++column) cells.append(table.item(row, column)->text());
    rows.append(cells.join(QStringLiteral(" | ")));
  }
  return rows;
}

}  // namespace

// Qt Test runs the private slots as tests, except the specially named ones: initTestCase() runs
// once before them all, init() and cleanup() around each. Every test therefore gets new windows,
// while the fixture folder is shared.
class AboutWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { fixture_ = std::make_unique<kaldo::testing::FixtureFolder>(); }
  void init();
  void cleanup();

  void textsAndLayout();
  void keyTableIsTheReadmes();
  void addressIsReadOnlyAndOpensInTheBrowser();
  void firstShownCentredOverTheMainWindow();
  void keptOnTheScreenBesideAMainWindowAtItsEdge();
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

  // Members are destroyed in reverse order, so the folder declared first outlives both windows.
  std::unique_ptr<kaldo::testing::FixtureFolder> fixture_;
  std::unique_ptr<TForm1> form_;
  std::unique_ptr<TForm2> about_;
};

void AboutWindowTest::init() {
  // Created in the program's order: the main window, then the hidden About window.
  form_ = std::make_unique<TForm1>(fixture_->root());
  about_ = std::make_unique<TForm2>();
  // Passes a bare pointer: about_ keeps the ownership, and the main window only needs it to answer
  // "?".
  form_->setAboutWindow(about_.get());
  form_->show();
  // Later clicks and geometry checks need a window really on screen. If this fails, Qt Test skips
  // the test function and goes on to cleanup().
  QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
}

void AboutWindowTest::cleanup() {
  about_.reset();
  form_.reset();
}

void AboutWindowTest::textsAndLayout() {
  // This test never shows the window, so the sizes and positions below are those its construction
  // gives.
  QVERIFY(!about_->isVisible());
  QCOMPARE(about_->windowTitle(), QStringLiteral("About Exploring the KALDO Galaxies"));
  QCOMPARE(about_->size(), QSize(640, 481));
  auto* ref = about_->findChild<QLabel*>(QStringLiteral("lb_ref"));
  auto* address = about_->findChild<QLineEdit*>(QStringLiteral("Edit1"));
  QVERIFY(ref && address);
  QCOMPARE(ref->text(), QStringLiteral("The KALDO catalogue of 4458 nearby galaxies with detailed morphology, "
                                       "Astronomy & Astrophysics 532:A74, 2011"));
  QVERIFY(ref->wordWrap());
  // Relative to the parent widget, Layout1, so its own offset of 8, 8 is not included.
  QCOMPARE(ref->geometry(), QRect(32, 40, 529, 57));
  QCOMPARE(address->text(),
           QStringLiteral("https://www.aanda.org/articles/aa/full_html/2011/08/aa16423-11/aa16423-11.html"));
  QCOMPARE(address->geometry(), QRect(32, 105, 529, 22));
  QCOMPARE(ref->parentWidget()->objectName(), QStringLiteral("Layout1"));
  QCOMPARE(ref->parentWidget()->geometry(), QRect(8, 8, 624, 464));

  auto* program = about_->findChild<QLabel*>(QStringLiteral("lb_program"));
  auto* licence = about_->findChild<QLabel*>(QStringLiteral("lb_licence"));
  QVERIFY(program && licence);
  QCOMPARE(program->text(), QStringLiteral("KALDO Explorer 1.0.0.0"));
  QVERIFY2(licence->text().startsWith(QStringLiteral("Licence GPL-3.0-or-later: the GNU General Public License")),
           qPrintable(licence->text()));
  // Everything added lies below the address and inside the designed layout.
  for (QWidget* added : {static_cast<QWidget*>(program), static_cast<QWidget*>(licence),
                         static_cast<QWidget*>(about_->findChild<QTableWidget*>(QStringLiteral("tb_keys")))}) {
    // QRect::bottom() is the last row inside: 105 + 22 - 1 = 126 for the address, so an added
    // widget may start at 127 at the earliest.
    QVERIFY2(added->geometry().top() > address->geometry().bottom(), qPrintable(added->objectName()));
    // Layout1's area with its corner at 0, 0, as a child's geometry is counted from its parent's
    // corner.
    QVERIFY2(QRect(0, 0, 624, 464).contains(added->geometry()), qPrintable(added->objectName()));
  }
}

void AboutWindowTest::keyTableIsTheReadmes() {
  auto* table = about_->findChild<QTableWidget*>(QStringLiteral("tb_keys"));
  QVERIFY(table);
  const QStringList readme = ReadmeKeyRows();
  // Guards the comparison below: a failed or empty reading of the README is reported as such, with
  // the rows that were found.
  QVERIFY2(readme.size() > 10, qPrintable(readme.join(QLatin1Char('\n'))));
  QCOMPARE(TableRows(*table), readme);
  QCOMPARE(table->editTriggers(), QAbstractItemView::NoEditTriggers);
}

void AboutWindowTest::addressIsReadOnlyAndOpensInTheBrowser() {
  auto* address = about_->findChild<QLineEdit*>(QStringLiteral("Edit1"));
  auto* open = about_->findChild<QAbstractButton*>(QStringLiteral("sb_OpenAddress"));
  QVERIFY(address && open);
  about_->show();
  QVERIFY(QTest::qWaitForWindowExposed(about_.get()));

  const QString shown = address->text();
  QVERIFY(address->isReadOnly());
  address->setFocus();
  QTest::keyClicks(address, QStringLiteral("x"));
  QTest::keyClick(address, Qt::Key_Backspace);
  QCOMPARE(address->text(), shown);
  // Read-only must still allow selecting, so that the address can be copied.
  address->selectAll();
  QCOMPARE(address->selectedText(), shown);

  UrlRecorder browser;
  // Sends https addresses to the recorder instead of a real browser, for the whole process until
  // unset.
  QDesktopServices::setUrlHandler(QStringLiteral("https"), &browser, "open");
  // Lives through both clicks: the first must leave it empty, the second must add exactly one
  // message.
  kaldo::testing::ErrorRecorder errors;
  QTest::mouseClick(open, Qt::LeftButton, {}, open->rect().center());
  // Unset before the checks, because a failing QCOMPARE returns at once and would leave the
  // handler pointing at a local object that is gone.
  QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
  QCOMPARE(browser.urls, QList<QUrl>{QUrl(shown)});
  QCOMPARE(errors.messages(), QStringList());

  // A desktop that cannot open it: the user is told, and where the address is.
  QDesktopServices::setUrlHandler(QStringLiteral("https"), &browser, "noSuchSlot");
  // Qt warns when the slot cannot be called. The warning has to be announced before the click, and
  // the test fails if it never comes.
  QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("noSuchSlot")));
  QTest::mouseClick(open, Qt::LeftButton, {}, open->rect().center());
  QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
  QCOMPARE(errors.messages().size(), 1);
  QVERIFY2(errors.messages().front().contains(shown), qPrintable(errors.messages().front()));
}

void AboutWindowTest::firstShownCentredOverTheMainWindow() {
  const QRect area = form_->screen()->availableGeometry();
  // The uneven margins move the main window's centre about 10 right and 10 up from the screen's.
  // An About window centred on the screen instead would be off by about 20 in all and fail.
  form_->setGeometry(area.adjusted(30, 20, -10, -40));
  clickQuestionMark();
  QVERIFY(QTest::qWaitForWindowExposed(about_.get()));
  const QPoint offset = about_->frameGeometry().center() - form_->frameGeometry().center();
  // Leaves one pixel per axis, since QRect::center() rounds to whole pixels.
  QVERIFY2(offset.manhattanLength() <= 2, qPrintable(QStringLiteral("%1, %2").arg(offset.x()).arg(offset.y())));
}

void AboutWindowTest::keptOnTheScreenBesideAMainWindowAtItsEdge() {
  const QRect area = form_->screen()->availableGeometry();
  // With its corner here, a 640 x 481 window centred over the main window would pass the right and
  // bottom edges whatever the main window's size, so it has to be shifted.
  form_->move(area.right() - 200, area.bottom() - 150);
  clickQuestionMark();
  QVERIFY(QTest::qWaitForWindowExposed(about_.get()));
  // The frame includes title bar and borders, so these must fit on the screen too.
  QVERIFY2(area.contains(about_->frameGeometry()),
           qPrintable(QStringLiteral("%1,%2 %3x%4")
                          .arg(about_->frameGeometry().x())
                          .arg(about_->frameGeometry().y())
                          .arg(about_->frameGeometry().width())
                          .arg(about_->frameGeometry().height())));
}

void AboutWindowTest::questionMarkShowsItAgainAfterEveryClose() {
  // Later rounds prove that closing only hides the window and that "?" can bring it back.
  for (int round = 0; round < 3; ++round) {
    clickQuestionMark();
    QVERIFY(about_->isVisible());
    QVERIFY(QTest::qWaitForWindowExposed(about_.get()));
    QVERIFY(about_->close());
    QVERIFY(!about_->isVisible());
  }
  // It keeps its place and size between showings.
  about_->setGeometry(QRect(QPoint(40, 30), QSize(700, 500)));
  // Read back rather than taken from the request, as the window may have adjusted it. The spot is
  // off centre, so centring it again would show.
  const QRect placed = about_->geometry();
  clickQuestionMark();
  QCOMPARE(about_->geometry(), placed);
}

void AboutWindowTest::questionMarkLeavesAVisibleWindowAlone() {
  clickQuestionMark();
  QVERIFY(QTest::qWaitForWindowExposed(about_.get()));
  // Puts the main window in front, so that raising the About window would really change the
  // stacking.
  form_->raise();
  ShowAndRaiseCounter counter;
  // Installed only now, so the first showing is not counted. Qt drops the filter by itself when
  // the counter is destroyed.
  about_->installEventFilter(&counter);
  clickQuestionMark();
  QCOMPARE(counter.count, 0);
  QVERIFY(about_->isVisible());
}

void AboutWindowTest::mainWindowStaysUsableWhileItIsOpen() {
  clickQuestionMark();
  QVERIFY(!about_->isModal());
  // Covers the whole application, where isModal() speaks only for the About window.
  QCOMPARE(QApplication::activeModalWidget(), nullptr);
  const int before = form_->explorer().state().idx_galaxy;
  auto* next = form_->findChild<QAbstractButton*>(QStringLiteral("sb_next"));
  QTest::mouseClick(next, Qt::LeftButton, {}, next->rect().center());
  // The step wraps round: 12 leads to 13, but the last galaxy, 4458, leads to 1.
  QCOMPARE(form_->explorer().state().idx_galaxy, before >= 4458 ? 1 : before + 1);
}

void AboutWindowTest::closingItNeverEndsTheProgram() {
  // The signal is the evidence in this test and the next: InEventLoop() always stops the loop
  // itself, so its return proves nothing.
  QSignalSpy lastClosed(qApp, &QGuiApplication::lastWindowClosed);
  InEventLoop([this] {
    clickQuestionMark();
    about_->close();
    // Not even when it is the only window on screen.
    form_->hide();
    // With the main window hidden, this close leaves nothing on screen, the case in which Qt would
    // normally report the last window closed.
    clickQuestionMark();
    about_->close();
  });
  QCOMPARE(lastClosed.count(), 0);
  QVERIFY(!about_->isVisible());
  // The window belongs to about_; deleting itself on close would leave that pointer dangling.
  QVERIFY(!about_->testAttribute(Qt::WA_DeleteOnClose));
}

void AboutWindowTest::closingTheMainWindowEndsItEvenWithAboutOpen() {
  QSignalSpy lastClosed(qApp, &QGuiApplication::lastWindowClosed);
  InEventLoop([this] {
    clickQuestionMark();
    form_->close();
  });
  // The signal must come although this window is still visible, so the About window may not count
  // among those that keep the program running.
  QVERIFY(about_->isVisible());
  QCOMPARE(lastClosed.count(), 1);
}

// The include after this is needed because classes with Q_OBJECT are defined in this source file
// rather than in a header.
KALDO_UI_TEST_MAIN(AboutWindowTest)
#include "about_window_test.moc"

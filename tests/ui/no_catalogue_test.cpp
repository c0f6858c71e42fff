// Starting with no catalogue anywhere: the "No KALDO catalogue" dialog (where it looked, Choose
// folder…, Make sample catalogue with a stand-in for kaldo-sample, Quit), and the start-up around
// it: a chosen folder whose catalogue does not load refused with the loader's message, the chosen
// folder remembered once it loads (or the reason it cannot be), the remembered folder found on
// the next start, and the bare report on standard error where no one could answer the dialog.
// Every test runs in an empty working directory with XDG_DATA_HOME, XDG_DATA_DIRS and the
// settings file in temporary folders, so nothing outside them is found or changed.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <memory>

#include "catalogue/catalogue_location.h"
#include "fixture_catalogue.h"
#include "ui/startup/folder_text.h"
#include "ui/startup/no_catalogue_dialog.h"
#include "ui/startup/remembered_folder.h"
#include "ui/startup/sample_maker.h"
#include "ui/startup/start_up.h"
#include "window_test_support.h"

using kaldo::CatalogueSearch;
using kaldo::CatalogueSource;
using kaldo::testing::LabelText;
using kaldo::testing::StderrCapture;
using kaldo::ui::NoCatalogueDialog;

namespace {

// Plays the user in two ways: some tests work on a NoCatalogueDialog directly, others run
// StartKaldoDizIr() and answer the dialog in a callback it hands the dialog to. The folder picker
// is replaced through setFolderChooser() and the sample tool by small shell scripts.
// initTestCase() points the working directory, data folders and settings into base_ for the whole
// process, and init() clears what a test may leave there, so that no test sees another's choice. A
// start ends with status 0 once a catalogue has opened and with 1 otherwise.
QPushButton* ButtonOf(const QDialog& dialog, const char* name) {
  return kaldo::testing::Control<QPushButton>(dialog, name);
}

// Sends a mouse event to the middle of the button, which suits dialogs the test has shown itself.
// The callbacks given to StartKaldoDizIr() use the button's own click(), which needs no position.
void Click(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center()); }

}  // namespace

// Below base_, "work" is the working directory, "share" and "system" are the data folders and
// "config" holds the settings. The paths the tests expect are derived from these names, so a
// change to one must be made in initTestCase() and in the expectations.
class NoCatalogueTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void init();
  void cleanupTestCase();

  void saysWhereItLookedAndOffersThreeWays();
  void makeSampleUnavailable_data();
  void makeSampleUnavailable();
  void chooseFolder_data();
  void chooseFolder();
  void folderThatFailsToLoadIsRefused_data();
  void folderThatFailsToLoadIsRefused();
  void makeSample();
  void makeSampleFails();
  void quitWhileMakingEndsTheRun();

  void noOneToAnswerReportsWhereItLooked();
  void chosenFolderLoadsAndIsFoundNextTime();
  void chosenFolderThatFailsToLoadIsNotRemembered();
  void choiceThatCannotBeRememberedIsSaidAndTheCatalogueOpens();
  void quitEndsWithStatus1();
  void folderNamedOnTheCommandLineIsNotLookedPast();

 private:
  // A stand-in for kaldo-sample running `body` (sh), which sees the target folder as $1.
  QString FakeSampleTool(const QString& name, const QString& body);
  // Follows from XDG_DATA_HOME, which initTestCase() sets to "share" under base_; the two must
  // stay in step.
  std::filesystem::path SampleFolder() const { return base() / "share/kaldo-explorer/catalogue"; }
  // Usable only after initTestCase() has created base_.
  std::filesystem::path base() const { return kaldo::ui::FolderPath(base_->path()); }
  CatalogueSearch NothingFound() const;
  // A copy of the fixture catalogue in `root` with one flaw: "missing FILE" drops the data file
  // FILE, "extra row" gives the first file a 4459th row.
  static void WriteFlawedCatalogue(const std::filesystem::path& root, const QString& flaw);

  std::unique_ptr<QTemporaryDir> base_;
  // Beside the test program rather than in the temporary folder, which may be mounted noexec.
  std::unique_ptr<QTemporaryDir> tools_;
  // Shared by the tests as the good catalogue. Tests that need a flawed one write their own copy
  // to a temporary folder.
  std::unique_ptr<kaldo::testing::FixtureFolder> fixture_;
  // The directory to go back to at the end, because the working directory lies inside base_, which
  // is deleted.
  QString savedDirectory_;
};

void NoCatalogueTest::initTestCase() {
  base_ = std::make_unique<QTemporaryDir>();
  QVERIFY(base_->isValid());
  // QTemporaryDir replaces the XXXXXX with a unique suffix, so parallel runs from one build folder
  // do not collide.
  tools_ = std::make_unique<QTemporaryDir>(QCoreApplication::applicationDirPath() + QStringLiteral("/fake-tools-XXXXXX"));
  QVERIFY(tools_->isValid());
  fixture_ = std::make_unique<kaldo::testing::FixtureFolder>();
  // Must exist before setCurrent() below, which fails for a missing folder.
  std::filesystem::create_directories(base() / "work");
  savedDirectory_ = QDir::currentPath();
  QVERIFY(QDir::setCurrent(base_->filePath(QStringLiteral("work"))));
  qputenv("XDG_DATA_HOME", base_->filePath(QStringLiteral("share")).toLocal8Bit());
  qputenv("XDG_DATA_DIRS", base_->filePath(QStringLiteral("system")).toLocal8Bit());
  // setPath() does not affect QSettings objects that already exist, so it comes before any code
  // that reads or writes the remembered folder.
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, base_->filePath(QStringLiteral("config")));
}

// Undoes what an earlier test may have left: the remembered folder, a sample catalogue, and the
// variable set by tests whose catalogue opens. Nothing to remove is no failure, as on the first
// run.
void NoCatalogueTest::init() {
  QFile::remove(base_->filePath(QStringLiteral("config/kaldo-explorer/kaldo-explorer.conf")));
  std::filesystem::remove_all(SampleFolder());
  qunsetenv("KALDO_QUIT_AFTER_FIRST_PAINT");
}

// Leaves base_ before its destructor deletes the tree.
void NoCatalogueTest::cleanupTestCase() { QDir::setCurrent(savedDirectory_); }

QString NoCatalogueTest::FakeSampleTool(const QString& name, const QString& body) {
  QString path = tools_->filePath(name);
  // The stream is a temporary, so the script is written and closed at the end of this statement.
  // Running a file still open for writing would fail on Linux.
  std::ofstream(path.toStdString()) << "#!/bin/sh\n" << body.toStdString() << "\n";
  // The execute permission has to be given explicitly; a newly written file does not have it.
  QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  return path;
}

// A search result listing two places and no catalogue. The places are the ones the environment set
// in initTestCase() leads to, so the texts can be checked against real paths.
CatalogueSearch NoCatalogueTest::NothingFound() const {
  CatalogueSearch search;
  search.looked = {{base() / "work", CatalogueSource::WorkingDirectory}, {SampleFolder(), CatalogueSource::DataHome}};
  return search;
}

void NoCatalogueTest::WriteFlawedCatalogue(const std::filesystem::path& root, const QString& flaw) {
  kaldo::testing::WriteFixtureCatalogue(root);
  if (flaw.startsWith(QLatin1String("missing "))) {
    // mid(8) drops "missing " with its space: "missing KALDO_HyperLeda.txt" removes
    // data/KALDO_HyperLeda.txt.
    std::filesystem::remove(root / "data" / flaw.mid(8).toStdString());
  } else {
    // 45 header lines, then 4459 rows: one more than the catalogue holds.
    std::ofstream(root / "data/KALDO_PGC.txt", std::ios::app) << "PGC0009999                             .E.....\n";
  }
}

void NoCatalogueTest::saysWhereItLookedAndOffersThreeWays() {
  // Any existing program will do as the tool here, since the button is never pressed.
  NoCatalogueDialog dialog(NothingFound(), SampleFolder(), QStringLiteral("/bin/true"));
  QCOMPARE(dialog.windowTitle(), QStringLiteral("No KALDO catalogue"));
  // The expected text comes from the function that also serves the report on standard error,
  // without the white space at its ends.
  QCOMPARE(LabelText(dialog, "places"), QString::fromStdString(kaldo::NoCatalogueText(NothingFound())).trimmed());
  QVERIFY(LabelText(dialog, "places").contains(kaldo::ui::FolderText(base() / "work") + QStringLiteral(" (working directory)")));
  QVERIFY(LabelText(dialog, "nextSteps").contains(kaldo::ui::FolderText(SampleFolder())));
  QCOMPARE(ButtonOf(dialog, "chooseFolder")->text(), QStringLiteral("&Choose folder…"));
  QCOMPARE(ButtonOf(dialog, "makeSample")->text(), QStringLiteral("&Make sample catalogue"));
  QCOMPARE(ButtonOf(dialog, "quit")->text(), QStringLiteral("&Quit"));
  QVERIFY(ButtonOf(dialog, "makeSample")->isEnabled());
}

// Each row takes away one of the two things needed, so the reason shown can be traced to it.
void NoCatalogueTest::makeSampleUnavailable_data() {
  QTest::addColumn<bool>("haveFolder");
  QTest::addColumn<bool>("haveTool");
  QTest::addColumn<QString>("reason");
  QTest::newRow("kaldo-sample not installed") << true << false << "kaldo-sample is not installed beside the viewer";
  QTest::newRow("no data home (no HOME)") << false << true << "neither XDG_DATA_HOME nor HOME";
}

void NoCatalogueTest::makeSampleUnavailable() {
  QFETCH(bool, haveFolder);
  QFETCH(bool, haveTool);
  QFETCH(QString, reason);
  // An empty path or an empty tool name is how the dialog is told that there is none.
  NoCatalogueDialog dialog(NothingFound(), haveFolder ? SampleFolder() : std::filesystem::path(),
                           haveTool ? QStringLiteral("/bin/true") : QString());
  QVERIFY(!ButtonOf(dialog, "makeSample")->isEnabled());
  // The other way out must stay open when no sample can be made.
  QVERIFY(ButtonOf(dialog, "chooseFolder")->isEnabled());
  QVERIFY2(LabelText(dialog, "nextSteps").contains(reason), qPrintable(LabelText(dialog, "nextSteps")));
}

void NoCatalogueTest::chooseFolder_data() {
  QTest::addColumn<QString>("answer");        // relative to the fixture; "-": cancelled
  QTest::addColumn<bool>("accepted");
  QTest::addColumn<QString>("statusPart");    // in the status line when not accepted
  QTest::newRow("the catalogue folder") << "." << true << "";
  QTest::newRow("its data folder, taken as the catalogue's") << "data" << true << "";
  QTest::newRow("a folder without the catalogue") << "images" << false << "images holds no data/KALDO_PGC.txt";
  QTest::newRow("cancelled") << "-" << false << "";
}

void NoCatalogueTest::chooseFolder() {
  QFETCH(QString, answer);
  QFETCH(bool, accepted);
  QFETCH(QString, statusPart);
  NoCatalogueDialog dialog(NothingFound(), SampleFolder(), QStringLiteral("/bin/true"));
  const QString root = kaldo::ui::FolderText(fixture_->root());
  // Stands in for the folder picker, which would otherwise wait for a user.
  dialog.setFolderChooser([&](QWidget* parent) {
    // QCOMPARE contains a plain return, which does not compile in a lambda returning QString. The
    // inner lambda returns nothing and so gives it a place.
    [&] { QCOMPARE(parent, static_cast<QWidget*>(&dialog)); }();
    // A null QString is also what QFileDialog::getExistingDirectory() gives on cancel. Otherwise
    // "data" becomes the fixture's data folder and "." the fixture itself.
    return answer == QLatin1String("-") ? QString() : QDir(root).filePath(answer);
  });
  dialog.show();
  Click(ButtonOf(dialog, "chooseFolder"));

  QCOMPARE(dialog.result() == QDialog::Accepted, accepted);
  // A refused or cancelled choice must leave the dialog open for another try.
  QCOMPARE(dialog.isVisible(), !accepted);
  if (accepted) {
    // Compared in canonical form because the chosen path may end in "/." or pass through links.
    // For the answer "data" the dialog has to give the folder above it.
    QCOMPARE(std::filesystem::canonical(dialog.folder()), std::filesystem::canonical(fixture_->root()));
    QVERIFY(dialog.folderChosen());
  }
  auto* status = kaldo::testing::Control<QLabel>(dialog, "status");
  // The status line appears only when there is something to say, so cancelling leaves it hidden.
  QCOMPARE(status->isVisible(), !statusPart.isEmpty());
  QVERIFY2(status->text().contains(statusPart), qPrintable(status->text()));
}

void NoCatalogueTest::folderThatFailsToLoadIsRefused_data() {
  QTest::addColumn<QString>("flaw");
  QTest::addColumn<QString>("says");  // in the status line, after the folder
  QTest::newRow("second data file missing") << "missing KALDO_coord_redshift.txt" << "KALDO_coord_redshift.txt";
  QTest::newRow("third data file missing") << "missing KALDO_HyperLeda.txt" << "KALDO_HyperLeda.txt";
  // The catalogue holds 4458 galaxies, and the row added by WriteFlawedCatalogue() is number 4459.
  QTest::newRow("a row too many") << "extra row" << "Range check error";
}

void NoCatalogueTest::folderThatFailsToLoadIsRefused() {
  QFETCH(QString, flaw);
  QFETCH(QString, says);
  QTemporaryDir flawed;
  const std::filesystem::path root = kaldo::ui::FolderPath(flawed.path());
  // The first data file is present in all three flaws, so the folder passes as a catalogue and is
  // refused only on loading.
  WriteFlawedCatalogue(root, flaw);
  NoCatalogueDialog dialog(NothingFound(), SampleFolder(), QStringLiteral("/bin/true"));
  dialog.setFolderChooser([&](QWidget*) { return flawed.path(); });
  dialog.show();
  Click(ButtonOf(dialog, "chooseFolder"));

  QVERIFY(dialog.isVisible());
  // QDialog::Rejected is 0 as well, so this tells "undecided" from "rejected" only together with
  // the visible dialog above.
  QCOMPARE(dialog.result(), 0);
  const QString status = LabelText(dialog, "status");
  QVERIFY2(status.startsWith(QStringLiteral("The catalogue in %1 cannot be opened: ").arg(kaldo::ui::FolderText(root))),
           qPrintable(status));
  QVERIFY2(status.contains(says), qPrintable(status));
  QVERIFY(kaldo::testing::Control<QLabel>(dialog, "status")->isVisible());
  // Another choice is still open to the user.
  QVERIFY(ButtonOf(dialog, "chooseFolder")->isEnabled());
}

void NoCatalogueTest::makeSample() {
  // The script notes its arguments, one per line, in a file beside itself, reports two steps of
  // progress and copies the fixture to the folder it was given. arg() fills in %1 only and leaves
  // printf's %s alone; the "/." copies the fixture's contents and not the folder itself.
  const QString tool = FakeSampleTool(
      QStringLiteral("fake-sample"),
      QStringLiteral("printf '%s\\n' \"$@\" >\"$0.arguments\"\necho 1/4\necho 4/4\nmkdir -p \"$1\" && cp -R '%1'/. \"$1\"")
          .arg(kaldo::ui::FolderText(fixture_->root())));
  NoCatalogueDialog dialog(NothingFound(), SampleFolder(), tool);
  dialog.show();
  Click(ButtonOf(dialog, "makeSample"));
  // Busy until the run ends: only Quit stays usable.
  QVERIFY(!ButtonOf(dialog, "makeSample")->isEnabled());
  QVERIFY(!ButtonOf(dialog, "chooseFolder")->isEnabled());
  QVERIFY(ButtonOf(dialog, "quit")->isEnabled());
  QVERIFY(kaldo::testing::Control<QProgressBar>(dialog, "sampleProgress")->isVisible());

  // Runs the event loop until the dialog accepts; 60 seconds is the upper limit, not the waiting
  // time.
  QTRY_COMPARE_WITH_TIMEOUT(dialog.result(), int(QDialog::Accepted), 60000);
  QCOMPARE(dialog.folder(), SampleFolder());
  // A sample made here gives a folder too, but it must not count as one the user chose.
  QVERIFY(!dialog.folderChosen());
  auto* progress = kaldo::testing::Control<QProgressBar>(dialog, "sampleProgress");
  // The range and the value are both read from the tool's lines: "4/4" sets maximum 4 and value 4.
  QCOMPARE(progress->maximum(), 4);
  QCOMPARE(progress->value(), 4);
  QFile arguments(tool + QStringLiteral(".arguments"));
  // The script has finished by now, so the file is complete: the target folder first, then
  // --progress.
  QVERIFY(arguments.open(QIODevice::ReadOnly));
  QCOMPARE(QString::fromLocal8Bit(arguments.readAll()),
           kaldo::ui::FolderText(SampleFolder()) + QStringLiteral("\n--progress\n"));
}

void NoCatalogueTest::makeSampleFails() {
  // Writes its reason to standard error and exits with 1; the dialog is expected to show that line
  // after its own introduction.
  const QString tool = FakeSampleTool(
      QStringLiteral("failing-sample"),
      QStringLiteral("echo 'kaldo-sample: cannot create folder \"/x/data\": Permission denied' >&2\nexit 1"));
  NoCatalogueDialog dialog(NothingFound(), SampleFolder(), tool);
  dialog.show();
  Click(ButtonOf(dialog, "makeSample"));
  // The button comes back when the run has ended, which makes it the sign to wait for before
  // reading the status line.
  QTRY_VERIFY_WITH_TIMEOUT(ButtonOf(dialog, "makeSample")->isEnabled(), 60000);
  QCOMPARE(LabelText(dialog, "status"), QStringLiteral("The sample catalogue could not be made: kaldo-sample: cannot "
                                                    "create folder \"/x/data\": Permission denied"));
  QVERIFY(ButtonOf(dialog, "chooseFolder")->isEnabled());
  QVERIFY(dialog.isVisible());
  QCOMPARE(dialog.result(), 0);
}

void NoCatalogueTest::quitWhileMakingEndsTheRun() {
  // exec turns the shell into sleep itself, so ending the started process ends the sleep. Without
  // it, a child of the shell could live on for ten minutes.
  const QString tool = FakeSampleTool(QStringLiteral("endless-sample"), QStringLiteral("echo 1/4\nexec sleep 600"));
  NoCatalogueDialog dialog(NothingFound(), SampleFolder(), tool);
  dialog.show();
  Click(ButtonOf(dialog, "makeSample"));
  auto* progress = kaldo::testing::Control<QProgressBar>(dialog, "sampleProgress");
  // Waiting for the first step proves that the tool is really running when Quit is pressed.
  QTRY_COMPARE_WITH_TIMEOUT(progress->value(), 1, 60000);
  Click(ButtonOf(dialog, "quit"));
  QCOMPARE(dialog.result(), int(QDialog::Rejected));
  // Checked straight after the click with no waiting: the run must be over by the time Quit has
  // been handled.
  QVERIFY(!dialog.findChild<kaldo::ui::SampleMaker*>()->running());
}

void NoCatalogueTest::noOneToAnswerReportsWhereItLooked() {
  // A precondition of the test: without it the start below could open a dialog and wait for an
  // answer.
  QVERIFY(kaldo::ui::StartupDialogSuppressed());
  StderrCapture captured;
  // No folder is named and no callback given, so the report on standard error is the only way out.
  const int status = kaldo::ui::StartKaldoDizIr(*qApp, std::nullopt);
  const QString written = captured.text();
  QCOMPARE(status, 1);
  QVERIFY2(written.startsWith(QStringLiteral("No KALDO catalogue was found")), qPrintable(written));
  // The data folder from XDG_DATA_DIRS must be named too, although NothingFound() does not list
  // it.
  for (const auto& place : {base() / "work", SampleFolder(), base() / "system/kaldo-explorer/catalogue"}) {
    QVERIFY2(written.contains(kaldo::ui::FolderText(place)), qPrintable(written));
  }
  // The report replaces the dialog, so no window may be left showing.
  for (QWidget* window : QApplication::topLevelWidgets()) QVERIFY(!window->isVisible());
}

void NoCatalogueTest::chosenFolderLoadsAndIsFoundNextTime() {
  // Set where the start is expected to open the catalogue; init() removes it again before the next
  // test.
  qputenv("KALDO_QUIT_AFTER_FIRST_PAINT", "1");
  // The callback receives the dialog instead of a user and returns its result, which decides how
  // the start goes on.
  const int status = kaldo::ui::StartKaldoDizIr(*qApp, std::nullopt, [&](NoCatalogueDialog& dialog) {
    dialog.setFolderChooser([&](QWidget*) { return kaldo::ui::FolderText(fixture_->root()); });
    ButtonOf(dialog, "chooseFolder")->click();
    return dialog.result();
  });
  QCOMPARE(status, 0);
  // The folder must come back from the settings as the same path, not merely an equivalent one.
  QCOMPARE(kaldo::ui::RememberedFolder(), std::optional(fixture_->root()));
  // The one setting, where the organisation and application name put it.
  QVERIFY(QFile::exists(base_->filePath(QStringLiteral("config/kaldo-explorer/kaldo-explorer.conf"))));

  // Next time the remembered folder is found, and no dialog is asked for.
  const int again = kaldo::ui::StartKaldoDizIr(*qApp, std::nullopt, [](NoCatalogueDialog&) {
    // QFAIL returns without a value, hence the inner lambda. The Rejected that follows lets the
    // start end instead of leaving it without an answer.
    [] { QFAIL("the dialog was shown although the remembered folder holds the catalogue"); }();
    return int(QDialog::Rejected);
  });
  QCOMPARE(again, 0);
}

void NoCatalogueTest::chosenFolderThatFailsToLoadIsNotRemembered() {
  QTemporaryDir flawed;
  WriteFlawedCatalogue(kaldo::ui::FolderPath(flawed.path()), QStringLiteral("missing KALDO_HyperLeda.txt"));

  // Set up before the start, so that anything written along the way is caught.
  StderrCapture captured;
  const int status = kaldo::ui::StartKaldoDizIr(*qApp, std::nullopt, [&](NoCatalogueDialog& dialog) {
    dialog.setFolderChooser([&](QWidget*) { return flawed.path(); });
    ButtonOf(dialog, "chooseFolder")->click();
    // Refused, and the user quits from the dialog that stayed.
    [&] { QVERIFY(LabelText(dialog, "status").contains(QStringLiteral("KALDO_HyperLeda.txt"))); }();
    ButtonOf(dialog, "quit")->click();
    return dialog.result();
  });
  QCOMPARE(status, 1);
  // The refusal was already told in the dialog, so nothing is repeated on standard error.
  QCOMPARE(captured.text(), QString());
  // Had the folder been stored before loading, the next start would run into the same broken
  // catalogue.
  QCOMPARE(kaldo::ui::RememberedFolder(), std::nullopt);
}

void NoCatalogueTest::choiceThatCannotBeRememberedIsSaidAndTheCatalogueOpens() {
  // A file where the configuration folder should be: no one may write there, root included (as
  // tests may run), unlike a folder that is merely read-only.
  const QString notAFolder = base_->filePath(QStringLiteral("config-is-a-file"));
  std::ofstream(notAFolder.toStdString()) << "not a folder\n";
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, notAFolder);
  // Runs on every way out, including the early return of a failed check. Without it, later tests
  // would keep their settings under a path that cannot be written.
  const auto restore = qScopeGuard([this] {
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, base_->filePath(QStringLiteral("config")));
  });
  qputenv("KALDO_QUIT_AFTER_FIRST_PAINT", "1");

  StderrCapture captured;
  const int status = kaldo::ui::StartKaldoDizIr(*qApp, std::nullopt, [&](NoCatalogueDialog& dialog) {
    dialog.setFolderChooser([&](QWidget*) { return kaldo::ui::FolderText(fixture_->root()); });
    ButtonOf(dialog, "chooseFolder")->click();
    return dialog.result();
  });
  const QString written = captured.text();
  // Failing to store the choice costs only the memory of it: the catalogue still opens and the
  // status is 0.
  QCOMPARE(status, 0);
  QVERIFY2(written.startsWith(kaldo::ui::FolderText(fixture_->root()) +
                              QStringLiteral(" could not be remembered for the next start: ") + notAFolder +
                              QStringLiteral("/kaldo-explorer/kaldo-explorer.conf cannot be written: ")),
           qPrintable(written));
  QVERIFY2(written.contains(QStringLiteral("Not a directory")), qPrintable(written));
  QCOMPARE(kaldo::ui::RememberedFolder(), std::nullopt);
}

void NoCatalogueTest::quitEndsWithStatus1() {
  // Nothing was chosen and no catalogue opened, so a deliberate Quit gives the same status 1 as a
  // start that found nothing.
  const int status = kaldo::ui::StartKaldoDizIr(*qApp, std::nullopt, [](NoCatalogueDialog& dialog) {
    ButtonOf(dialog, "quit")->click();
    return dialog.result();
  });
  QCOMPARE(status, 1);
}

void NoCatalogueTest::folderNamedOnTheCommandLineIsNotLookedPast() {
  // Provides a good catalogue to fall back on. Without it, status 1 would not show that the
  // remembered folder was left alone.
  kaldo::ui::RememberFolder(fixture_->root());
  const std::filesystem::path typo = base() / "no-such-folder";
  StderrCapture captured;
  const int status = kaldo::ui::StartKaldoDizIr(*qApp, typo);
  const QString written = captured.text();
  QCOMPARE(status, 1);
  // The complete output is compared: the message for the first data file of the named folder and a
  // line end, with no list of other places.
  QCOMPARE(written, kaldo::testing::FileOpenMessage(typo / "data/KALDO_PGC.txt", ENOENT) + QLatin1Char('\n'));
}

// As the Q_OBJECT class is defined in a .cpp file, its .moc must be included after it, or the
// generated code would be missing when linking.
KALDO_UI_TEST_MAIN(NoCatalogueTest)
#include "no_catalogue_test.moc"

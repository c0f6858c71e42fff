// Drives the real main window over the fixture catalogue by clicking and typing: start-up,
// Random/Next/Prev over the whole catalogue and over subsets, the search by each catalogue, the
// search box's filter, the picture toggle, and what a missing or damaged picture does.
#include <QAbstractButton>
#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include "astro/display_texts.h"
#include "catalogue/file_open.h"
#include "fixture_catalogue.h"
#include "ui/main/kaldo_gal.h"
#include "ui/widgets/dark_theme.h"
#include "ui/widgets/image_control.h"
#include "window_test_support.h"

using kaldo::testing::DominantColour;
using kaldo::testing::ErrorRecorder;
using kaldo::testing::FileOpenMessage;
using kaldo::testing::FixtureFolder;
using kaldo::testing::LabelText;
using kaldo::ui::ImageControl;
using kaldo::ui::TForm1;

namespace {

// Builds a new window in init() before a test function or data row and reaches its controls by
// name through click(), search(), goTo() and act(). What the window then shows is compared either
// with texts rebuilt by the display routines, in expectLabelsOf(), or with literals in the data
// tables. The fixture folder is shared by the whole run, so a test that damages a picture leaves
// its path and bytes in damaged_ and damagedBytes_, and cleanup() puts the file back. Failures the
// window reports are collected in errors_, which is created before the window and outlives it.
constexpr const char* kGalaxyLabels[] = {"lb_PGCname", "lb_Prin_name", "lb_RevType", "lb_Bmag",
                                         "lb_RA",      "lb_dec",       "lb_SGL",     "lb_SGB",
                                         "lb_SGB_M87", "lb_distance",  "lb_diameter"};
// Matched by index with kGalaxyLabels and with the list TextsOf() returns, so an entry added or
// moved in one must be added or moved in the others, and the loops to 11 adjusted. "SGB" stands
// twice because lb_SGB and lb_SGB_M87 carry the same placeholder.
constexpr const char* kPlaceholders[] = {"PGC name", "principal name", "revised type", "BT magnitude",
                                         "RA",       "declination",    "SGL",          "SGB",
                                         "SGB",      "distance",       "diameter"};

// Puts the display texts in the order of kGalaxyLabels. Index 8 pairs sSGL_M87_display with the
// label lb_SGB_M87, whose name says otherwise.
QStringList TextsOf(const kaldo::DisplayTexts& t) {
  QStringList texts;
  for (const std::u16string* text : {&t.sPGC_display, &t.spName_display, &t.sExpType_display, &t.sBmag_display,
                                     &t.sRA_display, &t.sDec_display, &t.sSGL_display, &t.sSGB_display,
                                     &t.sSGL_M87_display, &t.sDist_display, &t.sD25_display})
    texts << QString::fromStdU16String(*text);
  return texts;
}

// Reads in binary mode so that picture bytes come back unchanged when cleanup() writes them again.
// A file that cannot be opened gives an empty array, not an error.
QByteArray ReadBytes(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  // The extra parentheses around the first iterator keep this from being parsed as a function
  // declaration.
  const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  return QByteArray(bytes.data(), qsizetype(bytes.size()));
}

// A JPEG whose scan data stops half-way, as a download cut short leaves it.
QByteArray TruncatedJpeg() {
  // Noise compresses badly, which makes the scan data long enough for a cut half-way to leave
  // decodable rows at the top. Red lies in 200 to 239, green and blue in 0 to 29, well inside the
  // limits damagedPicture() checks.
  QImage image(kaldo::testing::kEnhancedSize, QImage::Format_RGB32);
  auto* random = QRandomGenerator::global();
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      image.setPixel(x, y, qRgb(200 + int(random->bounded(40)), int(random->bounded(30)), int(random->bounded(30))));
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "JPEG", 95);
  // The headers and tables before the scan stay whole; only the scan is halved. With the scan
  // starting at byte 600 of 1000, 600 + 400 / 2 = 800 bytes are kept.
  const qsizetype scanStart = bytes.indexOf(QByteArray("\xFF\xDA", 2));
  return bytes.left(scanStart + (bytes.size() - scanStart) / 2);
}

// A valid small JPEG whose frame header claims 30000 × 30000 pixels (3.6 GB decoded).
QByteArray HugeDeclaredJpeg() {
  QByteArray bytes = kaldo::testing::EncodeJpeg({16, 16}, kaldo::testing::kEnhancedColour);
  // The offsets below count from the first byte of this marker: height at 5 and 6, width at 7 and
  // 8.
  const qsizetype frame = bytes.indexOf(QByteArray("\xFF\xC0", 2));
  // Marker, length (2), precision (1), then height and width, big-endian.
  for (const qsizetype at : {frame + 5, frame + 7}) {
    // 30000 is 0x7530, so the bytes written are 0x75 and then 0x30.
    bytes[at] = char(30000 >> 8);
    bytes[at + 1] = char(30000 & 0xFF);
  }
  return bytes;
}

}  // namespace

// Qt Test runs the private slots in the order declared, with init() and cleanup() around each
// function or data row. The window is therefore new every time, while fixture_ lives from
// initTestCase() to the end of the run.
class MainWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { fixture_ = std::make_unique<FixtureFolder>(FixtureFolder::Use::kChange); }
  void init();
  void cleanup();

  void startUpFillsEveryLabelAndShowsTheEnhancedPicture();
  void labelsOfNamedGalaxies_data();
  void labelsOfNamedGalaxies();
  void titleNamesTheGalaxy();
  void navigation_data();
  void navigation();
  void randomStaysInTheChosenSet_data();
  void randomStaysInTheChosenSet();
  void search_data();
  void search();
  void clickIntoSearchBoxBlanksTheOutcome();
  void everyMoveBlanksTheOutcome();
  void searchBoxKeepsDesignationsOnly_data();
  void searchBoxKeepsDesignationsOnly();
  void pictureToggleAndItsPersistence();
  void damagedPicture_data();
  void damagedPicture();
  void toggleToAMissingOriginal();
  void backdropIsTheTextureTiledAcross();
  void windowOfControlsAloneLoadsNothing();

 private:
  // Looks in the current form_, so a pointer it returns must not be kept past cleanup(), which
  // destroys the window.
  template <typename T = QWidget>
  T* control(const char* name) const {
    return kaldo::testing::Control<T>(*form_, name);
  }
  void click(const char* name);
  // Shares its name with the test slot search(). It stands outside the slots section and takes
  // arguments, so Qt Test does not run it as a test.
  void search(const char* kind, const QString& entry);
  void goTo(int galaxy);
  void act(const QString& action);
  // Asks the control anew at each call, so two calls around an action give the picture before and
  // the picture after it.
  QImage picture() const { return control<ImageControl>("ImageControl1")->picture(); }
  // Reads the explorer's state and not a label; expectLabelsOf() is what ties the labels to this
  // number.
  int shownGalaxy() const { return form_->explorer().state().idx_galaxy; }
  // Every galaxy label holds the text the display routines build for `galaxy`.
  void expectLabelsOf(int galaxy);

  // Members are destroyed in reverse order, so the window goes before the recorder and the folder
  // it was built on.
  std::unique_ptr<FixtureFolder> fixture_;
  std::unique_ptr<ErrorRecorder> errors_;
  std::unique_ptr<TForm1> form_;
  // Empty means that no file awaits restoring. A test sets it before touching the file, so that
  // cleanup() restores the file even when a check fails half-way.
  std::filesystem::path damaged_;
  QByteArray damagedBytes_;
};

void MainWindowTest::init() {
  // Created ahead of the window so that failures during construction and the first showing are
  // recorded too.
  errors_ = std::make_unique<ErrorRecorder>();
  form_ = std::make_unique<TForm1>(fixture_->root());
  form_->show();
  QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
}

// Qt Test calls this after a failed check as well, which keeps one test's damage from reaching the
// next.
void MainWindowTest::cleanup() {
  form_.reset();
  errors_.reset();
  if (!damaged_.empty()) {
    // The path may hold a file, a folder or nothing by now; remove_all() copes with the three, and
    // a folder left there would block the write below.
    std::filesystem::remove_all(damaged_);
    kaldo::testing::WriteFile(damaged_, damagedBytes_);
    damaged_.clear();
  }
}

// Sends a real mouse click in the control's own coordinates, so the window reacts through its
// event handling as it would for a user.
void MainWindowTest::click(const char* name) {
  QWidget* target = control(name);
  // A radio button takes clicks on its indicator and caption only, so aim at the indicator.
  const QPoint at = qobject_cast<QRadioButton*>(target) ? QPoint(4, target->height() / 2) : target->rect().center();
  QTest::mouseClick(target, Qt::LeftButton, {}, at);
}

// Works in a user's order: search kind, click into the box, empty it by keyboard, type, press the
// search button. The entry must be ASCII and made of characters the box keeps, since the
// comparison below expects it back unchanged.
void MainWindowTest::search(const char* kind, const QString& entry) {
  click(kind);
  auto* box = control<QLineEdit>("ed_SEARCH");
  click("ed_SEARCH");
  box->selectAll();
  QTest::keyClick(box, Qt::Key_Backspace);
  QTest::keyClicks(box, entry);
  // A failed QCOMPARE returns from this helper only. The test is marked as failed, yet its caller
  // carries on; the same holds for expectLabelsOf().
  QCOMPARE(box->text(), entry);
  click("sb_SEARCH");
}

// Leaves rb_SEARCH_PGC chosen and the number in the search box, for example "0000003" for galaxy 3
// and "0004458" for the last one.
void MainWindowTest::goTo(int galaxy) {
  // The PGC search finds the first field containing the entry; a full zero-padded number names one.
  search("rb_SEARCH_PGC", QStringLiteral("%1").arg(galaxy, 7, 10, QLatin1Char('0')));
}

// Translates the short action words of the data tables: "N", "P", "R", "go:" with a number, and
// otherwise the name of a control to click, such as "rb_CLASS_S".
void MainWindowTest::act(const QString& action) {
  if (action == QLatin1String("N")) return click("sb_next");
  if (action == QLatin1String("P")) return click("sb_prev");
  if (action == QLatin1String("R")) return click("sb_Random");
  // mid(3) drops "go:", so "go:4458" becomes galaxy 4458.
  if (action.startsWith(QLatin1String("go:"))) return goTo(action.mid(3).toInt());
  click(action.toLatin1().constData());
}

// Rebuilds the texts from the window's own catalogue with the display routines. It proves that the
// labels belong to `galaxy`, not that the wording is right; labelsOfNamedGalaxies() checks the
// wording against literals.
void MainWindowTest::expectLabelsOf(int galaxy) {
  kaldo::DisplayTexts texts;
  // BuildDisplayTexts() also delivers this number; no check here uses it.
  long double rDist = 0;
  kaldo::BuildDisplayTexts(form_->explorer().catalogue(), galaxy, texts, rDist);
  const QStringList expected = TextsOf(texts);
  for (int i = 0; i < 11; ++i) QCOMPARE(LabelText(*form_, kGalaxyLabels[i]), expected[i]);
}

void MainWindowTest::startUpFillsEveryLabelAndShowsTheEnhancedPicture() {
  const int galaxy = shownGalaxy();
  // The first galaxy is not fixed, so the test accepts any in the range and derives its
  // expectations from the one it finds.
  QVERIFY(galaxy >= 1 && galaxy <= 4458);
  expectLabelsOf(galaxy);
  for (int i = 0; i < 11; ++i) {
    // lb_Prin_name is legitimately empty for a PGC-named galaxy; the others always say something.
    if (i != 1) QVERIFY2(!LabelText(*form_, kGalaxyLabels[i]).isEmpty(), kGalaxyLabels[i]);
    QVERIFY(LabelText(*form_, kGalaxyLabels[i]) != QLatin1String(kPlaceholders[i]));
  }
  QCOMPARE(LabelText(*form_, "lb_view"), QStringLiteral("Current view: enhanced image"));
  // Two spaces are the blank state of the outcome label, here and in the search tests.
  QCOMPARE(LabelText(*form_, "lb_SEARCH"), QStringLiteral("  "));
  QVERIFY(form_->explorer().state().b_enhanced);
  QVERIFY(QString::fromStdU16String(form_->explorer().state().sGalaxyImagePath).endsWith(QLatin1String("_enh.jpg")));
  QCOMPARE(picture().size(), kaldo::testing::kEnhancedSize);
  // Enhanced fixture pictures are red and originals green, so the dominant colour tells which kind
  // was loaded.
  QCOMPARE(DominantColour(picture()), 'r');
  QVERIFY(errors_->messages().isEmpty());
}

void MainWindowTest::labelsOfNamedGalaxies_data() {
  QTest::addColumn<int>("galaxy");
  // Texts stand in the order of kGalaxyLabels. For galaxy 1, RA 187.705930 / 15 = 12.51373 h, or
  // 12h 30m 49s; a diameter of 1.20 gives 10^1.20 / 10 = 1.585 arc minutes, which at 177.1 Mly
  // spans 81.65 kly.
  QTest::addColumn<QStringList>("texts");
  // The worked examples of the text routines (RA 187.705930, Dec 12.391123, distances 54.30,
  // 54.40, 54.20 and diameter 1.20; RA 10.684708, Dec 41.268750 with the missing-value markers).
  QTest::newRow("galaxy 1, NGC name and every value known")
      << 1
      << QStringList{"PGC 001", "NGC 4486", "SA(s)b", "BTmag: 12.34", "RA: 12h 30m 49s",
                     QString::fromUtf8("Dec: 12° 23' 28\""), QString::fromUtf8("SGL: 103.4° "),
                     QString::fromUtf8("SGB: -1.851° "),
                     QString::fromUtf8("SGL is 0.358° left of approximate Virgo Cluster center, along supergalactic equator"),
                     "Distance: 177.1 Mly", "Diameter: 1.585 arc min;  81.65 kly"};
  // Dec 41.268750 is 41° 16' and 7.5 seconds, and 7 is expected: the seconds are cut, not rounded
  // up. The missing distance leaves its label empty, while magnitude and diameter say "not
  // available".
  QTest::newRow("galaxy 2, UGC name and the missing-value markers")
      << 2
      << QStringList{"PGC 002", "UGC 12", "E", "BTmag: not available", "RA: 0h 42m 44s",
                     QString::fromUtf8("Dec: 41° 16' 7\""), QString::fromUtf8("SGL: 336.6° "),
                     QString::fromUtf8("SGB: 12.08° "),
                     QString::fromUtf8("SGL is 126° right of approximate Virgo Cluster center, along supergalactic equator"),
                     "", "Diameter: not available"};
}

// Compares with literals instead of calling the display routines, so an error in those routines
// shows up here although expectLabelsOf() would agree with it.
void MainWindowTest::labelsOfNamedGalaxies() {
  QFETCH(int, galaxy);
  QFETCH(QStringList, texts);
  goTo(galaxy);
  QCOMPARE(shownGalaxy(), galaxy);
  for (int i = 0; i < 11; ++i) QCOMPARE(LabelText(*form_, kGalaxyLabels[i]), texts[i]);
}

void MainWindowTest::titleNamesTheGalaxy() {
  // A new window steps through the whole catalogue, so Next from galaxy 1 must lead to galaxy 2.
  goTo(1);
  QCOMPARE(form_->windowTitle(), QStringLiteral("PGC 001 · NGC 4486 — Explore KALDO Galaxies"));
  click("sb_next");
  QCOMPARE(form_->windowTitle(), QStringLiteral("PGC 002 · UGC 12 — Explore KALDO Galaxies"));
  // Galaxy 4's principal name is its PGC name, which the title does not repeat.
  goTo(4);
  QCOMPARE(form_->windowTitle(), QStringLiteral("PGC 004 — Explore KALDO Galaxies"));
  // With no galaxy shown, the designed caption alone.
  QCOMPARE(TForm1(TForm1::ControlsOnly{}).windowTitle(), QStringLiteral("Explore KALDO Galaxies"));
}

// Both columns need the same length, since navigation() reads them with one index.
void MainWindowTest::navigation_data() {
  QTest::addColumn<QStringList>("actions");
  QTest::addColumn<QList<int>>("shown");  // galaxy after each action; 0 where a radio is chosen
  // Subsets of the fixture: Class S {1, 5}, Class E {2}, Family A {1, 4}.
  QTest::newRow("ALL: Next and Prev step by one") << QStringList{"go:3", "N", "N", "P"} << QList<int>{3, 4, 5, 4};
  // Next from the last galaxy, 4458, wraps to 1, and Prev from 1 wraps back to 4458.
  QTest::newRow("ALL: the catalogue is a ring") << QStringList{"go:4458", "N", "P"} << QList<int>{4458, 1, 4458};
  QTest::newRow("subset: first Next shows its first member")
      << QStringList{"rb_CLASS_S", "N", "N", "N"} << QList<int>{0, 1, 5, 1};
  // With members {1, 5}, Prev begins at the end with 5, goes to 1 and wraps to 5.
  QTest::newRow("subset: first Prev shows its last member")
      << QStringList{"rb_CLASS_S", "P", "P", "P"} << QList<int>{0, 5, 1, 5};
  QTest::newRow("subset of one: every move shows it")
      << QStringList{"rb_CLASS_E", "N", "P", "R"} << QList<int>{0, 2, 2, 2};
  // Class S shows 1, then Family A begins at its own first member, also 1. Back in Class S, Next
  // goes on from 1 to 5; had the place been lost, it would show 1 again.
  QTest::newRow("subset keeps its place while another is chosen")
      << QStringList{"rb_CLASS_S", "N", "rb_FAM_A", "N", "rb_CLASS_S", "N"} << QList<int>{0, 1, 0, 1, 0, 5};
  QTest::newRow("subset steps from its own place, not from a galaxy found")
      << QStringList{"rb_FAM_A", "N", "go:3", "N"} << QList<int>{0, 1, 3, 4};
  // ALL has no place of its own to return to: Prev in Class S shows 5, so Next in ALL shows 6.
  QTest::newRow("back to ALL steps from the galaxy shown")
      << QStringList{"rb_CLASS_S", "P", "rb_ALL", "N"} << QList<int>{0, 5, 0, 6};
}

void MainWindowTest::navigation() {
  QFETCH(QStringList, actions);
  QFETCH(QList<int>, shown);
  for (qsizetype i = 0; i < actions.size(); ++i) {
    act(actions[i]);
    // After a choice of subset neither the galaxy nor the labels are checked, only the effect on
    // the moves that follow.
    if (shown[i] == 0) continue;
    QCOMPARE(shownGalaxy(), shown[i]);
    expectLabelsOf(shown[i]);
  }
  QVERIFY(errors_->messages().isEmpty());
}

void MainWindowTest::randomStaysInTheChosenSet_data() {
  QTest::addColumn<QString>("subset");
  QTest::addColumn<QList<int>>("members");
  // An empty member list stands for the whole catalogue; the test then checks the range 1 to 4458
  // only.
  QTest::newRow("ALL") << "rb_ALL" << QList<int>{};
  QTest::newRow("Class: Spirals") << "rb_CLASS_S" << QList<int>{1, 5};
  QTest::newRow("Stage: m") << "rb_STAGE_m" << QList<int>{4};
}

void MainWindowTest::randomStaysInTheChosenSet() {
  QFETCH(QString, subset);
  QFETCH(QList<int>, members);
  act(subset);
  // Draws may repeat, so membership is checked and not variety. With the single member of
  // rb_STAGE_m, every one of the five draws must give 4.
  for (int draw = 0; draw < 5; ++draw) {
    click("sb_Random");
    const int galaxy = shownGalaxy();
    if (members.isEmpty()) {
      QVERIFY(galaxy >= 1 && galaxy <= 4458);
    } else {
      QVERIFY2(members.contains(galaxy), qPrintable(QString::number(galaxy)));
    }
    expectLabelsOf(galaxy);
    QCOMPARE(DominantColour(picture()), 'r');
  }
}

void MainWindowTest::search_data() {
  QTest::addColumn<QString>("kind");
  QTest::addColumn<QString>("entry");
  // Besides the galaxy found, a row fixes which search kind ends up checked, because a prefix in
  // the entry overrides the button clicked first.
  QTest::addColumn<int>("found");       // 0: no galaxy shown
  QTest::addColumn<QString>("outcome");  // lb_SEARCH afterwards
  QTest::addColumn<QString>("chosen");   // the search-kind button checked afterwards
  const QString blank = QStringLiteral("  ");
  const QString notFound = QStringLiteral("NOT Found");
  const QString noNumber = QStringLiteral("Type a number to search");
  // Principal names: 1 "  NGC4486", 2 " UGC00012", 3 "   IC0010", 4 "PGC000004", 5 "  NGC0224";
  // fillers from 6 on are "PGC%06d". PGC fields: galaxy i is PGC i.
  QTest::newRow("PGC: whole number") << "rb_SEARCH_PGC" << "0000003" << 3 << blank << "rb_SEARCH_PGC";
  QTest::newRow("PGC: number alone") << "rb_SEARCH_PGC" << "4458" << 4458 << blank << "rb_SEARCH_PGC";
  // Containing the entry is not enough: the number as a whole must match. "0" occurs in the padded
  // "0000001" but equals no galaxy's number.
  QTest::newRow("PGC: zero is held by every field, equal to none") << "rb_SEARCH_PGC" << "0" << 0 << notFound
                                                                   << "rb_SEARCH_PGC";
  QTest::newRow("PGC: absent number") << "rb_SEARCH_PGC" << "9999999" << 0 << notFound << "rb_SEARCH_PGC";
  QTest::newRow("PGC: empty entry asks for a number") << "rb_SEARCH_PGC" << "" << 0 << noNumber << "rb_SEARCH_PGC";
  // The entry is typed with PGC chosen, and its prefix switches to NGC. The space does not matter,
  // although the stored name is "  NGC4486".
  QTest::newRow("NGC: as written, chosen by its prefix") << "rb_SEARCH_PGC" << "NGC 4486" << 1 << blank
                                                         << "rb_SEARCH_NGC";
  QTest::newRow("NGC: lower case, glued, zeros as stored") << "rb_SEARCH_UGC" << "ngc0224" << 5 << blank
                                                           << "rb_SEARCH_NGC";
  // Leading zeros may be left out: 224 finds the stored "  NGC0224".
  QTest::newRow("NGC: number alone") << "rb_SEARCH_NGC" << "224" << 5 << blank << "rb_SEARCH_NGC";
  // 12 would match " UGC00012", but the number is compared only within the chosen catalogue.
  QTest::newRow("NGC: never finds a UGC name") << "rb_SEARCH_NGC" << "12" << 0 << notFound << "rb_SEARCH_NGC";
  QTest::newRow("UGC: zeros as stored") << "rb_SEARCH_UGC" << "00012" << 2 << blank << "rb_SEARCH_UGC";
  QTest::newRow("IC: chosen by its prefix") << "rb_SEARCH_NGC" << "ic 10" << 3 << blank << "rb_SEARCH_IC";
  QTest::newRow("a prefix alone chooses and asks for a number") << "rb_SEARCH_PGC" << "UGC" << 0 << noNumber
                                                                << "rb_SEARCH_UGC";
}

void MainWindowTest::search() {
  QFETCH(QString, kind);
  QFETCH(QString, entry);
  QFETCH(int, found);
  QFETCH(QString, outcome);
  QFETCH(QString, chosen);
  // Starts from a known galaxy, so that a search without a result can be seen to leave galaxy 2
  // and its labels in place.
  goTo(2);
  search(kind.toLatin1().constData(), entry);
  QCOMPARE(LabelText(*form_, "lb_SEARCH"), outcome);
  QCOMPARE(shownGalaxy(), found == 0 ? 2 : found);
  expectLabelsOf(found == 0 ? 2 : found);
  QVERIFY(control<QRadioButton>(chosen.toLatin1().constData())->isChecked());
  // The search must leave the entry as typed, prefix and zeros included.
  QCOMPARE(control<QLineEdit>("ed_SEARCH")->text(), entry);
}

void MainWindowTest::clickIntoSearchBoxBlanksTheOutcome() {
  // No fixture galaxy is NGC 9999, so the label holds an outcome that the click can blank.
  search("rb_SEARCH_NGC", QStringLiteral("9999"));
  QCOMPARE(LabelText(*form_, "lb_SEARCH"), QStringLiteral("NOT Found"));
  click("ed_SEARCH");
  QCOMPARE(LabelText(*form_, "lb_SEARCH"), QStringLiteral("  "));
}

void MainWindowTest::everyMoveBlanksTheOutcome() {
  for (const char* move : {"sb_next", "sb_prev", "sb_Random"}) {
    // Searched again for each move, since the move before has already blanked the label.
    search("rb_SEARCH_PGC", QStringLiteral("9999999"));
    QCOMPARE(LabelText(*form_, "lb_SEARCH"), QStringLiteral("NOT Found"));
    click(move);
    QCOMPARE(LabelText(*form_, "lb_SEARCH"), QStringLiteral("  "));
  }
}

void MainWindowTest::searchBoxKeepsDesignationsOnly_data() {
  QTest::addColumn<QString>("typed");
  QTest::addColumn<QString>("kept");
  // Takes characters from both ends and the middle of the accepted ranges, together with the
  // apostrophe and the space.
  QTest::newRow("every accepted kind of character") << "'0189 AMZamz" << "'0189 AMZamz";
  QTest::newRow("a designation as written") << "NGC 1903" << "NGC 1903";
  QTest::newRow("signs and punctuation") << "1-2+3.4,5_" << "12345";
  // Not typeable, so this row is checked by insertion alone; é and ° are dropped and 78 remains.
  QTest::newRow("non-ASCII characters, pasted") << QString::fromUtf8("7é°8") << "78";
}

void MainWindowTest::searchBoxKeepsDesignationsOnly() {
  QFETCH(QString, typed);
  QFETCH(QString, kept);
  auto* box = control<QLineEdit>("ed_SEARCH");
  // The keyboard simulation knows ASCII keys only; other characters arrive as a paste.
  const bool typeable = std::all_of(typed.begin(), typed.end(), [](QChar c) { return c.unicode() < 128; });
  if (typeable) {
    QTest::keyClicks(box, typed);
    QCOMPARE(box->text(), kept);
  }
  // A paste goes through the same filter.
  box->clear();
  // The box was cleared just before, as otherwise this text would be added to what the keys had
  // typed.
  box->insert(typed);
  QCOMPARE(box->text(), kept);
}

void MainWindowTest::pictureToggleAndItsPersistence() {
  goTo(1);
  click("ImageControl1");
  QCOMPARE(LabelText(*form_, "lb_view"), QStringLiteral("Current view: original image"));
  QCOMPARE(DominantColour(picture()), 'g');
  QCOMPARE(picture().size(), kaldo::testing::kOriginalSize);
  // The original's path is the enhanced one without "_enh", relative to the catalogue folder.
  QCOMPARE(QString::fromStdU16String(form_->explorer().state().sGalaxyImagePath),
           QStringLiteral("images/PGC0000001.jpg"));
  QCOMPARE(shownGalaxy(), 1);

  // The original kind stays chosen for every later move and search.
  for (const char* move : {"N", "P", "R", "go:5"}) {
    // The order of the moves matters at the end: Random may land anywhere, and "go:5" then fixes
    // the galaxy whose path is checked after toggling back.
    act(QString::fromLatin1(move));
    QCOMPARE(DominantColour(picture()), 'g');
    QCOMPARE(LabelText(*form_, "lb_view"), QStringLiteral("Current view: original image"));
  }

  click("ImageControl1");
  QCOMPARE(LabelText(*form_, "lb_view"), QStringLiteral("Current view: enhanced image"));
  QCOMPARE(DominantColour(picture()), 'r');
  QCOMPARE(QString::fromStdU16String(form_->explorer().state().sGalaxyImagePath),
           QStringLiteral("images/PGC0000005_enh.jpg"));
  QVERIFY(errors_->messages().isEmpty());
}

// Qt Test calls this before init(), so it may use fixture_, which initTestCase() has made, but not
// the window.
void MainWindowTest::damagedPicture_data() {
  QTest::addColumn<QString>("damage");
  QTest::addColumn<QString>("message");  // empty: shown without a failure
  // The same file damagedPicture() damages; the expected messages contain its path, so the two
  // must name the same picture.
  const std::filesystem::path file = kaldo::testing::PicturePath(fixture_->root(), "PGC0000004", true);
  const QString loadFailed =
      QStringLiteral("Loading bitmap failed (%1).").arg(QString::fromStdString(kaldo::FullPath(file)));
  QTest::newRow("missing file") << "missing" << FileOpenMessage(file, ENOENT);
  QTest::newRow("folder in place of the file") << "folder" << FileOpenMessage(file, EISDIR);
  // Bytes that do not decode and a size that is refused end in the same message; a file that
  // cannot be opened gets the system's reason instead.
  QTest::newRow("not a picture") << "text" << loadFailed;
  QTest::newRow("declared size beyond the memory limit") << "huge" << loadFailed;
  QTest::newRow("truncated JPEG is shown as decoded") << "truncated" << QString();
}

void MainWindowTest::damagedPicture() {
  QFETCH(QString, damage);
  QFETCH(QString, message);
  goTo(3);
  // A picture that fails to load leaves a black one of the size shown before, so galaxy 3's size
  // is noted first.
  const QSize before = picture().size();

  damaged_ = kaldo::testing::PicturePath(fixture_->root(), "PGC0000004", true);
  // Must be read before the file is removed, as these bytes are what cleanup() writes back.
  damagedBytes_ = ReadBytes(damaged_);
  // Removed for all kinds of damage: "missing" needs nothing more, and "folder" needs the name to
  // be free.
  std::filesystem::remove(damaged_);
  if (damage == QLatin1String("folder")) std::filesystem::create_directory(damaged_);
  if (damage == QLatin1String("text")) kaldo::testing::WriteFile(damaged_, "this is no picture\n");
  if (damage == QLatin1String("huge")) kaldo::testing::WriteFile(damaged_, HugeDeclaredJpeg());
  if (damage == QLatin1String("truncated")) kaldo::testing::WriteFile(damaged_, TruncatedJpeg());

  // Has to be registered before the picture is loaded. Qt Test also fails the test if the expected
  // warning never comes, so it is announced for the truncated file only.
  if (damage == QLatin1String("truncated"))
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("premature end of data")));
  goTo(4);
  // The labels are written before the picture is loaded, so they show the new galaxy either way.
  QCOMPARE(shownGalaxy(), 4);
  expectLabelsOf(4);
  QCOMPARE(LabelText(*form_, "lb_SEARCH"), QStringLiteral("  "));
  if (message.isEmpty()) {
    QVERIFY(errors_->messages().isEmpty());
    QCOMPARE(picture().size(), kaldo::testing::kEnhancedSize);
    // Rows are decoded from the top, so row 1 lies before the cut. The limits 150 and 80 leave
    // room for JPEG loss around the noise's 200 to 239 and 0 to 29.
    const QColor top = picture().pixelColor(picture().width() / 2, 1);
    QVERIFY2(top.red() > 150 && top.green() < 80, qPrintable(top.name()));
  } else {
    // Exactly one message: a failure reported twice would fail here as well.
    QCOMPARE(errors_->messages(), QStringList{message});
    QCOMPARE(picture().size(), before);
    for (int y = 0; y < picture().height(); ++y)
      for (int x = 0; x < picture().width(); ++x) QCOMPARE(picture().pixel(x, y), 0xFF000000u);
  }

  // The failure ended that action only: the next one works as usual.
  errors_->clear();
  // The recorder was emptied just before, so the last check sees this move's failures alone.
  click("sb_next");
  QCOMPARE(shownGalaxy(), 5);
  QCOMPARE(DominantColour(picture()), 'r');
  QVERIFY(errors_->messages().isEmpty());
}

void MainWindowTest::toggleToAMissingOriginal() {
  // The enhanced picture is loaded while the folder is still whole; only the toggle meets the gap.
  goTo(4);
  damaged_ = kaldo::testing::PicturePath(fixture_->root(), "PGC0000004", false);
  // Encoded anew from the fixture's size and colour instead of read from the file; cleanup()
  // writes these bytes in its place.
  damagedBytes_ = kaldo::testing::EncodeJpeg(kaldo::testing::kOriginalSize, kaldo::testing::kOriginalColour);
  std::filesystem::remove(damaged_);

  click("ImageControl1");
  QCOMPARE(errors_->messages(), QStringList{FileOpenMessage(damaged_, ENOENT)});
  // The mode, the path and lb_view already tell the new kind; the picture stays black.
  QVERIFY(!form_->explorer().state().b_enhanced);
  QCOMPARE(LabelText(*form_, "lb_view"), QStringLiteral("Current view: original image"));
  QCOMPARE(DominantColour(picture()), 'k');
  // The black picture keeps the size of the enhanced one shown before, not that of the original
  // that failed to load.
  QCOMPARE(picture().size(), kaldo::testing::kEnhancedSize);
}

void MainWindowTest::backdropIsTheTextureTiledAcross() {
  // The window keeps one tile's width of its backdrop and tiles it across; wherever no control
  // lies, it must show exactly what painting the backdrop whole shows, in every tile column
  // (the tile is 128 units wide) and down to the band across the middle.
  QImage whole(form_->size(), QImage::Format_RGB32);
  {
    // The painter lives in its own block so that it has finished with the image before pixels are
    // read from it.
    QPainter painter(&whole);
    kaldo::ui::PaintBackdrop(painter, form_->rect(), 1.0);
  }
  // Both images are brought to one format, so that pixel values can be compared directly.
  const QImage shown = form_->grab().toImage().convertToFormat(QImage::Format_RGB32);
  // With tiles 128 wide, x = 2 lies in column 0, 130 in column 1, 600 in column 4, 1000 in column
  // 7, and 1140 and 1145 in column 8, which starts at 1024.
  for (const QPoint at : {QPoint(1145, 5), QPoint(1145, 400), QPoint(1140, 799), QPoint(130, 795),
                          QPoint(600, 797), QPoint(1000, 792), QPoint(2, 799)})
    QCOMPARE(shown.pixel(at), whole.pixel(at));

  // A repaint of a few parts only, as under the labels of a new galaxy: each starts mid-tile.
  QRegion parts(QRect(1000, 793, 150, 7));
  // Starts 89 units into column 4 (601 - 512) and crosses into column 5 at 640, so a seam between
  // tiles is covered too.
  parts += QRect(601, 794, 90, 6);
  parts += QRect(1143, 300, 7, 40);
  QImage partial(form_->size(), QImage::Format_RGB32);
  // A colour foreign to the backdrop: a pixel that the repaint leaves out differs from `whole` and
  // is reported.
  partial.fill(Qt::magenta);
  // render() puts the region's top left corner at the given offset. Passing that same corner, here
  // (601, 300), keeps window and image coordinates equal.
  form_->render(&partial, parts.boundingRect().topLeft(), parts);  // each pixel where it lies
  for (const QRect& part : parts)
    for (int y = part.top(); y <= part.bottom(); ++y)
      for (int x = part.left(); x <= part.right(); ++x)
        if (partial.pixel(x, y) != whole.pixel(x, y)) QFAIL(qPrintable(QStringLiteral("differs at %1, %2").arg(x).arg(y)));
}

void MainWindowTest::windowOfControlsAloneLoadsNothing() {
  // Built in a folder without data/, where loading would throw: it opens no file, and has the
  // same controls, the designed placeholders and no picture.
  const QString previous = QDir::currentPath();
  QTemporaryDir empty;
  QVERIFY(QDir::setCurrent(empty.path()));
  const TForm1 bare{TForm1::ControlsOnly{}};
  // Restored before the checks, so that a failing one cannot leave the following tests in a folder
  // about to be deleted.
  QVERIFY(QDir::setCurrent(previous));
  for (int i = 0; i < 11; ++i) QCOMPARE(LabelText(bare, kGalaxyLabels[i]), QLatin1String(kPlaceholders[i]));
  QVERIFY(bare.findChild<ImageControl*>(QStringLiteral("ImageControl1"))->picture().isNull());
  // Compared with the loaded window, so a control created only along with the catalogue would show
  // up as a difference in number.
  QCOMPARE(bare.findChildren<QWidget*>().size(), form_->findChildren<QWidget*>().size());
}

// The .moc include that follows is needed because the Q_OBJECT class is defined in a .cpp file;
// its generated code is how Qt Test finds the slots.
KALDO_UI_TEST_MAIN(MainWindowTest)
#include "main_window_test.moc"

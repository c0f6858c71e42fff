// The gallery window on the offscreen platform: opened from the main window with its subset, its
// count following every choice, the two windows in step, the clipboard table, and thumbnails that
// load around bad pictures and within the cache's bound.
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSettings>
#include <QSignalSpy>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <pugixml.hpp>

#include <algorithm>
#include <filesystem>
#include <memory>

#include "fixture_catalogue.h"
#include "support/fake_samp_hub.h"
#include "ui/gallery/contact_sheet.h"
#include "ui/gallery/galaxy_list_model.h"
#include "ui/gallery/gallery_window.h"
#include "ui/gallery/selection_bar.h"
#include "ui/gallery/thumbnail_delegate.h"
#include "ui/gallery/thumbnail_loader.h"
#include "ui/main/kaldo_gal.h"
#include "ui/picture/save_picture.h"
#include "ui/widgets/samp_actions.h"
#include "window_test_support.h"

using kaldo::testing::Control;
using kaldo::testing::ErrorRecorder;
using kaldo::testing::FakeSampHub;
using kaldo::testing::FixtureFolder;
using kaldo::testing::LabelText;
using kaldo::ui::GalleryWindow;
using kaldo::ui::TForm1;
using kaldo::ui::ThumbnailDelegate;
using kaldo::ui::ThumbnailKey;
using kaldo::ui::ThumbnailLoader;

namespace {

// A JPEG whose frame header declares `declared` pixels, though only a few are encoded.
QByteArray JpegDeclaring(QSize declared) {
  // Starts from a real encoding so that everything but the size in the header is well formed. For
  // 30000, which is 0x7530, the high byte written is 0x75 and the low byte 0x30.
  QByteArray bytes = kaldo::testing::EncodeJpeg({16, 16}, Qt::white);
  const qsizetype frame = bytes.indexOf(QByteArrayLiteral("\xFF\xC0"));
  if (frame < 0) qFatal("no baseline frame header");
  // After the marker: length (2), precision (1), height (2), width (2), all big-endian.
  bytes[frame + 5] = char(declared.height() >> 8);
  bytes[frame + 6] = char(declared.height() & 0xFF);
  bytes[frame + 7] = char(declared.width() >> 8);
  bytes[frame + 8] = char(declared.width() & 0xFF);
  return bytes;
}

// Pictures may be hard links shared by many galaxies: a damaged one is a new file.
void Replace(const std::filesystem::path& path, const QByteArray& bytes) {
  // Removing takes away this name only. WriteFile truncates in place, so writing without the
  // removal would change the picture of every galaxy linked to the same file.
  std::filesystem::remove(path);
  kaldo::testing::WriteFile(path, bytes);
}

// The galaxy numbers of a sent VOTable's rows, in order: its first column.
std::vector<std::int32_t> TableRows(const std::string& url) {
  QUrl address(QString::fromStdString(url));
  // With a host in the URL, toLocalFile would give a network path of the form //host/...; without
  // one it gives the plain local path.
  address.setHost(QString());
  pugi::xml_document table;
  // A table that cannot be read gives no rows, so the caller's comparison with its members fails
  // there.
  if (!table.load_file(QFile::encodeName(address.toLocalFile()).constData())) return {};
  std::vector<std::int32_t> rows;
  // pugixml matches element names as written and knows no namespaces, so a default namespace on
  // the VOTable does not hide its TR elements.
  for (const pugi::xpath_node& tr : table.select_nodes("//TR"))
    rows.push_back(tr.node().child("TD").text().as_int());
  return rows;
}

}  // namespace

// The settings folder and the catalogue are made once for the run, the error recorder and the main
// window anew for each test and each data row. A test opens the form, then the gallery, and works
// on both through the form. The catalogue is shared, so a test that damages pictures takes a
// folder of its own.
class GalleryTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void init();
  void cleanup();

  void opensWithTheMainWindowsSubset();
  void opensFromTheKeyAndTheButton();
  void countFollowsEachChoice_data();
  void countFollowsEachChoice();
  void thumbnailKeysMoveTheMainWindowsGalaxy();
  void browsingTheMainWindowMovesTheCurrentThumbnail();
  void copiesTheSelectedGalaxiesAsATable();
  void sendsTheSelectionOverSampAsATable();
  void savesAContactSheet_data();
  void savesAContactSheet();
  void choicesAndSizeAreRemembered();
  void badPicturesGiveMarkedPlaceholdersAndNoDialog();
  void requestsNotStartedAreDropped();
  void cacheStaysWithinItsBoundOverTheWholeCatalogue();
  void saysWhenTheScreenfulIsPainted();
  void selectedThumbnailsStandOnTheHighlight();
  void everyThumbnailIsNamed();
  void anEndThatIsNoNumberIsMarked();
  void resizingTheThumbnailsKeepsTheCurrentOneInSight();

 private:
  // Comes first in a test: the helpers below go through form_, which is null until then.
  void openForm(const std::filesystem::path& root);
  GalleryWindow* openGallery();
  // Needs a gallery that has been opened, as it reads the label inside it.
  QString count() const { return Control<QLabel>(*gallery(), "galaxyCount")->text(); }
  GalleryWindow* gallery() const { return form_->gallery(); }
  int shownGalaxy() const { return form_->explorer().state().idx_galaxy; }
  // Sets the galaxy in the state as well as displaying it, as shownGalaxy() reads the state.
  void show(int galaxy) {
    form_->explorer().state().idx_galaxy = galaxy;
    form_->explorer().DisplayGalaxy(galaxy);
  }
  // Every thumbnail on screen has arrived, each as a picture or as a marked placeholder.
  bool visibleThumbnailsSettled() const;

  // Members are destroyed from the last to the first, so the form goes before the recorder, the
  // catalogue and the settings folder it works with.
  std::unique_ptr<QTemporaryDir> settings_;
  std::unique_ptr<FixtureFolder> fixture_;
  std::unique_ptr<ErrorRecorder> errors_;
  std::unique_ptr<TForm1> form_;
};

void GalleryTest::initTestCase() {
  settings_ = std::make_unique<QTemporaryDir>();
  QVERIFY(settings_->isValid());
  // The path applies only to QSettings objects made afterwards, so it is set before any window
  // exists. It keeps the tests away from the user's own settings.
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings_->path());
  fixture_ = std::make_unique<FixtureFolder>();
}

void GalleryTest::init() {
  // Choices and sizes saved by one test would otherwise be the starting point of the next.
  QSettings(QStringLiteral("kaldo-explorer"), QStringLiteral("kaldo-explorer")).clear();
  // Made before the form, so that errors raised while it opens are recorded too.
  errors_ = std::make_unique<ErrorRecorder>();
}

void GalleryTest::cleanup() {
  // The form goes first, so that an error raised while it closes is still among the messages
  // checked below. A test that expects an error has to clear the recorder itself.
  form_.reset();
  QVERIFY2(errors_->messages().isEmpty(), qPrintable(errors_->messages().join(u'\n')));
  errors_.reset();
}

void GalleryTest::openForm(const std::filesystem::path& root) {
  form_ = std::make_unique<TForm1>(root);
  form_->show();
  QVERIFY(QTest::qWaitForWindowActive(form_.get()));
}

// Used for the first opening and for opening again. A failure is fatal here because QVERIFY
// returns without a value and so cannot stand in a function that returns a pointer.
GalleryWindow* GalleryTest::openGallery() {
  form_->sb_GalleryClick();
  // Its window shortcuts answer once it is the active window.
  if (!QTest::qWaitForWindowActive(gallery())) qFatal("the gallery did not become active");
  return gallery();
}

// Walks all rows of the model and looks only at those whose cell touches the viewport. A failed
// picture counts as settled; only a placeholder still waiting does not.
bool GalleryTest::visibleThumbnailsSettled() const {
  QListView* view = gallery()->view();
  const QRect screen = view->viewport()->rect();
  int seen = 0;
  for (int row = 0; row < gallery()->model()->rowCount(); ++row) {
    const QModelIndex index = gallery()->model()->index(row);
    if (!view->visualRect(index).intersects(screen)) continue;
    ++seen;
    if (gallery()->delegate()->LookOf(index) == ThumbnailDelegate::Look::Placeholder) return false;
  }
  // A view not yet laid out may have no cell on screen; that must not pass for settled.
  return seen > 0;
}

void GalleryTest::opensWithTheMainWindowsSubset() {
  openForm(fixture_->root());
  // Of the five named galaxies only number 3, type .LBR1.., is of family B, and the fillers are in
  // no subset. The members are galaxy numbers, not rows.
  Control<QRadioButton>(*form_, "rb_FAM_B")->setChecked(true);
  GalleryWindow* window = openGallery();
  QCOMPARE(window->windowTitle(), QStringLiteral("KALDO Gallery"));
  QCOMPARE(Control<QComboBox>(*window, "familyChoice")->currentText(), QStringLiteral("B"));
  QCOMPARE(Control<QComboBox>(*window, "classChoice")->currentText(), QStringLiteral("any"));
  QCOMPARE(count(), QStringLiteral("1 galaxy"));
  QCOMPARE(window->model()->members(), (std::vector<std::int32_t>{3}));

  // Opened again over another subset, it takes that one in place of its choices.
  Control<QRadioButton>(*form_, "rb_CLASS_S")->setChecked(true);
  // Closing only hides the gallery, so `window` stays usable and the second opening shows the same
  // object. Class S then holds galaxies 1 and 5, and the family goes back to "any".
  window->close();
  openGallery();
  QCOMPARE(Control<QComboBox>(*window, "familyChoice")->currentText(), QStringLiteral("any"));
  QCOMPARE(window->model()->members(), (std::vector<std::int32_t>{1, 5}));
  QCOMPARE(count(), QStringLiteral("2 galaxies"));
}

// Opens the gallery by key and by button and closes it by Escape and by Ctrl+W; the main window
// has to stay open. With no subset chosen the whole catalogue is counted.
void GalleryTest::opensFromTheKeyAndTheButton() {
  openForm(fixture_->root());
  QTest::keyClick(form_.get(), Qt::Key_G);
  QVERIFY(gallery() != nullptr);
  QVERIFY(QTest::qWaitForWindowActive(gallery()));
  QCOMPARE(count(), QStringLiteral("4458 galaxies"));
  QTest::keyClick(gallery()->view(), Qt::Key_Escape);
  QTRY_VERIFY(!gallery()->isVisible());
  QVERIFY(form_->isVisible());
  QTest::mouseClick(Control(*form_, "sb_Gallery"), Qt::LeftButton);
  QVERIFY(QTest::qWaitForWindowActive(gallery()));
  QTest::keyClick(gallery()->view(), Qt::Key_W, Qt::ControlModifier);
  QTRY_VERIFY(!gallery()->isVisible());
}

// Limits are inclusive. A btmag_max of 13 keeps galaxies 1, 3, 4 and 5, as number 4 stands at
// exactly 13.00 and the fillers at 14.00; a btmag_min of 12 then drops number 3 at 10.50. With
// both ends open again, the galaxy without a magnitude is counted once more.
void GalleryTest::countFollowsEachChoice_data() {
  // Choices made one after another from the whole catalogue: a combo box (by object name) to an
  // item, or a range end to a text; the count shown after each.
  QTest::addColumn<QStringList>("steps");  // "name=value"
  QTest::addColumn<QStringList>("counts");
  // Spirals leaves galaxies 1 and 5, and both are of stage b. Family A leaves number 1, as number
  // 5 is SAB, and its variety is (s), so (rs) leaves nothing.
  QTest::newRow("groups narrowed one by one")
      << QStringList{"classChoice=Spirals", "stageChoice=b", "familyChoice=A", "varietyChoice=(rs)"}
      << QStringList{"2 galaxies", "2 galaxies", "1 galaxy", "0 galaxies"};
  QTest::newRow("a choice given back")
      << QStringList{"familyChoice=B", "familyChoice=any", "varietyChoice=(rs)"}
      << QStringList{"1 galaxy", "4458 galaxies", "1 galaxy"};
  // Galaxy 2 has no magnitude and 2 and 4 no distance: a bounded range leaves them out.
  QTest::newRow("magnitude range") << QStringList{"btmag_max=13", "btmag_min=12", "btmag_min=", "btmag_max="}
                                   << QStringList{"4 galaxies", "3 galaxies", "4 galaxies", "4458 galaxies"};
  // Galaxies 1 and 5 lie beyond 100 and 2 and 4 have no distance, which leaves number 3 and the
  // 4453 fillers. Number 3 is the one lenticular, and it is nearer than 100.
  QTest::newRow("distance range with a subset")
      << QStringList{"distance_max=100", "classChoice=Lenticulars", "distance_min=100"}
      << QStringList{"4454 galaxies", "1 galaxy", "0 galaxies"};
  QTest::newRow("unfinished number leaves its end open") << QStringList{"btmag_max=-"} << QStringList{"4458 galaxies"};
  // Number parsers commonly accept "nan", and every comparison with it is false, so taken as a
  // limit it would empty the selection.
  QTest::newRow("not a number leaves its end open") << QStringList{"btmag_max=nan", "btmag_min=abc"}
                                                   << QStringList{"4458 galaxies", "4458 galaxies"};
}

void GalleryTest::countFollowsEachChoice() {
  QFETCH(QStringList, steps);
  QFETCH(QStringList, counts);
  openForm(fixture_->root());
  GalleryWindow* window = openGallery();
  for (qsizetype k = 0; k < steps.size(); ++k) {
    // The part before the first "=" names the control and the rest is the value, so "btmag_min="
    // gives an empty text and opens that end again. A name that belongs to no combo box is looked
    // up as a line edit.
    const QString name = steps[k].section(u'=', 0, 0);
    const QString value = steps[k].section(u'=', 1);
    if (auto* choice = window->findChild<QComboBox*>(name)) {
      const int item = choice->findText(value);
      // An item not found gives -1, which would clear the combo box and test something else.
      QVERIFY2(item >= 0, qPrintable(steps[k]));
      choice->setCurrentIndex(item);
    } else {
      Control<QLineEdit>(*window, qPrintable(name))->setText(value);
    }
    // Read at once, without waiting: the selection has to be filtered by the time the control's
    // setter returns.
    QCOMPARE(count(), counts[k]);
    // The number in the label has to be the number of rows, "4458 galaxies" against 4458.
    QCOMPARE(window->model()->rowCount(), count().section(u' ', 0, 0).toInt());
  }
}

// With no subset, row r holds galaxy r + 1, so each key's effect can be read from the main
// window's galaxy number.
void GalleryTest::thumbnailKeysMoveTheMainWindowsGalaxy() {
  openForm(fixture_->root());
  show(1);
  GalleryWindow* window = openGallery();
  // Rows enough for Page Down to pass more than one, whatever the test screen's size.
  window->resize(1000, 700);
  QListView* view = window->view();
  // The resize takes effect later, and the steps below depend on the final layout.
  QTRY_VERIFY(view->viewport()->height() > 3 * view->gridSize().height());
  QCOMPARE(view->currentIndex().row(), 0);
  QTest::keyClick(view, Qt::Key_Right);
  QCOMPARE(shownGalaxy(), 2);
  QCOMPARE(LabelText(*form_, "lb_PGCname"), QStringLiteral("PGC 002"));
  QTest::keyClick(view, Qt::Key_Down);
  // Taken from the view, as the number of thumbnails in a row depends on the width the platform
  // gives. With five in a row, Down from galaxy 2 would reach galaxy 7.
  const int perRow = view->viewport()->width() / view->gridSize().width();
  QCOMPARE(shownGalaxy(), 2 + perRow);
  QTest::keyClick(view, Qt::Key_End);
  QCOMPARE(shownGalaxy(), 4458);
  QTest::keyClick(view, Qt::Key_Home);
  QCOMPARE(shownGalaxy(), 1);
  QTest::keyClick(view, Qt::Key_PageDown);
  // From galaxy 1 a single row down is 1 + perRow, so passing 2 + perRow shows that Page Down went
  // further than one row.
  QVERIFY(shownGalaxy() > 2 + perRow);
  // A click chooses too; Enter shows the same galaxy and hands the focus back to the main window.
  const QModelIndex fifth = window->model()->index(4);
  // Page Down may have moved the fifth cell out of the viewport, and a click at its position would
  // then miss it.
  view->scrollTo(fifth);
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(fifth).center());
  QCOMPARE(shownGalaxy(), 5);
  QTest::keyClick(view, Qt::Key_Return);
  QCOMPARE(shownGalaxy(), 5);
  QTRY_VERIFY(form_->isActiveWindow());
}

void GalleryTest::browsingTheMainWindowMovesTheCurrentThumbnail() {
  openForm(fixture_->root());
  Control<QRadioButton>(*form_, "rb_CLASS_S")->setChecked(true);
  show(1);
  GalleryWindow* window = openGallery();
  // In Class S the rows are galaxies 1 and 5, so row 1 below means galaxy 5.
  QCOMPARE(window->view()->currentIndex().row(), 0);
  form_->sb_nextClick();  // the first Next in Class S shows its first member, galaxy 1, then 5
  form_->sb_nextClick();
  QCOMPARE(shownGalaxy(), 5);
  QCOMPARE(window->view()->currentIndex().row(), 1);
  // A galaxy outside the selection leaves the current thumbnail where it is.
  show(3);
  QCOMPARE(window->view()->currentIndex().row(), 1);
  QCOMPARE(shownGalaxy(), 3);
  // The picture kind follows the main window's.
  QVERIFY(window->delegate()->enhanced());
  // A click on the main window's picture switches between the enhanced and the original kind.
  form_->ImageControl1Click();
  QVERIFY(!window->delegate()->enhanced());
}

void GalleryTest::copiesTheSelectedGalaxiesAsATable() {
  openForm(fixture_->root());
  Control<QRadioButton>(*form_, "rb_CLASS_S")->setChecked(true);
  GalleryWindow* window = openGallery();
  // Text left on the clipboard from before must not pass for this copy.
  QGuiApplication::clipboard()->clear();
  QTest::keyClick(window->view(), Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(window->view(), Qt::Key_C, Qt::ControlModifier);
  const QStringList lines = QGuiApplication::clipboard()->text().split(u'\n', Qt::SkipEmptyParts);
  // A header and the two spirals, galaxy 1 in lines[1] and galaxy 5 in lines[2]. Skipping empty
  // parts lets the text end in a line break.
  QCOMPARE(lines.size(), 3);
  QCOMPARE(lines[0].split(u'\t').size(), 11);
  QVERIFY(lines[0].startsWith(QStringLiteral("PGC\tName\tType\t")));
  const QStringList fifth = lines[2].split(u'\t');
  QCOMPARE(fifth.size(), 11);
  QCOMPARE(fifth[0], QStringLiteral("PGC 005"));
  QCOMPARE(fifth[1], QStringLiteral("NGC 224"));
  QCOMPARE(fifth[2], QStringLiteral("SAB(s)b"));
  // The cell carries the label's wording, not the bare number.
  QCOMPARE(fifth[3], QStringLiteral("BTmag: 12.34"));
  QVERIFY(lines[1].startsWith(QStringLiteral("PGC 001\tNGC 4486\t")));
}

// Plays a whole send against a hub inside the test: the lock file names the hub's address,
// SAMP_HUB names the lock file, and the table the client took is read back from its URL.
void GalleryTest::sendsTheSelectionOverSampAsATable() {
  FakeSampHub hub({{"TOPCAT"}});
  QTemporaryDir scratch;
  const QString lock = scratch.filePath(QStringLiteral("lock"));
  kaldo::testing::WriteFile(QFile::encodeName(lock).toStdString(),
                            QByteArray("samp.secret=s\nsamp.profile.version=1.3\nsamp.hub.xmlrpc.url=") + QByteArray::fromStdString(hub.url()) + "\n");
  // The old value is captured before the next line overwrites it, and is put back on every way
  // out, a failed check included.
  const auto restoreHub = qScopeGuard([hub = qgetenv("SAMP_HUB")] { qputenv("SAMP_HUB", hub); });
  // Set before the form opens, so that whenever the form looks for a hub it finds this one.
  qputenv("SAMP_HUB", QByteArray("std-lockurl:file://") + QFile::encodeName(lock));
  openForm(fixture_->root());
  GalleryWindow* window = openGallery();
  Control<QLineEdit>(*window, "btmag_max")->setText(QStringLiteral("13"));
  Control<QComboBox>(*window, "sortKey")->setCurrentIndex(1);
  Control<QCheckBox>(*window, "sortDescending")->setChecked(true);
  const std::vector<std::int32_t> members = window->model()->members();
  QCOMPARE(members.size(), std::size_t{4});
  // The sorted order has to differ from catalogue order, or the comparison of the table's rows
  // with the members would not show that the sorting was kept.
  QVERIFY(!std::is_sorted(members.begin(), members.end()));

  // Listens before the key is pressed, so that a quick outcome is not missed. The signal carries
  // success first and the message second.
  QSignalSpy outcome(form_->samp(), &kaldo::ui::SampActions::finished);
  QTest::keyClick(window->view(), Qt::Key_T, Qt::ControlModifier | Qt::ShiftModifier);
  QTRY_COMPARE(outcome.count(), 1);
  QCOMPARE(outcome.at(0).at(1).toString(), QStringLiteral("Sent KALDO BTmag up to 13 (4 galaxies) to TOPCAT: loaded."));
  QVERIFY(outcome.at(0).at(0).toBool());
  const std::vector<std::string> urls = hub.tableUrlsTaken("TOPCAT");
  QCOMPARE(urls.size(), std::size_t{1});
  QCOMPARE(TableRows(urls[0]), members);
  // The context menu lists the send.
  bool listed = false;
  for (const QAction* action : window->view()->actions())
    listed = listed || action->shortcut() == QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_T);
  QVERIFY(listed);
}

// Both file types, a suffix that is refused, and a cancelled dialog; the upper-case suffix shows
// that case does not matter.
void GalleryTest::savesAContactSheet_data() {
  QTest::addColumn<QString>("name");  // the name chosen in the dialog; empty: cancelled
  QTest::addColumn<QString>("error");  // the start of the error reported; empty: none
  QTest::newRow("pdf") << QStringLiteral("sheet.pdf") << QString();
  QTest::newRow("png, suffix in capitals") << QStringLiteral("sheet.PNG") << QString();
  QTest::newRow("other suffix") << QStringLiteral("sheet.jpg")
                                << QStringLiteral("A contact sheet is written as a PDF (.pdf) or a PNG (.png) file");
  QTest::newRow("cancelled") << QString() << QString();
}

void GalleryTest::savesAContactSheet() {
  QFETCH(QString, name);
  QFETCH(QString, error);
  QTemporaryDir folder;
  QString path = name.isEmpty() ? QString() : folder.filePath(name);
  QString suggested;
  // The chooser stands in for the save dialog, which would wait for a user. It notes the name
  // offered and answers with the path of this data row, a null string meaning cancelled.
  const kaldo::ui::SaveNameChooser previous =
      kaldo::ui::SetSaveNameChooser([&suggested, path](QWidget*, const QString& offered) {
        suggested = offered;
        return path;
      });
  // The chooser refers to the local `suggested`, so it has to be taken out before this function
  // ends.
  const auto restore = qScopeGuard([previous] { kaldo::ui::SetSaveNameChooser(previous); });
  openForm(fixture_->root());
  Control<QRadioButton>(*form_, "rb_CLASS_S")->setChecked(true);
  GalleryWindow* window = openGallery();
  QTest::keyClick(window->view(), Qt::Key_S, Qt::ControlModifier);
  // The name comes from the subset, with the blank in "Class S" turned into an underscore. It is
  // offered before any answer, so it is checked for the cancelled row too.
  QVERIFY2(suggested.endsWith(QStringLiteral("/kaldo-Class_S.pdf")), qPrintable(suggested));

  if (!error.isEmpty()) {
    QCOMPARE(errors_->messages().size(), 1);
    QVERIFY2(errors_->messages()[0].startsWith(error), qPrintable(errors_->messages()[0]));
    // The expected error is taken off the record, as cleanup() fails on any message left.
    errors_->clear();
  }
  // A refused suffix and a cancelled dialog must leave no file behind, not even an empty one.
  const QStringList written = QDir(folder.path()).entryList(QDir::Files);
  if (!error.isEmpty() || path.isEmpty()) {
    QVERIFY2(written.isEmpty(), qPrintable(written.join(u' ')));
    return;
  }
  // The file keeps the name as typed, "sheet.PNG" with its capitals, and nothing else is written
  // beside it.
  QCOMPARE(written, QStringList{name});
  QFile file(path);
  QVERIFY(file.open(QIODevice::ReadOnly));
  if (name.endsWith(QStringLiteral(".pdf"))) {
    QVERIFY(file.read(5) == "%PDF-");
  } else {
    // The format is named, so the content has to be a PNG, whatever the suffix says.
    const QImage sheet(path, "PNG");
    QVERIFY(!sheet.isNull());
    // The size expected for a sheet of the two galaxies in Class S.
    QCOMPARE(sheet.size(), kaldo::ui::ContactSheetPngSize(2));
  }
}

// Makes choices in one form, destroys it and opens a second on the same settings. No subset is
// chosen in the main window, so the gallery keeps the remembered choices instead of taking a
// subset over.
void GalleryTest::choicesAndSizeAreRemembered() {
  openForm(fixture_->root());
  GalleryWindow* window = openGallery();
  Control<QComboBox>(*window, "stageChoice")->setCurrentIndex(
      Control<QComboBox>(*window, "stageChoice")->findText(QStringLiteral("b")));
  Control<QLineEdit>(*window, "btmag_max")->setText(QStringLiteral("12.5"));
  Control<QComboBox>(*window, "sortKey")->setCurrentIndex(1);
  Control<QSlider>(*window, "thumbnailSize")->setValue(96);
  window->setGeometry(40, 50, 700, 500);
  // Read back after setting, as the platform may adjust what was asked for. Only the size is
  // compared later.
  const QRect placed = window->geometry();
  window->close();
  // The gallery goes with its form, so `window` is fetched again below before it is used.
  form_.reset();

  openForm(fixture_->root());
  window = openGallery();
  QCOMPARE(Control<QComboBox>(*window, "stageChoice")->currentText(), QStringLiteral("b"));
  QCOMPARE(Control<QLineEdit>(*window, "btmag_max")->text(), QStringLiteral("12.5"));
  QCOMPARE(Control<QComboBox>(*window, "sortKey")->currentIndex(), 1);
  QCOMPARE(window->delegate()->thumbnailSize(), 96);
  QCOMPARE(window->geometry().size(), placed.size());
  // Stage b and magnitudes up to 12.5 leave galaxies 1 and 5, both at 12.34.
  QCOMPARE(count(), QStringLiteral("2 galaxies"));
}

void GalleryTest::badPicturesGiveMarkedPlaceholdersAndNoDialog() {
  // A folder of its own, as the damage would otherwise reach every later test that uses the shared
  // one.
  FixtureFolder own(FixtureFolder::Use::kChange);
  openForm(own.root());
  using kaldo::testing::PicturePath;
  const QByteArray good = kaldo::testing::EncodeJpeg({64, 48}, Qt::red);
  // Three kinds of damage: galaxy 2 has no file, 3 a file cut to a quarter, 4 a header that claims
  // 900 million pixels. Only the enhanced pictures are touched, the kind the gallery shows at
  // first.
  std::filesystem::remove(PicturePath(own.root(), "PGC0000002", true));
  Replace(PicturePath(own.root(), "PGC0000003", true), good.left(good.size() / 4));
  Replace(PicturePath(own.root(), "PGC0000004", true), JpegDeclaring({30000, 30000}));

  // Starts the gallery at the top, where the damaged galaxies are.
  show(1);
  GalleryWindow* window = openGallery();
  QTRY_VERIFY(visibleThumbnailsSettled());
  const auto look = [window](int row) { return window->delegate()->LookOf(window->model()->index(row)); };
  const auto tip = [window](int row) { return window->delegate()->ToolTip(window->model()->index(row)); };
  // Rows count from 0, so rows 1 to 3 are the damaged galaxies 2 to 4. Rows 0 and 4 are undamaged
  // neighbours and row 5 is the first filler, which must still load.
  QCOMPARE(look(0), ThumbnailDelegate::Look::Thumbnail);
  QCOMPARE(look(4), ThumbnailDelegate::Look::Thumbnail);
  QCOMPARE(look(5), ThumbnailDelegate::Look::Thumbnail);
  for (int row : {1, 2, 3}) QCOMPARE(look(row), ThumbnailDelegate::Look::Failed);
  QVERIFY2(tip(1).contains(QStringLiteral("No picture: ")) && tip(1).contains(QStringLiteral("PGC0000002_enh.jpg")),
           qPrintable(tip(1)));
  QVERIFY2(tip(2).contains(QStringLiteral("Loading bitmap failed")), qPrintable(tip(2)));
  // A file cut short must not be blamed on the size limit, which is the reason given for galaxy 4
  // alone.
  QVERIFY2(!tip(2).contains(QStringLiteral("MiB a picture may take")), qPrintable(tip(2)));
  // Refused by its header, before any pixel is decoded, and the tooltip says why.
  QVERIFY2(tip(3).contains(QStringLiteral("Loading bitmap failed")) &&
               tip(3).contains(QStringLiteral("30000 \u00D7 30000 pixels, more than the")),
           qPrintable(tip(3)));
  QVERIFY(tip(3).startsWith(QStringLiteral("PGC 004\n")));
  QVERIFY(!tip(0).contains(QStringLiteral("No picture")));

  // The mark is drawn: the failed thumbnail's frame is red, the placeholder's middle dark.
  const QImage shot = window->view()->viewport()->grab().toImage();
  const QRect failed = window->view()->visualRect(window->model()->index(1));
  // Near the top edge in the middle of the cell, where the frame runs. The limits on red and green
  // leave room for the exact shade.
  const QColor frame = shot.pixelColor(failed.center().x(), failed.top() + 5);
  QVERIFY2(frame.red() > 150 && frame.green() < 100, qPrintable(frame.name()));
  QVERIFY(errors_->messages().isEmpty());
}

void GalleryTest::requestsNotStartedAreDropped() {
  openForm(fixture_->root());
  // A cache of 1 MiB and a single worker, so requests wait in a queue and it can be counted how
  // many were started.
  ThumbnailLoader loader(1024 * 1024, 1);
  // All requests read the same file; the galaxy number in the key is what tells them apart.
  const auto request = [this](std::int32_t galaxy) {
    return ThumbnailLoader::Request{{galaxy, true, 32},
                                    kaldo::testing::PicturePath(fixture_->root(), "PGC0000001", true), {}};
  };
  std::vector<ThumbnailLoader::Request> first;
  for (std::int32_t galaxy = 1; galaxy <= 10; ++galaxy) first.push_back(request(galaxy));
  loader.Want(std::move(first));
  // A new Want takes the place of the requests still waiting instead of joining them, so galaxies
  // 2 to 10 are dropped.
  loader.Want({request(20)});
  QTRY_VERIFY(loader.Idle());
  // One worker: galaxy 1 had started; 2 to 10 scrolled away before their turn.
  QCOMPARE(loader.decodesStarted(), 2);
  QVERIFY(loader.Thumbnail({1, true, 32}) != nullptr);
  QVERIFY(loader.Thumbnail({20, true, 32}) != nullptr);
  QVERIFY(loader.Thumbnail({2, true, 32}) == nullptr);
  // The 64 × 48 picture is fitted into a square of 32 with its proportions kept, which gives 32 ×
  // 24.
  QCOMPARE(loader.Thumbnail({20, true, 32})->size(), QSize(32, 24));
}

void GalleryTest::cacheStaysWithinItsBoundOverTheWholeCatalogue() {
  {
    // The inner block ends the QSettings object, which writes its values out, before the form
    // opens and reads them.
    QSettings settings(QStringLiteral("kaldo-explorer"), QStringLiteral("kaldo-explorer"));
    // One MiB is far too little for the catalogue: at four bytes a pixel a 64 × 48 thumbnail takes
    // 12288 bytes, so about 85 fit, against 4458 galaxies.
    settings.setValue(QStringLiteral("gallery/thumbnailCacheMiB"), 1);
    settings.setValue(QStringLiteral("gallery/thumbnailSize"), 64);
  }
  openForm(fixture_->root());
  GalleryWindow* window = openGallery();
  window->resize(700, 500);
  ThumbnailLoader* loader = window->loader();
  QCOMPARE(loader->cacheLimit(), 1024 * 1024);
  QScrollBar* scroll = window->view()->verticalScrollBar();
  // Until the view is laid out the maximum is 0, and the loop below would stop at its first check.
  QTRY_VERIFY(scroll->maximum() > 0);
  // The gallery opens at the main window's galaxy, drawn at random; the walk starts at the top.
  scroll->setValue(0);
  int steps = 0;
  for (;;) {
    QTRY_VERIFY(visibleThumbnailsSettled());
    // Checked at every stop, so that going over the bound halfway is noticed even if the cache
    // shrinks again later.
    QVERIFY2(loader->cachedBytes() <= loader->cacheLimit(), qPrintable(QString::number(loader->cachedBytes())));
    // Asked after the checks, so the last screenful is checked too. The scroll bar holds the value
    // at its maximum, so the last step may be shorter than a screenful.
    if (scroll->value() >= scroll->maximum()) break;
    scroll->setValue(scroll->value() + window->view()->viewport()->height());
    ++steps;
  }
  // Guards against a walk too short to push anything out of the cache.
  QVERIFY(steps > 20);
  // Thumbnails far behind were let go; the last screenful is there.
  QVERIFY(loader->Thumbnail({1, true, 64}) == nullptr);
  QVERIFY(loader->Thumbnail({4458, true, 64}) != nullptr);
}

// What tests and measurements wait on: it never comes while a thumbnail on screen is still a
// placeholder, and after a scroll it comes again once the new screenful is drawn.
void GalleryTest::saysWhenTheScreenfulIsPainted() {
  openForm(fixture_->root());
  GalleryWindow* window = openGallery();
  QSignalSpy painted(window, &GalleryWindow::visibleThumbnailsPainted);
  int early = 0;
  // Looks at the thumbnails at the moment of the signal; by the time the test's own wait ends, a
  // placeholder could have been filled.
  connect(window, &GalleryWindow::visibleThumbnailsPainted, this, [this, &early] {
    if (!visibleThumbnailsSettled()) ++early;
  });
  QTRY_VERIFY(!painted.isEmpty());
  QScrollBar* scroll = window->view()->verticalScrollBar();
  QTRY_VERIFY(scroll->maximum() > 0);
  // Drops the signals of the first screenful, so that the next wait ends only on one sent after
  // this point.
  painted.clear();
  scroll->setValue(scroll->maximum());
  QTRY_VERIFY(!painted.isEmpty());
  // The last galaxy is on screen after the scroll, so its thumbnail has to be in the cache when
  // the signal comes.
  QVERIFY(window->loader()->Thumbnail({4458, true, window->delegate()->thumbnailSize()}) != nullptr);
  QCOMPARE(early, 0);
}

// The chosen thumbnail is told apart, its two lines readable on the highlight; the others keep
// the window's own background.
void GalleryTest::selectedThumbnailsStandOnTheHighlight() {
  openForm(fixture_->root());
  // Makes the first cell the current one, and leaves the second beside it as the unselected cell
  // to compare.
  show(1);
  GalleryWindow* window = openGallery();
  QListView* view = window->view();
  QTRY_VERIFY(visibleThumbnailsSettled());
  QCOMPARE(view->currentIndex().row(), 0);
  const QImage shot = view->viewport()->grab().toImage();
  // Just inside each cell's top-left corner: outside the thumbnail and the text.
  const auto corner = [&](int row) {
    return shot.pixelColor(view->visualRect(window->model()->index(row)).topLeft() + QPoint(1, 1));
  };
  // The active group of the palette, as openGallery() has waited for the window to be active.
  const QColor highlight = view->palette().color(QPalette::Active, QPalette::Highlight);
  QCOMPARE(corner(0).rgb(), highlight.rgb());
  QVERIFY(corner(1).rgb() != highlight.rgb());
}

// Under each thumbnail its NGC, UGC or IC name, or its PGC designation where it has no other, as
// galaxy 4 of the fixture (its principal name is a PGC name).
void GalleryTest::everyThumbnailIsNamed() {
  openForm(fixture_->root());
  GalleryWindow* window = openGallery();
  const auto name = [window](int row) { return window->model()->index(row).data(Qt::DisplayRole).toString(); };
  // Row 0 is NGC4486 in the data file and shows with a blank. Row 3 has only PGC000004 and falls
  // back to the short designation.
  QCOMPARE(name(0), QStringLiteral("NGC 4486"));
  QCOMPARE(name(3), QStringLiteral("PGC 004"));
}

// So that nobody takes the selection for narrowed when that end is left open.
void GalleryTest::anEndThatIsNoNumberIsMarked() {
  openForm(fixture_->root());
  GalleryWindow* window = openGallery();
  auto* end = Control<QLineEdit>(*window, "btmag_max");
  // Marked and unmarked texts take turns, so each step also shows that the mark is set or taken
  // away again. "inf" may parse as a number but is no usable limit, and an empty end is simply
  // open.
  for (const auto& [text, marked] : {std::pair{QStringLiteral("12,5x"), true}, std::pair{QStringLiteral("12.5"), false},
                                     std::pair{QStringLiteral("inf"), true}, std::pair{QString(), false}}) {
    end->setText(text);
    QCOMPARE(end->property("unreadable").toBool(), marked);
    QCOMPARE(end->toolTip().contains(QStringLiteral("is not a number")), marked);
  }
}

void GalleryTest::resizingTheThumbnailsKeepsTheCurrentOneInSight() {
  openForm(fixture_->root());
  // Far down the catalogue, where a change in thumbnails per row shifts the current one by many
  // screenfuls. Galaxy 2000 is row 1999.
  show(2000);
  GalleryWindow* window = openGallery();
  QListView* view = window->view();
  QTRY_COMPARE(view->currentIndex().row(), 1999);
  auto* size = Control<QSlider>(*window, "thumbnailSize");
  // Goes to the smallest size, the largest and then the middle, so the view has to follow when
  // cells grow and when they shrink.
  for (const int value : {size->minimum(), size->maximum(), (size->minimum() + size->maximum()) / 2}) {
    size->setValue(value);
    // Being partly in sight is enough, and the wait allows for a layout that comes later.
    QTRY_VERIFY(view->viewport()->rect().intersects(view->visualRect(view->currentIndex())));
  }
}

// The class is defined in this source file, so the code moc makes for its Q_OBJECT is included at
// the end, after the definition.
KALDO_UI_TEST_MAIN(GalleryTest)
#include "gallery_test.moc"

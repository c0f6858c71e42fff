// The main window driven by keyboard alone, keys pressed on whatever has the focus as a user
// would: browsing, the picture toggle, the About window, the search box, quitting, and the
// clipboard (also through the picture's context menu, which offers the SAMP sends too).
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QTest>

#include <memory>

#include "fixture_catalogue.h"
#include "ui/about/about.h"
#include "ui/main/kaldo_gal.h"
#include "ui/widgets/image_control.h"
#include "window_test_support.h"

using kaldo::testing::DominantColour;
using kaldo::testing::ErrorRecorder;
using kaldo::testing::FixtureFolder;
using kaldo::testing::LabelText;
using kaldo::ui::ImageControl;
using kaldo::ui::TForm1;
using kaldo::ui::TForm2;

namespace {

// The clipboard texts of fixture galaxies 5 and 4, from the worked examples for their fields
// (right ascension 187.705930 and declination 12.391123 with distances 54.30/54.40/54.20 and a
// diameter field of 1.20; right ascension and declination 0 with no distance). Galaxy 4 has a
// PGC principal name and no distance, so those two lines are left out; no line ends in a blank.
const QString kGalaxy5Text = QStringLiteral(
    "PGC 005\n"
    "NGC 224\n"
    "SAB(s)b\n"
    "RA: 12h 30m 49s\n"
    "Dec: 12\u00B0 23' 28\"\n"
    "SGL: 103.4\u00B0\n"
    "SGB: -1.851\u00B0\n"
    "SGL is 0.358\u00B0 left of approximate Virgo Cluster center, along supergalactic equator\n"
    "BTmag: 12.34\n"
    "Distance: 177.1 Mly\n"
    "Diameter: 1.585 arc min;  81.65 kly");
// With no distance the last line also stops after the angular size. The diameter field of 1.20 is
// a logarithm in tenths of an arc minute: 10^1.20 = 15.85 tenths, which gives the 1.585 arc min in
// both texts. The kly figure of galaxy 5 needs its distance as well.
const QString kGalaxy4Text = QStringLiteral(
    "PGC 004\n"
    "IA(rs)m\n"
    "RA: 0h 0m 0s\n"
    "Dec: 0\u00B0 0' 0\"\n"
    "SGL: 293.2\u00B0\n"
    "SGB: 12.7\u00B0\n"
    "SGL is 170\u00B0 right of approximate Virgo Cluster center, along supergalactic equator\n"
    "BTmag: 13.00\n"
    "Diameter: 1.585 arc min");

}  // namespace

// Qt Test runs init() and cleanup() around every test function, and again for each row of a _data
// function, so each case starts with new windows, a cleared clipboard and the focus the main
// window gives itself. Only the fixture folder is shared by the whole run.
class KeyboardTest : public QObject {
  Q_OBJECT

 private slots:
  // Built once for the whole run, so a test that changed files in the folder would change what
  // later tests read.
  void initTestCase() { fixture_ = std::make_unique<FixtureFolder>(); }
  void init();
  void cleanup();

  void focusStartsOnThePicture();
  void browsingKeys_data();
  void browsingKeys();
  void searchBoxKeepsTheKeysItEdits();
  void radioGroupKeepsItsArrows();
  void tabVisitsTheControlsInReadingOrder();
  void tabEntersARadioGroupOnItsCheckedButton();
  void clickOnARadioLeavesTheFocusWhereItWas();
  void randomKey();
  void toggleKey();
  void aboutWindowKeys();
  void findKeysFocusTheSearchBoxWithItsTextSelected_data();
  void findKeysFocusTheSearchBoxWithItsTextSelected();
  void enterInTheSearchBoxSearches_data();
  void enterInTheSearchBoxSearches();
  void quitKey();
  void copyGalaxyText_data();
  void copyGalaxyText();
  void copyLeavesASelectionInTheSearchBoxToTheBox();
  void copyPicture();
  void pictureContextMenuOffersViewSaveCopiesAndSends();

 private:
  template <typename T = QWidget>
  T* control(const char* name) const {
    // The plain QWidget default is enough to set or compare the focus; a test names the concrete
    // class when it needs isChecked(), text() or the picture.
    return kaldo::testing::Control<T>(*form_, name);
  }
  // A key pressed on whatever holds the keyboard focus, as the keyboard itself would deliver it.
  void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    // The focus is looked up anew for each key, so a key that moves it decides where the next one
    // goes; the Tab tests rely on this. With no focus widget the key goes to the main window, even
    // if another window is the active one.
    QWidget* target = QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : form_.get();
    QTest::keyClick(target, Qt::Key(key), modifiers);
  }
  // The index is set as well as displayed, because browsing steps from the index in the state and
  // shownGalaxy() reads that same value.
  void show(int galaxy) {
    form_->explorer().state().idx_galaxy = galaxy;
    form_->explorer().DisplayGalaxy(galaxy);
  }
  // This is the index in the state, which show() writes itself. It does not prove that the labels
  // followed, so tests that care about the display compare pgcLabel() too.
  int shownGalaxy() const { return form_->explorer().state().idx_galaxy; }
  QString pgcLabel() const { return LabelText(*form_, "lb_PGCname"); }

  // Members are destroyed in reverse order, so the fixture folder outlives the window that was
  // given its root.
  std::unique_ptr<FixtureFolder> fixture_;
  std::unique_ptr<ErrorRecorder> errors_;
  std::unique_ptr<TForm1> form_;
  std::unique_ptr<TForm2> about_;
};

// The recorder is made before the windows so that it is already there while they are being built.
void KeyboardTest::init() {
  errors_ = std::make_unique<ErrorRecorder>();
  form_ = std::make_unique<TForm1>(fixture_->root());
  about_ = std::make_unique<TForm2>();
  form_->setAboutWindow(about_.get());
  form_->show();
  // Window shortcuts answer in the active window only.
  QVERIFY(QTest::qWaitForWindowActive(form_.get()));
  // The clipboard outlives the window, and several tests expect the same text of galaxy 5. Without
  // this, a copy that did nothing could pass on what an earlier test left behind.
  QGuiApplication::clipboard()->clear();
}

// Every test also fails here if an error was recorded while it ran, whatever it checked itself;
// the messages, one per line, become the failure text.
void KeyboardTest::cleanup() {
  // The main window was given a bare pointer to the About window, which about_ owns, so the
  // pointer is withdrawn before that window is destroyed.
  form_->setAboutWindow(nullptr);
  about_.reset();
  // The main window goes before the messages are read, so that its destruction is covered by the
  // check as well.
  form_.reset();
  QVERIFY2(errors_->messages().isEmpty(), qPrintable(errors_->messages().join(u'\n')));
  errors_.reset();
}

// Tests that press a key without setting a focus first, such as toggleKey and copyPicture, depend
// on this starting point.
void KeyboardTest::focusStartsOnThePicture() {
  QCOMPARE(QApplication::focusWidget(), control("ImageControl1"));
}

// Galaxy 2 has a neighbour on both sides, so no row depends on what happens at the ends of the
// catalogue. The search box and the radio buttons have rows for the Page keys only, since they
// keep the arrows for themselves, as the next two tests check.
void KeyboardTest::browsingKeys_data() {
  QTest::addColumn<QString>("focus");  // object name of the control holding the focus
  QTest::addColumn<int>("key");
  QTest::addColumn<int>("expected");  // galaxy shown after the key, starting from galaxy 2
  QTest::newRow("Right on the picture") << "ImageControl1" << int(Qt::Key_Right) << 3;
  QTest::newRow("Left on the picture") << "ImageControl1" << int(Qt::Key_Left) << 1;
  QTest::newRow("Page Down on the picture") << "ImageControl1" << int(Qt::Key_PageDown) << 3;
  QTest::newRow("Page Up on the picture") << "ImageControl1" << int(Qt::Key_PageUp) << 1;
  QTest::newRow("Right on a button") << "sb_Random" << int(Qt::Key_Right) << 3;
  QTest::newRow("Left on a button") << "sb_About" << int(Qt::Key_Left) << 1;
  QTest::newRow("Page Down in the search box") << "ed_SEARCH" << int(Qt::Key_PageDown) << 3;
  QTest::newRow("Page Up in the search box") << "ed_SEARCH" << int(Qt::Key_PageUp) << 1;
  QTest::newRow("Page Down on a subset") << "rb_ALL" << int(Qt::Key_PageDown) << 3;
  QTest::newRow("Page Up on a search kind") << "rb_SEARCH_PGC" << int(Qt::Key_PageUp) << 1;
}

void KeyboardTest::browsingKeys() {
  QFETCH(QString, focus);
  QFETCH(int, key);
  QFETCH(int, expected);
  show(2);
  // The temporary byte array lives until the end of the whole statement, so the pointer into it
  // stays valid during the lookup.
  control(focus.toLatin1().constData())->setFocus();
  press(key);
  QCOMPARE(shownGalaxy(), expected);
  // The two fixed zeros suit one-digit galaxies only: 3 gives "PGC 003".
  QCOMPARE(pgcLabel(), QStringLiteral("PGC 00%1").arg(expected));
}

void KeyboardTest::searchBoxKeepsTheKeysItEdits() {
  show(2);
  auto* box = control<QLineEdit>("ed_SEARCH");
  box->setFocus();
  QTest::keyClicks(box, QStringLiteral("12A'"));
  QCOMPARE(box->text(), QStringLiteral("12A'"));
  // From the end of "12A'" the cursor goes 4, 3, 2, 3, 0, 4, so Backspace takes the apostrophe. If
  // End had not reached the box, another character would be missing.
  for (int key : {Qt::Key_Left, Qt::Key_Left, Qt::Key_Right, Qt::Key_Home, Qt::Key_End, Qt::Key_Backspace})
    press(key);
  QCOMPARE(box->text(), QStringLiteral("12A"));
  press(Qt::Key_Home);
  press(Qt::Key_Delete);
  QCOMPARE(box->text(), QStringLiteral("2A"));
  // Left and Right were pressed above, and had either reached the window's browsing, the galaxy
  // could have changed.
  QCOMPARE(shownGalaxy(), 2);
  QCOMPARE(box->hasFocus(), true);
}

void KeyboardTest::radioGroupKeepsItsArrows() {
  show(2);
  auto* all = control<QRadioButton>("rb_ALL");
  all->setFocus();
  // The arrow both moves the focus and checks the neighbour, so the next press() already goes to
  // rb_CLASS_E, and Up leads back from there.
  press(Qt::Key_Down);
  QVERIFY(control<QRadioButton>("rb_CLASS_E")->isChecked());
  press(Qt::Key_Up);
  QVERIFY(all->isChecked());
  control<QRadioButton>("rb_SEARCH_PGC")->setFocus();
  // Right is the telling key here, because on the picture or a button it browses: from galaxy 2 it
  // would show 3.
  press(Qt::Key_Right);
  QVERIFY(control<QRadioButton>("rb_SEARCH_UGC")->isChecked());
  QCOMPARE(shownGalaxy(), 2);
}

// A radio group is a single Tab stop, on its checked button, so rb_SEARCH_PGC and rb_ALL each
// stand for their whole group.
void KeyboardTest::tabVisitsTheControlsInReadingOrder() {
  const QStringList expected{"sb_next",   "sb_prev", "sb_About",      "sb_Gallery", "sb_SkyMap",
                             "rb_SEARCH_PGC", "ed_SEARCH", "sb_SEARCH", "rb_ALL",  "ImageControl1", "sb_Random"};
  // Starting on the last name of the list makes the eleven presses one full round that ends where
  // it began. The way back starts there too, so its list is the first ten names reversed, then
  // sb_Random.
  control("sb_Random")->setFocus(Qt::TabFocusReason);
  QStringList visited;
  for (int i = 0; i < expected.size(); ++i) {
    press(Qt::Key_Tab);
    visited << QApplication::focusWidget()->objectName();
  }
  QCOMPARE(visited, expected);
  QStringList back;
  for (int i = 0; i < expected.size(); ++i) {
    press(Qt::Key_Backtab);
    back << QApplication::focusWidget()->objectName();
  }
  QCOMPARE(back, (QStringList{"ImageControl1", "rb_ALL", "sb_SEARCH", "ed_SEARCH", "rb_SEARCH_PGC", "sb_SkyMap",
                              "sb_Gallery", "sb_About", "sb_prev", "sb_next", "sb_Random"}));
}

void KeyboardTest::tabEntersARadioGroupOnItsCheckedButton() {
  // Chosen by the arrows, then left and entered again by Tab.
  control("rb_ALL")->setFocus(Qt::TabFocusReason);
  // Two steps down from rb_ALL, by way of rb_CLASS_E, reach rb_CLASS_L.
  press(Qt::Key_Down);
  press(Qt::Key_Down);
  QVERIFY(control<QRadioButton>("rb_CLASS_L")->isChecked());
  QCOMPARE(QApplication::focusWidget(), control("rb_CLASS_L"));
  press(Qt::Key_Tab);
  QCOMPARE(QApplication::focusWidget(), control("ImageControl1"));
  press(Qt::Key_Backtab);
  QCOMPARE(QApplication::focusWidget(), control("rb_CLASS_L"));
  // Chosen by the mouse, or by a search that switches the catalogue.
  auto* ab = control<QRadioButton>("rb_FAM_AB");
  // A radio button answers clicks on its indicator and label, not on its whole rectangle, so the
  // click goes near the left edge at half height, where the indicator is, and not to the centre.
  QTest::mouseClick(ab, Qt::LeftButton, {}, QPoint(4, ab->height() / 2));
  // The group changes its checked button from code, without any key or click, and Tab must still
  // find the new one.
  form_->Check(kaldo::SearchButton::rb_SEARCH_IC);
  // Each group is entered from its neighbour in the Tab order: backwards from the search box into
  // the search kinds, then forwards from the search button into the subsets.
  control("ed_SEARCH")->setFocus(Qt::TabFocusReason);
  press(Qt::Key_Backtab);
  QCOMPARE(QApplication::focusWidget(), control("rb_SEARCH_IC"));
  control("sb_SEARCH")->setFocus(Qt::TabFocusReason);
  press(Qt::Key_Tab);
  QCOMPARE(QApplication::focusWidget(), ab);
  // The arrows choose from there.
  press(Qt::Key_Down);
  QVERIFY(control<QRadioButton>("rb_FAM_B")->isChecked());
}

void KeyboardTest::clickOnARadioLeavesTheFocusWhereItWas() {
  show(2);
  QWidget* picture = control("ImageControl1");
  QCOMPARE(QApplication::focusWidget(), picture);
  // One button from each group, the subsets and the search kinds.
  for (const char* name : {"rb_FAM_AB", "rb_SEARCH_NGC"}) {
    auto* radio = control<QRadioButton>(name);
    QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(4, radio->height() / 2));
    QVERIFY(radio->isChecked());
    QCOMPARE(QApplication::focusWidget(), picture);
  }
  // Right browses on, within the subset just chosen: what Next shows.
  press(Qt::Key_Right);
  // Still checked, so Right was taken as browsing and did not move to the next radio button.
  QVERIFY(control<QRadioButton>("rb_FAM_AB")->isChecked());
  const int afterRight = shownGalaxy();
  show(2);
  // The handler of Next is called directly, from the same galaxy and in the same subset, to obtain
  // the reference value. The last check rules out that both merely stayed on galaxy 2.
  form_->sb_nextClick();
  QCOMPARE(afterRight, shownGalaxy());
  QVERIFY(afterRight != 2);
}

void KeyboardTest::randomKey() {
  // Galaxy 2 is the only elliptical: Random in that subset can only show it.
  control<QRadioButton>("rb_CLASS_E")->setChecked(true);
  // Starting outside the subset makes the draw visible, since a key that did nothing would leave
  // galaxy 1.
  show(1);
  press(Qt::Key_R);
  QCOMPARE(shownGalaxy(), 2);
  // In the search box "r" is a letter of a designation, and draws nothing.
  show(1);
  // The elliptical subset is still chosen, so any draw would show galaxy 2; staying on 1 proves
  // there was none.
  control("ed_SEARCH")->setFocus();
  press(Qt::Key_R);
  QCOMPARE(shownGalaxy(), 1);
  QCOMPARE(control<QLineEdit>("ed_SEARCH")->text(), QStringLiteral("r"));
}

// The two fixture pictures differ in colour, green for the original and red for the enhanced one,
// so the picture itself is checked along with the label. The window starts on the enhanced view,
// and the first key therefore leads to the original.
void KeyboardTest::toggleKey() {
  auto* picture = control<ImageControl>("ImageControl1");
  press(Qt::Key_T);
  QCOMPARE(LabelText(*form_, "lb_view"), QStringLiteral("Current view: original image"));
  QCOMPARE(DominantColour(picture->picture()), 'g');
  press(Qt::Key_T);
  QCOMPARE(LabelText(*form_, "lb_view"), QStringLiteral("Current view: enhanced image"));
  QCOMPARE(DominantColour(picture->picture()), 'r');
  // In the search box "t" is a letter, and toggles nothing.
  control("ed_SEARCH")->setFocus();
  press(Qt::Key_T);
  QCOMPARE(LabelText(*form_, "lb_view"), QStringLiteral("Current view: enhanced image"));
  QCOMPARE(control<QLineEdit>("ed_SEARCH")->text(), QStringLiteral("t"));
}

void KeyboardTest::aboutWindowKeys() {
  for (const QKeyCombination close : {QKeyCombination(Qt::Key_Escape), QKeyCombination(Qt::CTRL | Qt::Key_W)}) {
    press(Qt::Key_F1);
    QVERIFY(about_->isVisible());
    about_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(about_.get()));
    // Sent to the About window itself, because press() falls back to the main window when nothing
    // has the focus.
    QTest::keyClick(about_.get(), close.key(), close.keyboardModifiers());
    QVERIFY(!about_->isVisible());
    QVERIFY(form_->isVisible());
    // The next round presses F1 on the main window, whose shortcuts need it to be active again.
    form_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
  }
}

void KeyboardTest::findKeysFocusTheSearchBoxWithItsTextSelected_data() {
  QTest::addColumn<int>("key");
  QTest::addColumn<int>("modifiers");
  QTest::newRow("Ctrl+F") << int(Qt::Key_F) << int(Qt::ControlModifier);
  QTest::newRow("slash") << int(Qt::Key_Slash) << int(Qt::NoModifier);
}

void KeyboardTest::findKeysFocusTheSearchBoxWithItsTextSelected() {
  QFETCH(int, key);
  QFETCH(int, modifiers);
  auto* box = control<QLineEdit>("ed_SEARCH");
  box->setText(QStringLiteral("4486"));
  // Starting from the box itself matters most for the slash, which is a printable character: it
  // must select the text, not be typed over it.
  for (const char* from : {"ImageControl1", "ed_SEARCH"}) {
    control(from)->setFocus();
    // Clears any selection left by the previous round or by the focus change, so that the one
    // found below comes from the key.
    box->deselect();
    press(key, Qt::KeyboardModifiers(modifiers));
    QVERIFY(box->hasFocus());
    QCOMPARE(box->selectedText(), QStringLiteral("4486"));
    QCOMPARE(box->text(), QStringLiteral("4486"));
  }
}

void KeyboardTest::enterInTheSearchBoxSearches_data() {
  QTest::addColumn<int>("key");
  QTest::newRow("Return") << int(Qt::Key_Return);
  QTest::newRow("Enter on the keypad") << int(Qt::Key_Enter);
}

void KeyboardTest::enterInTheSearchBoxSearches() {
  QFETCH(int, key);
  show(1);
  // Ctrl+F selects whatever the box holds, so typing replaces it; further down "99999" takes the
  // place of "0000004" without clearing the box first.
  press(Qt::Key_F, Qt::ControlModifier);
  QTest::keyClicks(control("ed_SEARCH"), QStringLiteral("0000004"));
  press(key);
  QCOMPARE(shownGalaxy(), 4);
  QCOMPARE(pgcLabel(), QStringLiteral("PGC 004"));
  // After a hit the message label holds two blanks, not an empty string.
  QCOMPARE(LabelText(*form_, "lb_SEARCH"), QStringLiteral("  "));
  // As with the button, nothing found says so and changes nothing.
  press(Qt::Key_F, Qt::ControlModifier);
  QTest::keyClicks(control("ed_SEARCH"), QStringLiteral("99999"));
  press(key);
  QCOMPARE(shownGalaxy(), 4);
  QCOMPARE(LabelText(*form_, "lb_SEARCH"), QStringLiteral("NOT Found"));
  // An empty box asks for a number, as the button does.
  control<QLineEdit>("ed_SEARCH")->clear();
  press(Qt::Key_F, Qt::ControlModifier);
  press(key);
  QCOMPARE(LabelText(*form_, "lb_SEARCH"), QStringLiteral("Type a number to search"));
}

// The About window is open when Ctrl+Q is pressed, so quitting has to close the main window even
// with a second window showing.
void KeyboardTest::quitKey() {
  press(Qt::Key_F1);
  form_->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(form_.get()));
  press(Qt::Key_Q, Qt::ControlModifier);
  QVERIFY(!form_->isVisible());
}

void KeyboardTest::copyGalaxyText_data() {
  QTest::addColumn<int>("galaxy");
  QTest::addColumn<QString>("focus");
  QTest::addColumn<QString>("expected");
  QTest::newRow("every text, from the picture") << 5 << "ImageControl1" << kGalaxy5Text;
  // The search box has the focus but no selection here, so Ctrl+C copies the galaxy; the next test
  // covers the case with a selection.
  QTest::newRow("empty texts left out, from the search box") << 4 << "ed_SEARCH" << kGalaxy4Text;
  QTest::newRow("from a subset") << 5 << "rb_STAGE_m" << kGalaxy5Text;
}

void KeyboardTest::copyGalaxyText() {
  QFETCH(int, galaxy);
  QFETCH(QString, focus);
  QFETCH(QString, expected);
  show(galaxy);
  control(focus.toLatin1().constData())->setFocus();
  press(Qt::Key_C, Qt::ControlModifier);
  QCOMPARE(QGuiApplication::clipboard()->text(), expected);
}

void KeyboardTest::copyLeavesASelectionInTheSearchBoxToTheBox() {
  show(5);
  auto* box = control<QLineEdit>("ed_SEARCH");
  box->setText(QStringLiteral("0224"));
  box->setFocus();
  // Three characters from position 1 of "0224" are "224", which differs from both the whole box
  // and the galaxy text.
  box->setSelection(1, 3);
  press(Qt::Key_C, Qt::ControlModifier);
  QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("224"));
}

void KeyboardTest::copyPicture() {
  show(5);
  press(Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
  const QImage copied = QGuiApplication::clipboard()->image();
  // The two pictures also differ in size, so the size alone tells which view was copied, before
  // and after the toggle.
  QCOMPARE(copied.size(), kaldo::testing::kEnhancedSize);
  QCOMPARE(DominantColour(copied), 'r');
  press(Qt::Key_T);
  press(Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
  QCOMPARE(QGuiApplication::clipboard()->image().size(), kaldo::testing::kOriginalSize);
}

void KeyboardTest::pictureContextMenuOffersViewSaveCopiesAndSends() {
  show(5);
  auto* picture = control<ImageControl>("ImageControl1");
  const QPoint centre = picture->rect().center();
  QTest::mouseClick(picture, Qt::RightButton, {}, centre);
  // The simulated click carries no context-menu request of its own; a real one sends this.
  QContextMenuEvent request(QContextMenuEvent::Mouse, centre, picture->mapToGlobal(centre));
  QApplication::sendEvent(picture, &request);
  QMenu* menu = form_->pictureMenu();
  // Waits for the menu, which need not be on screen as soon as the event has been sent.
  QTRY_VERIFY(menu->isVisible());
  QStringList offered;
  for (const QAction* action : menu->actions()) offered << action->text();
  // Separators are actions with an empty text and count as positions: "Save picture…" is 1, the
  // first separator 2, and the two copies are 3 and 4, the indices used below.
  QCOMPARE(offered, (QStringList{QStringLiteral("View picture"), QStringLiteral("Save picture\u2026"), QString(),
                                  QStringLiteral("Copy galaxy texts"), QStringLiteral("Copy picture"), QString(),
                                  QStringLiteral("Send position (SAMP)"),
                                  QStringLiteral("Send subset as a table (SAMP)"), QStringLiteral("Send to"), QString(),
                                  QStringLiteral("Gallery"), QStringLiteral("Sky map")}));
  QCOMPARE(menu->actions().at(1)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
  QCOMPARE(menu->actions().at(3)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_C));
  QCOMPARE(menu->actions().at(4)->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
  QCOMPARE(shownGalaxy(), 5);
  // A right-click is no toggle.
  QCOMPARE(LabelText(*form_, "lb_view"), QStringLiteral("Current view: enhanced image"));
  // Triggering the action runs it without a click in the menu, so the menu stays open and is
  // closed by hand before cleanup() destroys the window.
  menu->actions().at(3)->trigger();
  menu->close();
  QCOMPARE(QGuiApplication::clipboard()->text(), kGalaxy5Text);
}

KALDO_UI_TEST_MAIN(KeyboardTest)
#include "keyboard_test.moc"

// The main window as designed and as screen readers see it: every control's name, parent,
// place, text, font and hint; creation and tab order; the two exclusive radio groups; the texts
// fitting their labels in the chosen fonts; and every control reachable through QAccessible with
// its name at its true place.
#include <QAbstractButton>
#include <QAccessible>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>

#include <functional>
#include <memory>
#include <set>

#include "ui/main/kaldo_gal.h"
#include "ui/widgets/fonts.h"
#include "ui/widgets/zoom_panel.h"
#include "window_test_support.h"

using kaldo::ui::TForm1;
using kaldo::ui::ZoomPanel;

namespace {

// Zero cannot be mistaken for a real pixel size, so one column carries both cases: a row with 0
// asks for the regular 12 pixel font, a row with 22 asks for the bold galaxy font at 22 pixels.
constexpr int kInterface = 0;  // the interface font (12 pixels, regular)
const QString kM87Hint = QStringLiteral(
    "degrees along Supergalactic equator from M87 (surrogate for the center of the Virgo Cluster / Local "
    "Supercluster)");

// Shared by the four rb_SEARCH_ rows. The tooltip is compared as a whole, so the line break counts
// too.
const QString kSearchKindHint = QStringLiteral(
    "Search among this catalogue's numbers\nKeys: Tab to the checked catalogue, then the arrows choose");
const QString kSubsetHint = QStringLiteral(
    "Random, Next and Prev show galaxies of this subset\nKeys: Tab to the checked subset, then the arrows choose");

}  // namespace

// One window over one fixture folder serves every test here, so what a test changes is still there
// for the next. Qt Test runs the slots in the order they are declared, calling each _data slot
// before its test. The initial radio choices, rb_ALL and rb_SEARCH_PGC, are relied on by the tab
// order test and by the radio test, which puts them back at its end. In two of the tests the row's
// tag is itself the object name to look up.
class AccessibilityTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  // Destroys the window while its fixture folder still exists.
  void cleanupTestCase() { form_.reset(); }

  void controlsAsDesigned_data();
  void controlsAsDesigned();
  void creationOrder();
  void tabOrder();
  void radioGroupsAreExclusiveByName();
  void textsFitTheirControls_data();
  void textsFitTheirControls();
  void everyControlIsReachableWithItsNameAtItsPlace_data();
  void everyControlIsReachableWithItsNameAtItsPlace();

 private:
  // Searches the whole tree below the window, not just direct children, and gives nullptr when
  // nothing has that name. Tests that take the name from a data row check the result first.
  QWidget* control(const QString& name) const { return form_->findChild<QWidget*>(name); }

  // Declared before the window because members are destroyed in reverse order: the folder must
  // outlive the window that was given its root.
  std::unique_ptr<kaldo::testing::FixtureFolder> fixture_;
  std::unique_ptr<TForm1> form_;
};

void AccessibilityTest::initTestCase() {
  fixture_ = std::make_unique<kaldo::testing::FixtureFolder>();
  form_ = std::make_unique<TForm1>(fixture_->root());
  form_->show();
  // A failure here returns at once, and Qt Test then skips the test functions. The scale is set
  // only after the wait, when the window has been given its size on screen.
  QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
  // The design itself, undistorted by the offscreen frame's few extra pixels of width.
  form_->findChild<ZoomPanel*>(QStringLiteral("Layout1"))->setScale(1.0f);
}

// Each row's tag is the objectName of the control. The values must be streamed in the order and
// with the types of the columns below; plain string literals are stored as QString.
void AccessibilityTest::controlsAsDesigned_data() {
  QTest::addColumn<QString>("parent");
  // Relative to the parent, as QWidget::geometry() reports it: rb_ALL at (15, 24) inside
  // gb_SUBSETS at (8, 495) lies at (23, 519) in Layout1.
  QTest::addColumn<QRect>("geometry");
  QTest::addColumn<QString>("text");       // empty: not checked (galaxy labels are overwritten)
  QTest::addColumn<int>("galaxyFontPx");  // kInterface for the interface font
  // Compared in every row, so an empty hint demands that the control has no tooltip.
  QTest::addColumn<QString>("hint");
  // Means two things by column: under text it skips the check, under hint it requires an empty
  // tooltip.
  const QString none;
  // Positions, sizes, captions, fonts and hints of the main window's design.
  // Hints: the designed text where there is one, then the keys that do the same.
  QTest::newRow("sb_Random") << "Layout1" << QRect(15, 8, 100, 75) << "Random" << kInterface
                             << "Show a random galaxy of the chosen subset\nKey: R";
  QTest::newRow("sb_next") << "Layout1" << QRect(118, 8, 75, 75) << "Next PGC Galaxy" << kInterface
                           << "Show the next galaxy of the chosen subset\nKeys: Right arrow, Page Down";
  QTest::newRow("sb_prev") << "Layout1" << QRect(195, 8, 75, 75) << "Prev PGC Galaxy" << kInterface
                           << "Show the previous galaxy of the chosen subset\nKeys: Left arrow, Page Up";
  QTest::newRow("ImageControl1") << "Layout1" << QRect(354, 7, 780, 780) << none << kInterface
                                 << "Click to toggle between enhanced and original images\n"
                                    "Keys: T toggles; Enter or a double-click looks closer, Ctrl+S saves;\n"
                                    "right-click or Ctrl+C / Ctrl+Shift+C copy the texts / the picture";
  QTest::newRow("lb_PGCname") << "Layout1" << QRect(15, 91, 322, 30) << none << 22 << none;
  QTest::newRow("lb_Prin_name") << "Layout1" << QRect(15, 116, 322, 30) << none << 22 << none;
  QTest::newRow("lb_RevType") << "Layout1" << QRect(15, 147, 322, 55) << none << 22 << none;
  QTest::newRow("lb_RA") << "Layout1" << QRect(15, 203, 177, 30) << none << 16 << none;
  QTest::newRow("lb_SGL") << "Layout1" << QRect(15, 265, 137, 28) << none << 16 << "Supergalactic longitude";
  QTest::newRow("lb_Bmag") << "Layout1" << QRect(15, 335, 322, 30) << none << 16 << none;
  QTest::newRow("lb_distance") << "Layout1" << QRect(15, 357, 322, 30) << none << 16 << none;
  QTest::newRow("lb_diameter") << "Layout1" << QRect(15, 386, 321, 51) << none << 16 << none;
  QTest::newRow("ed_SEARCH") << "Layout1" << QRect(55, 467, 100, 22) << none << kInterface
                             << "Enter PGC, UGC, NGC, or IC galaxy number\nKeys: Ctrl+F or / come here";
  // The empty parent is a real expectation: these four buttons sit in a container without an
  // object name, the "" entry in creationOrder(), and their positions are relative to it.
  QTest::newRow("rb_SEARCH_NGC") << "" << QRect(113, 12, 68, 19) << "NGC" << kInterface << kSearchKindHint;
  QTest::newRow("rb_SEARCH_PGC") << "" << QRect(0, 12, 49, 19) << "PGC" << kInterface << kSearchKindHint;
  QTest::newRow("rb_SEARCH_UGC") << "" << QRect(54, 12, 55, 19) << "UGC" << kInterface << kSearchKindHint;
  QTest::newRow("rb_SEARCH_IC") << "" << QRect(173, 12, 48, 19) << "IC" << kInterface << kSearchKindHint;
  QTest::newRow("sb_SEARCH") << "Layout1" << QRect(172, 465, 117, 22) << "Search" << kInterface
                             << "Click to search for entered PGC, UGC, NGC, or IC galaxy number\n"
                                "Key: Enter in the search box";
  QTest::newRow("gb_SUBSETS") << "Layout1" << QRect(8, 495, 338, 263) << "Choose subset:" << kInterface << none;
  QTest::newRow("lb_dec") << "Layout1" << QRect(15, 223, 185, 30) << none << 16 << none;
  QTest::newRow("lb_SGB") << "Layout1" << QRect(15, 287, 145, 28) << none << 16 << "Supergalactic latitude";
  // Holds only while the enhanced picture is shown; no test in this class clicks the picture or
  // presses a key that would toggle it.
  QTest::newRow("lb_view") << "Layout1" << QRect(32, 768, 304, 17) << "Current view: enhanced image" << kInterface
                           << none;
  QTest::newRow("lb_SGB_M87") << "Layout1" << QRect(188, 255, 158, 72) << none << 13 << kM87Hint;
  // Two spaces are not an empty string, so this text is checked and must match exactly.
  QTest::newRow("lb_SEARCH") << "Layout1" << QRect(171, 486, 120, 17) << "  " << kInterface << none;
  QTest::newRow("sb_About") << "Layout1" << QRect(289, 8, 58, 75) << "?" << kInterface
                            << "About the catalogue\nKey: F1";
  QTest::newRow("sb_Gallery") << "Layout1" << QRect(289, 88, 58, 30) << "Gallery" << kInterface
                              << "Many galaxies side by side, chosen by their type\nKey: G";
  QTest::newRow("sb_SkyMap") << "Layout1" << QRect(289, 205, 58, 46) << "Sky map" << kInterface
                             << "Show where the galaxies lie on the whole sky\nKey: M";
  // Only name, position and caption differ between the subset buttons; parent, size, font and hint
  // are added once in the loop below.
  const struct {
    const char* name;
    QPoint at;
    const char* caption;
  } subsets[] = {
      {"rb_ALL", {15, 24}, "ALL"},
      {"rb_CLASS_E", {15, 51}, "Class: Ellipticals"},
      {"rb_CLASS_L", {15, 67}, "Class: Lenticulars"},
      {"rb_CLASS_S", {15, 82}, "Class: Spirals"},
      {"rb_CLASS_I", {15, 98}, "Class: Irregulars"},
      {"rb_FAM_A", {15, 127}, "Family: A"},
      {"rb_FAM_AB", {15, 143}, "Family: AB"},
      {"rb_FAM_B", {15, 159}, "Family: B"},
      {"rb_VAR_s", {15, 188}, "Variety: (s)"},
      {"rb_VAR_r", {15, 204}, "Variety: (r)"},
      {"rb_VAR_rs", {15, 220}, "Variety: (rs)"},
      {"rb_STAGE_0a", {170, 51}, "Stage: 0a"},
      {"rb_STAGE_a", {170, 67}, "Stage: a"},
      {"rb_STAGE_ab", {170, 82}, "Stage: ab"},
      {"rb_STAGE_b", {170, 98}, "Stage: b"},
      {"rb_STAGE_bc", {170, 114}, "Stage: bc"},
      {"rb_STAGE_c", {170, 131}, "Stage: c"},
      {"rb_STAGE_cd", {170, 147}, "Stage: cd"},
      {"rb_STAGE_d", {170, 164}, "Stage: d"},
      {"rb_STAGE_dm", {170, 181}, "Stage: dm"},
      {"rb_STAGE_m", {170, 198}, "Stage: m"},
  };
  // Every button is 120 by 19, so the left column spans x 15 to 135 and the right one 170 to 290,
  // within the group box's width of 338.
  for (const auto& s : subsets)
    QTest::newRow(s.name) << "gb_SUBSETS" << QRect(s.at, QSize(120, 19)) << s.caption << kInterface << kSubsetHint;
}

// Checks one control per row. The first mismatch ends the row, so later properties are not
// reported until the earlier ones match.
void AccessibilityTest::controlsAsDesigned() {
  QFETCH(QString, parent);
  QFETCH(QRect, geometry);
  QFETCH(QString, text);
  QFETCH(int, galaxyFontPx);
  QFETCH(QString, hint);
  QWidget* widget = control(QString::fromLatin1(QTest::currentDataTag()));
  QVERIFY(widget);
  QCOMPARE(widget->parentWidget()->objectName(), parent);
  QCOMPARE(widget->geometry(), geometry);
  // QWidget has no common text accessor, so the caption is read according to the kind of control.
  // A control of another kind leaves shown empty and fails against any expected text.
  if (!text.isEmpty()) {
    QString shown;
    if (auto* label = qobject_cast<QLabel*>(widget)) shown = label->text();
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) shown = button->text();
    if (auto* group = qobject_cast<QGroupBox*>(widget)) shown = group->title();
    QCOMPARE(shown, text);
  }
  const QFont font = widget->font();
  if (galaxyFontPx == kInterface) {
    // pixelSize() is -1 for a font set in points, so this also requires the size to have been
    // given in pixels.
    QCOMPARE(font.pixelSize(), 12);
    QCOMPARE(font.bold(), false);
  } else {
    QCOMPARE(font.pixelSize(), galaxyFontPx);
    QCOMPARE(font.bold(), true);
    QCOMPARE(font.italic(), false);
    // QFontInfo reports the font actually found, while QFont only repeats the request; a
    // substituted family would otherwise go unnoticed.
    QVERIFY2(kaldo::ui::GalaxyFontFamilies().contains(QFontInfo(font).family()), qPrintable(QFontInfo(font).family()));
  }
  QCOMPARE(widget->toolTip(), hint);
}

void AccessibilityTest::creationOrder() {
  // Later siblings are drawn above earlier ones, so the order of creation is part of the design.
  QStringList layout;
  // children() holds direct children only, in stacking order. The search radio buttons therefore
  // appear just as their nameless container, and objects that are not widgets are left out.
  for (QObject* child : control(QStringLiteral("Layout1"))->children())
    if (child->isWidgetType()) layout << child->objectName();
  QCOMPARE(layout, (QStringList{"sb_Random", "sb_next", "sb_prev", "ImageControl1", "lb_PGCname", "lb_Prin_name",
                                "lb_RevType", "lb_RA", "lb_SGL", "lb_Bmag", "lb_distance", "lb_diameter",
                                "ed_SEARCH", "", "sb_SEARCH", "gb_SUBSETS", "lb_dec", "lb_SGB", "lb_view",
                                "lb_SGB_M87", "lb_SEARCH", "sb_About", "sb_Gallery", "sb_SkyMap"}));
  // This order differs from the reading order on screen: rb_ALL stands at the top of the box but
  // is created third.
  QStringList subsets;
  for (QObject* child : control(QStringLiteral("gb_SUBSETS"))->children())
    if (child->isWidgetType()) subsets << child->objectName();
  QCOMPARE(subsets, (QStringList{"rb_FAM_A", "rb_FAM_AB", "rb_ALL", "rb_CLASS_I", "rb_VAR_s", "rb_CLASS_E",
                                 "rb_CLASS_L", "rb_CLASS_S", "rb_FAM_B", "rb_VAR_r", "rb_VAR_rs", "rb_STAGE_0a",
                                 "rb_STAGE_a", "rb_STAGE_ab", "rb_STAGE_b", "rb_STAGE_bc", "rb_STAGE_c",
                                 "rb_STAGE_cd", "rb_STAGE_d", "rb_STAGE_dm", "rb_STAGE_m"}));
}

void AccessibilityTest::tabOrder() {
  // The order the eye reads the panel in; each radio group is one stop, its checked button.
  const QStringList expected{"sb_Random", "sb_next",   "sb_prev", "sb_About",     "sb_Gallery", "sb_SkyMap",
                             "rb_SEARCH_PGC", "ed_SEARCH", "sb_SEARCH", "rb_ALL",  "ImageControl1"};
  QStringList chain;
  QWidget* w = control(expected.first());
  // The focus chain is a ring through all widgets, so those that Tab does not stop at are filtered
  // out by their policy. Start and end are the same widget, hence the test at the bottom. The size
  // limit ends the walk at 12 names, one more than the 11 expected, so a surplus of stops shows up
  // as a failed comparison.
  do {
    if (w->focusPolicy() & Qt::TabFocus) chain << w->objectName();
    w = w->nextInFocusChain();
  } while (w != control(expected.first()) && chain.size() <= expected.size());
  QCOMPARE(chain, expected);
}

// Clicks through both groups in turn and checks each time that the other group keeps its choice.
void AccessibilityTest::radioGroupsAreExclusiveByName() {
  auto* all = qobject_cast<QRadioButton*>(control(QStringLiteral("rb_ALL")));
  auto* stage = qobject_cast<QRadioButton*>(control(QStringLiteral("rb_STAGE_m")));
  auto* pgc = qobject_cast<QRadioButton*>(control(QStringLiteral("rb_SEARCH_PGC")));
  auto* ic = qobject_cast<QRadioButton*>(control(QStringLiteral("rb_SEARCH_IC")));
  QVERIFY(all->isChecked() && pgc->isChecked());
  // A radio button reacts only on its indicator and caption, not on the blank rest of its width.
  // Four pixels in at half height hits the indicator, where the centre of a 120 pixel button with
  // a short caption could miss.
  QTest::mouseClick(stage, Qt::LeftButton, {}, QPoint(4, stage->height() / 2));
  QVERIFY(stage->isChecked() && !all->isChecked());
  QVERIFY(pgc->isChecked());  // the other group is untouched
  QTest::mouseClick(ic, Qt::LeftButton, {}, QPoint(4, ic->height() / 2));
  QVERIFY(ic->isChecked() && !pgc->isChecked() && stage->isChecked());
  // Puts back the starting choice in both groups, since the window is shared with the tests that
  // follow.
  QTest::mouseClick(all, Qt::LeftButton, {}, QPoint(4, all->height() / 2));
  QTest::mouseClick(pgc, Qt::LeftButton, {}, QPoint(4, pgc->height() / 2));
  QVERIFY(all->isChecked() && pgc->isChecked());
}

// The tags are free descriptions here because one control can have several rows, so its name gets
// a column of its own.
void AccessibilityTest::textsFitTheirControls_data() {
  QTest::addColumn<QString>("control");
  QTest::addColumn<QString>("text");
  // The widest texts each label meets: RA and declination at their extremes, the longest
  // supergalactic texts, the M87 sentence, and the longest radio captions.
  QTest::newRow("RA of the worked example") << "lb_RA" << "RA: 12h 30m 49s";
  QTest::newRow("widest RA") << "lb_RA" << "RA: 23h 59m 59s";
  // Decoded explicitly as UTF-8 because of the degree sign.
  QTest::newRow("declination of the worked example") << "lb_dec" << QString::fromUtf8("Dec: -12° 30' 0\"");
  QTest::newRow("widest declination") << "lb_dec" << QString::fromUtf8("Dec: -89° 59' 59\"");
  QTest::newRow("widest longitude") << "lb_SGL" << QString::fromUtf8("SGL: 336.6° ");
  QTest::newRow("widest latitude") << "lb_SGB" << QString::fromUtf8("SGB: -88.88° ");
  QTest::newRow("M87 sentence, wrapped")
      << "lb_SGB_M87"
      << QString::fromUtf8("SGL is 0.358° right of approximate Virgo Cluster center, along supergalactic equator");
  QTest::newRow("long type, wrapped") << "lb_RevType" << "(R')SAB(rs)bc?? (R')SAB(rs)0/a??";
  QTest::newRow("diameter with both parts") << "lb_diameter" << "Diameter: 74.13 arc min;  1160 kly";
  // The empty text stands for the button's own caption, which the test reads from the control.
  QTest::newRow("Class: Lenticulars") << "rb_CLASS_L" << "";
  QTest::newRow("Class: Ellipticals") << "rb_CLASS_E" << "";
  QTest::newRow("Next PGC Galaxy, wrapped") << "sb_next" << "";
  QTest::newRow("Prev PGC Galaxy, wrapped") << "sb_prev" << "";
}

void AccessibilityTest::textsFitTheirControls() {
  QFETCH(QString, control);
  QFETCH(QString, text);
  // The fetched variable must be called control like its column and so hides the member function;
  // this-> reaches the function.
  QWidget* widget = this->control(control);
  QVERIFY(widget);
  // Handled apart because the indicator takes some of the width: measuring against the whole
  // widget, as done below for the others, would accept captions that are too long.
  if (auto* radio = qobject_cast<QRadioButton*>(widget)) {
    // The caption on one line in the room the style leaves beside the indicator.
    QStyleOptionButton option;
    // initFrom() fills only what all widgets share, such as rectangle, state and direction; the
    // caption has to be set by hand.
    option.initFrom(radio);
    option.text = radio->text();
    const QRect room = radio->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, radio);
    const int needed = radio->fontMetrics().horizontalAdvance(radio->text());
    QVERIFY2(needed <= room.width(), qPrintable(QStringLiteral("%1 in %2").arg(needed).arg(room.width())));
    return;
  }
  if (auto* button = qobject_cast<QAbstractButton*>(widget)) text = button->text();
  const QFontMetrics metrics(widget->font());
  // Wraps at the widget's width, with a height of 10000 so that the height found is what the text
  // really needs. The width can still come out too large, when a single word is wider than the
  // widget. The M87 sentence, for example, must come out within 158 by 72.
  const QRect needed = metrics.boundingRect(QRect(0, 0, widget->width(), 10000), Qt::TextWordWrap, text);
  QVERIFY2(needed.width() <= widget->width() && needed.height() <= widget->height(),
           qPrintable(QStringLiteral("%1 × %2 in %3 × %4")
                          .arg(needed.width())
                          .arg(needed.height())
                          .arg(widget->width())
                          .arg(widget->height())));
  // The wrapped measure alone does not rule out a line break, so these four must also fit
  // unbroken. horizontalAdvance() counts the trailing space too: "SGL: 336.6° " has to fit in 137
  // pixels with it.
  const bool oneLine = control == QLatin1String("lb_RA") || control == QLatin1String("lb_dec") ||
                       control == QLatin1String("lb_SGL") || control == QLatin1String("lb_SGB");
  if (oneLine) QVERIFY(metrics.horizontalAdvance(text) <= widget->width());
}

// A selection with each kind of control in it. Rows with an empty name are labels whose text
// depends on the galaxy shown, so it is read when the test runs.
void AccessibilityTest::everyControlIsReachableWithItsNameAtItsPlace_data() {
  QTest::addColumn<QString>("name");  // accessible name; empty: the label's own text
  QTest::newRow("ImageControl1") << "Galaxy picture";
  QTest::newRow("ed_SEARCH") << "Galaxy number to search for";
  QTest::newRow("sb_Random") << "Random";
  QTest::newRow("sb_next") << "Next PGC Galaxy";
  QTest::newRow("sb_prev") << "Prev PGC Galaxy";
  QTest::newRow("sb_SEARCH") << "Search";
  QTest::newRow("sb_About") << "?";
  QTest::newRow("sb_Gallery") << "Gallery";
  QTest::newRow("rb_SEARCH_UGC") << "UGC";
  QTest::newRow("rb_STAGE_dm") << "Stage: dm";
  QTest::newRow("gb_SUBSETS") << "Choose subset:";
  QTest::newRow("lb_RA") << "";
  QTest::newRow("lb_SGB_M87") << "";
  QTest::newRow("lb_view") << "Current view: enhanced image";
}

void AccessibilityTest::everyControlIsReachableWithItsNameAtItsPlace() {
  QFETCH(QString, name);
  QWidget* widget = control(QString::fromLatin1(QTest::currentDataTag()));
  QVERIFY(widget);
  // Only QLabel rows may leave the name empty, as the result of the cast is used at once.
  if (name.isEmpty()) name = qobject_cast<QLabel*>(widget)->text();

  // Walk the accessibility tree from the window down, as a screen reader does.
  std::set<QObject*> reachable;
  // A std::function because the lambda calls itself through walk, which it captures by reference.
  // The interfaces belong to Qt's accessibility cache and are not deleted here. A node without a
  // QObject adds a null entry, which cannot match the widget looked for.
  std::function<void(QAccessibleInterface*)> walk = [&](QAccessibleInterface* node) {
    for (int i = 0; i < node->childCount(); ++i) {
      QAccessibleInterface* child = node->child(i);
      if (child == nullptr) continue;
      reachable.insert(child->object());
      walk(child);
    }
  };
  // The window itself is not recorded, only what lies below it.
  walk(QAccessible::queryAccessibleInterface(form_.get()));
  QVERIFY(reachable.count(widget) == 1);

  // Asking for the widget directly would succeed even if no parent listed it as a child, which is
  // why the walk comes first.
  QAccessibleInterface* node = QAccessible::queryAccessibleInterface(widget);
  QVERIFY(node);
  QCOMPARE(node->text(QAccessible::Name), name);
  // Accessible rectangles are in screen coordinates, so the widget's origin is mapped to the
  // screen before comparing.
  QCOMPARE(node->rect(), QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size()));
  QVERIFY(!node->state().invisible);
}

// The .moc include below is needed because a class with Q_OBJECT is defined in this .cpp file
// rather than in a header.
KALDO_UI_TEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"

// The zoom of the main window's panel: the factor for each window size and state, and what a
// zoom does to the controls (geometry and font scaled, edges kept flush, the diameter's repaint
// kept off the search group), while the About window never zooms.
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include <memory>

#include "ui/about/about.h"
#include "ui/main/kaldo_gal.h"
#include "ui/widgets/image_control.h"
#include "ui/widgets/zoom_panel.h"
#include "ui/widgets/zoom_rule.h"
#include "window_test_support.h"

using kaldo::ui::LayoutScaleFor;
using kaldo::ui::TForm1;
using kaldo::ui::TForm2;
using kaldo::ui::WindowMetrics;
using kaldo::ui::ZoomPanel;

// The fixture folder is made once for the whole run, the main window anew for each test, so no
// zoom or window state carries over from one test to the next.
class ZoomTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { fixture_ = std::make_unique<kaldo::testing::FixtureFolder>(); }
  void init();
  void cleanup() { form_.reset(); }

  void scaleRule_data();
  void scaleRule();
  void resizingZoomsThePanel_data();
  void resizingZoomsThePanel();
  void heightOnlyChangesNothing();
  void maximizedOnALandscapeScreenFollowsTheClientHeight();
  void zoomScalesEveryPlacedControl_data();
  void zoomScalesEveryPlacedControl();
  void scaledEdgesStayFlush();
  void newDiameterRepaintsNothingOfTheSearchGroup_data();
  void newDiameterRepaintsNothingOfTheSearchGroup();
  void aboutWindowNeverZooms();

 private:
  // Resizes so that the outer size, frame included, is `width` × `height`.
  void resizeOuter(int width, int height) {
    // resize() sets the size without the frame, while the rule counts the width with it, so the
    // frame's share is subtracted first. The comparison is retried because the window system may
    // apply the new size later.
    const QSize frame = form_->frameGeometry().size() - form_->size();
    form_->resize(width - frame.width(), height - frame.height());
    QTRY_COMPARE(form_->frameGeometry().size(), QSize(width, height));
  }
  ZoomPanel* panel() const { return form_->findChild<ZoomPanel*>(QStringLiteral("Layout1")); }

  // Declared before form_ and therefore destroyed after it, so the folder outlives a window that
  // was opened on it.
  std::unique_ptr<kaldo::testing::FixtureFolder> fixture_;
  std::unique_ptr<TForm1> form_;
};

void ZoomTest::init() {
  form_ = std::make_unique<TForm1>(fixture_->root());
  form_->show();
  // The frame is part of the measured width and may not be known until the window is on screen.
  QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
}

void ZoomTest::scaleRule_data() {
  QTest::addColumn<int>("outerWidth");
  QTest::addColumn<int>("outerHeight");
  QTest::addColumn<int>("clientHeight");
  QTest::addColumn<bool>("maximized");
  QTest::addColumn<float>("factor");
  QTest::newRow("design width gives 1") << 1150 << 839 << 800 << false << 1.0f;
  // 575 / 1150 = 0.5; the client height of 400 happens to give the same against 800, so the next
  // row separates the two.
  QTest::newRow("half the width gives 0.5") << 575 << 439 << 400 << false << 0.5f;
  QTest::newRow("height does not count") << 1150 << 300 << 261 << false << 1.0f;
  // A client area of exactly 1150 × 800 has an outer width above 1150 (the frame), so the
  // panel comes out slightly larger than the client area.
  QTest::newRow("client exactly at design size") << 1166 << 839 << 800 << false << float(1166 / 1150.0);
  // 1040 / 800 = 1.3. Following the width would give 1920 / 1150, about 1.67, which the row
  // without maximizing expects.
  QTest::newRow("maximized landscape follows the client height") << 1920 << 1080 << 1040 << true << 1.3f;
  QTest::newRow("maximized portrait follows the width") << 1080 << 1920 << 1880 << true << float(1080 / 1150.0);
  // Equal sides do not count as landscape: the factor is 1000 / 1150, about 0.87, and not 960 /
  // 800 = 1.2.
  QTest::newRow("maximized square follows the width") << 1000 << 1000 << 960 << true << float(1000 / 1150.0);
  QTest::newRow("landscape but not maximized follows the width") << 1920 << 1080 << 1040 << false
                                                                  << float(1920 / 1150.0);
}

void ZoomTest::scaleRule() {
  QFETCH(int, outerWidth);
  QFETCH(int, outerHeight);
  QFETCH(int, clientHeight);
  QFETCH(bool, maximized);
  QFETCH(float, factor);
  QCOMPARE(LayoutScaleFor(WindowMetrics{outerWidth, outerHeight, clientHeight, maximized}), factor);
}

void ZoomTest::resizingZoomsThePanel_data() {
  QTest::addColumn<int>("width");
  QTest::addColumn<float>("factor");
  QTest::newRow("1150 wide: the design") << 1150 << 1.0f;
  QTest::newRow("920 wide: four fifths") << 920 << 0.8f;
  QTest::newRow("1725 wide: one and a half") << 1725 << 1.5f;
}

void ZoomTest::resizingZoomsThePanel() {
  QFETCH(int, width);
  QFETCH(float, factor);
  resizeOuter(width, 800);
  QCOMPARE(panel()->scale(), factor);
  // The expected size comes from the panel's own scaling function, so both sides round alike.
  QCOMPARE(panel()->size(), ZoomPanel::ScaledRect({0, 0, 1150, 800}, factor).size());
  QCOMPARE(panel()->pos(), QPoint(0, 0));
}

void ZoomTest::heightOnlyChangesNothing() {
  resizeOuter(920, 800);
  QCOMPARE(panel()->scale(), 0.8f);
  const QRect image = form_->findChild<QWidget*>(QStringLiteral("ImageControl1"))->geometry();
  // Down to the smallest height the window allows.
  for (const int height : {600, 1200, 801}) {
    resizeOuter(920, height);
    QCOMPARE(panel()->scale(), 0.8f);
    QCOMPARE(form_->findChild<QWidget*>(QStringLiteral("ImageControl1"))->geometry(), image);
  }
}

void ZoomTest::maximizedOnALandscapeScreenFollowsTheClientHeight() {
  form_->showMaximized();
  QTRY_VERIFY(form_->isMaximized());
  const QRect outer = form_->frameGeometry();
  QTRY_VERIFY(outer.width() > outer.height());  // the offscreen screen is landscape (800 × 600)
  // height() leaves out the frame, as the rule for maximized windows wants. A client height of 600
  // would give 0.75, whereas a width of 800 would give about 0.70, so the two rules can be told
  // apart here.
  QTRY_COMPARE(panel()->scale(), float(form_->height() / 800.0));
  form_->showNormal();
  QTRY_VERIFY(!form_->isMaximized());
  // Back in the normal state the outer width must count again, which shows that the factor is
  // worked out anew when the state changes.
  QTRY_COMPARE(panel()->scale(), float(form_->frameGeometry().width() / 1150.0));
}

void ZoomTest::zoomScalesEveryPlacedControl_data() {
  QTest::addColumn<QString>("control");
  QTest::addColumn<QRect>("designed");
  QTest::addColumn<int>("pixelSize");
  QTest::newRow("lb_RA") << "lb_RA" << QRect(15, 203, 177, 30) << 16;
  QTest::newRow("lb_PGCname") << "lb_PGCname" << QRect(15, 91, 322, 30) << 22;
  QTest::newRow("lb_SGB_M87") << "lb_SGB_M87" << QRect(188, 255, 158, 72) << 13;
  QTest::newRow("ImageControl1") << "ImageControl1" << QRect(354, 7, 780, 780) << 12;
  QTest::newRow("ed_SEARCH") << "ed_SEARCH" << QRect(55, 467, 100, 22) << 12;
  QTest::newRow("rb_STAGE_m, inside gb_SUBSETS") << "rb_STAGE_m" << QRect(170, 198, 120, 19) << 12;
  QTest::newRow("sb_About") << "sb_About" << QRect(289, 8, 58, 75) << 12;
}

void ZoomTest::zoomScalesEveryPlacedControl() {
  QFETCH(QString, control);
  QFETCH(QRect, designed);
  QFETCH(int, pixelSize);
  auto* widget = form_->findChild<QWidget*>(control);
  QVERIFY(widget);
  QCOMPARE(panel()->designedGeometry(widget), designed);
  // Each factor must apply to the designed size, not to the result of the one before. A 13-pixel
  // font becomes 7 at 0.5 and 18 at 1.37; scaling the rounded 7 onwards by 2.74 would give 19.
  for (const float factor : {1.0f, 0.5f, 1.37f}) {
    panel()->setScale(factor);
    QCOMPARE(widget->geometry(), ZoomPanel::ScaledRect(designed, factor));
    QCOMPARE(widget->font().pixelSize(), qRound(pixelSize * factor));
  }
}

void ZoomTest::scaledEdgesStayFlush() {
  // sb_next ends at 193 and sb_prev starts at 195; any factor keeps that gap, never an overlap.
  const QRect next(118, 8, 75, 75);
  const QRect prev(195, 8, 75, 75);
  for (const double factor : {0.5, 0.613, 0.75, 1.0, 1.2345, 2.0}) {
    const QRect a = ZoomPanel::ScaledRect(next, factor);
    const QRect b = ZoomPanel::ScaledRect(prev, factor);
    QVERIFY2(a.right() < b.left(), qPrintable(QString::number(factor)));
    // The far edge is rounded as an edge, not as left plus a rounded width. At 1.2345 the edge 193
    // goes to 238, while 118 and 75 rounded apart give 146 + 93 = 239. QRect::right() is one less
    // than left plus width, hence the sum here.
    QCOMPARE(a.left() + a.width(), qRound(193 * factor));
  }
}

namespace {

// Counts the paint events `watched` receives.
class PaintCounter : public QObject {
 public:
  explicit PaintCounter(QWidget* watched) { watched->installEventFilter(this); }
  int paints = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    // Returning false passes the event on, so the watched widget still paints itself.
    return false;
  }
};

}  // namespace

// Takes over the three widths of the resizing test; the factor column comes along but is not
// fetched.
void ZoomTest::newDiameterRepaintsNothingOfTheSearchGroup_data() { resizingZoomsThePanel_data(); }

// The diameter label's designed box overlaps the search group's top edge by seven units; a new
// galaxy must not repaint that group with it, at any zoom.
void ZoomTest::newDiameterRepaintsNothingOfTheSearchGroup() {
  QFETCH(int, width);
  resizeOuter(width, 800);
  QWidget* diameter = form_->findChild<QLabel*>(QStringLiteral("lb_diameter"));
  // The group is reached as the parent of one of its radio buttons.
  QWidget* searchGroup = form_->findChild<QRadioButton*>(QStringLiteral("rb_SEARCH_PGC"))->parentWidget();
  // Makes sure the boxes still overlap at this zoom; without an overlap the count of zero below
  // would prove nothing.
  QVERIFY(diameter->geometry().intersects(searchGroup->geometry()));
  // Whatever the resize left to paint is painted before counting.
  form_->repaint();
  // Installed after the repaint, so that both counts start at zero with no painting left over from
  // the resize.
  PaintCounter diameterPaints(diameter);
  PaintCounter groupPaints(searchGroup);
  const QString text = QStringLiteral("Diameter: 74.13 arc min;  1160 kly");
  form_->SetLabelText(kaldo::LabelId::lb_diameter, text.toStdU16String());
  // Waiting for the label's own paint comes first: before it, the group's count would be zero
  // merely because nothing had been painted yet.
  QTRY_VERIFY(diameterPaints.paints > 0);
  QCOMPARE(groupPaints.paints, 0);
  // The text still has room in what is left of the label.
  const QRect contents = diameter->contentsRect();
  // The wrapped text is measured with the label's own font; the bounding box may grow past the
  // rectangle it is given, so contains() does tell whether the text fits.
  QVERIFY(contents.contains(
      diameter->fontMetrics().boundingRect(contents, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text)));
}

void ZoomTest::aboutWindowNeverZooms() {
  TForm2 about;
  about.show();
  QVERIFY(QTest::qWaitForWindowExposed(&about));
  QCOMPARE(about.size(), QSize(640, 481));
  // Twice the starting size, then about half of it. Panel, label and font must keep their designed
  // values at both, where a zooming window would change them.
  for (const QSize size : {QSize(1280, 962), QSize(320, 240)}) {
    about.resize(size);
    QTRY_COMPARE(about.size(), size);
    QCOMPARE(about.findChild<QWidget*>(QStringLiteral("Layout1"))->geometry(), QRect(8, 8, 624, 464));
    QCOMPARE(about.findChild<QLabel*>(QStringLiteral("lb_ref"))->geometry(), QRect(32, 40, 529, 57));
    QCOMPARE(about.findChild<QLineEdit*>(QStringLiteral("Edit1"))->font().pixelSize(), 12);
  }
}

KALDO_UI_TEST_MAIN(ZoomTest)
#include "zoom_test.moc"

// The labels that show a galaxy paint their text themselves; whatever they show must be, pixel
// for pixel, what a QLabel with the same settings shows.
#include <QLabel>
#include <QTest>

#include "ui/fonts.h"
#include "ui/plain_text_label.h"
#include "window_test_support.h"

using kaldo::ui::PlainTextLabel;

namespace {

// One row of the test's table; enabled stands last and has a default, so rows for enabled labels
// can leave it out.
struct LabelSettings {
  QSize size;
  QString text;
  Qt::Alignment alignment;
  int galaxyFontPx;
  bool enabled = true;
};

// Reaches both widgets through QLabel&, so they get the same calls with the same values, and a
// difference between the pictures points to how each one paints.
void Apply(QLabel& label, const LabelSettings& settings) {
  label.setTextFormat(Qt::PlainText);
  label.setWordWrap(true);
  label.setAlignment(settings.alignment);
  label.setFont(kaldo::ui::GalaxyLabelFont(settings.galaxyFontPx));
  label.setText(settings.text);
  label.setEnabled(settings.enabled);
  label.resize(settings.size);
}

// QImage counts a different pixel format as a difference, so both grabs are brought to one format
// before they are compared. grab() renders the widget without it having been shown.
QImage Shown(QWidget& label) { return label.grab().toImage().convertToFormat(QImage::Format_ARGB32); }

}  // namespace

// QtTest stores the rows by type, so Qt's meta-type system must know the struct before addColumn
// and QFETCH use it. The macro has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(LabelSettings)

class PlainTextLabelTest : public QObject {
  Q_OBJECT

 private slots:
  void paintsWhatQLabelPaints_data();
  void paintsWhatQLabelPaints();
};

void PlainTextLabelTest::paintsWhatQLabelPaints_data() {
  QTest::addColumn<LabelSettings>("settings");
  constexpr Qt::Alignment kLeftCentred = Qt::AlignLeft | Qt::AlignVCenter;
  // Sizes and fonts as the window's own labels have them.
  QTest::newRow("one line, centred vertically") << LabelSettings{{322, 30}, "PGC 46075", kLeftCentred, 22};
  QTest::newRow("top-aligned") << LabelSettings{{321, 51}, "Diameter: 1.585 arc min;  146.1 kly",
                                                Qt::AlignLeft | Qt::AlignTop, 16};
  QTest::newRow("wrapped onto four lines")
      << LabelSettings{{158, 72},
                       "SGL is 28.4\u00B0 right of approximate Virgo Cluster center, along supergalactic equator",
                       kLeftCentred, 13};
  // There is no blank to break at, so wrapping between words cannot bring this text within 40
  // pixels.
  QTest::newRow("word longer than the label") << LabelSettings{{40, 30}, "Distance:317Mly", kLeftCentred, 16};
  QTest::newRow("centred both ways") << LabelSettings{{120, 17}, "NOT Found", Qt::AlignCenter, 16};
  QTest::newRow("blanks only") << LabelSettings{{120, 17}, "  ", Qt::AlignCenter, 16};
  QTest::newRow("empty") << LabelSettings{{120, 17}, "", kLeftCentred, 16};
  QTest::newRow("disabled") << LabelSettings{{322, 30}, "BTmag: 13.51", kLeftCentred, 16, false};
  // Hebrew letters followed by a number: one line holds both writing directions while the
  // alignment asks for the left.
  QTest::newRow("right-to-left text") << LabelSettings{{322, 30}, "\u05D2\u05DC\u05E7\u05E1\u05D9\u05D4 42",
                                                       kLeftCentred, 16};
}

void PlainTextLabelTest::paintsWhatQLabelPaints() {
  QFETCH(LabelSettings, settings);
  QLabel reference;
  PlainTextLabel label;
  Apply(reference, settings);
  Apply(label, settings);
  QCOMPARE(Shown(label), Shown(reference));
}

KALDO_UI_TEST_MAIN(PlainTextLabelTest)
#include "plain_text_label_test.moc"

// The window's SAMP actions: with no hub, and with a hub that never answers, the outcome is
// reported without holding up the window, and closing the window mid-send waits for the worker
// before the catalogue it reads goes; with a real hub (started by samp_hub_test.sh, which
// names a record file in KALDO_SAMP_RECORD), the position and a subset reach a listening client.
#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "fixture_catalogue.h"
#include "support/canned_hub.h"
#include "ui/main/kaldo_gal.h"
#include "ui/widgets/samp_actions.h"
#include "window_test_support.h"

using kaldo::testing::CannedHub;
using kaldo::testing::ErrorRecorder;
using kaldo::testing::FixtureFolder;
using kaldo::testing::LabelText;
using kaldo::ui::SampActions;
using kaldo::ui::TForm1;

class SampWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void init();
  void cleanup();

  void noHubIsReportedAtOnce();
  void silentHubLeavesTheWindowResponsive();
  void closingWhileASubsetWaitsForTheHub();
  void sendsToARealHub();

 private:
  void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), modifiers);
  }
  void useLockFile(const QString& path) {
    qputenv("SAMP_HUB", QByteArray("std-lockurl:file://") + QFile::encodeName(path));
  }
  // The lock file `name` in the scratch folder, naming `hub`.
  QString writeLockFile(const QString& name, const CannedHub& hub) {
    QString lock = scratch_.filePath(name);
    QFile file(lock);
    [&] { QVERIFY(file.open(QIODevice::WriteOnly)); }();
    file.write(QByteArray("samp.secret=s\nsamp.profile.version=1.3\nsamp.hub.xmlrpc.url=") +
               QByteArray::fromStdString(hub.url()) + "\n");
    return lock;
  }

  std::unique_ptr<FixtureFolder> fixture_;
  std::unique_ptr<ErrorRecorder> errors_;
  std::unique_ptr<TForm1> form_;
  QTemporaryDir scratch_;
  QByteArray realHub_;
};

void SampWindowTest::initTestCase() {
  fixture_ = std::make_unique<FixtureFolder>();
  realHub_ = qgetenv("SAMP_HUB");
}

void SampWindowTest::init() {
  errors_ = std::make_unique<ErrorRecorder>();
  form_ = std::make_unique<TForm1>(fixture_->root());
  form_->show();
  QVERIFY(QTest::qWaitForWindowActive(form_.get()));
}

void SampWindowTest::cleanup() {
  form_.reset();
  QVERIFY2(errors_->messages().isEmpty(), qPrintable(errors_->messages().join(u'\n')));
  errors_.reset();
  qputenv("SAMP_HUB", realHub_);
}

void SampWindowTest::noHubIsReportedAtOnce() {
  useLockFile(scratch_.filePath(QStringLiteral("no-such-lock")));
  QSignalSpy outcome(form_->samp(), &SampActions::finished);
  press(Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
  // Nothing to wait for when there is no lock file: the answer comes well within a second.
  QTRY_COMPARE_WITH_TIMEOUT(outcome.count(), 1, 1000);
  QCOMPARE(outcome.at(0).at(0).toBool(), false);
  QVERIFY2(outcome.at(0).at(1).toString().startsWith(QStringLiteral("No SAMP hub is running")),
           qPrintable(outcome.at(0).at(1).toString()));
  auto* box = form_->findChild<QMessageBox*>(QStringLiteral("sampFailure"));
  QVERIFY(box != nullptr && box->isVisible());
  QVERIFY(!box->isModal());
  box->close();
  form_->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(form_.get()));

  press(Qt::Key_T, Qt::ControlModifier | Qt::ShiftModifier);
  QTRY_COMPARE_WITH_TIMEOUT(outcome.count(), 2, 1000);
  QCOMPARE(outcome.at(1).at(0).toBool(), false);
}

void SampWindowTest::silentHubLeavesTheWindowResponsive() {
  CannedHub silent("");
  useLockFile(writeLockFile(QStringLiteral("silent-lock"), silent));

  QSignalSpy outcome(form_->samp(), &SampActions::finished);
  const int before = form_->explorer().state().idx_galaxy;
  press(Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
  // While the hub keeps the worker waiting, the window still takes keys.
  press(Qt::Key_Right);
  QCOMPARE(form_->explorer().state().idx_galaxy, before % 4458 + 1);
  QCOMPARE(outcome.count(), 0);
  QTRY_COMPARE_WITH_TIMEOUT(outcome.count(), 1, 15000);
  QCOMPARE(outcome.at(0).at(0).toBool(), false);
  QVERIFY2(outcome.at(0).at(1).toString().contains(QStringLiteral("did not answer samp.hub.register")),
           qPrintable(outcome.at(0).at(1).toString()));
}

void SampWindowTest::closingWhileASubsetWaitsForTheHub() {
  CannedHub silent("");
  // Takes any registration, so that the worker goes on to write the table from the catalogue.
  CannedHub welcoming(CannedHub::XmlReply(
      "<?xml version=\"1.0\"?><methodResponse><params><param><value><struct>"
      "<member><name>samp.private-key</name><value><string>key</string></value></member>"
      "</struct></value></param></params></methodResponse>"));
  const QString lock = writeLockFile(QStringLiteral("closing-lock"), silent);
  useLockFile(lock);

  // The first table waits on the silent hub; once the worker is caught there, the lock file names
  // the welcoming hub, so the second table, queued behind it, reads the catalogue only after the
  // window has been told to close.
  press(Qt::Key_T, Qt::ControlModifier | Qt::ShiftModifier);
  QTRY_COMPARE(silent.connections(), 1);
  writeLockFile(QStringLiteral("closing-lock"), welcoming);
  press(Qt::Key_T, Qt::ControlModifier | Qt::ShiftModifier);
  form_.reset();
  // The second table was written and offered to the hub (registration, metadata, then the
  // notification that follows the written table) before the window was gone: it waited for them.
  QVERIFY(welcoming.connections() >= 3);
}

void SampWindowTest::sendsToARealHub() {
  const QString record = qEnvironmentVariable("KALDO_SAMP_RECORD");
  if (record.isEmpty()) QSKIP("run by samp_hub_test.sh, which starts a hub and a recording client");
  // Galaxy 5 at right ascension 187.705930, declination 12.391123; the spirals are galaxies 1 and 5.
  form_->explorer().state().idx_galaxy = 5;
  form_->explorer().DisplayGalaxy(5);
  form_->findChild<QRadioButton*>(QStringLiteral("rb_CLASS_S"))->setChecked(true);

  QSignalSpy outcome(form_->samp(), &SampActions::finished);
  press(Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
  press(Qt::Key_T, Qt::ControlModifier | Qt::ShiftModifier);
  QTRY_COMPARE_WITH_TIMEOUT(outcome.count(), 2, 30000);
  for (const QList<QVariant>& sent : outcome) QVERIFY2(sent.at(0).toBool(), qPrintable(sent.at(1).toString()));
  QCOMPARE(outcome.at(0).at(1).toString(), QStringLiteral("Sent the position of PGC 005 to kaldo-test-recorder."));
  QCOMPARE(outcome.at(1).at(1).toString(),
           QStringLiteral("Sent KALDO Class: Spirals (2 galaxies) to kaldo-test-recorder."));
  // The table's file must stay while the window lives: the recorder reads it when the message
  // reaches it, and says so in its record.
  const auto recorded = [&record] {
    QFile file(record);
    return file.open(QIODevice::ReadOnly) ? file.readAll().count("\"table.load.votable\"") : 0;
  };
  QTRY_VERIFY_WITH_TIMEOUT(recorded() >= 2, 30000);
}

KALDO_UI_TEST_MAIN(SampWindowTest)
#include "samp_window_test.moc"

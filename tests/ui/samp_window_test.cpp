// The window's SAMP actions: with no hub, and with a hub that never answers or falls silent, the
// outcome is reported without holding up the window, and closing the window mid-send neither
// waits on the hub nor leaves a registration behind; each tool's own answer is what the window
// reports, to every listening tool or the one chosen; with a real hub (started by
// samp_hub_test.sh, which names a record file in KALDO_SAMP_RECORD), the position and a subset
// reach a listening client.
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QMessageBox>
#include <QRadioButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <memory>

#include "fixture_catalogue.h"
#include "support/canned_hub.h"
#include "support/fake_samp_hub.h"
#include "ui/main/kaldo_gal.h"
#include "ui/widgets/samp_actions.h"
#include "window_test_support.h"

using kaldo::testing::CannedHub;
using kaldo::testing::ErrorRecorder;
using kaldo::testing::FakeSampHub;
using kaldo::testing::FakeTool;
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
  void twoSendsOfTheSameSubsetAreBothTaken();
  void aToolsErrorIsReported();
  void sendToOneToolChosenInTheMenu();
  void hubSilentAfterRegistration();
  void remoteHubOnlyWhereTheSettingsAllowIt();
  void sendsToARealHub();

 private:
  void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), modifiers);
  }
  void useLockFile(const QString& path) {
    qputenv("SAMP_HUB", QByteArray("std-lockurl:file://") + QFile::encodeName(path));
  }
  // The lock file `name` in the scratch folder, naming `hub`.
  template <typename Hub>
  QString writeLockFile(const QString& name, const Hub& hub) {
    QString lock = scratch_.filePath(name);
    QFile file(lock);
    [&] { QVERIFY(file.open(QIODevice::WriteOnly)); }();
    file.write(QByteArray("samp.secret=s\nsamp.profile.version=1.3\nsamp.hub.xmlrpc.url=") +
               QByteArray::fromStdString(hub.url()) + "\n");
    return lock;
  }

  // Waits on a silent hub short enough that no test waits out a user's bounds; on one that
  // answers, ample ones, so that a slow run (under a sanitizer) is no failure.
  void quickTimeouts(std::chrono::milliseconds hub = std::chrono::seconds(30)) {
    kaldo::samp::SampOptions options;
    options.hubTimeout = hub;
    options.replyTimeout = std::chrono::seconds(30);
    options.quitTimeout = std::chrono::milliseconds(100);
    form_->samp()->setOptions(options);
  }
  // Closes the box that tells of a failure, and gives the window its keys back.
  void closeFailureBox() {
    auto* box = form_->findChild<QMessageBox*>(QStringLiteral("sampFailure"));
    if (box != nullptr) box->close();
    form_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
  }
  // The outcome of one send asked for with `key`.
  QList<QVariant> send(int key) {
    QSignalSpy outcome(form_->samp(), &SampActions::finished);
    press(key, Qt::ControlModifier | Qt::ShiftModifier);
    [&] { QTRY_COMPARE_WITH_TIMEOUT(outcome.count(), 1, 30000); }();
    return outcome.isEmpty() ? QList<QVariant>{false, QString()} : outcome.at(0);
  }

  std::unique_ptr<FixtureFolder> fixture_;
  std::unique_ptr<ErrorRecorder> errors_;
  std::unique_ptr<TForm1> form_;
  QTemporaryDir scratch_;
  QByteArray realHub_;
};

void SampWindowTest::initTestCase() {
  fixture_ = std::make_unique<FixtureFolder>();
  // These are the sends: the window's own client that others call, which registers with any hub
  // it finds, would be one more caller for these hubs to count.
  QSettings(QStringLiteral("kaldo-explorer"), QStringLiteral("kaldo-explorer")).setValue(QStringLiteral("samp/listen"), false);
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
  // Nothing to wait for when there is no lock file, so no hub's bound is waited out; the wait
  // here only leaves room for a loaded machine.
  QTRY_COMPARE_WITH_TIMEOUT(outcome.count(), 1, 30000);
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
  QTRY_COMPARE_WITH_TIMEOUT(outcome.count(), 2, 30000);
  QCOMPARE(outcome.at(1).at(0).toBool(), false);
}

void SampWindowTest::silentHubLeavesTheWindowResponsive() {
  CannedHub silent("");
  useLockFile(writeLockFile(QStringLiteral("silent-lock"), silent));
  quickTimeouts(std::chrono::milliseconds(500));

  QSignalSpy outcome(form_->samp(), &SampActions::finished);
  const int before = form_->explorer().state().idx_galaxy;
  press(Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
  // While the hub keeps the worker waiting, the window still takes keys.
  press(Qt::Key_Right);
  QCOMPARE(form_->explorer().state().idx_galaxy, before % 4458 + 1);
  QCOMPARE(outcome.count(), 0);
  QTRY_COMPARE_WITH_TIMEOUT(outcome.count(), 1, 30000);
  QCOMPARE(outcome.at(0).at(0).toBool(), false);
  QCOMPARE(outcome.at(0).at(1).toString(),
           QStringLiteral("The SAMP hub at %1 did not answer within 0.5 s").arg(QString::fromStdString(silent.url())));
}

void SampWindowTest::closingWhileASubsetWaitsForTheHub() {
  CannedHub silent("");
  CannedHub welcoming(CannedHub::XmlReply(
      "<?xml version=\"1.0\"?><methodResponse><params><param><value><struct>"
      "<member><name>samp.private-key</name><value><string>key</string></value></member>"
      "</struct></value></param></params></methodResponse>"));
  const QString lock = writeLockFile(QStringLiteral("closing-lock"), silent);
  useLockFile(lock);
  // Far longer than any test runs: closing must not wait it out.
  quickTimeouts(std::chrono::hours(1));

  // The first table waits on the silent hub; the second, queued behind it, would go to the
  // welcoming hub, but is dropped when the window closes: nobody is left to hear how it went.
  press(Qt::Key_T, Qt::ControlModifier | Qt::ShiftModifier);
  QTRY_COMPARE(silent.connections(), 1);
  writeLockFile(QStringLiteral("closing-lock"), welcoming);
  press(Qt::Key_T, Qt::ControlModifier | Qt::ShiftModifier);
  form_.reset();
  QCOMPARE(welcoming.connections(), 0);
}

void SampWindowTest::twoSendsOfTheSameSubsetAreBothTaken() {
  FakeSampHub hub({{"TOPCAT", FakeTool::Answer::kRefusesADuplicateTableId}});
  useLockFile(writeLockFile(QStringLiteral("topcat-lock"), hub));
  quickTimeouts();
  form_->findChild<QRadioButton*>(QStringLiteral("rb_CLASS_S"))->setChecked(true);
  for (int k = 0; k < 2; ++k) {
    const QList<QVariant> outcome = send(Qt::Key_T);
    QCOMPARE(outcome.at(1).toString(), QStringLiteral("Sent KALDO Class Spirals (2 galaxies) to TOPCAT: loaded."));
    QVERIFY(outcome.at(0).toBool());
  }
  const std::vector<std::string> taken = hub.tablesTaken("TOPCAT");
  QCOMPARE(taken.size(), std::size_t{2});
  QVERIFY(taken[0] != taken[1]);
  // Each is remembered, so that a tool's word about one of its rows leads to the galaxy.
  for (const std::string& id : taken) {
    const std::optional<kaldo::samp::TableGalaxies> table = form_->samp()->sentTables().Find(id, "");
    QVERIFY(table.has_value());
    QCOMPARE(table->Galaxies().size(), std::size_t{2});
  }
}

void SampWindowTest::aToolsErrorIsReported() {
  FakeSampHub hub({{"TOPCAT"}, {"Aladin", FakeTool::Answer::kAnswersAnError}});
  useLockFile(writeLockFile(QStringLiteral("error-lock"), hub));
  quickTimeouts();
  const QList<QVariant> outcome = send(Qt::Key_T);
  QCOMPARE(outcome.at(0).toBool(), false);
  auto* box = form_->findChild<QMessageBox*>(QStringLiteral("sampFailure"));
  QVERIFY(box != nullptr && box->isVisible());
  QVERIFY2(box->text().endsWith(QStringLiteral(" to TOPCAT: loaded; Aladin: error: Cannot read the table.")),
           qPrintable(box->text()));
  closeFailureBox();
}

void SampWindowTest::sendToOneToolChosenInTheMenu() {
  FakeSampHub hub({{"TOPCAT"}, {"Aladin", FakeTool::Answer::kAnswersAnError}});
  useLockFile(writeLockFile(QStringLiteral("choice-lock"), hub));
  quickTimeouts();
  QMenu* sendTo = form_->findChild<QMenu*>(QStringLiteral("sendToMenu"));
  QVERIFY(sendTo != nullptr);
  const auto choice = [sendTo](const QString& text) -> QAction* {
    for (QAction* action : sendTo->actions())
      if (action->text() == text) return action;
    return nullptr;
  };
  emit sendTo->aboutToShow();
  QTRY_VERIFY(choice(QStringLiteral("Aladin")) != nullptr);
  QVERIFY(choice(QStringLiteral("Every listening tool"))->isChecked());
  choice(QStringLiteral("TOPCAT"))->trigger();

  const QList<QVariant> outcome = send(Qt::Key_P);
  QVERIFY2(outcome.at(0).toBool(), qPrintable(outcome.at(1).toString()));
  QVERIFY2(outcome.at(1).toString().endsWith(QStringLiteral(" to TOPCAT: pointed there.")),
           qPrintable(outcome.at(1).toString()));
  emit sendTo->aboutToShow();
  QVERIFY(choice(QStringLiteral("TOPCAT"))->isChecked());
}

void SampWindowTest::hubSilentAfterRegistration() {
  // What a user gets: a silent hub reported within 3 s in all, and no more than a second of it
  // when quitting.
  const kaldo::samp::SampOptions bounds = form_->samp()->options();
  QVERIFY(bounds.hubTimeout <= std::chrono::seconds(3));
  QVERIFY(bounds.quitTimeout <= std::chrono::seconds(1));

  FakeSampHub hub({{"TOPCAT"}}, FakeSampHub::Silence::kAfterMetadata);
  useLockFile(writeLockFile(QStringLiteral("silent-after-lock"), hub));
  // Registering and asking for the listeners share the one bound: ample for the first.
  quickTimeouts(std::chrono::seconds(1));
  const QList<QVariant> outcome = send(Qt::Key_P);
  QCOMPARE(outcome.at(0).toBool(), false);
  QCOMPARE(outcome.at(1).toString(),
           QStringLiteral("The SAMP hub at %1 did not answer within 1 s").arg(QString::fromStdString(hub.url())));
  closeFailureBox();

  // The next send is caught waiting on the hub for far longer than any test runs: the window
  // closes all the same, and its registration goes with it.
  quickTimeouts(std::chrono::hours(1));
  const auto asked = [&hub] {
    const std::vector<std::string> methods = hub.methods();
    return std::count(methods.begin(), methods.end(), "samp.hub.getSubscribedClients");
  };
  press(Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
  QTRY_COMPARE(asked(), 2);
  form_.reset();
  QCOMPARE(hub.methods().back(), std::string("samp.hub.unregister"));
  QVERIFY(hub.registeredNames().empty());
}

// Refused without a word to it; the settings allow it (no other machine is contacted here).
void SampWindowTest::remoteHubOnlyWhereTheSettingsAllowIt() {
  QFile lock(scratch_.filePath(QStringLiteral("remote-lock")));
  QVERIFY(lock.open(QIODevice::WriteOnly));
  lock.write("samp.secret=s\nsamp.profile.version=1.3\nsamp.hub.xmlrpc.url=http://10.1.2.3:9/\n");
  lock.close();
  useLockFile(lock.fileName());
  const QList<QVariant> outcome = send(Qt::Key_P);
  QCOMPARE(outcome.at(0).toBool(), false);
  QVERIFY2(outcome.at(1).toString().contains(QStringLiteral("is not on this machine's loopback address")) &&
               outcome.at(1).toString().contains(QStringLiteral("allowRemoteHub=true")),
           qPrintable(outcome.at(1).toString()));
  closeFailureBox();
  QVERIFY(!form_->samp()->options().allowRemoteHub);

  QSettings settings(QStringLiteral("kaldo-explorer"), QStringLiteral("kaldo-explorer"));
  settings.setValue(QStringLiteral("samp/allowRemoteHub"), true);
  settings.sync();
  form_ = std::make_unique<TForm1>(fixture_->root());
  QVERIFY(form_->samp()->options().allowRemoteHub);
  settings.remove(QStringLiteral("samp/allowRemoteHub"));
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
  QCOMPARE(outcome.at(0).at(1).toString(),
           QStringLiteral("Sent the position of PGC 005 to kaldo-test-recorder: pointed there."));
  QCOMPARE(outcome.at(1).at(1).toString(),
           QStringLiteral("Sent KALDO Class Spirals (2 galaxies) to kaldo-test-recorder: loaded."));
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

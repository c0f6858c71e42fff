// What other tools send to the window over SAMP, through a hub that plays along: a position shows
// the nearest galaxy, a row of a table the window sent shows its galaxy (and browsing to one of
// its galaxies points the tools at its row), a row list and a table
// with a PGC column open the gallery with exactly their galaxies; malformed rows and positions
// far from any galaxy are answered with an error and change nothing, as do callers without the
// window's key, oversized bodies and entity bombs; and the window quits at once while a message is
// handled and the hub keeps silent.
#include <QApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QMenu>
#include <QProcess>
#include <QRadioButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <memory>

#include "catalogue/file_url.h"
#include "fixture_catalogue.h"
#include "support/fake_samp_hub.h"
#include "support/http_post.h"
#include "ui/gallery/galaxy_list_model.h"
#include "ui/gallery/gallery_window.h"
#include "ui/main/kaldo_gal.h"
#include "ui/main/samp_link.h"
#include "ui/widgets/samp_actions.h"
#include "window_test_support.h"

using kaldo::testing::ErrorRecorder;
using kaldo::testing::FakeSampHub;
using kaldo::testing::FakeTool;
using kaldo::testing::FixtureFolder;
using kaldo::testing::HttpPost;
using kaldo::testing::SampCallBody;
using kaldo::testing::SampParam;
using kaldo::ui::SampActions;
using kaldo::ui::TForm1;

class SampReceiveTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void cleanup();

  void positionShowsTheNearestGalaxy();
  void rowsOfASentTableShowTheirGalaxies();
  void tableWithAPgcColumnOpensTheGallery();
  void hostileCallersChangeNothing();
  void clientListEventsKeepTheRecipientsCurrent();
  void quittingWhileAMessageIsHandledAndTheHubIsSilent();
  void followsRealHubsInTurn();

 private:
  // Opens the window with `hub` as the desktop's hub, and waits until the window has registered
  // there as a client others can call.
  void openWith(const FakeSampHub& hub) {
    QFile file(scratch_.filePath(QStringLiteral("lock")));
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(QByteArray("samp.secret=s\nsamp.profile.version=1.3\nsamp.hub.xmlrpc.url=") +
               QByteArray::fromStdString(hub.url()) + "\n");
    file.close();
    qputenv("SAMP_HUB", QByteArray("std-lockurl:file://") + QFile::encodeName(file.fileName()));
    form_ = std::make_unique<TForm1>(fixture_->root());
    form_->show();
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    QTRY_VERIFY_WITH_TIMEOUT(!hub.callers().empty() && !hub.callers().front().subscriptions.empty(), 30000);
    self_ = hub.callers().front();
  }
  // Sends the call `msgId` of `mtype` to the window, as the hub would.
  void call(const std::string& msgId, const std::string& mtype, const std::string& params) {
    QCOMPARE(HttpPost(self_.callbackUrl, SampCallBody(self_.key, msgId, mtype, params)).first, 200L);
  }
  // The hub's record of the reply to `msgId`: samp.status, then the error text if any.
  static std::string replyTo(const FakeSampHub& hub, const std::string& msgId) {
    for (const FakeSampHub::ReplyMade& reply : hub.replies())
      if (reply.msgId == msgId) return reply.status + (reply.errorText.empty() ? "" : " " + reply.errorText);
    return {};
  }
  std::int32_t shown() const { return form_->explorer().state().idx_galaxy; }
  QString status() const { return form_->sampLink()->status()->text(); }
  // Has the window send Class S (galaxies 1 and 5, in that order) to samp_recorder.py on the real
  // hub running now, then, as a tool that loaded it would, highlights `row` of it by its table-id
  // and selects `rowList` by its URL: the window must show `rowShown` and the gallery `selected`.
  void followTableItSent(const QString& scripts, const QString& row, std::int32_t rowShown, const QString& rowList,
                         const std::vector<std::int32_t>& selected);

  std::unique_ptr<FixtureFolder> fixture_;
  std::unique_ptr<ErrorRecorder> errors_;
  std::unique_ptr<TForm1> form_;
  FakeSampHub::Caller self_;
  QTemporaryDir scratch_;
};

void SampReceiveTest::initTestCase() {
  fixture_ = std::make_unique<FixtureFolder>();
  errors_ = std::make_unique<ErrorRecorder>();
}

void SampReceiveTest::cleanup() {
  form_.reset();
  QVERIFY2(errors_->messages().isEmpty(), qPrintable(errors_->messages().join(u'\n')));
}

void SampReceiveTest::positionShowsTheNearestGalaxy() {
  FakeSampHub hub({});
  openWith(hub);
  // Galaxy 2 lies alone at (10.684708, 41.26875): a point 0.2° off it still finds it.
  call("m1", "coord.pointAt.sky", SampParam("ra", "10.95") + SampParam("dec", "41.26875"));
  QTRY_COMPARE(shown(), 2);
  QTRY_COMPARE(replyTo(hub, "m1"), std::string("samp.ok"));
  QVERIFY2(status().contains(QStringLiteral("coord.pointAt.sky")), qPrintable(status()));

  call("m2", "coord.pointAt.sky", SampParam("ra", "300") + SampParam("dec", "-60"));
  QTRY_COMPARE(replyTo(hub, "m2"), std::string("samp.error no galaxy within 0.5000° of RA 300.0000°, Dec -60.0000°"));
  QVERIFY2(status().contains(QStringLiteral("no galaxy within 0.5000°")), qPrintable(status()));
  call("m3", "coord.pointAt.sky", SampParam("ra", "east") + SampParam("dec", "1"));
  QTRY_COMPARE(replyTo(hub, "m3"), std::string("samp.error param ra is not a number: \"east\""));
  QCOMPARE(shown(), 2);
}

void SampReceiveTest::rowsOfASentTableShowTheirGalaxies() {
  FakeSampHub hub({{"TOPCAT", FakeTool::Answer::kTakesAll, {"table.load.votable", "table.highlight.row"}}});
  openWith(hub);
  // Class S is galaxies 1 and 5, in that order.
  form_->findChild<QRadioButton*>(QStringLiteral("rb_CLASS_S"))->setChecked(true);
  QSignalSpy sent(form_->samp(), &SampActions::finished);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_T, Qt::ControlModifier | Qt::ShiftModifier);
  QTRY_COMPARE_WITH_TIMEOUT(sent.count(), 1, 30000);
  QCOMPARE(hub.tablesTaken("TOPCAT").size(), std::size_t{1});
  const std::string tableId = hub.tablesTaken("TOPCAT").front();

  // Browsing to a galaxy of that table points TOPCAT at its row.
  form_->explorer().state().idx_galaxy = 5;
  form_->explorer().DisplayGalaxy(5);
  QTRY_COMPARE_WITH_TIMEOUT(hub.tablesTaken("TOPCAT").size(), std::size_t{2}, 30000);
  QCOMPARE(hub.tablesTaken("TOPCAT").back(), tableId);

  call("h1", "table.highlight.row", SampParam("table-id", tableId) + SampParam("row", "1"));
  QTRY_COMPARE(shown(), 5);
  QTRY_COMPARE(replyTo(hub, "h1"), std::string("samp.ok"));
  // By its URL alone, as a tool that loaded the file may name it.
  call("h2", "table.highlight.row", SampParam("url", hub.tableUrlsTaken("TOPCAT").front()) + SampParam("row", "0"));
  QTRY_COMPARE(shown(), 1);

  for (const char* row : {"-1", "1000000000", "2"}) {
    const std::string id = std::string("bad") + row;
    call(id, "table.highlight.row", SampParam("table-id", tableId) + SampParam("row", row));
    QTRY_VERIFY2(replyTo(hub, id).rfind("samp.error ", 0) == 0, row);
    QVERIFY2(replyTo(hub, id).find("row") != std::string::npos, replyTo(hub, id).c_str());
  }
  QCOMPARE(shown(), 1);
  QVERIFY(form_->gallery() == nullptr);

  call("s1", "table.select.rowList",
       SampParam("table-id", tableId) +
           "<member><name>row-list</name><value><array><data><value>1</value><value>0</value></data></array></value></"
           "member>");
  QTRY_VERIFY(form_->gallery() != nullptr && form_->gallery()->isVisible());
  QCOMPARE(form_->gallery()->model()->members(), (std::vector<std::int32_t>{5, 1}));
  QCOMPARE(form_->gallery()->findChild<QLabel*>(QStringLiteral("galaxyCount"))->text(),
           QStringLiteral("from TOPCAT: 2 galaxies"));
}

void SampReceiveTest::tableWithAPgcColumnOpensTheGallery() {
  FakeSampHub hub({});
  openWith(hub);
  // A table of another tool: PGC 3, a PGC the catalogue lacks, PGC 2.
  const QString path = scratch_.filePath(QStringLiteral("other.vot"));
  QFile table(path);
  QVERIFY(table.open(QIODevice::WriteOnly));
  table.write(
      "<?xml version=\"1.0\"?><VOTABLE version=\"1.4\"><RESOURCE><TABLE>"
      "<FIELD name=\"PGC\" datatype=\"int\" ucd=\"meta.id;meta.main\"/><DATA><TABLEDATA>"
      "<TR><TD>3</TD></TR><TR><TD>99999999</TD></TR><TR><TD>2</TD></TR>"
      "</TABLEDATA></DATA></TABLE></RESOURCE></VOTABLE>");
  table.close();
  call("l1", "table.load.votable", SampParam("url", kaldo::FileUrl(path.toStdString())) + SampParam("table-id", "x"));
  QTRY_VERIFY_WITH_TIMEOUT(form_->gallery() != nullptr && form_->gallery()->isVisible(), 30000);
  QCOMPARE(form_->gallery()->model()->members(), (std::vector<std::int32_t>{3, 2}));
  QTRY_COMPARE(replyTo(hub, "l1"), std::string("samp.ok"));
  QVERIFY2(status().contains(QStringLiteral("1 rows named no catalogue galaxy")), qPrintable(status()));

  // An address of another machine is refused in the reply, and never fetched.
  call("l2", "table.load.votable", SampParam("url", "http://10.1.2.3/t.vot"));
  QTRY_VERIFY(replyTo(hub, "l2").rfind("samp.error ", 0) == 0);

  // With the row limit lowered to 2 (the window reads it as it opens), the same table is refused
  // and no gallery opens.
  QSettings settings(QStringLiteral("kaldo-explorer"), QStringLiteral("kaldo-explorer"));
  settings.setValue(QStringLiteral("samp/maxTableRows"), 2);
  settings.sync();
  form_.reset();
  openWith(hub);
  call("l3", "table.load.votable", SampParam("url", kaldo::FileUrl(path.toStdString())));
  QTRY_VERIFY(replyTo(hub, "l3").rfind("samp.error ", 0) == 0);
  QVERIFY2(replyTo(hub, "l3").find("row") != std::string::npos, replyTo(hub, "l3").c_str());
  QVERIFY(form_->gallery() == nullptr);
  settings.remove(QStringLiteral("samp/maxTableRows"));
}

// Each of these would show galaxy 2 (or open a gallery) if it got through.
void SampReceiveTest::hostileCallersChangeNothing() {
  FakeSampHub hub({});
  openWith(hub);
  form_->explorer().state().idx_galaxy = 3;
  form_->explorer().DisplayGalaxy(3);
  const std::string atSecond = SampParam("ra", "10.684708") + SampParam("dec", "41.26875");

  const auto [wrongKeyStatus, wrongKey] =
      HttpPost(self_.callbackUrl, SampCallBody(self_.key + "x", "w1", "coord.pointAt.sky", atSecond));
  QCOMPARE(wrongKeyStatus, 200L);
  QVERIFY2(wrongKey.find("<fault>") != std::string::npos, wrongKey.c_str());
  const std::string padded = atSecond + SampParam("padding", std::string(2 * 1024 * 1024, 'a'));
  QCOMPARE(HttpPost(self_.callbackUrl, SampCallBody(self_.key, "w2", "coord.pointAt.sky", padded)).first, 413L);
  const std::string laughs =
      "<?xml version=\"1.0\"?><!DOCTYPE l [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;\">]>" +
      SampCallBody(self_.key, "w3", "table.load.votable", SampParam("url", "&b;")).substr(21);
  QVERIFY(HttpPost(self_.callbackUrl, laughs).second.find("<fault>") != std::string::npos);

  // The window still answers, and answers only this.
  call("ok", "coord.pointAt.sky", atSecond);
  QTRY_COMPARE(shown(), 2);
  QTRY_COMPARE(replyTo(hub, "ok"), std::string("samp.ok"));
  for (const char* refused : {"w1", "w2", "w3"}) QCOMPARE(replyTo(hub, refused), std::string());
  QVERIFY(form_->gallery() == nullptr);
}

void SampReceiveTest::clientListEventsKeepTheRecipientsCurrent() {
  FakeSampHub hub({{"TOPCAT"}, {"Aladin"}});
  openWith(hub);
  QMenu* sendTo = form_->findChild<QMenu*>(QStringLiteral("sendToMenu"));
  QVERIFY(sendTo != nullptr);
  const auto listed = [sendTo] {
    QStringList names;
    for (const QAction* action : sendTo->actions()) names << action->text();
    return names;
  };
  QVERIFY(!listed().contains(QStringLiteral("TOPCAT")));
  // A tool registering makes the hub say so; the menu follows without being opened.
  QCOMPARE(
      HttpPost(self_.callbackUrl, SampCallBody(self_.key, "", "samp.hub.event.register", SampParam("id", "tool-1")))
          .first,
      200L);
  QTRY_VERIFY_WITH_TIMEOUT(listed().contains(QStringLiteral("TOPCAT")) && listed().contains(QStringLiteral("Aladin")),
                           30000);
}

void SampReceiveTest::quittingWhileAMessageIsHandledAndTheHubIsSilent() {
  FakeSampHub hub({}, FakeSampHub::Silence::kAfterSubscriptions);
  openWith(hub);
  // The answer to this goes to a hub that no longer answers: the window must not wait on it.
  call("q1", "coord.pointAt.sky", SampParam("ra", "10.684708") + SampParam("dec", "41.26875"));
  QTRY_COMPARE(shown(), 2);
  call("q2", "coord.pointAt.sky", SampParam("ra", "150") + SampParam("dec", "60"));
  form_.reset();
  const std::vector<std::string> methods = hub.methods();
  QCOMPARE(methods.back(), std::string("samp.hub.unregister"));
}

namespace {

// Notifies every subscriber of `mtype` through the hub of SAMP_HUB, as `jsamp messagesender` does
// for other tools; `params` are name, value pairs (a value in JSON, as ["1","0"], is a list).
void JsampNotify(const QString& mtype, const QStringList& params) {
  QStringList arguments{QStringLiteral("messagesender"), QStringLiteral("-mtype"), mtype, QStringLiteral("-mode"),
                        QStringLiteral("notify")};
  for (qsizetype i = 0; i + 1 < params.size(); i += 2)
    arguments << QStringLiteral("-param") << params[i] << params[i + 1];
  QCOMPARE(QProcess::execute(QStringLiteral("jsamp"), arguments), 0);
}

}  // namespace

void SampReceiveTest::followTableItSent(const QString& scripts, const QString& row, std::int32_t rowShown,
                                        const QString& rowList, const std::vector<std::int32_t>& selected) {
  const QString record = scratch_.filePath(QStringLiteral("recorded"));
  QFile::remove(record);
  QProcess recorder;
  recorder.start(QStringLiteral("python3"), {scripts + QStringLiteral("/samp_recorder.py"), record});
  QByteArray said;
  QTRY_VERIFY2_WITH_TIMEOUT((said += recorder.readAllStandardOutput()).contains("ready"),
                            (said + recorder.readAllStandardError()).constData(), 30000);

  form_->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(form_.get()));
  form_->findChild<QRadioButton*>(QStringLiteral("rb_CLASS_S"))->setChecked(true);
  QSignalSpy sent(form_->samp(), &SampActions::finished);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_T, Qt::ControlModifier | Qt::ShiftModifier);
  QTRY_COMPARE_WITH_TIMEOUT(sent.count(), 1, 30000);
  QVERIFY2(sent.front().front().toBool(), qPrintable(sent.front().back().toString()));
  // The recorder writes down a call before it answers it, so the table is on record by now.
  QFile lines(record);
  QVERIFY(lines.open(QIODevice::ReadOnly));
  const QByteArray recorded = lines.readAll();
  QJsonObject params;
  for (const QByteArray& line : recorded.split('\n')) {
    const QJsonObject entry = QJsonDocument::fromJson(line).object();
    if (entry.value(QStringLiteral("mtype")).toString() == QStringLiteral("table.load.votable"))
      params = entry.value(QStringLiteral("params")).toObject();
  }
  const QString tableId = params.value(QStringLiteral("table-id")).toString();
  const QString url = params.value(QStringLiteral("url")).toString();
  QVERIFY2(!tableId.isEmpty() && !url.isEmpty(), recorded.constData());

  JsampNotify(QStringLiteral("table.highlight.row"), {QStringLiteral("table-id"), tableId, QStringLiteral("row"), row});
  QTRY_COMPARE_WITH_TIMEOUT(shown(), rowShown, 30000);
  JsampNotify(QStringLiteral("table.select.rowList"),
              {QStringLiteral("url"), url, QStringLiteral("row-list"), rowList});
  QTRY_VERIFY_WITH_TIMEOUT(form_->gallery() != nullptr && form_->gallery()->isVisible(), 30000);
  QTRY_COMPARE_WITH_TIMEOUT(form_->gallery()->model()->members(), selected, 30000);
  recorder.terminate();
  QVERIFY(recorder.waitForFinished(30000));
}

// JSAMP's hub, then astropy's in its place, each started here on a private lock file (run by
// ctest with KALDO_SAMP_REAL_HUBS naming the folder of astropy_hub.py, KALDO_COMMAND the kaldo
// command): `jsamp messagesender` points the window at galaxy 2 through each, the window registers
// with the second by itself, a table the window sent through each is followed row by row and as a
// selection, and a VOTable made by STILTS from a filtered export opens the gallery through each.
void SampReceiveTest::followsRealHubsInTurn() {
  const QString scripts = qEnvironmentVariable("KALDO_SAMP_REAL_HUBS");
  if (scripts.isEmpty()) QSKIP("needs jsamp and astropy: run by ctest as samp_receive_real_hubs");
  const QString lock = scratch_.filePath(QStringLiteral("real-lock"));
  qputenv("SAMP_HUB", QByteArray("std-lockurl:file://") + QFile::encodeName(lock));
  // Galaxy 2's position as the export gives it, the way a tool that loaded the export knows it.
  QProcess exporting;
  exporting.start(qEnvironmentVariable("KALDO_COMMAND"),
                  {QStringLiteral("--dir"), QString::fromStdString(fixture_->root().string()), QStringLiteral("export"),
                   QStringLiteral("--format"), QStringLiteral("json")});
  QVERIFY(exporting.waitForFinished(60000) && exporting.exitCode() == 0);
  const QJsonObject second = QJsonDocument::fromJson(exporting.readAllStandardOutput()).array().at(1).toObject();
  QCOMPARE(second.value(QStringLiteral("number")).toInt(), 2);
  const QString ra = QString::number(second.value(QStringLiteral("ra_deg")).toDouble(), 'g', 17);
  const QString dec = QString::number(second.value(QStringLiteral("dec_deg")).toDouble(), 'g', 17);
  const auto pointAtSecond = [&ra, &dec] {
    JsampNotify(QStringLiteral("coord.pointAt.sky"), {QStringLiteral("ra"), ra, QStringLiteral("dec"), dec});
  };
  // A table another tool made: STILTS keeps the rows of an export of Class S (galaxies 1 and 5)
  // whose PGC number is above 1.
  const QString exported = scratch_.filePath(QStringLiteral("class-s.vot"));
  const QString filtered = scratch_.filePath(QStringLiteral("filtered.vot"));
  QCOMPARE(
      QProcess::execute(qEnvironmentVariable("KALDO_COMMAND"),
                        {QStringLiteral("--dir"), QString::fromStdString(fixture_->root().string()),
                         QStringLiteral("export"), QStringLiteral("--format"), QStringLiteral("votable"),
                         QStringLiteral("--subset"), QStringLiteral("Class_S"), QStringLiteral("--output"), exported}),
      0);
  QCOMPARE(
      QProcess::execute(QStringLiteral("stilts"), {QStringLiteral("tpipe"), QStringLiteral("in=") + exported,
                                                   QStringLiteral("cmd=select \"pgc_number > 1\""),
                                                   QStringLiteral("out=") + filtered, QStringLiteral("ofmt=votable")}),
      0);
  // Through whichever hub runs, as a tool that made the table would send it.
  const auto loadFiltered = [&filtered](const QString& tableId) {
    JsampNotify(QStringLiteral("table.load.votable"),
                {QStringLiteral("url"), QString::fromStdString(kaldo::FileUrl(filtered.toStdString())),
                 QStringLiteral("table-id"), tableId});
  };
  QProcess jsampHub;
  jsampHub.start(QStringLiteral("jsamp"), {QStringLiteral("hub"), QStringLiteral("-mode"), QStringLiteral("no-gui"),
                                           QStringLiteral("-profiles"), QStringLiteral("std")});
  QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(lock), 60000);
  form_ = std::make_unique<TForm1>(fixture_->root());
  form_->show();
  QTRY_VERIFY_WITH_TIMEOUT(status().startsWith(QStringLiteral("SAMP: connected to the hub at ")), 60000);
  const QString first = status();
  form_->explorer().state().idx_galaxy = 3;
  form_->explorer().DisplayGalaxy(3);
  pointAtSecond();
  QTRY_COMPARE_WITH_TIMEOUT(shown(), 2, 60000);
  followTableItSent(scripts, QStringLiteral("1"), 5, QStringLiteral("[\"1\",\"0\"]"), {5, 1});
  if (QTest::currentTestFailed()) return;
  loadFiltered(QStringLiteral("stilts-1"));
  QTRY_COMPARE_WITH_TIMEOUT(form_->gallery()->model()->members(), std::vector<std::int32_t>{5}, 60000);

  jsampHub.terminate();
  QVERIFY(jsampHub.waitForFinished(60000));
  QTRY_VERIFY_WITH_TIMEOUT(!QFile::exists(lock), 60000);
  QProcess astropyHub;
  astropyHub.start(QStringLiteral("bash"), {scripts + QStringLiteral("/../cli/with_astropy.sh"),
                                            scripts + QStringLiteral("/astropy_hub.py"), lock});
  QTRY_VERIFY_WITH_TIMEOUT(status().startsWith(QStringLiteral("SAMP: connected to the hub at ")) && status() != first,
                           60000);
  form_->explorer().state().idx_galaxy = 3;
  form_->explorer().DisplayGalaxy(3);
  pointAtSecond();
  QTRY_COMPARE_WITH_TIMEOUT(shown(), 2, 60000);
  followTableItSent(scripts, QStringLiteral("0"), 1, QStringLiteral("[\"0\"]"), {1});
  if (QTest::currentTestFailed()) return;
  loadFiltered(QStringLiteral("stilts-2"));
  QTRY_COMPARE_WITH_TIMEOUT(form_->gallery()->model()->members(), std::vector<std::int32_t>{5}, 60000);

  form_.reset();
  astropyHub.terminate();
  QVERIFY(astropyHub.waitForFinished(60000));
}

KALDO_UI_TEST_MAIN(SampReceiveTest)
#include "samp_receive_test.moc"

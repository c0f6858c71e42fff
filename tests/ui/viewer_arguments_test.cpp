// The viewer's command line: at most one folder, --help and --version, Qt's own options left to
// Qt, and everything else a usage error.
#include <QTest>

#include <string>
#include <vector>

#include "ui/startup/viewer_arguments.h"

using kaldo::ui::ParseViewerArguments;
using kaldo::ui::ViewerArguments;
using Action = ViewerArguments::Action;

// Runs ParseViewerArguments over a table of argument lists and compares the action, the folder and
// the error message with those expected; Qt Test calls parse once for each row that parse_data
// adds. The version and usage texts have a test of their own. Declaring Action as a metatype lets
// it be a column of the table.
Q_DECLARE_METATYPE(Action)

class ViewerArgumentsTest : public QObject {
  Q_OBJECT

 private slots:
  void parse_data();
  void parse();
  void usageAndVersion();
};

void ViewerArgumentsTest::parse_data() {
  QTest::addColumn<QStringList>("arguments");
  QTest::addColumn<Action>("action");
  QTest::addColumn<QString>("folder");  // empty: none
  QTest::addColumn<QString>("error");   // a part of the message

  QTest::newRow("nothing") << QStringList{} << Action::Run << "" << "";
  QTest::newRow("a folder") << QStringList{"/data/kaldo"} << Action::Run << "/data/kaldo" << "";
  QTest::newRow("a relative folder") << QStringList{"kaldo"} << Action::Run << "kaldo" << "";
  // After -- nothing counts as an option, so the dash in -kaldo is part of the folder's name.
  QTest::newRow("a folder named like an option, after --") << QStringList{"--", "-kaldo"} << Action::Run << "-kaldo"
                                                           << "";
  QTest::newRow("a folder named -") << QStringList{"-"} << Action::Run << "-" << "";
  QTest::newRow("--help") << QStringList{"--help"} << Action::Help << "" << "";
  QTest::newRow("-h after a folder") << QStringList{"kaldo", "-h"} << Action::Help << "" << "";
  QTest::newRow("--version") << QStringList{"--version"} << Action::Version << "" << "";
  // The option takes xcb with it; read as a folder, xcb would make kaldo a second one and the line
  // an error.
  QTest::newRow("Qt's -platform with its value") << QStringList{"-platform", "xcb", "kaldo"} << Action::Run << "kaldo"
                                                 << "";
  QTest::newRow("Qt's --style=") << QStringList{"--style=fusion", "kaldo"} << Action::Run << "kaldo" << "";
  QTest::newRow("Qt's -reverse") << QStringList{"-reverse"} << Action::Run << "" << "";
  QTest::newRow("Qt's -display without its value") << QStringList{"-display"} << Action::UsageError << ""
                                                   << "'-display' needs a value";
  QTest::newRow("unknown option") << QStringList{"--fullscreen"} << Action::UsageError << ""
                                  << "unknown option '--fullscreen'";
  QTest::newRow("unknown option after a folder") << QStringList{"kaldo", "-x"} << Action::UsageError << ""
                                                 << "unknown option '-x'";
  QTest::newRow("two folders") << QStringList{"a", "b"} << Action::UsageError << "" << "not also 'b'";
  // An empty argument is an error, unlike no argument at all, which runs without a folder.
  QTest::newRow("empty folder name") << QStringList{""} << Action::UsageError << "" << "empty";
}

void ViewerArgumentsTest::parse() {
  QFETCH(QStringList, arguments);
  QFETCH(Action, action);
  QFETCH(QString, folder);
  QFETCH(QString, error);
  std::vector<std::string> texts{"KALDO_DizIr"};
  for (const QString& argument : arguments) texts.push_back(argument.toStdString());
  // Holds pointers into texts, so texts must be complete by now: adding to it could move the
  // strings. The closing null is not counted, as in main: for "kaldo", "-h" the count passed is 3,
  // program name included, and argv has 4 entries.
  std::vector<const char*> argv;
  argv.reserve(texts.size() + 1);
  for (const std::string& text : texts) argv.push_back(text.c_str());
  argv.push_back(nullptr);

  const ViewerArguments parsed = ParseViewerArguments(int(texts.size()), argv.data());
  QCOMPARE(parsed.action, action);
  QCOMPARE(parsed.folder.has_value(), !folder.isEmpty() && action == Action::Run);
  if (parsed.folder) QCOMPARE(QString::fromStdString(parsed.folder->string()), folder);
  // Every message contains an empty text, so for rows that expect no error it is the next check
  // that catches an unexpected one.
  QVERIFY2(QString::fromStdString(parsed.error).contains(error), parsed.error.c_str());
  QCOMPARE(parsed.error.empty(), error.isEmpty());
}

void ViewerArgumentsTest::usageAndVersion() {
  QCOMPARE(QString::fromStdString(kaldo::ui::ViewerVersion()),
           QStringLiteral("KALDO_DizIr 1.0.0.0\n"
                          "Licence GPL-3.0-or-later: the GNU General Public License, version 3 or any later "
                          "version. There is no warranty.\n"));
  const QString usage = QString::fromStdString(kaldo::ui::ViewerUsage());
  // Only the first line and the final newline are fixed here, so the text between them can change
  // without breaking the test.
  QVERIFY(usage.startsWith(QStringLiteral("Usage: KALDO_DizIr [FOLDER]\n")));
  QVERIFY(usage.endsWith(QLatin1Char('\n')));
}

QTEST_APPLESS_MAIN(ViewerArgumentsTest)
#include "viewer_arguments_test.moc"

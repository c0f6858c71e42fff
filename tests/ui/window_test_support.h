// Shared pieces of the window tests: a main() on the program's own application object, a
// recorder that takes the place of the error dialog, and helpers to find and read controls.
#pragma once

#include <QLabel>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <filesystem>
#include <optional>

#include "ui/startup/kaldo_application.h"
#include "ui/widgets/handler_errors.h"

namespace kaldo::testing {

// Records every reported failure instead of showing the dialog, for as long as it lives.
class ErrorRecorder {
 public:
  ErrorRecorder();
  ~ErrorRecorder();
  ErrorRecorder(const ErrorRecorder&) = delete;
  ErrorRecorder& operator=(const ErrorRecorder&) = delete;

  const QStringList& messages() const noexcept { return messages_; }
  void clear() { messages_.clear(); }

 private:
  QStringList messages_;
  ui::ErrorReporter previous_;
};

// Collects what the code under test writes to standard error, from construction to text().
class StderrCapture {
 public:
  StderrCapture();
  ~StderrCapture();
  StderrCapture(const StderrCapture&) = delete;
  StderrCapture& operator=(const StderrCapture&) = delete;

  QString text();

 private:
  void restore();
  std::FILE* file_;
  int saved_;
};

// A folder holding the fixture catalogue (data/ and images/). A test that only reads it gets the
// one folder made for the whole test run (KALDO_UI_FIXTURE, set by ctest); a test that changes
// it, or any test run by hand, gets a temporary folder of its own.
class FixtureFolder {
 public:
  enum class Use { kRead, kChange };
  explicit FixtureFolder(Use use = Use::kRead);
  std::filesystem::path root() const { return root_; }

 private:
  std::optional<QTemporaryDir> own_;
  std::filesystem::path root_;
};

// While it lives, QSettings reads and writes a temporary folder of its own.
class PrivateSettings {
 public:
  PrivateSettings();

 private:
  QTemporaryDir folder_;
};

// The control named `name` below `window`; a test that names a control the window lacks stops.
template <typename T = QWidget>
T* Control(const QWidget& window, const char* name) {
  T* found = window.findChild<T*>(QString::fromLatin1(name));
  if (found == nullptr) qFatal("no control %s", name);
  return found;
}

// The text of the label named `name` below `window`.
QString LabelText(const QWidget& window, const char* name);

// The dominant channel of a picture: 'r' (enhanced fixture), 'g' (original), 'k' (black).
char DominantColour(const QImage& picture);

// The message of a failure to open `path` for the system error `error` (ENOENT...), worded by
// the core's own error class.
QString FileOpenMessage(const std::filesystem::path& path, int error);

}  // namespace kaldo::testing

// Like QTEST_MAIN, but on the program's own application object (its look, its decoder limit and
// its catch of handler failures), and with settings of its own: windows remember their places,
// which must neither come from nor go to the user's.
#define KALDO_UI_TEST_MAIN(TestObject)                       \
  int main(int argc, char* argv[]) {                         \
    kaldo::ui::KaldoApplication app(argc, argv);             \
    kaldo::testing::PrivateSettings settings;                \
    TestObject test;                                         \
    QTEST_SET_MAIN_SOURCE_PATH                               \
    return QTest::qExec(&test, argc, argv);                  \
  }

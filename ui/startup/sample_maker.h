// Runs kaldo-sample as a child process to make the sample catalogue in a folder, without ever
// blocking the event loop, and passes on its progress and its outcome.
#pragma once

#include <QObject>
#include <QProcess>
#include <QString>

#include <filesystem>

namespace kaldo::ui {

class SampleMaker : public QObject {
  Q_OBJECT
 public:
  explicit SampleMaker(QObject* parent = nullptr);
  ~SampleMaker() override;  // ends a run still going

  // The kaldo-sample installed beside the viewer, or in a build tree the one in tools/ beside
  // ui/; empty when there is none.
  static QString FindSampleTool();

  // Starts `tool` writing into `folder`; finished() follows, whatever happens.
  void start(const QString& tool, const std::filesystem::path& folder);
  // Ends the run (the folder keeps what was written so far, which holds no data files yet).
  void cancel();
  bool running() const { return process_.state() != QProcess::NotRunning; }

 signals:
  void progress(int written, int total);
  // `message` says why when the sample could not be made.
  void finished(bool made, const QString& message);

 private:
  void readProgress();
  void processFinished(int exitCode, QProcess::ExitStatus exitStatus);
  void processError(QProcess::ProcessError error);

  QProcess process_;
};

}  // namespace kaldo::ui

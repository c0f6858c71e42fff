/*
 * Turns the child process's output and end into the progress and finished signals. Standard output
 * is parsed line by line as "written/total", while standard error is kept back until the process
 * ends and then serves as the failure's reason. One process object is reused, so a new start has
 * to wait until the earlier run is over.
 */
#include "sample_maker.h"

#include <QCoreApplication>
#include <QFileInfo>

#include "folder_text.h"

namespace kaldo::ui {

SampleMaker::SampleMaker(QObject* parent) : QObject(parent) {
  // Progress comes on standard output; standard error holds the reason of a failure.
  process_.setProcessChannelMode(QProcess::SeparateChannels);
  connect(&process_, &QProcess::readyReadStandardOutput, this, &SampleMaker::readProgress);
  connect(&process_, &QProcess::finished, this, &SampleMaker::processFinished);
  connect(&process_, &QProcess::errorOccurred, this, &SampleMaker::processError);
}

SampleMaker::~SampleMaker() {
  // Without this, the wait in cancel() could deliver signals to an object already being destroyed.
  process_.disconnect(this);
  cancel();
}

QString SampleMaker::FindSampleTool() {
  const QString here = QCoreApplication::applicationDirPath();
  const QFileInfo tool(here + QStringLiteral("/kaldo-sample"));
  if (tool.isFile() && tool.isExecutable()) return tool.canonicalFilePath();
  return {};
}

void SampleMaker::start(const QString& tool, const std::filesystem::path& folder) {
  // The arguments go as a list without a shell, so a folder name with spaces stays one argument.
  process_.start(tool, {FolderText(folder), QStringLiteral("--progress")});
}

void SampleMaker::cancel() {
  if (!running()) return;
  // Killing only requests the end; the wait blocks until it has happened or QProcess's default
  // timeout runs out.
  process_.kill();
  process_.waitForFinished();
}

void SampleMaker::readProgress() {
  // Only whole lines are taken; a line cut off in the middle stays buffered until its rest
  // arrives.
  while (process_.canReadLine()) {
    const QString line = QString::fromLatin1(process_.readLine()).trimmed();
    const qsizetype slash = line.indexOf(QLatin1Char('/'));
    bool writtenOk = false;
    bool totalOk = false;
    const int written = line.left(slash).toInt(&writtenOk);
    const int total = line.mid(slash + 1).toInt(&totalOk);
    // "120/4458" has its slash at 3 and gives 120 and 4458. A line with no slash (-1) or nothing
    // before it (0) is dropped, as is one with a part that is not a number.
    if (slash > 0 && writtenOk && totalOk) emit progress(written, total);
  }
}

void SampleMaker::processFinished(int exitCode, QProcess::ExitStatus exitStatus) {
  // Drains the lines still buffered, so the last progress comes before finished().
  readProgress();
  if (exitStatus == QProcess::NormalExit && exitCode == 0) {
    emit finished(true, {});
    return;
  }
  QString reason = QString::fromLocal8Bit(process_.readAllStandardError()).trimmed();
  if (reason.isEmpty()) {
    reason = exitStatus == QProcess::NormalExit
                 ? QStringLiteral("kaldo-sample ended with exit status %1.").arg(exitCode)
                 : QStringLiteral("kaldo-sample stopped before it was done.");
  }
  emit finished(false, reason);
}

void SampleMaker::processError(QProcess::ProcessError error) {
  // Every other error is followed by finished(); a program that never started is not.
  if (error != QProcess::FailedToStart) return;
  emit finished(false, QStringLiteral("%1 could not be started: %2").arg(process_.program(), process_.errorString()));
}

}  // namespace kaldo::ui

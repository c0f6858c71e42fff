/*
 * Lets the user settle on a catalogue folder before the main window is built. Both ways on end in
 * accept() with folder_ and folderChosen_ set: a chosen folder is checked and loaded once on
 * trial, while a sample is made by SampleMaker, whose signals drive the progress bar and then
 * sampleFinished. A failure on either way puts its reason in the status line and leaves the dialog
 * open for another try. Each change of the visible texts has to be followed by fitHeight, because
 * the wrapped labels decide the window's height.
 */
#include "no_catalogue_dialog.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include <exception>
#include <memory>

#include "catalogue/catalogue.h"
#include "catalogue/read_data.h"
#include "folder_text.h"
#include "ui/widgets/handler_errors.h"
#include "sample_maker.h"

namespace kaldo::ui {

namespace {

QString AskForFolder(QWidget* parent) {
  return QFileDialog::getExistingDirectory(parent, QStringLiteral("Choose the KALDO catalogue folder"),
                                           QDir::homePath());
}

QLabel* WrappingLabel(const QString& text, const QString& name) {
  auto* label = new QLabel(text);
  label->setObjectName(name);
  // Plain text keeps characters such as < or & in a folder name or an error from being read as
  // markup.
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(true);
  label->setTextInteractionFlags(Qt::TextSelectableByMouse);
  return label;
}

// Why the catalogue in `folder` cannot be loaded (a data file missing or damaged), in the
// loader's words; empty when it loads.
QString LoadFailure(const std::filesystem::path& folder) {
  // The catalogue read here is thrown away; what counts is whether ReadData throws. Something
  // thrown that is not a std::exception is not turned into a text but passes on to the caller.
  try {
    const auto cat = std::make_unique<Catalogue>();
    ReadData(*cat, folder);
  } catch (const std::exception& failure) {
    return FailureText(failure);
  }
  return {};
}

QPushButton* Button(const QString& text, const QString& name) {
  auto* button = new QPushButton(text);
  button->setObjectName(name);
  return button;
}

}  // namespace

NoCatalogueDialog::NoCatalogueDialog(const CatalogueSearch& search, std::filesystem::path sampleFolder,
                                     QString sampleTool, QWidget* parent)
    : QDialog(parent),
      sampleFolder_(std::move(sampleFolder)),
      sampleTool_(std::move(sampleTool)),
      chooseFolder_(AskForFolder),
      maker_(new SampleMaker(this)) {
  setObjectName(QStringLiteral("NoCatalogueDialog"));
  setWindowTitle(QStringLiteral("No KALDO catalogue"));

  auto* icon = new QLabel;
  const int iconSize = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
  icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning, nullptr, this).pixmap(iconSize, iconSize));
  icon->setAlignment(Qt::AlignTop);

  QString next = QStringLiteral("Choose the folder that holds the catalogue (its data/ and images/ folders)");
  // The sentence follows the same two conditions that enable the Make button further down, so the
  // text and the button agree. With both the folder and the tool lacking, only the folder is
  // mentioned.
  if (sampleFolder_.empty()) {
    next += QStringLiteral(". A sample catalogue cannot be made: neither XDG_DATA_HOME nor HOME names a folder to "
                           "put it in.");
  } else if (sampleTool_.isEmpty()) {
    next += QStringLiteral(". A sample catalogue cannot be made: kaldo-sample is not installed beside the viewer "
                           "in %1.").arg(QCoreApplication::applicationDirPath());
  } else {
    next += QStringLiteral(", or make a synthetic sample catalogue of 4458 invented galaxies (about 100 MB) in %1 "
                           "to try the viewer.").arg(FolderText(sampleFolder_));
  }
  status_ = WrappingLabel({}, QStringLiteral("status"));
  status_->hide();
  progress_ = new QProgressBar;
  progress_->setObjectName(QStringLiteral("sampleProgress"));
  progress_->setAccessibleName(QStringLiteral("Sample catalogue progress"));
  progress_->setFormat(QStringLiteral("%v of %m pictures"));
  // A range of 0 to 0 makes the bar show a busy pattern, used until the first progress line brings
  // a real total.
  progress_->setRange(0, 0);
  progress_->hide();

  auto* texts = new QVBoxLayout;
  texts->addWidget(WrappingLabel(QString::fromStdString(NoCatalogueText(search)).trimmed(), QStringLiteral("places")));
  texts->addWidget(WrappingLabel(next, QStringLiteral("nextSteps")));
  texts->addWidget(status_);
  texts->addWidget(progress_);
  auto* message = new QHBoxLayout;
  message->addWidget(icon, 0, Qt::AlignTop);
  message->addLayout(texts, 1);

  chooseButton_ = Button(QStringLiteral("&Choose folder…"), QStringLiteral("chooseFolder"));
  makeButton_ = Button(QStringLiteral("&Make sample catalogue"), QStringLiteral("makeSample"));
  quitButton_ = Button(QStringLiteral("&Quit"), QStringLiteral("quit"));
  makeButton_->setEnabled(!sampleFolder_.empty() && !sampleTool_.isEmpty());
  chooseButton_->setDefault(true);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(chooseButton_);
  buttons->addWidget(makeButton_);
  buttons->addStretch(1);
  buttons->addWidget(quitButton_);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(message);
  layout->addSpacing(8);
  layout->addLayout(buttons);
  setMinimumWidth(560);
  // The width is settled first, since fitHeight computes the height from the current width.
  resize(minimumWidth(), height());
  fitHeight();

  connect(chooseButton_, &QPushButton::clicked, this, &NoCatalogueDialog::chooseFolderClicked);
  connect(makeButton_, &QPushButton::clicked, this, &NoCatalogueDialog::makeSampleClicked);
  connect(quitButton_, &QPushButton::clicked, this, &NoCatalogueDialog::reject);
  connect(maker_, &SampleMaker::progress, this, &NoCatalogueDialog::sampleProgress);
  connect(maker_, &SampleMaker::finished, this, &NoCatalogueDialog::sampleFinished);
}

NoCatalogueDialog::~NoCatalogueDialog() = default;

// The maker is disconnected before it is cancelled: cancel() waits for the process to end, and the
// finished signal sent during that wait would otherwise run sampleFinished and report a failure in
// a dialog that is closing.
void NoCatalogueDialog::reject() {
  if (maker_->running()) {
    maker_->disconnect(this);
    maker_->cancel();
  }
  QDialog::reject();
}

// Works on a local folder until every check has passed, so a refused pick leaves folder_ as it
// was. Cancelling the folder dialog changes nothing, and an earlier status line stays.
void NoCatalogueDialog::chooseFolderClicked() {
  const QString chosen = chooseFolder_(this);
  if (chosen.isEmpty()) return;
  std::filesystem::path folder = FolderPath(chosen);
  // The data folder itself is a likely pick; its parent is the catalogue folder meant.
  if (!HoldsCatalogue(folder) && folder.filename() == "data" && HoldsCatalogue(folder.parent_path())) {
    // A pick of /sky/data becomes /sky when /sky holds the catalogue and /sky/data does not. A
    // folder named data that is itself a catalogue folder is kept.
    folder = folder.parent_path();
  }
  if (!HoldsCatalogue(folder)) {
    showStatus(QStringLiteral("%1 holds no %2. Choose the folder that holds data/ and images/.")
                   .arg(FolderText(folder), QString::fromLatin1(kPgcFile)));
    return;
  }
  // Loaded once here so that a folder that cannot be opened is refused while the user can still
  // choose another, rather than ending the program after the dialog has gone.
  const QString failure = LoadFailure(folder);
  if (!failure.isEmpty()) {
    showStatus(QStringLiteral("The catalogue in %1 cannot be opened: %2").arg(FolderText(folder), failure));
    return;
  }
  // Both results are stored before accept(), because the caller reads them as soon as the dialog
  // ends.
  folder_ = folder;
  folderChosen_ = true;
  accept();
}

// The busy state and the progress bar are set up before the start, so that even a failure reported
// during start() finds them in place and sampleFinished can undo them.
void NoCatalogueDialog::makeSampleClicked() {
  setBusy(true);
  status_->setText(QStringLiteral("Making the sample catalogue in %1…").arg(FolderText(sampleFolder_)));
  status_->show();
  progress_->setRange(0, 0);
  progress_->show();
  fitHeight();
  maker_->start(sampleTool_, sampleFolder_);
}

void NoCatalogueDialog::sampleProgress(int written, int total) {
  // The range goes first because QProgressBar ignores a value outside a real range. For 120 of
  // 4458 the bar reads "120 of 4458 pictures"; a total of 0 brings the busy pattern back.
  progress_->setRange(0, total);
  progress_->setValue(written);
}

void NoCatalogueDialog::sampleFinished(bool made, const QString& message) {
  setBusy(false);
  progress_->hide();
  // A clean exit of the tool is not enough: the folder must also hold a catalogue, or the run
  // counts as failed with a message of its own. On success folderChosen_ is false, so the caller
  // does not remember the folder.
  if (made && HoldsCatalogue(sampleFolder_)) {
    folder_ = sampleFolder_;
    folderChosen_ = false;
    accept();
    return;
  }
  // No show() is needed, as makeSampleClicked has already made the label visible.
  status_->setText(QStringLiteral("The sample catalogue could not be made: %1")
                       .arg(made ? QStringLiteral("kaldo-sample wrote no %1.").arg(QString::fromLatin1(kPgcFile))
                                 : message));
  fitHeight();
}

void NoCatalogueDialog::showStatus(const QString& text) {
  status_->setText(text);
  status_->show();
  fitHeight();
}

void NoCatalogueDialog::fitHeight() {
  // The texts wrap, so the height they need depends on the width; a line shown or hidden
  // changes it, and the window follows rather than clipping them.
  layout()->activate();
  const int needed = layout()->totalHeightForWidth(width());
  // The minimum is changed before the resize: going from 300 to 260 pixels, the old minimum of 300
  // would hold the window at 300.
  setMinimumHeight(needed);
  resize(width(), needed);
}

// Quit stays enabled so that a run can be abandoned through reject(). Enabling Make without a
// check is right because setBusy is reached only through a run, which needed that button enabled
// to begin with.
void NoCatalogueDialog::setBusy(bool busy) {
  chooseButton_->setEnabled(!busy);
  makeButton_->setEnabled(!busy);
}

}  // namespace kaldo::ui

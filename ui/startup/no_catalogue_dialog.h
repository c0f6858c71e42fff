// The dialog shown when no catalogue folder is found: where the viewer looked, and three ways
// on: choose the folder, make the sample catalogue with kaldo-sample (with a progress bar), or
// quit. It is accepted with the folder to load; a chosen folder whose catalogue does not load is
// refused with the reason, and the dialog stays.
#pragma once

#include <QDialog>
#include <QString>

#include <filesystem>
#include <functional>

#include "catalogue/catalogue_location.h"

class QLabel;
class QProgressBar;
class QPushButton;

namespace kaldo::ui {

class SampleMaker;

class NoCatalogueDialog : public QDialog {
  Q_OBJECT
 public:
  // Asks for a folder; an empty text when the user cancels.
  using FolderChooser = std::function<QString(QWidget* parent)>;

  // `sampleFolder`: where the sample is made (empty: nowhere known); `sampleTool`: the
  // kaldo-sample program (empty: not installed). Either empty switches Make sample off.
  NoCatalogueDialog(const CatalogueSearch& search, std::filesystem::path sampleFolder, QString sampleTool,
                    QWidget* parent = nullptr);
  ~NoCatalogueDialog() override;

  // Replaces the folder dialog (tests answer it themselves).
  void setFolderChooser(FolderChooser chooser) { chooseFolder_ = std::move(chooser); }

  // Once accepted: the folder to load, and whether the user chose it (and so it is worth
  // remembering once it loads) rather than having it made.
  const std::filesystem::path& folder() const noexcept { return folder_; }
  bool folderChosen() const noexcept { return folderChosen_; }

  // Quit, Escape or closing the window; ends a sample still being made.
  void reject() override;

 private:
  void chooseFolderClicked();
  void makeSampleClicked();
  void sampleProgress(int written, int total);
  void sampleFinished(bool made, const QString& message);
  void setBusy(bool busy);
  void showStatus(const QString& text);
  void fitHeight();

  std::filesystem::path sampleFolder_;
  QString sampleTool_;
  FolderChooser chooseFolder_;
  std::filesystem::path folder_;
  bool folderChosen_ = false;

  QLabel* status_ = nullptr;
  QProgressBar* progress_ = nullptr;
  QPushButton* chooseButton_ = nullptr;
  QPushButton* makeButton_ = nullptr;
  QPushButton* quitButton_ = nullptr;
  SampleMaker* maker_ = nullptr;
};

}  // namespace kaldo::ui

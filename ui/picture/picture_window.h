// The picture window: a galaxy's picture at any size (fitted, zoomed, panned, full screen), in the
// mode the main window shows, saved as its file. The main window tells it each picture it shows.
#pragma once

#include <QImage>
#include <QKeySequence>
#include <QList>
#include <QString>
#include <QWidget>

#include <filesystem>

namespace kaldo::ui {

class PictureView;

class PictureWindow : public QWidget {
  Q_OBJECT
 public:
  explicit PictureWindow(QWidget* parent = nullptr);

  // The picture now shown in the main window: `galaxy` names it ("PGC 005 · NGC 224"), `file` is
  // the file it was read from.
  void ShowPicture(const QImage& picture, const QString& galaxy, bool enhanced, std::filesystem::path file);

  PictureView* view() const noexcept { return view_; }
  const std::filesystem::path& file() const noexcept { return file_; }

  void ToggleFullScreen();
  void SavePicture();

 signals:
  // T: the main window switches between the enhanced and the original picture, as a click does.
  void toggleRequested();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  template <typename Receiver>
  void AddAction(const QString& text, const QList<QKeySequence>& keys, Receiver* receiver, void (Receiver::*handler)());

  PictureView* view_ = nullptr;
  std::filesystem::path file_;
};

}  // namespace kaldo::ui

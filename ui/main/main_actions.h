// What the main window does beyond its buttons: the keys, the clipboard, the picture's context
// menu, the picture window, saving the picture and the sends over SAMP, with the note or box that
// tells how a send went.
#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <filesystem>

class QAction;
class QKeySequence;
class QMenu;
class QMessageBox;

namespace kaldo::ui {

class MainLayout;
class PictureWindow;
class SampActions;
class TForm1;

class MainActions : public QObject {
  Q_OBJECT
 public:
  // Adds the keyed actions to `form` and the menu to its picture. `samp` runs the sends; the
  // window owns it, as its worker reads the window's catalogue.
  MainActions(TForm1& form, const MainLayout& controls, SampActions& samp);

  void FocusSearchBox();
  // The eleven texts as the labels show them, one a line (PGC, name, type, RA, Dec, SGL, SGB,
  // the M87 sentence, magnitude, distance, diameter), trailing blanks dropped, empty ones left out.
  QString GalaxyText() const;
  void CopyGalaxyText();
  void CopyPicture();
  // Opens the picture window (made the first time), which then follows every picture shown here.
  void ViewPicture();
  // The file of the picture shown, copied under a name the user chooses.
  void SavePicture();
  // "Look here" at the galaxy shown, and "load this table" with the chosen subset (the whole
  // catalogue for ALL). The outcome is shown when it comes, without holding up the window.
  void SendPosition();
  void SendSubset();

  QMenu* pictureMenu() const noexcept { return pictureMenu_; }
  // "Send to": every listening tool, or one of those the hub named when last asked.
  QMenu* sendToMenu() const noexcept { return sendToMenu_; }

 private:
  template <typename Receiver>
  QAction* AddAction(const QString& text, const QList<QKeySequence>& keys, Receiver* receiver,
                     void (Receiver::*handler)());
  void AddSendToMenu();
  void FillSendToMenu();
  // A sent message in a passing note over the picture; a failure in a box that waits for nobody.
  void ShowSampOutcome(bool sent, const QString& text);
  void ShowInPictureWindow();
  // The file the picture shown was read from; empty before any galaxy is shown.
  std::filesystem::path PictureFile() const;

  TForm1& form_;
  const MainLayout& controls_;
  SampActions& samp_;
  QMenu* pictureMenu_ = nullptr;
  QMenu* sendToMenu_ = nullptr;
  QStringList recipients_;  // as the hub last listed them
  QMessageBox* sampFailure_ = nullptr;
  PictureWindow* pictureWindow_ = nullptr;
};

}  // namespace kaldo::ui

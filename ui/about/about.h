// The About window: the catalogue article's reference and the web address of its full text, then
// the program's name, version and licence and the table of keys. Closing it (or Escape, Ctrl+W)
// only hides it; shown again, it is where and as large as it was.
#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class QTableWidget;

namespace kaldo::ui {

class SpeedButton;

class TForm2 : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kClientWidth = 640;
  static constexpr int kClientHeight = 481;

  explicit TForm2(QWidget* parent = nullptr);

  static const QString& ReferenceText();
  static const QString& ArticleAddress();

  // Shows the window; the first time, unless it was placed already, centred over `owner` (kept on
  // the owner's screen) rather than wherever the window manager puts a new window.
  void ShowOver(const QWidget& owner);

  // Shown again, the window asks for the place and size it had: a window manager would otherwise
  // place a re-shown window anew.
  void setVisible(bool visible) override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  // Hands the article's address to the desktop's web browser.
  void sb_OpenAddressClick();

  QWidget* Layout1 = nullptr;
  QLabel* lb_ref = nullptr;
  QLineEdit* Edit1 = nullptr;
  SpeedButton* sb_OpenAddress = nullptr;
  QLabel* lb_program = nullptr;
  QLabel* lb_licence = nullptr;
  QTableWidget* tb_keys = nullptr;
  bool shownBefore_ = false;
};

}  // namespace kaldo::ui

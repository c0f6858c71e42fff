// The About window: the catalogue article's reference and the web address of its full text.
// Closing it (or Escape, Ctrl+W) only hides it; shown again, it is where and as large as it was.
#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;

namespace kaldo::ui {

class TForm2 : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kClientWidth = 640;
  static constexpr int kClientHeight = 481;

  explicit TForm2(QWidget* parent = nullptr);

  static const QString& ReferenceText();
  static const QString& ArticleAddress();

  // Shown again, the window asks for the place and size it had: a window manager would otherwise
  // place a re-shown window anew.
  void setVisible(bool visible) override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QWidget* Layout1 = nullptr;
  QLabel* lb_ref = nullptr;
  QLineEdit* Edit1 = nullptr;
  bool shownBefore_ = false;
};

}  // namespace kaldo::ui

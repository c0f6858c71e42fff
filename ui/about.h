// The About window: the catalogue article's reference and the web address of its full text.
// Closing it only hides it; it never zooms and never ends the program.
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

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QWidget* Layout1 = nullptr;
  QLabel* lb_ref = nullptr;
  QLineEdit* Edit1 = nullptr;
};

}  // namespace kaldo::ui

#include "about.h"

#include <QAction>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>

#include "catalogue/catalogue_reference.h"
#include "ui/widgets/dark_theme.h"
#include "ui/widgets/fonts.h"
#include "ui/widgets/window_geometry.h"

namespace kaldo::ui {

const QString& TForm2::ReferenceText() {
  static const QString text = QString::fromUtf8(kCatalogueReference.data(), kCatalogueReference.size());
  return text;
}

const QString& TForm2::ArticleAddress() {
  static const QString address =
      QString::fromUtf8(kCatalogueArticleAddress.data(), kCatalogueArticleAddress.size());
  return address;
}

TForm2::TForm2(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName(QStringLiteral("Form2"));
  setWindowTitle(QStringLiteral("About Exploring the KALDO Galaxies"));
  resize(kClientWidth, kClientHeight);
  // Another window than the main one: closing it hides it and leaves the program running.
  setAttribute(Qt::WA_QuitOnClose, false);

  Layout1 = new QWidget(this);
  Layout1->setObjectName(QStringLiteral("Layout1"));
  Layout1->setGeometry(8, 8, 624, 464);
  // Sizes of indicators, paddings and radii as designed; this window never zooms.
  Layout1->setStyleSheet(ScaledStyleSheet(1.0));

  lb_ref = new QLabel(ReferenceText(), Layout1);
  lb_ref->setObjectName(QStringLiteral("lb_ref"));
  lb_ref->setGeometry(32, 40, 529, 57);
  lb_ref->setWordWrap(true);
  lb_ref->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  lb_ref->setFont(InterfaceFont());

  Edit1 = new QLineEdit(ArticleAddress(), Layout1);
  Edit1->setObjectName(QStringLiteral("Edit1"));
  Edit1->setGeometry(32, 105, 529, 22);
  Edit1->setFont(InterfaceFont());
  Edit1->setAccessibleName(QStringLiteral("Address of the article"));
  Edit1->setCursorPosition(0);

  auto* hide = new QAction(QStringLiteral("Close"), this);
  hide->setShortcuts({QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)});
  hide->setShortcutContext(Qt::WindowShortcut);
  addAction(hide);
  connect(hide, &QAction::triggered, this, &QWidget::close);
}

void TForm2::setVisible(bool visible) {
  const QString key = QStringLiteral("about");
  if (visible && !shownBefore_) RestoreWindowGeometry(*this, key);
  if (!visible && isVisible()) SaveWindowGeometry(*this, key);
  // The geometry the window last had (or was given while hidden), set explicitly, is a requested
  // position rather than one for the window manager to choose.
  if (visible && !isVisible() && shownBefore_) setGeometry(geometry());
  if (visible) shownBefore_ = true;
  QWidget::setVisible(visible);
}

void TForm2::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  PaintBackdrop(painter, rect(), devicePixelRatioF());
}

}  // namespace kaldo::ui

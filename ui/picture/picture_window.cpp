#include "picture_window.h"

#include <QAction>
#include <QScreen>
#include <QCloseEvent>
#include <QVBoxLayout>

#include <utility>

#include "picture_view.h"
#include "save_picture.h"
#include "ui/widgets/handler_errors.h"
#include "ui/widgets/screen_fit.h"
#include "ui/widgets/window_geometry.h"

namespace kaldo::ui {

namespace {

const QString kWindowKey = QStringLiteral("pictureWindow");
constexpr QSize kDefaultSize{800, 800};

}  // namespace

PictureWindow::PictureWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName(QStringLiteral("pictureWindow"));
  view_ = new PictureView(this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(view_);
  // Never larger than most of the screen it opens on, whatever the scale.
  resize(kDefaultSize.boundedTo(screen()->availableGeometry().size() * 0.8));
  if (!RestoreWindowGeometry(*this, kWindowKey) && parent != nullptr) CentreOver(*this, *parent);

  AddAction(QStringLiteral("Zoom in"), {Qt::Key_Plus, Qt::Key_Equal}, view_, &PictureView::ZoomIn);
  AddAction(QStringLiteral("Zoom out"), {Qt::Key_Minus}, view_, &PictureView::ZoomOut);
  AddAction(QStringLiteral("Actual size (100 %)"), {Qt::Key_1}, view_, &PictureView::ZoomActualSize);
  AddAction(QStringLiteral("Fit to window"), {Qt::Key_0}, view_, &PictureView::FitToWindow);
  AddAction(QStringLiteral("Toggle enhanced/original picture"), {Qt::Key_T}, this, &PictureWindow::toggleRequested);
  AddAction(QStringLiteral("Full screen"), {Qt::Key_F11}, this, &PictureWindow::ToggleFullScreen);
  AddAction(QStringLiteral("Save picture\u2026"), {QKeySequence::Save}, this, &PictureWindow::SavePicture);
  auto* closeAction = new QAction(QStringLiteral("Close"), this);
  closeAction->setShortcut(Qt::Key_Escape);
  addAction(closeAction);
  connect(closeAction, &QAction::triggered, this, &QWidget::close);
  // A right-click offers the same as the keys.
  view_->setContextMenuPolicy(Qt::NoContextMenu);
  setContextMenuPolicy(Qt::ActionsContextMenu);
}

template <typename Receiver>
void PictureWindow::AddAction(const QString& text, const QList<QKeySequence>& keys, Receiver* receiver,
                              void (Receiver::*handler)()) {
  auto* action = new QAction(text, this);
  action->setShortcuts(keys);
  action->setShortcutContext(Qt::WindowShortcut);
  addAction(action);
  BindHandler(action, &QAction::triggered, receiver, handler);
}

void PictureWindow::ShowPicture(const QImage& picture, const QString& galaxy, bool enhanced,
                                std::filesystem::path file) {
  file_ = std::move(file);
  view_->setPicture(picture);
  const QString mode = enhanced ? QStringLiteral("enhanced image") : QStringLiteral("original image");
  setWindowTitle(QStringLiteral("%1 \u2014 %2").arg(galaxy, mode));
}

void PictureWindow::ToggleFullScreen() {
  // The place in a window is kept as the window goes full screen: it is the one to come back to.
  if (!isFullScreen()) SaveWindowGeometry(*this, kWindowKey);
  setWindowState(windowState() ^ Qt::WindowFullScreen);
}

void PictureWindow::SavePicture() {
  if (!file_.empty()) SavePictureAs(this, file_);
}

void PictureWindow::closeEvent(QCloseEvent* event) {
  // The next opening starts in a window at its place in a window, whatever this one ended in,
  // and with the picture fitted.
  if (isFullScreen()) {
    setWindowState(windowState() & ~Qt::WindowFullScreen);
    RestoreWindowGeometry(*this, kWindowKey);
  } else {
    SaveWindowGeometry(*this, kWindowKey);
  }
  view_->FitToWindow();
  QWidget::closeEvent(event);
}

}  // namespace kaldo::ui

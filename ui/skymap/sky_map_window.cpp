/*
 * Puts the map's canvas in a window of its own and ties it to the main form in both directions. A
 * click on the canvas makes the form's explorer display that galaxy; the form's signals in turn
 * move the ring and change the bright set. ownSelection_ decides whether that set follows the
 * form's subset or a list given through setSelection. Frame, zoom, centre and window geometry are
 * stored whenever the window hides and read back at the end of construction.
 */
#include "sky_map_window.h"

#include <QAction>
#include <QComboBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QToolTip>
#include <QVBoxLayout>

#include <stdexcept>

#include "astro/display_texts.h"
#include "map_files.h"
#include "sky_map_canvas.h"
#include "ui/main/kaldo_gal.h"
#include "ui/picture/save_picture.h"
#include "ui/widgets/handler_errors.h"
#include "ui/widgets/screen_fit.h"
#include "ui/widgets/window_geometry.h"

namespace kaldo::ui {

namespace {

constexpr const char* kSettingsName = "kaldo-explorer";
const QString kWindowKey = QStringLiteral("skyMap");
constexpr QSize kDesignedSize{1000, 640};
const QString kFrameKey = QStringLiteral("skyMap/frame");
const QString kZoomKey = QStringLiteral("skyMap/zoom");
const QString kCentreXKey = QStringLiteral("skyMap/centreX");
const QString kCentreYKey = QStringLiteral("skyMap/centreY");

QSettings Settings() { return QSettings(QString::fromLatin1(kSettingsName), QString::fromLatin1(kSettingsName)); }

// The combo box's index picks from this list, so its order must match that of the addItem calls.
constexpr SkyFrame kFrameChoices[] = {SkyFrame::Supergalactic, SkyFrame::Equatorial,
                                              SkyFrame::Galactic};

}  // namespace

SkyMapWindow::SkyMapWindow(TForm1& form, QWidget* parent)
    : QWidget(parent, Qt::Window), form_(form), map_(std::make_unique<skymap::SkyMapPainter>(form.explorer().catalogue())) {
  setObjectName(QStringLiteral("SkyMap"));
  setWindowTitle(QStringLiteral("KALDO Sky Map"));
  // Closing the map never ends the program, nor does an open map keep it running: the main
  // window decides.
  setAttribute(Qt::WA_QuitOnClose, false);
  frames_ = new QComboBox(this);
  frames_->setObjectName(QStringLiteral("frameChoice"));
  frames_->setAccessibleName(QStringLiteral("Coordinates"));
  frames_->addItem(QStringLiteral("Supergalactic"));
  frames_->addItem(QStringLiteral("Equatorial (J2000)"));
  frames_->addItem(QStringLiteral("Galactic"));
  save_ = new QPushButton(QStringLiteral("Save map\u2026"), this);
  save_->setObjectName(QStringLiteral("saveMap"));
  auto* hint = new QLabel(QStringLiteral("Wheel or +/- zoom, drag or arrows pan, Home: whole sky; click a galaxy to show it"), this);
  // Wrapped rather than widening the window past a small screen.
  hint->setWordWrap(true);
  canvas_ = new SkyMapCanvas(*map_, this);

  auto* bar = new QHBoxLayout;
  bar->addWidget(new QLabel(QStringLiteral("Coordinates:"), this));
  bar->addWidget(frames_);
  bar->addWidget(save_);
  bar->addWidget(hint, 1);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(4, 4, 4, 4);
  column->addLayout(bar);
  column->addWidget(canvas_, 1);

  // With no current item Qt reports index -1, which the clamp turns into the first choice.
  connect(frames_, &QComboBox::currentIndexChanged, this,
          [this](int index) { SetFrame(kFrameChoices[std::clamp(index, 0, 2)]); });
  BindHandler(save_, &QPushButton::clicked, this, &SkyMapWindow::AskAndSave);
  connect(canvas_, &SkyMapCanvas::galaxyClicked, this, &SkyMapWindow::ShowInMainWindow);
  connect(canvas_, &SkyMapCanvas::hovered, this, &SkyMapWindow::ShowTooltip);
  connect(&form_, &TForm1::galaxyShown, this, [this](std::int32_t galaxy) {
    map_->SetMarker(galaxy);
    canvas_->update();
  });
  // While a list from setSelection is on the map, a new subset in the main window leaves it alone
  // until followMainSubset is called.
  connect(&form_, &TForm1::subsetChosen, this, [this] {
    if (!ownSelection_) ShowSubset();
  });

  // Escape or Ctrl+W closes the map, as they close the gallery and the picture window.
  auto* close = new QAction(QStringLiteral("Close"), this);
  close->setShortcuts({Qt::Key_Escape, QKeySequence(Qt::CTRL | Qt::Key_W)});
  // The keys work wherever the focus is in this window, on the combo box too.
  close->setShortcutContext(Qt::WindowShortcut);
  addAction(close);
  connect(close, &QAction::triggered, this, &QWidget::close);

  // The signals tell only of later changes, so the galaxy and subset current at opening are
  // fetched here once.
  map_->SetMarker(form_.explorer().state().idx_galaxy);
  ShowSubset();
  Restore();
  // Gives the arrows, Home, + and - to the canvas rather than to the combo box.
  canvas_->setFocus();
}

SkyMapWindow::~SkyMapWindow() = default;

void SkyMapWindow::SetFrame(SkyFrame frame) {
  // Setting the combo box below signals a change and calls this method again; the map already has
  // the new frame by then, so that second call stops here.
  if (frame == map_->frame()) return;
  map_->SetFrame(frame);
  for (int k = 0; k < 3; ++k)
    if (kFrameChoices[k] == frame) frames_->setCurrentIndex(k);
  canvas_->update();
}

void SkyMapWindow::setSelection(std::vector<std::int32_t> galaxies) {
  ownSelection_ = true;
  map_->SetSelection(std::move(galaxies));
  canvas_->update();
}

void SkyMapWindow::followMainSubset() {
  ownSelection_ = false;
  ShowSubset();
}

// With no subset chosen, every galaxy is bright; a chosen but empty one dims them all.
void SkyMapWindow::ShowSubset() {
  const std::optional<SubsetId> subset = form_.explorer().ChosenSubset();
  if (!subset) {
    map_->SetSelection(std::nullopt);
  } else {
    const SubsetList& list = form_.explorer().catalogue().subset(*subset);
    std::vector<std::int32_t> members;
    for (std::int32_t k = 1; k <= list.total; ++k) members.push_back(list.entries[k]);
    map_->SetSelection(std::move(members));
  }
  canvas_->update();
}

// The ring is not moved here: it follows when the form emits galaxyShown.
void SkyMapWindow::ShowInMainWindow(std::int32_t galaxy) {
  RunHandler([this, galaxy] {
    Explorer& explorer = form_.explorer();
    explorer.state().idx_galaxy = galaxy;
    explorer.DisplayGalaxy(galaxy);
  });
}

void SkyMapWindow::ShowTooltip(std::int32_t galaxy) {
  // The canvas reports 0 when no dot is within reach.
  if (galaxy == 0) return QToolTip::hideText();
  DisplayTexts texts;
  long double distance = 0;
  QString text;
  try {
    BuildDisplayTexts(form_.explorer().catalogue(), galaxy, texts, distance);
  } catch (const std::exception&) {
    // A galaxy whose later texts fail still has those built before; the tip shows what there is.
  }
  for (const std::u16string* line : {&texts.sPGC_display, &texts.spName_display, &texts.sExpType_display,
                                     &texts.sBmag_display}) {
    // Blank texts are skipped, so the tip has no empty rows and no newline at its start.
    const QString trimmed = QString::fromStdU16String(*line).trimmed();
    if (!trimmed.isEmpty()) text += (text.isEmpty() ? QString() : QStringLiteral("\n")) + trimmed;
  }
  // If all four texts are blank, Qt hides the tip instead of showing an empty box.
  QToolTip::showText(QCursor::pos(), text, canvas_);
}

// Throws for any other extension before anything is written. The file takes the canvas's own view,
// so it shows the same part of the sky as the screen, and its content is complete before writing
// starts.
void SkyMapWindow::SaveMap(const QString& fileName) const {
  const std::optional<skymap::MapFormat> format = skymap::MapFormatOf(fileName);
  if (!format) throw std::runtime_error("\"" + fileName.toStdString() + "\" is neither an .svg nor a .png file name");
  WriteWholeFile(fileName, skymap::MapFile(*format, *map_, canvas_->view()));
}

void SkyMapWindow::AskAndSave() {
  const QString fileName = QFileDialog::getSaveFileName(this, QStringLiteral("Save map"), QStringLiteral("sky-map.svg"),
                                                        QStringLiteral("SVG (*.svg);;PNG (*.png)"));
  // A cancelled dialog gives an empty name, and nothing is saved.
  if (!fileName.isEmpty()) SaveMap(fileName);
}

// Closing the window hides it, so its state is stored then, without waiting for its destruction.
void SkyMapWindow::hideEvent(QHideEvent* event) {
  Remember();
  QWidget::hideEvent(event);
}

void SkyMapWindow::Remember() const {
  QSettings settings = Settings();
  SaveWindowGeometry(*this, kWindowKey);
  settings.setValue(kFrameKey, QString::fromLatin1(skymap::FrameName(map_->frame())));
  settings.setValue(kZoomKey, canvas_->view().zoom());
  // QVariant has no long double, so the centre is stored as double and widened again in Restore.
  settings.setValue(kCentreXKey, static_cast<double>(canvas_->view().centre().x));
  settings.setValue(kCentreYKey, static_cast<double>(canvas_->view().centre().y));
}

void SkyMapWindow::Restore() {
  const QSettings settings = Settings();
  // The designed size is used only when no stored geometry could be restored.
  if (!RestoreWindowGeometry(*this, kWindowKey)) FitToScreen(*this, kDesignedSize);
  // A missing or unknown name matches no frame, and the map keeps the one it has.
  if (const std::optional<SkyFrame> frame =
          skymap::FrameNamed(settings.value(kFrameKey).toString().toStdString()))
    SetFrame(*frame);
  // Missing values give the whole sky. Set clamps what it is given, so a stored zoom of 50 becomes
  // 20. Zoom is relative to the fitted size, so the view also suits a window of another size.
  canvas_->view().Set(settings.value(kZoomKey, 1.0).toDouble(),
                      {static_cast<long double>(settings.value(kCentreXKey, 0.0).toDouble()),
                       static_cast<long double>(settings.value(kCentreYKey, 0.0).toDouble())});
}

}  // namespace kaldo::ui

#include "kaldo_gal.h"

#include <QButtonGroup>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QRadioButton>

#include <algorithm>
#include <cmath>
#include <utility>

#include "gallery_map_link.h"
#include "main_actions.h"
#include "samp_link.h"
#include "ui/about/about.h"
#include "ui/gallery/gallery_window.h"
#include "ui/skymap/sky_map_window.h"
#include "ui/widgets/dark_theme.h"
#include "ui/widgets/handler_errors.h"
#include "ui/widgets/image_control.h"
#include "ui/widgets/picture_file.h"
#include "ui/widgets/samp_actions.h"
#include "ui/widgets/search_edit.h"
#include "ui/widgets/speed_button.h"
#include "ui/widgets/zoom_panel.h"
#include "ui/widgets/zoom_rule.h"

namespace kaldo::ui {

TForm1::TForm1(std::filesystem::path root, QWidget* parent) : TForm1(std::move(root), parent, true) {}

TForm1::TForm1(ControlsOnly, QWidget* parent) : TForm1({}, parent, false) {}

TForm1::TForm1(std::filesystem::path root, QWidget* parent, bool loadCatalogue)
    : QWidget(parent, Qt::Window), explorer_(*this, std::move(root)) {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(kCaption);
  // The backdrop covers every pixel the window repaints, so Qt need not fill it with the palette
  // first (at start-up the whole window, on every new galaxy the labels' rectangles).
  setAttribute(Qt::WA_OpaquePaintEvent);
  resize(kClientWidth, kClientHeight);
  Build(this);
  BindClicks();
  samp_ = new SampActions(this);
  actions_ = new MainActions(*this, *this, *samp_);
  mapLink_ = new GalleryMapLink(this);
  // The arrows browse from the first moment: they are the window's while the picture has the focus.
  ImageControl1->setFocus();
  // The creation handler runs before the window is shown, and the resize handler right after it.
  if (loadCatalogue) FormCreate();
  FormResize();
  sampLink_ = new SampLink(*this, *samp_, loadCatalogue);
}

TForm1::~TForm1() {
  // The SAMP worker may still be writing a table from the catalogue: it is joined here, while the
  // catalogue lives, rather than with the other children after the members are gone. So is the
  // client that other tools call, with its readers of tables.
  delete sampLink_;
  delete samp_;
}

void TForm1::BindClicks() {
  BindHandler(sb_Random, &SpeedButton::clicked, this, &TForm1::sb_RandomClick);
  BindHandler(ImageControl1, &ImageControl::clicked, this, &TForm1::ImageControl1Click);
  BindHandler(sb_next, &SpeedButton::clicked, this, &TForm1::sb_nextClick);
  BindHandler(sb_prev, &SpeedButton::clicked, this, &TForm1::sb_prevClick);
  BindHandler(sb_SEARCH, &SpeedButton::clicked, this, &TForm1::sb_SEARCHClick);
  BindHandler(ed_SEARCH, &SearchEdit::clicked, this, &TForm1::ed_SEARCHClick);
  BindHandler(sb_About, &SpeedButton::clicked, this, &TForm1::sb_AboutClick);
  BindHandler(sb_Gallery, &SpeedButton::clicked, this, &TForm1::sb_GalleryClick);
  BindHandler(sb_SkyMap, &SpeedButton::clicked, this, &TForm1::sb_SkyMapClick);
  connect(subsets, &QButtonGroup::idToggled, this, [this](int, bool checked) {
    if (checked) emit subsetChosen();
  });
  // Enter in the search box does what the Search button does.
  BindHandler(ed_SEARCH, &QLineEdit::returnPressed, this, &TForm1::sb_SEARCHClick);
}

void TForm1::SetLabelText(LabelId label, const std::u16string& text) {
  Label(label)->setText(QString::fromStdU16String(text));
  // Every galaxy shown sets its PGC text and then its principal name: the title follows then.
  if (label == LabelId::lb_Prin_name) ShowGalaxyInTitle();
}

void TForm1::ShowGalaxyInTitle() {
  QString galaxy = lb_PGCname->text().trimmed();
  const QString name = lb_Prin_name->text().trimmed();
  if (!name.isEmpty()) galaxy += QStringLiteral(" · ") + name;
  setWindowTitle(galaxy + QStringLiteral(" — ") + kCaption);
}

void TForm1::ClearPicture() {
  // Every galaxy shown and every switch of picture kind starts here, with idx_galaxy already set.
  emit galaxyShown(explorer_.state().idx_galaxy);
  ImageControl1->clearToBlack();
}

void TForm1::LoadPicture(const std::filesystem::path& path) { ImageControl1->setPicture(ReadPictureFile(path)); }

bool TForm1::IsChecked(SubsetButton button) const { return SubsetRadio(button)->isChecked(); }

bool TForm1::IsChecked(SearchButton button) const { return SearchRadio(button)->isChecked(); }

void TForm1::Check(SearchButton button) { SearchRadio(button)->setChecked(true); }

std::u16string TForm1::SearchText() const { return ed_SEARCH->text().toStdU16String(); }

void TForm1::sb_RandomClick() { explorer_.DisplayRandomGalaxy(); }

void TForm1::FormCreate() {
  explorer_.ReadData();
  explorer_.state().b_enhanced = true;
  explorer_.DisplayRandomGalaxy();
}

void TForm1::ImageControl1Click() { explorer_.ImageControl1Click(); }

void TForm1::sb_nextClick() { explorer_.DisplayNextGalaxy(); }

void TForm1::sb_prevClick() { explorer_.DisplayPrevGalaxy(); }

void TForm1::sb_SEARCHClick() { explorer_.sb_SEARCHClick(); }

void TForm1::ed_SEARCHClick() { explorer_.ed_SEARCHClick(); }

void TForm1::FormResize() {
  if (Layout1 == nullptr) return;
  const QRect outer = frameGeometry();
  Layout1->setScale(LayoutScaleFor({outer.width(), outer.height(), height(), isMaximized()}));
  const ClientSize least = MinimumClientSize(outer.width() - width(), devicePixelRatioF());
  setMinimumSize(least.width, least.height);
  // The diameter's designed box reaches into the search group below it, though its one line,
  // aligned to the top, never does. Ending its contents where the group begins keeps the repaint
  // of every new galaxy off the group's rounded frame.
  const int overlap = lb_diameter->geometry().bottom() - searchGroup->geometry().top() + 1;
  lb_diameter->setContentsMargins(0, 0, 0, std::max(0, overlap));
}

void TForm1::sb_AboutClick() {
  if (about_ == nullptr) {
    ownAbout_ = std::make_unique<TForm2>();
    about_ = ownAbout_.get();
  }
  // Already visible: left where it is, not raised.
  if (!about_->isVisible()) about_->ShowOver(*this);
}

void TForm1::sb_GalleryClick() {
  MakeGallery();
  gallery_->Open();
}

void TForm1::OpenGalleryWith(const std::vector<std::int32_t>& galaxies, const QString& caption) {
  MakeGallery();
  gallery_->OpenWith(galaxies, caption);
}

void TForm1::MakeGallery() {
  if (gallery_ != nullptr) return;
  gallery_ = std::make_unique<GalleryWindow>(*this);
  mapLink_->setGallery(*gallery_);
}

void TForm1::sb_SkyMapClick() {
  if (skyMap_ == nullptr) {
    skyMap_ = std::make_unique<SkyMapWindow>(*this);
    mapLink_->setMap(*skyMap_);
  }
  skyMap_->show();
  skyMap_->raise();
  skyMap_->activateWindow();
}

void TForm1::Quit() { close(); }

QMenu* TForm1::pictureMenu() const noexcept { return actions_->pictureMenu(); }

void TForm1::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  RunHandler([this] { FormResize(); });
}

void TForm1::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // A change of state alone (maximizing to the same size) must also re-apply the maximized rule.
  if (event->type() == QEvent::WindowStateChange) RunHandler([this] { FormResize(); });
}

void TForm1::paintEvent(QPaintEvent* event) {
  const qreal ratio = devicePixelRatioF();
  if (backdrop_.devicePixelRatio() != ratio || backdrop_.height() != std::lround(height() * ratio))
    backdrop_ = BackdropStrip(height(), ratio);
  QPainter painter(this);
  // One tiling per dirty rectangle: under a clip of several rectangles (the labels a new galaxy
  // changes) Qt blends pixel runs and hands them to a pool of threads, several times the cost of
  // covering each rectangle on its own.
  for (const QRect& area : event->region()) {
    painter.setClipRect(area);
    painter.drawTiledPixmap(area, backdrop_, area.topLeft());
  }
}

}  // namespace kaldo::ui

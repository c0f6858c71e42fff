#include "kaldo_gal.h"

#include <QAction>
#include <QButtonGroup>
#include <QClipboard>
#include <QEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPaintEvent>
#include <QPainter>
#include <QRadioButton>
#include <QToolTip>

#include <algorithm>
#include <optional>
#include <cmath>
#include <string_view>
#include <utility>
#include <vector>

#include "about.h"
#include "browse/subset_buttons.h"
#include "dark_theme.h"
#include "filter_char_validator.h"
#include "fonts.h"
#include "handler_errors.h"
#include "image_control.h"
#include "keeps_arrow_keys.h"
#include "picture_file.h"
#include "plain_text_label.h"
#include "samp/samp_messages.h"
#include "samp/subset_table.h"
#include "samp_actions.h"
#include "search_edit.h"
#include "speed_button.h"
#include "zoom_panel.h"
#include "zoom_rule.h"

namespace kaldo::ui {

namespace {

// The subset radio buttons in creation order: which one, where in gb_SUBSETS, tab value.
struct SubsetRadio {
  SubsetButton id;
  int x, y;
  int tab;
};
constexpr SubsetRadio kSubsetRadios[] = {
    {SubsetButton::rb_FAM_A, 15, 127, 37},
    {SubsetButton::rb_FAM_AB, 15, 143, 38},
    {SubsetButton::rb_ALL, 15, 24, 39},
    {SubsetButton::rb_CLASS_I, 15, 98, 40},
    {SubsetButton::rb_VAR_s, 15, 188, 41},
    {SubsetButton::rb_CLASS_E, 15, 51, 24},
    {SubsetButton::rb_CLASS_L, 15, 67, 22},
    {SubsetButton::rb_CLASS_S, 15, 82, 23},
    {SubsetButton::rb_FAM_B, 15, 159, 21},
    {SubsetButton::rb_VAR_r, 15, 204, 43},
    {SubsetButton::rb_VAR_rs, 15, 220, 44},
    {SubsetButton::rb_STAGE_0a, 170, 51, 45},
    {SubsetButton::rb_STAGE_a, 170, 67, 46},
    {SubsetButton::rb_STAGE_ab, 170, 82, 47},
    {SubsetButton::rb_STAGE_b, 170, 98, 48},
    {SubsetButton::rb_STAGE_bc, 170, 114, 49},
    {SubsetButton::rb_STAGE_c, 170, 131, 50},
    {SubsetButton::rb_STAGE_cd, 170, 147, 51},
    {SubsetButton::rb_STAGE_d, 170, 164, 52},
    {SubsetButton::rb_STAGE_dm, 170, 181, 53},
    {SubsetButton::rb_STAGE_m, 170, 198, 20},
};
constexpr QSize kSubsetRadioSize(120, 19);

constexpr int kNoFont = 0;

// The designed hints, each followed by the keys that do the same.
const QString kHintPicture = QStringLiteral(
    "Click to toggle between enhanced and original images\n"
    "Keys: T toggles; right-click or Ctrl+C / Ctrl+Shift+C copy the texts / the picture");
const QString kHintSearchBox = QStringLiteral("Enter PGC, UGC, NGC, or IC galaxy number\nKeys: Ctrl+F or / come here");
const QString kHintSearchButton = QStringLiteral(
    "Click to search for entered PGC, UGC, NGC, or IC galaxy number\nKey: Enter in the search box");
const QString kHintRandom = QStringLiteral("Show a random galaxy of the chosen subset\nKey: R");
const QString kHintNext = QStringLiteral("Show the next galaxy of the chosen subset\nKeys: Right arrow, Page Down");
const QString kHintPrev = QStringLiteral("Show the previous galaxy of the chosen subset\nKeys: Left arrow, Page Up");
const QString kHintAbout = QStringLiteral("About the catalogue\nKey: F1");
const QString kHintSGL = QStringLiteral("Supergalactic longitude");
const QString kHintSGB = QStringLiteral("Supergalactic latitude");
const QString kHintM87 = QStringLiteral(
    "degrees along Supergalactic equator from M87 (surrogate for the center of the Virgo Cluster / Local "
    "Supercluster)");

// Controls of one container in ascending designed tab value (stable, so ties keep creation order).
std::vector<QWidget*> ByTabValue(std::vector<std::pair<QWidget*, int>> stops) {
  std::stable_sort(stops.begin(), stops.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
  std::vector<QWidget*> ordered;
  for (const auto& stop : stops) ordered.push_back(stop.first);
  return ordered;
}

}  // namespace

TForm1::TForm1(std::filesystem::path root, QWidget* parent) : TForm1(std::move(root), parent, true) {}

TForm1::TForm1(ControlsOnly, QWidget* parent) : TForm1({}, parent, false) {}

TForm1::TForm1(std::filesystem::path root, QWidget* parent, bool loadCatalogue)
    : QWidget(parent, Qt::Window), explorer_(*this, std::move(root)) {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(QStringLiteral("Explore KALDO Galaxies"));
  // The backdrop covers every pixel the window repaints, so Qt need not fill it with the palette
  // first (at start-up the whole window, on every new galaxy the labels' rectangles).
  setAttribute(Qt::WA_OpaquePaintEvent);
  resize(kClientWidth, kClientHeight);
  BuildControls();
  BuildActions();
  SetTabOrder();
  // The arrows browse from the first moment: they are the window's while the picture has the focus.
  ImageControl1->setFocus();
  // The creation handler runs before the window is shown, and the resize handler right after it.
  if (loadCatalogue) FormCreate();
  FormResize();
}

TForm1::~TForm1() {
  // The SAMP worker may still be writing a table from the catalogue: it is joined here, while the
  // catalogue lives, rather than with the other children after the members are gone.
  delete samp_;
}

void TForm1::BuildControls() {
  Layout1 = new ZoomPanel(QSize(kClientWidth, kClientHeight), this);
  Layout1->setObjectName(QStringLiteral("Layout1"));

  const auto label = [this](QLabel*& control, const char* name, QRect designed, const char* text, int galaxyFontPx,
                            Qt::Alignment alignment, const QString& hint) {
    control = new PlainTextLabel(Layout1);
    control->setObjectName(QString::fromLatin1(name));
    control->setText(QString::fromUtf8(text));
    control->setWordWrap(true);
    control->setAlignment(alignment);
    if (hint.isEmpty()) {
      // Labels take no clicks: a click falls through to whatever lies below.
      control->setAttribute(Qt::WA_TransparentForMouseEvents);
    } else {
      control->setToolTip(hint);
    }
    Layout1->place(control, designed, galaxyFontPx == kNoFont ? InterfaceFont() : GalaxyLabelFont(galaxyFontPx));
  };
  const auto speedButton = [this](SpeedButton*& control, const char* name, QRect designed, const char* caption) {
    control = new SpeedButton(QString::fromUtf8(caption), Layout1);
    control->setObjectName(QString::fromLatin1(name));
    Layout1->place(control, designed, InterfaceFont());
  };
  const auto radio = [this](QRadioButton*& control, QWidget* parent, std::string_view name, QRect designed,
                            std::string_view caption) {
    control = new QRadioButton(QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size())), parent);
    control->setObjectName(QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())));
    Layout1->place(control, designed, InterfaceFont());
  };
  constexpr Qt::Alignment kLeftCentred = Qt::AlignLeft | Qt::AlignVCenter;

  speedButton(sb_Random, "sb_Random", {15, 8, 100, 75}, "Random");
  sb_Random->setToolTip(kHintRandom);
  speedButton(sb_next, "sb_next", {118, 8, 75, 75}, "Next PGC Galaxy");
  sb_next->setToolTip(kHintNext);
  speedButton(sb_prev, "sb_prev", {195, 8, 75, 75}, "Prev PGC Galaxy");
  sb_prev->setToolTip(kHintPrev);

  ImageControl1 = new ImageControl(Layout1);
  ImageControl1->setObjectName(QStringLiteral("ImageControl1"));
  ImageControl1->setAccessibleName(QStringLiteral("Galaxy picture"));
  ImageControl1->setToolTip(kHintPicture);
  Layout1->place(ImageControl1, {354, 7, 780, 780}, InterfaceFont());

  label(lb_PGCname, "lb_PGCname", {15, 91, 322, 30}, "PGC name", 22, kLeftCentred, {});
  label(lb_Prin_name, "lb_Prin_name", {15, 116, 322, 30}, "principal name", 22, kLeftCentred, {});
  label(lb_RevType, "lb_RevType", {15, 147, 322, 55}, "revised type", 22, kLeftCentred, {});
  label(lb_RA, "lb_RA", {15, 203, 177, 30}, "RA", 16, kLeftCentred, {});
  label(lb_SGL, "lb_SGL", {15, 265, 137, 28}, "SGL", 16, kLeftCentred, kHintSGL);
  label(lb_Bmag, "lb_Bmag", {15, 335, 322, 30}, "BT magnitude", 16, kLeftCentred, {});
  label(lb_distance, "lb_distance", {15, 357, 322, 30}, "distance", 16, kLeftCentred, {});
  label(lb_diameter, "lb_diameter", {15, 386, 321, 51}, "diameter", 16, Qt::AlignLeft | Qt::AlignTop, {});

  // Designed inside lb_diameter at 40, 81, below that label's 51-unit height. Qt clips a child to
  // its parent, so the box sits in Layout1 at the same place on screen (55, 467).
  ed_SEARCH = new SearchEdit(Layout1);
  ed_SEARCH->setObjectName(QStringLiteral("ed_SEARCH"));
  ed_SEARCH->setValidator(new FilterCharValidator(QString::fromUtf16(kSearchFilterChars), ed_SEARCH));
  ed_SEARCH->setToolTip(kHintSearchBox);
  ed_SEARCH->setAccessibleName(QStringLiteral("Galaxy number to search for"));
  Layout1->place(ed_SEARCH, {55, 467, 100, 22}, InterfaceFont());

  searchGroup_ = new QGroupBox(Layout1);
  searchGroup_->setAccessibleName(QStringLiteral("Catalogue to search"));
  Layout1->place(searchGroup_, {55, 430, 234, 36}, InterfaceFont());
  radio(rb_SEARCH_NGC, searchGroup_, "rb_SEARCH_NGC", {113, 12, 68, 19}, "NGC");
  radio(rb_SEARCH_PGC, searchGroup_, "rb_SEARCH_PGC", {0, 12, 49, 19}, "PGC");
  radio(rb_SEARCH_UGC, searchGroup_, "rb_SEARCH_UGC", {54, 12, 55, 19}, "UGC");
  radio(rb_SEARCH_IC, searchGroup_, "rb_SEARCH_IC", {173, 12, 48, 19}, "IC");
  searchKinds_ = new QButtonGroup(this);
  searchKinds_->setObjectName(QStringLiteral("gb_SEARCH"));
  for (QRadioButton* kind : {rb_SEARCH_NGC, rb_SEARCH_PGC, rb_SEARCH_UGC, rb_SEARCH_IC}) searchKinds_->addButton(kind);
  rb_SEARCH_PGC->setChecked(true);

  speedButton(sb_SEARCH, "sb_SEARCH", {172, 465, 117, 22}, "Search");
  sb_SEARCH->setToolTip(kHintSearchButton);

  gb_SUBSETS = new QGroupBox(QStringLiteral("Choose subset:"), Layout1);
  gb_SUBSETS->setObjectName(QStringLiteral("gb_SUBSETS"));
  Layout1->place(gb_SUBSETS, {8, 495, 338, 263}, InterfaceFont());
  subsets_ = new QButtonGroup(this);
  subsets_->setObjectName(QStringLiteral("gb_SUBSETS"));
  for (const SubsetRadio& design : kSubsetRadios) {
    QRadioButton*& control = subsetButtons_[static_cast<std::size_t>(design.id)];
    const SubsetButtonInfo& button = InfoOf(design.id);
    radio(control, gb_SUBSETS, button.objectName, {QPoint(design.x, design.y), kSubsetRadioSize}, button.caption);
    subsets_->addButton(control);
  }
  subsetButtons_[static_cast<std::size_t>(SubsetButton::rb_ALL)]->setChecked(true);

  label(lb_dec, "lb_dec", {15, 223, 185, 30}, "declination", 16, kLeftCentred, {});
  label(lb_SGB, "lb_SGB", {15, 287, 145, 28}, "SGB", 16, kLeftCentred, kHintSGB);
  label(lb_view, "lb_view", {32, 768, 304, 17}, "Current view: enhanced image", kNoFont, kLeftCentred, {});
  label(lb_SGB_M87, "lb_SGB_M87", {188, 255, 158, 72}, "SGB", 13, kLeftCentred, kHintM87);
  label(lb_SEARCH, "lb_SEARCH", {171, 486, 120, 17}, "  ", kNoFont, Qt::AlignHCenter | Qt::AlignVCenter, {});
  speedButton(sb_About, "sb_About", {289, 8, 58, 75}, "?");
  sb_About->setToolTip(kHintAbout);
  sb_About->setAccessibleDescription(QStringLiteral("About this program"));

  labels_ = {lb_PGCname, lb_Prin_name, lb_RevType, lb_Bmag, lb_RA,  lb_dec,   lb_SGL,
             lb_SGB,     lb_SGB_M87,   lb_distance, lb_diameter, lb_SEARCH, lb_view};

  BindClick(sb_Random, &TForm1::sb_RandomClick);
  BindClick(ImageControl1, &TForm1::ImageControl1Click);
  BindClick(sb_next, &TForm1::sb_nextClick);
  BindClick(sb_prev, &TForm1::sb_prevClick);
  BindClick(sb_SEARCH, &TForm1::sb_SEARCHClick);
  BindClick(ed_SEARCH, &TForm1::ed_SEARCHClick);
  BindClick(sb_About, &TForm1::sb_AboutClick);
  // Enter in the search box does what the Search button does.
  Bind(ed_SEARCH, &QLineEdit::returnPressed, &TForm1::sb_SEARCHClick);
}

void TForm1::BuildActions() {
  AddAction(QStringLiteral("Next galaxy"), {Qt::Key_Right, Qt::Key_PageDown}, &TForm1::sb_nextClick);
  AddAction(QStringLiteral("Previous galaxy"), {Qt::Key_Left, Qt::Key_PageUp}, &TForm1::sb_prevClick);
  AddAction(QStringLiteral("Random galaxy"), {Qt::Key_R}, &TForm1::sb_RandomClick);
  AddAction(QStringLiteral("Toggle enhanced/original picture"), {Qt::Key_T}, &TForm1::ImageControl1Click);
  AddAction(QStringLiteral("About"), {Qt::Key_F1}, &TForm1::sb_AboutClick);
  AddAction(QStringLiteral("Find"), {QKeySequence(Qt::CTRL | Qt::Key_F), Qt::Key_Slash}, &TForm1::FocusSearchBox);
  AddAction(QStringLiteral("Quit"), {QKeySequence(Qt::CTRL | Qt::Key_Q)}, &TForm1::Quit);
  QAction* copyText = AddAction(QStringLiteral("Copy galaxy texts"), QKeySequence::keyBindings(QKeySequence::Copy),
                                &TForm1::CopyGalaxyText);
  QAction* copyPicture = AddAction(QStringLiteral("Copy picture"), {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C)},
                                   &TForm1::CopyPicture);
  QAction* sendPosition = AddAction(QStringLiteral("Send position (SAMP)"),
                                    {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P)}, &TForm1::SendPosition);
  QAction* sendSubset = AddAction(QStringLiteral("Send subset as a table (SAMP)"),
                                  {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_T)}, &TForm1::SendSubset);
  samp_ = new SampActions(this);
  connect(samp_, &SampActions::finished, this, &TForm1::ShowSampOutcome);

  // A radio group keeps its arrows: they choose the subset or the catalogue to search.
  auto* keepArrows = new KeepsArrowKeys(this);
  for (QRadioButton* radio : subsetButtons_) radio->installEventFilter(keepArrows);
  for (QRadioButton* radio : {rb_SEARCH_NGC, rb_SEARCH_PGC, rb_SEARCH_UGC, rb_SEARCH_IC})
    radio->installEventFilter(keepArrows);

  pictureMenu_ = new QMenu(this);
  pictureMenu_->setObjectName(QStringLiteral("pictureMenu"));
  pictureMenu_->addAction(copyText);
  pictureMenu_->addAction(copyPicture);
  pictureMenu_->addSeparator();
  pictureMenu_->addAction(sendPosition);
  pictureMenu_->addAction(sendSubset);
  ImageControl1->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(ImageControl1, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { pictureMenu_->popup(ImageControl1->mapToGlobal(at)); });
}

void TForm1::SetTabOrder() {
  // Keyboard focus visits each container's controls by their designed tab values; the speed
  // buttons, which have none, follow in creation order.
  std::vector<std::pair<QWidget*, int>> subsetStops;
  for (const SubsetRadio& design : kSubsetRadios)
    subsetStops.emplace_back(subsetButtons_[static_cast<std::size_t>(design.id)], design.tab);
  const std::vector<QWidget*> subsetChain = ByTabValue(std::move(subsetStops));
  const std::vector<QWidget*> searchChain =
      ByTabValue({{rb_SEARCH_NGC, 37}, {rb_SEARCH_PGC, 38}, {rb_SEARCH_UGC, 39}, {rb_SEARCH_IC, 40}});

  std::vector<QWidget*> chain{ed_SEARCH, ImageControl1};  // tab values 4 and 16
  chain.insert(chain.end(), subsetChain.begin(), subsetChain.end());  // gb_SUBSETS, 17
  chain.insert(chain.end(), searchChain.begin(), searchChain.end());  // the search group box, 21
  for (QWidget* button : {sb_Random, sb_next, sb_prev, sb_SEARCH, sb_About}) chain.push_back(button);
  for (std::size_t i = 0; i + 1 < chain.size(); ++i) setTabOrder(chain[i], chain[i + 1]);
}

template <typename Sender, typename Signal>
void TForm1::Bind(Sender* sender, Signal signal, void (TForm1::*handler)()) {
  connect(sender, signal, this, [this, handler] { RunHandler([this, handler] { (this->*handler)(); }); });
}

template <typename Control>
void TForm1::BindClick(Control* control, void (TForm1::*handler)()) {
  Bind(control, &Control::clicked, handler);
}

QAction* TForm1::AddAction(const QString& text, const QList<QKeySequence>& keys, void (TForm1::*handler)()) {
  auto* action = new QAction(text, this);
  action->setShortcuts(keys);
  action->setShortcutContext(Qt::WindowShortcut);
  addAction(action);
  Bind(action, &QAction::triggered, handler);
  return action;
}

void TForm1::SetLabelText(LabelId label, const std::u16string& text) {
  labels_[static_cast<std::size_t>(label)]->setText(QString::fromStdU16String(text));
}

void TForm1::ClearPicture() { ImageControl1->clearToBlack(); }

void TForm1::LoadPicture(const std::filesystem::path& path) { ImageControl1->setPicture(ReadPictureFile(path)); }

bool TForm1::IsChecked(SubsetButton button) const {
  return subsetButtons_[static_cast<std::size_t>(button)]->isChecked();
}

QRadioButton* TForm1::SearchRadio(SearchButton button) const {
  switch (button) {
    case SearchButton::rb_SEARCH_PGC: return rb_SEARCH_PGC;
    case SearchButton::rb_SEARCH_NGC: return rb_SEARCH_NGC;
    case SearchButton::rb_SEARCH_UGC: return rb_SEARCH_UGC;
    case SearchButton::rb_SEARCH_IC: break;
  }
  return rb_SEARCH_IC;
}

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
  // The diameter's designed box reaches into the search group below it, though its one line,
  // aligned to the top, never does. Ending its contents where the group begins keeps the repaint
  // of every new galaxy off the group's rounded frame.
  const int overlap = lb_diameter->geometry().bottom() - searchGroup_->geometry().top() + 1;
  lb_diameter->setContentsMargins(0, 0, 0, std::max(0, overlap));
}

void TForm1::sb_AboutClick() {
  if (about_ == nullptr) {
    ownAbout_ = std::make_unique<TForm2>();
    about_ = ownAbout_.get();
  }
  // Already visible: left where it is, not raised.
  if (!about_->isVisible()) about_->setVisible(true);
}

// Closing the main window ends the program, whether or not the About window is open.
void TForm1::Quit() { close(); }

void TForm1::FocusSearchBox() {
  ed_SEARCH->setFocus(Qt::ShortcutFocusReason);
  ed_SEARCH->selectAll();
}

QString TForm1::GalaxyText() const {
  QStringList lines;
  for (const QLabel* label : {lb_PGCname, lb_Prin_name, lb_RevType, lb_RA, lb_dec, lb_SGL, lb_SGB, lb_SGB_M87,
                              lb_Bmag, lb_distance, lb_diameter}) {
    QString text = label->text();
    while (text.endsWith(u' ')) text.chop(1);
    if (!text.isEmpty()) lines << text;
  }
  return lines.join(u'\n');
}

void TForm1::CopyGalaxyText() { QGuiApplication::clipboard()->setText(GalaxyText()); }

void TForm1::CopyPicture() {
  if (!ImageControl1->picture().isNull()) QGuiApplication::clipboard()->setImage(ImageControl1->picture());
}

void TForm1::SendPosition() {
  const std::int32_t shown = explorer_.state().idx_galaxy;
  const std::string what = samp::PositionWhat(explorer_.catalogue(), shown);
  samp::Message message;
  try {
    message = samp::PointAtGalaxy(explorer_.catalogue(), shown);
  } catch (const std::exception& failure) {
    ShowSampOutcome(false, QString::fromStdString(what + " cannot be sent: " + failure.what()));
    return;
  }
  samp_->Send(std::move(message), QString::fromStdString(what));
}

void TForm1::SendSubset() {
  std::optional<SubsetId> subset;
  for (const SubsetButtonInfo& button : kSubsetButtons) {
    if (IsChecked(button.button)) subset = button.subset;
  }
  const Catalogue& cat = explorer_.catalogue();
  // The catalogue is only read once loaded, so the worker may read it while the window goes on;
  // the window's destructor joins the worker before the catalogue goes.
  samp_->SendTable(
      [&cat, subset](const std::filesystem::path& folder) { return samp::WriteSubsetTable(cat, subset, folder); },
      QString::fromStdString(samp::TableLabelFor(cat, subset).name));
}

void TForm1::ShowSampOutcome(bool sent, const QString& text) {
  // Client names and hub messages come from other programs: shown as plain text, never markup.
  if (sent) {
    QToolTip::showText(ImageControl1->mapToGlobal(QPoint(8, 8)), Qt::convertFromPlainText(text), ImageControl1, {},
                       5000);
    return;
  }
  if (sampFailure_ == nullptr) {
    sampFailure_ = new QMessageBox(QMessageBox::Warning, QStringLiteral("SAMP"), QString(), QMessageBox::Ok, this);
    sampFailure_->setObjectName(QStringLiteral("sampFailure"));
    sampFailure_->setTextFormat(Qt::PlainText);
    sampFailure_->setModal(false);
  }
  sampFailure_->setText(text);
  sampFailure_->show();
}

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

/*
 * Lays a selection of galaxies out as a grid of thumbnails and keeps its current item in step with
 * the galaxy in the main window. The bar's choices, or a list handed to OpenWith, become the
 * model's rows, which the delegate draws from what the loader has read. Changes of content, size,
 * scroll position or look end in ScheduleRequest, which puts off one RequestVisible until control
 * is back in the event loop. Finished thumbnails return through ThumbnailReady as repaints of
 * single rows. The explorer's idx_galaxy is the shared state: CurrentChanged writes it and
 * SelectMainGalaxy reads it.
 */
#include "gallery_window.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QHideEvent>
#include <QItemSelectionModel>
#include <QKeySequence>
#include <QScrollBar>
#include <QSettings>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <string>

#include "browse/image_path.h"
#include "browse/selection.h"
#include "catalogue/text.h"
#include "export/selection_values_builder.h"
#include "galaxy_list_model.h"
#include "save_contact_sheet.h"
#include "samp/subset_table.h"
#include "selection_bar.h"
#include "thumbnail_delegate.h"
#include "thumbnail_loader.h"
#include "thumbnail_view.h"
#include "ui/main/kaldo_gal.h"
#include "ui/widgets/handler_errors.h"
#include "ui/widgets/samp_actions.h"
#include "ui/widgets/screen_fit.h"
#include "ui/widgets/window_geometry.h"

namespace kaldo::ui {

namespace {

constexpr const char* kSettingsName = "kaldo-explorer";
constexpr const char* kGroup = "gallery";
constexpr const char* kCacheKey = "thumbnailCacheMiB";
constexpr int kSpacing = 6;
constexpr QSize kDesignedSize{1000, 700};
const QString kWindowKey = QStringLiteral("gallery");

QSettings GallerySettings() {
  return QSettings(QString::fromLatin1(kSettingsName), QString::fromLatin1(kSettingsName));
}

// The cache limit in bytes: the default of 64 MiB gives 67,108,864. A setting that is not a number
// reads as 0 and, like a negative one, is raised to 1 MiB. Widening to qint64 comes before the
// multiplication because 2048 MiB would already overflow an int.
qint64 CacheBytes() {
  QSettings settings = GallerySettings();
  settings.beginGroup(QString::fromLatin1(kGroup));
  const int mib = settings.value(QString::fromLatin1(kCacheKey), GalleryWindow::kDefaultCacheMiB).toInt();
  return qint64(std::max(1, mib)) * 1024 * 1024;
}

}  // namespace

GalleryWindow::GalleryWindow(TForm1& form, QWidget* parent)
    : QWidget(parent, Qt::Window),
      form_(form),
      values_(exports::BuildSelectionValues(form.explorer().catalogue())),
      loader_(std::make_unique<ThumbnailLoader>(CacheBytes())) {
  setObjectName(QStringLiteral("galleryWindow"));
  setWindowTitle(QStringLiteral("KALDO Gallery"));
  // Closing the gallery never ends the program; the main window does.
  setAttribute(Qt::WA_QuitOnClose, false);
  bar_ = new SelectionBar(this);
  model_ = new GalaxyListModel(form_.explorer().catalogue(), this);
  delegate_ = new ThumbnailDelegate(*loader_, this);
  view_ = new ThumbnailView(this);
  view_->setObjectName(QStringLiteral("thumbnails"));
  view_->setAccessibleName(QStringLiteral("Galaxies"));
  view_->setViewMode(QListView::IconMode);
  view_->setMovement(QListView::Static);
  view_->setResizeMode(QListView::Adjust);
  view_->setWrapping(true);
  view_->setUniformItemSizes(true);
  view_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  view_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  view_->setSpacing(0);
  view_->setItemDelegate(delegate_);
  view_->setModel(model_);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(bar_);
  layout->addWidget(view_, 1);

  {
    // Restored before the signals are connected, so nothing the bar emits meanwhile reaches this
    // window; the thumbnail size and the selection are then applied once each by the direct calls
    // below.
    QSettings settings = GallerySettings();
    settings.beginGroup(QString::fromLatin1(kGroup));
    bar_->Restore(settings);
  }
  if (!RestoreWindowGeometry(*this, kWindowKey)) FitToScreen(*this, kDesignedSize);
  delegate_->setEnhanced(form_.explorer().state().b_enhanced);
  ThumbnailSizeChanged(bar_->thumbnailSize());
  AddActions();

  connect(bar_, &SelectionBar::selectionChanged, this, &GalleryWindow::SelectionChanged);
  connect(bar_, &SelectionBar::thumbnailSizeChanged, this, &GalleryWindow::ThumbnailSizeChanged);
  // This must follow setModel, which gives the view a new selection model; a connection made
  // earlier would listen to the old one.
  connect(view_->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& current) { CurrentChanged(current); });
  connect(view_, &QAbstractItemView::doubleClicked, this, &GalleryWindow::RaiseMainWindow);
  connect(&form_, &TForm1::galaxyShown, this, &GalleryWindow::MainGalaxyShown);
  connect(loader_.get(), &ThumbnailLoader::thumbnailReady, this, &GalleryWindow::ThumbnailReady);
  connect(view_, &ThumbnailView::painted, this, &GalleryWindow::ViewPainted);
  QScrollBar* scroll = view_->verticalScrollBar();
  // The direction of the last move decides on which side RequestVisible reads ahead. An unchanged
  // value counts as downwards.
  connect(scroll, &QScrollBar::valueChanged, this, [this](int value) {
    scrollingDown_ = value >= lastScroll_;
    lastScroll_ = value;
    ScheduleRequest();
  });
  // A resize or a new layout can change which rows are on screen without moving the scroll bar's
  // value.
  connect(scroll, &QScrollBar::rangeChanged, this, &GalleryWindow::ScheduleRequest);
  // The window is still hidden here, so this fills the grid without emitting selectionShown;
  // showEvent does that later.
  SelectionChanged();
}

GalleryWindow::~GalleryWindow() {
  // A window destroyed while open does not get here through hideEvent, since the base class
  // destructor no longer calls this class's overrides. The bar is a child widget and still exists
  // at this point.
  SaveSettings();
  // The view draws through the delegate, which reads the loader: neither may outlive it.
  view_->setItemDelegate(nullptr);
  // Deleting the delegate by hand also takes it off this window's list of children, so it is not
  // deleted a second time. Left to the base class, it would go only after the loader_ member.
  delete delegate_;
}

void GalleryWindow::AddActions() {
  const auto add = [this](const QString& text, const QList<QKeySequence>& keys, Qt::ShortcutContext context,
                          void (GalleryWindow::*handler)()) {
    auto* action = new QAction(text, this);
    action->setShortcuts(keys);
    action->setShortcutContext(context);
    // On the grid, where the keys apply and its context menu lists them.
    view_->addAction(action);
    BindHandler(action, &QAction::triggered, this, handler);
    return action;
  };
  // Enter and Ctrl+C belong to the grid alone: in the bar's boxes they edit and copy text.
  add(QStringLiteral("Show in the main window"), {Qt::Key_Return, Qt::Key_Enter}, Qt::WidgetShortcut,
      &GalleryWindow::RaiseMainWindow);
  add(QStringLiteral("Copy texts of the selected galaxies"), QKeySequence::keyBindings(QKeySequence::Copy),
      Qt::WidgetShortcut, &GalleryWindow::CopySelected);
  add(QStringLiteral("Save contact sheet\u2026"), QKeySequence::keyBindings(QKeySequence::Save), Qt::WindowShortcut,
      &GalleryWindow::SaveContactSheet);
  add(QStringLiteral("Send selection as a table (SAMP)"), {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_T)},
      Qt::WindowShortcut, &GalleryWindow::SendSelection);
  // Made apart from the others because QWidget::close returns bool and so does not fit the handler
  // type that add takes.
  auto* close = new QAction(QStringLiteral("Close"), this);
  close->setShortcuts({Qt::Key_Escape, QKeySequence(Qt::CTRL | Qt::Key_W)});
  close->setShortcutContext(Qt::WindowShortcut);
  view_->addAction(close);
  connect(close, &QAction::triggered, this, &QWidget::close);
  view_->setContextMenuPolicy(Qt::ActionsContextMenu);
}

void GalleryWindow::Open() {
  if (const std::optional<SubsetId> subset = form_.explorer().ChosenSubset()) bar_->ChooseOnly(subset);
  Present();
}

void GalleryWindow::OpenWith(const std::vector<std::int32_t>& galaxies, const QString& caption) {
  // The numbers must lie between 1 and kCatalogueSize, as setMembers uses them as indexes without
  // a check. A galaxy listed twice keeps both rows, but RowOf finds only the later one.
  model_->setMembers(galaxies);
  bar_->setCountText(caption);
  // A hidden window announces the list from showEvent instead, once Present shows it.
  if (isVisible()) emit selectionShown(model_->members());
  Present();
}

void GalleryWindow::Present() {
  MainGalaxyShown(form_.explorer().state().idx_galaxy);
  show();
  raise();
  activateWindow();
  view_->setFocus(Qt::OtherFocusReason);
  ScheduleRequest();
}

void GalleryWindow::SelectionChanged() {
  // Resetting the model clears the view's current item, so SelectMainGalaxy has to come after this
  // to set it again.
  model_->setMembers(SelectionMembers(form_.explorer().catalogue(), values_, bar_->selection()));
  bar_->setCount(model_->members().size());
  SelectMainGalaxy();
  ScheduleRequest();
  if (isVisible()) emit selectionShown(model_->members());
}

void GalleryWindow::ThumbnailSizeChanged(int size) {
  delegate_->setThumbnailSize(size);
  QStyleOptionViewItem option;
  option.initFrom(view_);
  view_->setGridSize(delegate_->sizeHint(option, {}) + QSize(kSpacing, kSpacing));
  // The galaxy being looked at stays in sight as the grid grows or shrinks around it.
  if (view_->currentIndex().isValid()) {
    // Places the items at once, so that scrollTo works with positions from the new grid size and
    // not the old ones.
    view_->doItemsLayout();
    view_->scrollTo(view_->currentIndex(), QAbstractItemView::PositionAtCenter);
  }
  ScheduleRequest();
}

void GalleryWindow::CurrentChanged(const QModelIndex& current) {
  if (followingMain_ || !current.isValid()) return;
  const std::int32_t galaxy = model_->GalaxyAt(current.row());
  Explorer& explorer = form_.explorer();
  // Picking the galaxy already shown does nothing. idx_galaxy is set before the display call, so a
  // galaxyShown coming back from it finds the row already current, and a selection of several
  // items survives.
  if (explorer.state().idx_galaxy == galaxy) return;
  RunHandler([&explorer, galaxy] {
    explorer.state().idx_galaxy = galaxy;
    explorer.DisplayGalaxy(galaxy);
  });
}

void GalleryWindow::RaiseMainWindow() {
  // When the main window has moved to a galaxy outside the selection, the grid keeps its old
  // current item, and activating that item again emits no currentChanged. This call brings its
  // galaxy back before the window is raised.
  CurrentChanged(view_->currentIndex());
  form_.raise();
  form_.activateWindow();
}

void GalleryWindow::MainGalaxyShown(std::int32_t) {
  const bool enhanced = form_.explorer().state().b_enhanced;
  if (enhanced != delegate_->enhanced()) {
    // The look is part of each thumbnail's key, so a change needs both a repaint and a new
    // request.
    delegate_->setEnhanced(enhanced);
    view_->viewport()->update();
    ScheduleRequest();
  }
  SelectMainGalaxy();
}

void GalleryWindow::SelectMainGalaxy() {
  const int row = model_->RowOf(form_.explorer().state().idx_galaxy);
  if (row < 0 || view_->currentIndex().row() == row) return;
  // setCurrentIndex emits currentChanged before it returns, so the flag is up exactly while
  // CurrentChanged must ignore it.
  followingMain_ = true;
  const QModelIndex index = model_->index(row);
  view_->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
  view_->scrollTo(index);
  followingMain_ = false;
}

void GalleryWindow::ThumbnailReady(quint64 packedKey) {
  // The low 32 bits of the key are the galaxy number: 0x100000025 gives 0x25, galaxy 37. A
  // thumbnail whose galaxy has since left the selection gives row -1 and is dropped.
  const int row = model_->RowOf(static_cast<std::int32_t>(packedKey & 0xFFFFFFFFu));
  if (row >= 0) view_->update(model_->index(row));
}

void GalleryWindow::ViewPainted() {
  // A thumbnail that arrived before this paint was drawn by it: its arrival marked its place
  // for repainting, and every paint covers all the places marked.
  if (VisibleThumbnailsSettled()) emit visibleThumbnailsPainted();
}

bool GalleryWindow::VisibleThumbnailsSettled() const {
  if (model_->rowCount() == 0) return true;
  const int last = view_->LastVisibleRow();
  for (int row = view_->FirstVisibleRow(); row <= last; ++row) {
    if (delegate_->LookOf(model_->index(row)) == ThumbnailDelegate::Look::Placeholder) return false;
  }
  return true;
}

QString GalleryWindow::SelectedText() const {
  QModelIndexList selected = view_->selectionModel()->selectedIndexes();
  // Selected indexes come in no promised order; sorting by row makes the table follow the grid.
  std::sort(selected.begin(), selected.end(), [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
  std::vector<std::int32_t> galaxies;
  for (const QModelIndex& index : selected) galaxies.push_back(model_->GalaxyAt(index.row()));
  return model_->TextTable(galaxies);
}

void GalleryWindow::CopySelected() {
  // With nothing selected the table would be a bare header line, which would replace what the
  // clipboard holds.
  if (view_->selectionModel()->hasSelection()) QGuiApplication::clipboard()->setText(SelectedText());
}

void GalleryWindow::SendSelection() {
  const Catalogue& cat = form_.explorer().catalogue();
  const samp::TableLabel label = samp::TableLabelFor(bar_->selection(), model_->members().size());
  // The worker gets its own copy of the members, as the selection may change before it writes;
  // the catalogue outlives it (the main window joins it first).
  form_.samp()->SendTable(
      [&cat, galaxies = model_->members(), label, sent = &form_.samp()->sentTables()](const std::filesystem::path& folder) {
        return samp::WriteGalaxiesTable(cat, galaxies, label, folder, sent);
      },
      QString::fromStdString(label.name));
}

void GalleryWindow::SaveContactSheet() {
  SaveContactSheetAs(this, form_.explorer().catalogue(), form_.explorer().root(), bar_->selection(),
                     model_->members(), delegate_->enhanced());
}

void GalleryWindow::ScheduleRequest() {
  if (requestScheduled_) return;
  requestScheduled_ = true;
  // Several changes in one event (a reset, a new range, a scroll) ask once, after the view's layout.
  QTimer::singleShot(0, this, [this] {
    // Cleared first, so that a change made during RequestVisible can schedule another round.
    requestScheduled_ = false;
    RequestVisible();
  });
}

void GalleryWindow::RequestVisible() {
  const int rows = model_->rowCount();
  if (rows == 0 || !isVisible()) {
    loader_->Want({});
    return;
  }
  const int first = view_->FirstVisibleRow();
  // Keeps the screenful at one row or more, even if the last visible row comes out before the
  // first.
  const int last = std::max(first, view_->LastVisibleRow());
  const int screenful = last - first + 1;
  // Reading further ahead than the cache holds beside the screenful would push out the very
  // thumbnails on screen.
  const qint64 largest = qint64(delegate_->thumbnailSize()) * delegate_->thumbnailSize() * 4;
  // With a limit of 64 MiB and 512-pixel thumbnails of 1 MiB each, 64 fit; a screenful of 40
  // leaves 24 to read ahead. Smaller thumbnails are capped at one further screenful, and a cache
  // smaller than the screenful gives 0.
  const int ahead = int(std::clamp<qint64>(loader_->cacheLimit() / largest - screenful, 0, screenful));
  std::vector<int> wanted;
  for (int row = first; row <= last; ++row) wanted.push_back(row);
  // Rows on screen come first, then those ahead, nearest first. With rows 20 to 59 visible and 24
  // ahead, scrolling down adds 60 to 83, or up to the last row; scrolling up adds 19 down to 0.
  if (scrollingDown_) {
    for (int row = last + 1; row <= std::min(rows - 1, last + ahead); ++row) wanted.push_back(row);
  } else {
    for (int row = first - 1; row >= std::max(0, first - ahead); --row) wanted.push_back(row);
  }
  const Catalogue& cat = form_.explorer().catalogue();
  const std::filesystem::path& root = form_.explorer().root();
  std::vector<ThumbnailLoader::Request> requests;
  requests.reserve(wanted.size());
  for (int row : wanted) {
    const ThumbnailKey key = delegate_->KeyOf(model_->index(row));
    ThumbnailLoader::Request request{key, {}, {}};
    try {
      request.path = root / Utf16ToUtf8(ImagePathFor(cat, key.galaxy, key.enhanced));
    } catch (const std::exception& failure) {
      // The failure travels with its own request, so one galaxy whose path cannot be built does
      // not stop the others.
      request.failure = QString::fromUtf8(failure.what());
    }
    requests.push_back(std::move(request));
  }
  loader_->Want(std::move(requests));
}

void GalleryWindow::SaveSettings() const {
  QSettings settings = GallerySettings();
  settings.beginGroup(QString::fromLatin1(kGroup));
  bar_->Save(settings);
  settings.endGroup();
  SaveWindowGeometry(*this, kWindowKey);
}

void GalleryWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  emit selectionShown(model_->members());
}

void GalleryWindow::hideEvent(QHideEvent* event) {
  SaveSettings();
  loader_->Want({});
  QWidget::hideEvent(event);
  // A spontaneous hide comes from the window system, as when minimizing, and does not count as
  // closing.
  if (!event->spontaneous()) emit closed();
}

}  // namespace kaldo::ui

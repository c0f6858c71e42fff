/*
 * Builds a window of reference text, an address that can be opened, program details and a table of
 * keys, and keeps its place between showings. The constructor makes each child once, at an
 * absolute place inside one container. Showing runs through ShowOver, which may centre the window,
 * and then setVisible, which restores, reapplies or saves the geometry before the base class
 * changes the visibility. Both test shownBefore_, which setVisible sets on the first showing, so
 * the centring has to come first.
 */
#include "about.h"

#include <QAction>
#include <QDesktopServices>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QTableWidget>
#include <QUrl>

#include <string_view>

#include "catalogue/catalogue_reference.h"
#include "ui/about/key_table.h"
#include "ui/widgets/dark_theme.h"
#include "ui/widgets/fonts.h"
#include "ui/widgets/handler_errors.h"
#include "ui/widgets/screen_fit.h"
#include "ui/widgets/speed_button.h"
#include "ui/widgets/window_geometry.h"

namespace kaldo::ui {

namespace {

// A view need not end in a null character, so its length is passed along with the pointer.
QString FromUtf8(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

QLabel* AddLabel(const QString& text, const char* name, const QRect& geometry, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QLatin1String(name));
  label->setGeometry(geometry);
  label->setWordWrap(true);
  label->setFont(InterfaceFont());
  return label;
}

// The keys as a read-only table the keyboard can scroll through, in the README's columns.
QTableWidget* MakeKeyTable(QWidget* parent) {
  // The row count comes from kKeyTable, so an entry added there appears here without a change.
  auto* table = new QTableWidget(static_cast<int>(kKeyTable.size()), 2, parent);
  table->setObjectName(QStringLiteral("tb_keys"));
  table->setAccessibleName(QStringLiteral("Keys"));
  table->setFont(InterfaceFont());
  table->setHorizontalHeaderLabels({FromUtf8(kKeyColumn), FromUtf8(kDoesColumn)});
  for (int row = 0; row < table->rowCount(); ++row) {
    const KeyHelp& key = kKeyTable[static_cast<std::size_t>(row)];
    table->setItem(row, 0, new QTableWidgetItem(FromUtf8(key.keys)));
    table->setItem(row, 1, new QTableWidgetItem(FromUtf8(key.does)));
  }
  table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table->setSelectionBehavior(QAbstractItemView::SelectRows);
  table->setWordWrap(true);
  table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  table->verticalHeader()->hide();
  table->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  // Keys are short, what they do is the longer text.
  table->horizontalHeader()->setStretchLastSection(true);
  // In the 584 pixels the constructor gives the table, this leaves at most 354 for the second
  // column, less the frame and any scroll bar.
  table->setColumnWidth(0, 230);
  table->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  return table;
}

}  // namespace

// Converted once, at the first call; later calls return a reference to the same string.
const QString& TForm2::ReferenceText() {
  static const QString text = FromUtf8(kCatalogueReference);
  return text;
}

const QString& TForm2::ArticleAddress() {
  static const QString address = FromUtf8(kCatalogueArticleAddress);
  return address;
}

TForm2::TForm2(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName(QStringLiteral("Form2"));
  setWindowTitle(QStringLiteral("About Exploring the KALDO Galaxies"));
  // Only the starting size: the children have absolute places and do not follow when the window is
  // resized.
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
  // An address longer than the field shows its beginning.
  Edit1->setCursorPosition(0);
  // It can be selected and copied; "Open" hands it to the browser. An edit would only be lost.
  Edit1->setReadOnly(true);

  sb_OpenAddress = new SpeedButton(QStringLiteral("Open"), Layout1);
  sb_OpenAddress->setObjectName(QStringLiteral("sb_OpenAddress"));
  // Starts 8 pixels after the address field (32 + 529 = 561) and ends at 616, the right edge of
  // the licence and the table.
  sb_OpenAddress->setGeometry(569, 105, 47, 22);
  sb_OpenAddress->setFont(InterfaceFont());
  sb_OpenAddress->setToolTip(QStringLiteral("Open the article in the web browser"));
  sb_OpenAddress->setAccessibleName(QStringLiteral("Open the article in the web browser"));
  BindHandler(sb_OpenAddress, &SpeedButton::clicked, this, &TForm2::sb_OpenAddressClick);

  lb_program = AddLabel(QStringLiteral("KALDO Explorer " KALDO_VERSION), "lb_program", {32, 143, 529, 20}, Layout1);
  QFont bold = lb_program->font();
  bold.setBold(true);
  lb_program->setFont(bold);
  lb_licence = AddLabel(QStringLiteral(KALDO_LICENCE_NOTICE), "lb_licence", {32, 165, 584, 36}, Layout1);

  tb_keys = MakeKeyTable(Layout1);
  tb_keys->setGeometry(32, 209, 584, 247);

  auto* hide = new QAction(QStringLiteral("Close"), this);
  hide->setShortcuts({QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)});
  hide->setShortcutContext(Qt::WindowShortcut);
  addAction(hide);
  // close() hides the window through setVisible(false), which saves the geometry; the object
  // itself lives on for the next ShowOver.
  connect(hide, &QAction::triggered, this, &QWidget::close);
}

// Qt sets WA_Moved once a window has been given a position, so one placed before its first showing
// stays there. RestoreWindowGeometry runs later, inside setVisible, so a geometry it sets replaces
// the centred one.
void TForm2::ShowOver(const QWidget& owner) {
  if (!shownBefore_ && !testAttribute(Qt::WA_Moved)) CentreOver(*this, owner);
  setVisible(true);
}

// A true result means only that the desktop took the request, not that the page loaded.
void TForm2::sb_OpenAddressClick() {
  if (!QDesktopServices::openUrl(QUrl(ArticleAddress()))) {
    ReportError(QStringLiteral("No web browser could be started for %1; the address can be selected and copied.")
                    .arg(ArticleAddress()));
  }
}

// QWidget's show() and hide() call this virtual method, so those paths get the same treatment.
void TForm2::setVisible(bool visible) {
  const QString key = QStringLiteral("about");
  if (visible && !shownBefore_) RestoreWindowGeometry(*this, key);
  // Must run before the base class hides the window; hiding one that is not visible saves nothing.
  if (!visible && isVisible()) SaveWindowGeometry(*this, key);
  // The geometry the window last had (or was given while hidden), set explicitly, is a requested
  // position rather than one for the window manager to choose.
  if (visible && !isVisible() && shownBefore_) setGeometry(geometry());
  // Set after the tests above, which need the state from before this call.
  if (visible) shownBefore_ = true;
  QWidget::setVisible(visible);
}

void TForm2::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  PaintBackdrop(painter, rect(), devicePixelRatioF());
}

}  // namespace kaldo::ui

/*
 * Ties the window's commands to shortcuts and to the picture's context menu, and carries out the
 * copying, viewing, saving and sending. One QAction can serve both a key and a menu entry, so the
 * two routes end in the same handler, either the form's own or one here. The handlers here read
 * the galaxy shown from the labels, the picture control and the explorer at the moment they run.
 * Sends go out through SampActions, whose signals bring back the outcome and the list of
 * recipients.
 */
#include "main_actions.h"

#include <QAction>
#include <QActionGroup>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QRadioButton>
#include <QToolTip>

#include <cstdint>
#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>

#include "kaldo_gal.h"
#include "main_layout.h"
#include "catalogue/text.h"
#include "samp/samp_messages.h"
#include "samp/subset_table.h"
#include "ui/picture/picture_window.h"
#include "ui/picture/save_picture.h"
#include "ui/widgets/checked_radio_focus.h"
#include "ui/widgets/handler_errors.h"
#include "ui/widgets/image_control.h"
#include "ui/widgets/keeps_arrow_keys.h"
#include "ui/widgets/samp_actions.h"
#include "ui/widgets/search_edit.h"

namespace kaldo::ui {

// The controls must be built already: the radio buttons, both button groups and the picture
// control are used right here. `controls` and `samp` are kept by reference, so they must last as
// long as this object, which is a QObject child of the form.
MainActions::MainActions(TForm1& form, const MainLayout& controls, SampActions& samp)
    : QObject(&form), form_(form), controls_(controls), samp_(samp) {
  AddAction(QStringLiteral("Next galaxy"), {Qt::Key_Right, Qt::Key_PageDown}, &form, &TForm1::sb_nextClick);
  AddAction(QStringLiteral("Previous galaxy"), {Qt::Key_Left, Qt::Key_PageUp}, &form, &TForm1::sb_prevClick);
  AddAction(QStringLiteral("Random galaxy"), {Qt::Key_R}, &form, &TForm1::sb_RandomClick);
  AddAction(QStringLiteral("Toggle enhanced/original picture"), {Qt::Key_T}, &form, &TForm1::ImageControl1Click);
  AddAction(QStringLiteral("About"), {Qt::Key_F1}, &form, &TForm1::sb_AboutClick);
  QAction* gallery = AddAction(QStringLiteral("Gallery"), {Qt::Key_G}, &form, &TForm1::sb_GalleryClick);
  QAction* skyMap = AddAction(QStringLiteral("Sky map"), {Qt::Key_M}, &form, &TForm1::sb_SkyMapClick);
  AddAction(QStringLiteral("Find"), {QKeySequence(Qt::CTRL | Qt::Key_F), Qt::Key_Slash}, this,
            &MainActions::FocusSearchBox);
  AddAction(QStringLiteral("Quit"), {QKeySequence(Qt::CTRL | Qt::Key_Q)}, &form, &TForm1::Quit);
  QAction* copyText = AddAction(QStringLiteral("Copy galaxy texts"), QKeySequence::keyBindings(QKeySequence::Copy),
                                this, &MainActions::CopyGalaxyText);
  QAction* copyPicture = AddAction(QStringLiteral("Copy picture"), {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C)},
                                   this, &MainActions::CopyPicture);
  QAction* viewPicture = AddAction(QStringLiteral("View picture"), {}, this, &MainActions::ViewPicture);
  QAction* savePicture = AddAction(QStringLiteral("Save picture\u2026"), QKeySequence::keyBindings(QKeySequence::Save),
                                   this, &MainActions::SavePicture);
  QAction* sendPosition = AddAction(QStringLiteral("Send position (SAMP)"),
                                    {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P)}, this, &MainActions::SendPosition);
  QAction* sendSubset = AddAction(QStringLiteral("Send subset as a table (SAMP)"),
                                  {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_T)}, this, &MainActions::SendSubset);
  connect(&samp_, &SampActions::finished, this, &MainActions::ShowSampOutcome);

  // A radio group keeps its arrows: they choose the subset or the catalogue to search.
  auto* keepArrows = new KeepsArrowKeys(&form);
  // Left and Right are also window-wide shortcuts for the previous and next galaxy, so without the
  // filter an arrow pressed on a focused radio button could change the galaxy instead of the
  // choice.
  for (QRadioButton* radio : controls_.subsetButtons) radio->installEventFilter(keepArrows);
  for (QRadioButton* radio : {controls_.rb_SEARCH_NGC, controls_.rb_SEARCH_PGC, controls_.rb_SEARCH_UGC,
                              controls_.rb_SEARCH_IC})
    radio->installEventFilter(keepArrows);
  new CheckedRadioFocus(*controls_.subsets);
  new CheckedRadioFocus(*controls_.searchKinds);

  pictureMenu_ = new QMenu(&form);
  pictureMenu_->setObjectName(QStringLiteral("pictureMenu"));
  pictureMenu_->addAction(viewPicture);
  pictureMenu_->addAction(savePicture);
  pictureMenu_->addSeparator();
  pictureMenu_->addAction(copyText);
  pictureMenu_->addAction(copyPicture);
  pictureMenu_->addSeparator();
  pictureMenu_->addAction(sendPosition);
  pictureMenu_->addAction(sendSubset);
  AddSendToMenu();
  pictureMenu_->addSeparator();
  pictureMenu_->addAction(gallery);
  pictureMenu_->addAction(skyMap);
  ImageControl* picture = controls_.ImageControl1;
  picture->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(picture, &QWidget::customContextMenuRequested, this,
          [this, picture](const QPoint& at) { pictureMenu_->popup(picture->mapToGlobal(at)); });
  BindHandler(picture, &ImageControl::activated, this, &MainActions::ViewPicture);
  connect(picture, &ImageControl::pictureChanged, this, [this] {
    // The null test comes first, as the window exists only after the first ViewPicture. A hidden
    // window is passed over, since ViewPicture refills it before showing it again.
    if (pictureWindow_ != nullptr && pictureWindow_->isVisible()) ShowInPictureWindow();
  });
}

// Adding the action to the form is what makes its keys work: a WindowShortcut fires while the
// window of a widget holding the action is active. Receiver is deduced, so the helper takes
// handlers of TForm1 and of MainActions alike.
template <typename Receiver>
QAction* MainActions::AddAction(const QString& text, const QList<QKeySequence>& keys, Receiver* receiver,
                                void (Receiver::*handler)()) {
  auto* action = new QAction(text, &form_);
  action->setShortcuts(keys);
  action->setShortcutContext(Qt::WindowShortcut);
  form_.addAction(action);
  BindHandler(action, &QAction::triggered, receiver, handler);
  return action;
}

void MainActions::FocusSearchBox() {
  controls_.ed_SEARCH->setFocus(Qt::ShortcutFocusReason);
  controls_.ed_SEARCH->selectAll();
}

// Reads the labels rather than the catalogue, so the copy matches the screen. Only spaces at the
// end are cut; a label of nothing but spaces shrinks to an empty text and gives no line. For
// example "PGC 41 ", "  " and "Sb" become two lines, "PGC 41" and "Sb".
QString MainActions::GalaxyText() const {
  QStringList lines;
  for (const QLabel* label : {controls_.lb_PGCname, controls_.lb_Prin_name, controls_.lb_RevType, controls_.lb_RA,
                              controls_.lb_dec, controls_.lb_SGL, controls_.lb_SGB, controls_.lb_SGB_M87,
                              controls_.lb_Bmag, controls_.lb_distance, controls_.lb_diameter}) {
    QString text = label->text();
    while (text.endsWith(u' ')) text.chop(1);
    if (!text.isEmpty()) lines << text;
  }
  return lines.join(u'\n');
}

void MainActions::CopyGalaxyText() { QGuiApplication::clipboard()->setText(GalaxyText()); }

void MainActions::CopyPicture() {
  const QImage& picture = controls_.ImageControl1->picture();
  if (!picture.isNull()) QGuiApplication::clipboard()->setImage(picture);
}

// Fills the window before showing it, because the pictureChanged handler leaves a hidden window
// alone. raise() and activateWindow() matter when it is already open behind others.
void MainActions::ViewPicture() {
  if (pictureWindow_ == nullptr) {
    pictureWindow_ = new PictureWindow(&form_);
    // Connected once, when the window is made: connecting on each call would run the toggle
    // several times for one request.
    BindHandler(pictureWindow_, &PictureWindow::toggleRequested, &form_, &TForm1::ImageControl1Click);
  }
  ShowInPictureWindow();
  pictureWindow_->show();
  pictureWindow_->raise();
  pictureWindow_->activateWindow();
}

// Needs pictureWindow_ to exist, which both callers see to. The name is added only when there is
// one: "PGC 41 · NGC 1903", or just "PGC 41".
void MainActions::ShowInPictureWindow() {
  const BrowseState& state = form_.explorer().state();
  QString galaxy = QString::fromStdU16String(state.texts.sPGC_display).trimmed();
  const QString name = QString::fromStdU16String(state.texts.spName_display).trimmed();
  if (!name.isEmpty()) galaxy += QStringLiteral(" \u00B7 ") + name;
  pictureWindow_->ShowPicture(controls_.ImageControl1->picture(), galaxy, state.b_enhanced, PictureFile());
}

std::filesystem::path MainActions::PictureFile() const {
  const Explorer& explorer = form_.explorer();
  const std::u16string& path = explorer.state().sGalaxyImagePath;
  // Joining an empty path to the root would name the root folder itself, while SavePicture relies
  // on an empty result to do nothing.
  if (path.empty()) return {};
  return explorer.root() / Utf16ToUtf8(path);
}

void MainActions::SavePicture() {
  const std::filesystem::path file = PictureFile();
  if (!file.empty()) SavePictureAs(&form_, file);
}

void MainActions::SendPosition() {
  const Explorer& explorer = form_.explorer();
  const std::int32_t shown = explorer.state().idx_galaxy;
  const std::string what = samp::PositionWhat(explorer.catalogue(), shown);
  samp::Message message;
  try {
    message = samp::PointAtGalaxy(explorer.catalogue(), shown);
  } catch (const std::exception& failure) {
    // Takes the same route as a failed send, so the user sees one kind of box; nothing is handed
    // to samp_.
    ShowSampOutcome(false, QString::fromStdString(what + " cannot be sent: " + failure.what()));
    return;
  }
  samp_.Send(std::move(message), QString::fromStdString(what));
}

void MainActions::SendSubset() {
  const Explorer& explorer = form_.explorer();
  const std::optional<SubsetId> subset = explorer.ChosenSubset();
  const Catalogue& cat = explorer.catalogue();
  // The catalogue is only read once loaded, so the worker may read it while the window goes on;
  // the window's destructor joins the worker before the catalogue goes.
  samp_.SendTable(
      [&cat, subset, sent = &samp_.sentTables()](const std::filesystem::path& folder) {
        // `subset` is a copy, so checking another radio button meanwhile does not change which
        // table is written.
        return samp::WriteSubsetTable(cat, subset, folder, sent);
      },
      QString::fromStdString(samp::TableLabelFor(cat, subset).name));
}

void MainActions::AddSendToMenu() {
  sendToMenu_ = pictureMenu_->addMenu(QStringLiteral("Send to"));
  sendToMenu_->setObjectName(QStringLiteral("sendToMenu"));
  // The last list heard from the hub is shown at once, and the hub asked again.
  connect(sendToMenu_, &QMenu::aboutToShow, this, [this] {
    samp_.ListRecipients({QStringLiteral("coord.pointAt.sky"), QStringLiteral("table.load.votable")});
    FillSendToMenu();
  });
  connect(&samp_, &SampActions::recipientsListed, this, [this](const QStringList& names) {
    recipients_ = names;
    FillSendToMenu();
  });
  FillSendToMenu();
}

// Rebuilds the whole list on each call. With "A" and "B" listed and "C" chosen earlier, the
// entries are "Every listening tool", a separator, A, B and C, with C checked.
void MainActions::FillSendToMenu() {
  sendToMenu_->clear();
  auto* choices = new QActionGroup(sendToMenu_);
  const auto addChoice = [this, choices](const QString& text, const QString& name) {
    QAction* choice = sendToMenu_->addAction(text);
    choice->setCheckable(true);
    // An empty recipient stands for every tool, and QString() equals any empty string, so the
    // first entry is then the checked one.
    choice->setChecked(samp_.recipient() == name);
    choice->setActionGroup(choices);
    // setChecked() does not emit triggered, so refilling the menu leaves the recipient as it is;
    // only a user's choice sets it.
    connect(choice, &QAction::triggered, this, [this, name] { samp_.setRecipient(name); });
  };
  addChoice(QStringLiteral("Every listening tool"), QString());
  sendToMenu_->addSeparator();
  QStringList names = recipients_;
  // A tool chosen before stays on the list while it is away, so that the choice in force shows.
  if (!samp_.recipient().isEmpty() && !names.contains(samp_.recipient())) names << samp_.recipient();
  for (const QString& name : names) addChoice(name, name);
}

void MainActions::ShowSampOutcome(bool sent, const QString& text) {
  // Client names and hub messages come from other programs: shown as plain text, never markup.
  ImageControl* picture = controls_.ImageControl1;
  if (sent) {
    // A tooltip takes text that looks like HTML as markup, hence the conversion. The note appears
    // near the picture's top left corner, for up to 5000 ms.
    QToolTip::showText(picture->mapToGlobal(QPoint(8, 8)), Qt::convertFromPlainText(text), picture, {}, 5000);
    return;
  }
  // One box serves every failure: a later one replaces the text of a box still open instead of
  // stacking another on it.
  if (sampFailure_ == nullptr) {
    sampFailure_ = new QMessageBox(QMessageBox::Warning, QStringLiteral("SAMP"), QString(), QMessageBox::Ok, &form_);
    sampFailure_->setObjectName(QStringLiteral("sampFailure"));
    sampFailure_->setTextFormat(Qt::PlainText);
    sampFailure_->setModal(false);
  }
  sampFailure_->setText(text);
  sampFailure_->show();
}

}  // namespace kaldo::ui

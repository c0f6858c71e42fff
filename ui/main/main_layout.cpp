/*
 * Creates the main window's controls at fixed design coordinates and hands each one to a ZoomPanel
 * together with its rectangle and font. Build makes the buttons, picture and labels, with the
 * search controls and subset radio buttons in between, and ends with the label table and the tab
 * order, which need the finished pointers. The Add helpers fill the caller's member through a
 * reference to the pointer. The lookups at the end turn an enum value into its control and so are
 * of use only after Build.
 */
#include "main_layout.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

#include <vector>

#include "browse/subset_buttons.h"
#include "ui/widgets/filter_char_validator.h"
#include "ui/widgets/fonts.h"
#include "ui/widgets/image_control.h"
#include "ui/widgets/search_edit.h"
#include "ui/widgets/speed_button.h"
#include "ui/widgets/zoom_panel.h"

namespace kaldo::ui {

namespace {

// The subset radio buttons in creation order: which one, where in gb_SUBSETS.
struct SubsetRadioDesign {
  SubsetButton id;
  int x, y;
};
// Coordinates are relative to the group box, in two columns at x 15 and 170. Each SubsetButton
// needs one row: a value left out would leave its slot in subsetButtons unfilled, and SetTabOrder
// walks all the slots. The order of the rows does not decide the tab order.
constexpr SubsetRadioDesign kSubsetRadios[] = {
    {SubsetButton::rb_FAM_A, 15, 127},
    {SubsetButton::rb_FAM_AB, 15, 143},
    {SubsetButton::rb_ALL, 15, 24},
    {SubsetButton::rb_CLASS_I, 15, 98},
    {SubsetButton::rb_VAR_s, 15, 188},
    {SubsetButton::rb_CLASS_E, 15, 51},
    {SubsetButton::rb_CLASS_L, 15, 67},
    {SubsetButton::rb_CLASS_S, 15, 82},
    {SubsetButton::rb_FAM_B, 15, 159},
    {SubsetButton::rb_VAR_r, 15, 204},
    {SubsetButton::rb_VAR_rs, 15, 220},
    {SubsetButton::rb_STAGE_0a, 170, 51},
    {SubsetButton::rb_STAGE_a, 170, 67},
    {SubsetButton::rb_STAGE_ab, 170, 82},
    {SubsetButton::rb_STAGE_b, 170, 98},
    {SubsetButton::rb_STAGE_bc, 170, 114},
    {SubsetButton::rb_STAGE_c, 170, 131},
    {SubsetButton::rb_STAGE_cd, 170, 147},
    {SubsetButton::rb_STAGE_d, 170, 164},
    {SubsetButton::rb_STAGE_dm, 170, 181},
    {SubsetButton::rb_STAGE_m, 170, 198},
};
constexpr QSize kSubsetRadioSize(120, 19);

// Tells AddLabel to use the interface font instead of a galaxy label font of some pixel size.
constexpr int kNoFont = 0;
constexpr Qt::Alignment kLeftCentred = Qt::AlignLeft | Qt::AlignVCenter;

// The designed hints, each followed by the keys that do the same.
const QString kHintPicture = QStringLiteral(
    "Click to toggle between enhanced and original images\n"
    "Keys: T toggles; Enter or a double-click looks closer, Ctrl+S saves;\n"
    "right-click or Ctrl+C / Ctrl+Shift+C copy the texts / the picture");
// The keys named in these hints are plain text, not read from the actions, so a shortcut changed
// in MainActions has to be changed here as well.
const QString kHintSearchBox = QStringLiteral("Enter PGC, UGC, NGC, or IC galaxy number\nKeys: Ctrl+F or / come here");
const QString kHintSearchButton = QStringLiteral(
    "Click to search for entered PGC, UGC, NGC, or IC galaxy number\nKey: Enter in the search box");
const QString kHintRandom = QStringLiteral("Show a random galaxy of the chosen subset\nKey: R");
const QString kHintNext = QStringLiteral("Show the next galaxy of the chosen subset\nKeys: Right arrow, Page Down");
const QString kHintPrev = QStringLiteral("Show the previous galaxy of the chosen subset\nKeys: Left arrow, Page Up");
const QString kHintAbout = QStringLiteral("About the catalogue\nKey: F1");
const QString kHintGallery = QStringLiteral("Many galaxies side by side, chosen by their type\nKey: G");
const QString kHintSubset = QStringLiteral("Random, Next and Prev show galaxies of this subset\n"
                                           "Keys: Tab to the checked subset, then the arrows choose");
const QString kHintSearchKind = QStringLiteral("Search among this catalogue's numbers\n"
                                               "Keys: Tab to the checked catalogue, then the arrows choose");
const QString kHintSkyMap = QStringLiteral("Show where the galaxies lie on the whole sky\nKey: M");
const QString kHintSGL = QStringLiteral("Supergalactic longitude");
const QString kHintSGB = QStringLiteral("Supergalactic latitude");
const QString kHintM87 = QStringLiteral(
    "degrees along Supergalactic equator from M87 (surrogate for the center of the Virgo Cluster / Local "
    "Supercluster)");

}  // namespace

void MainLayout::Build(QWidget* form) {
  Layout1 = new ZoomPanel(QSize(kClientWidth, kClientHeight), form);
  Layout1->setObjectName(QStringLiteral("Layout1"));

  AddSpeedButton(sb_Random, "sb_Random", {15, 8, 100, 75}, "Random", kHintRandom);
  AddSpeedButton(sb_next, "sb_next", {118, 8, 75, 75}, "Next PGC Galaxy", kHintNext);
  AddSpeedButton(sb_prev, "sb_prev", {195, 8, 75, 75}, "Prev PGC Galaxy", kHintPrev);

  ImageControl1 = new ImageControl(Layout1);
  ImageControl1->setObjectName(QStringLiteral("ImageControl1"));
  ImageControl1->setAccessibleName(QStringLiteral("Galaxy picture"));
  ImageControl1->setToolTip(kHintPicture);
  // The controls on the left reach x 347 at most (sb_About, 289 + 58), so the picture starts 7
  // units clear of them and runs to 354 + 780 = 1134.
  Layout1->place(ImageControl1, {354, 7, 780, 780}, InterfaceFont());

  AddLabel(lb_PGCname, "lb_PGCname", {15, 91, 322, 30}, "PGC name", 22, kLeftCentred, {});
  AddLabel(lb_Prin_name, "lb_Prin_name", {15, 116, 322, 30}, "principal name", 22, kLeftCentred, {});
  AddLabel(lb_RevType, "lb_RevType", {15, 147, 322, 55}, "revised type", 22, kLeftCentred, {});
  AddLabel(lb_RA, "lb_RA", {15, 203, 177, 30}, "RA", 16, kLeftCentred, {});
  AddLabel(lb_SGL, "lb_SGL", {15, 265, 137, 28}, "SGL", 16, kLeftCentred, kHintSGL);
  AddLabel(lb_Bmag, "lb_Bmag", {15, 335, 322, 30}, "BT magnitude", 16, kLeftCentred, {});
  AddLabel(lb_distance, "lb_distance", {15, 357, 322, 30}, "distance", 16, kLeftCentred, {});
  AddLabel(lb_diameter, "lb_diameter", {15, 386, 321, 51}, "diameter", 16, Qt::AlignLeft | Qt::AlignTop, {});

  BuildSearch(form);
  BuildSubsets(form);

  AddLabel(lb_dec, "lb_dec", {15, 223, 185, 30}, "declination", 16, kLeftCentred, {});
  AddLabel(lb_SGB, "lb_SGB", {15, 287, 145, 28}, "SGB", 16, kLeftCentred, kHintSGB);
  AddLabel(lb_view, "lb_view", {32, 768, 304, 17}, "Current view: enhanced image", kNoFont, kLeftCentred, {});
  AddLabel(lb_SGB_M87, "lb_SGB_M87", {188, 255, 158, 72}, "SGB", 13, kLeftCentred, kHintM87);
  AddLabel(lb_SEARCH, "lb_SEARCH", {171, 486, 120, 17}, "  ", kNoFont, Qt::AlignHCenter | Qt::AlignVCenter, {});
  AddSpeedButton(sb_About, "sb_About", {289, 8, 58, 75}, "?", kHintAbout);
  sb_About->setAccessibleDescription(QStringLiteral("About this program"));
  // Under "?", on the right of the name lines, which are short and left-aligned.
  AddSpeedButton(sb_Gallery, "sb_Gallery", {289, 88, 58, 30}, "Gallery", kHintGallery);
  // Right of the right ascension and declination, in the one free place near "?".
  AddSpeedButton(sb_SkyMap, "sb_SkyMap", {289, 205, 58, 46}, "Sky map", kHintSkyMap);

  // Must follow the order of LabelId, which is not the order of creation, because Label() uses the
  // enum value as the index: value 3 has to mean lb_Bmag. Two entries swapped here would send each
  // text to the other's label.
  labels_ = {lb_PGCname, lb_Prin_name, lb_RevType, lb_Bmag, lb_RA,  lb_dec,   lb_SGL,
             lb_SGB,     lb_SGB_M87,   lb_distance, lb_diameter, lb_SEARCH, lb_view};
  SetTabOrder();
}

void MainLayout::BuildSearch(QWidget* form) {
  // Designed inside lb_diameter at 40, 81, below that label's 51-unit height. Qt clips a child to
  // its parent, so the box sits in Layout1 at the same place on screen (55, 467).
  ed_SEARCH = new SearchEdit(Layout1);
  ed_SEARCH->setObjectName(QStringLiteral("ed_SEARCH"));
  ed_SEARCH->setValidator(new FilterCharValidator(QString::fromUtf16(kSearchFilterChars), ed_SEARCH));
  ed_SEARCH->setToolTip(kHintSearchBox);
  ed_SEARCH->setAccessibleName(QStringLiteral("Galaxy number to search for"));
  Layout1->place(ed_SEARCH, {55, 467, 100, 22}, InterfaceFont());

  // The radio buttons below are placed relative to this box, so rb_SEARCH_UGC at x 54 stands at 55
  // + 54 = 109 on the panel. From left to right they read PGC, UGC, NGC, IC, unlike the order they
  // are made in.
  searchGroup = new QGroupBox(Layout1);
  searchGroup->setAccessibleName(QStringLiteral("Catalogue to search"));
  Layout1->place(searchGroup, {55, 430, 234, 36}, InterfaceFont());
  AddRadio(rb_SEARCH_NGC, searchGroup, "rb_SEARCH_NGC", {113, 12, 68, 19}, "NGC");
  AddRadio(rb_SEARCH_PGC, searchGroup, "rb_SEARCH_PGC", {0, 12, 49, 19}, "PGC");
  AddRadio(rb_SEARCH_UGC, searchGroup, "rb_SEARCH_UGC", {54, 12, 55, 19}, "UGC");
  AddRadio(rb_SEARCH_IC, searchGroup, "rb_SEARCH_IC", {173, 12, 48, 19}, "IC");
  searchKinds = new QButtonGroup(form);
  searchKinds->setObjectName(QStringLiteral("gb_SEARCH"));
  for (QRadioButton* kind : {rb_SEARCH_NGC, rb_SEARCH_PGC, rb_SEARCH_UGC, rb_SEARCH_IC}) {
    kind->setToolTip(kHintSearchKind);
    searchKinds->addButton(kind);
  }
  // A click cannot uncheck the checked button of an exclusive group, so from here on one catalogue
  // stays chosen.
  rb_SEARCH_PGC->setChecked(true);

  AddSpeedButton(sb_SEARCH, "sb_SEARCH", {172, 465, 117, 22}, "Search", kHintSearchButton);
}

void MainLayout::BuildSubsets(QWidget* form) {
  gb_SUBSETS = new QGroupBox(QStringLiteral("Choose subset:"), Layout1);
  gb_SUBSETS->setObjectName(QStringLiteral("gb_SUBSETS"));
  Layout1->place(gb_SUBSETS, {8, 495, 338, 263}, InterfaceFont());
  subsets = new QButtonGroup(form);
  // Shares its object name with the box, so a lookup by name has to give the type, QGroupBox or
  // QButtonGroup, to tell them apart.
  subsets->setObjectName(QStringLiteral("gb_SUBSETS"));
  for (const SubsetRadioDesign& design : kSubsetRadios) {
    // A reference to the slot, which AddRadio then fills. The slot follows from the enum value and
    // not from the table row, so the first row, rb_FAM_A, need not land in slot 0.
    QRadioButton*& control = subsetButtons[static_cast<std::size_t>(design.id)];
    const SubsetButtonInfo& button = InfoOf(design.id);
    AddRadio(control, gb_SUBSETS, button.objectName, {QPoint(design.x, design.y), kSubsetRadioSize}, button.caption);
    control->setToolTip(kHintSubset);
    subsets->addButton(control);
  }
  // Has to wait for the loop, which fills the slot that SubsetRadio reads.
  SubsetRadio(SubsetButton::rb_ALL)->setChecked(true);
}

void MainLayout::AddLabel(QLabel*& control, const char* name, QRect designed, const char* text, int galaxyFontPx,
                          Qt::Alignment alignment, const QString& hint) {
  control = new QLabel(Layout1);
  control->setObjectName(QString::fromLatin1(name));
  control->setText(QString::fromUtf8(text));
  control->setWordWrap(true);
  control->setAlignment(alignment);
  // Matters where a label lies over another control: lb_SEARCH is made after sb_SEARCH and starts
  // at y 486, while the button reaches down to 465 + 22 = 487. A label with a hint must keep
  // receiving the mouse, or its tooltip would not appear.
  if (hint.isEmpty()) {
    // Labels take no clicks: a click falls through to whatever lies below.
    control->setAttribute(Qt::WA_TransparentForMouseEvents);
  } else {
    control->setToolTip(hint);
  }
  Layout1->place(control, designed, galaxyFontPx == kNoFont ? InterfaceFont() : GalaxyLabelFont(galaxyFontPx));
}

void MainLayout::AddSpeedButton(SpeedButton*& control, const char* name, QRect designed, const char* caption,
                                const QString& hint) {
  control = new SpeedButton(QString::fromUtf8(caption), Layout1);
  control->setObjectName(QString::fromLatin1(name));
  control->setToolTip(hint);
  Layout1->place(control, designed, InterfaceFont());
}

// The parent decides which origin `designed` counts from, though Layout1 does the placing in
// either case. A string_view need not end in a zero, so both conversions pass the length along.
void MainLayout::AddRadio(QRadioButton*& control, QWidget* parent, std::string_view name, QRect designed,
                          std::string_view caption) {
  control = new QRadioButton(QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size())), parent);
  control->setObjectName(QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())));
  Layout1->place(control, designed, InterfaceFont());
}

void MainLayout::SetTabOrder() {
  // The order the eye reads the panel in: the buttons along the top, the search from the catalogue
  // to the Search button, the subsets, then the picture. A radio group is one stop, its checked
  // button (CheckedRadioFocus).
  std::vector<QWidget*> chain{sb_Random, sb_next, sb_prev, sb_About, sb_Gallery, sb_SkyMap};
  // Left to right as the buttons stand on screen, not in the order BuildSearch makes them.
  for (QWidget* kind : {rb_SEARCH_PGC, rb_SEARCH_UGC, rb_SEARCH_NGC, rb_SEARCH_IC}) chain.push_back(kind);
  chain.push_back(ed_SEARCH);
  chain.push_back(sb_SEARCH);
  chain.insert(chain.end(), subsetButtons.begin(), subsetButtons.end());  // column by column
  chain.push_back(ImageControl1);
  // Each call puts the second widget right after the first, so the pairs must run from front to
  // back: sb_Random to sb_next, then sb_next to sb_prev, and so on to the picture.
  for (std::size_t i = 0; i + 1 < chain.size(); ++i) QWidget::setTabOrder(chain[i], chain[i + 1]);
}

// The IC case leaves the switch for the shared return, so each path yields a button. Without a
// default label, a compiler can still warn when a new SearchButton has no case.
QRadioButton* MainLayout::SearchRadio(SearchButton button) const {
  switch (button) {
    case SearchButton::rb_SEARCH_PGC: return rb_SEARCH_PGC;
    case SearchButton::rb_SEARCH_NGC: return rb_SEARCH_NGC;
    case SearchButton::rb_SEARCH_UGC: return rb_SEARCH_UGC;
    case SearchButton::rb_SEARCH_IC: break;
  }
  return rb_SEARCH_IC;
}

QRadioButton* MainLayout::SubsetRadio(SubsetButton button) const {
  return subsetButtons[static_cast<std::size_t>(button)];
}

// `label` is used as an index just as it comes, so it has to be a real LabelId, and Build must
// have filled labels_ first.
QLabel* MainLayout::Label(LabelId label) const { return labels_[static_cast<std::size_t>(label)]; }

}  // namespace kaldo::ui

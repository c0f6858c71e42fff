/*
 * Builds a bar of filter, sort and size controls and turns what they show into a Selection each
 * time selection() is called. The widgets themselves hold the state, so ChooseOnly and Restore
 * work by setting them, and listeners hear of it through the same signals as of a user's change.
 * The grid has the group choices in row 0, the ranges in row 1 and the remaining controls in row
 * 2. Save and Restore must agree on the settings keys, which come partly from the group names and
 * the range boxes' object names.
 */
#include "selection_bar.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QSettings>
#include <QSlider>
#include <QStyle>

#include <cmath>

#include "browse/selection_options.h"
#include "browse/subset_buttons.h"

namespace kaldo::ui {

namespace {

// Indexed by the value of SubsetGroup, so the order must match that enum. Each name also goes into
// a settings key, such as "choice/Class", and an object name, "classChoice", so rewording one
// loses the remembered choice.
constexpr std::array<const char*, kSubsetGroupCount> kGroupNames{"Class", "Family", "Variety", "Stage"};
constexpr std::array<const char*, SelectionBar::kRangeValues.size()> kRangeNames{"BTmag", "Distance (Mly)",
                                                                                  "Diameter (kly)"};
constexpr std::array<const char*, 2> kEndNames{"min", "max"};
// The sort keys in the order kSortKeyNames lists them.
constexpr std::array<const char*, kSortKeyNames.size()> kSortCaptions{
    "Catalogue order", "BTmag", "Distance", "Diameter (kly)", "Diameter (arc min)"};

QString Latin1(std::string_view text) {
  return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

// A number as the user's locale writes it, or with a point.
std::optional<double> NumberIn(const QString& text) {
  bool ok = false;
  // The user's locale goes first: where it groups digits with a point, "1.234" is 1234. Only a
  // text it refuses is tried with the point as decimal sign. Empty text fails both.
  double value = QLocale().toDouble(text.trimmed(), &ok);
  if (!ok) value = QLocale::c().toDouble(text.trimmed(), &ok);
  if (!ok || !std::isfinite(value)) return std::nullopt;
  return value;
}

// An end whose text is not a number is left open; the box says so, so that nobody takes the
// selection for narrowed when it is not.
void MarkReadable(QLineEdit& edit) {
  const bool unreadable = !edit.text().trimmed().isEmpty() && !NumberIn(edit.text());
  edit.setToolTip(unreadable ? QStringLiteral("\u201C%1\u201D is not a number: this end is left open").arg(edit.text())
                             : QString());
  // The tooltip quotes the text, so it is set at each edit; the restyling is needed only when the
  // state flips. A property not yet set reads as false.
  if (edit.property("unreadable").toBool() == unreadable) return;
  edit.setProperty("unreadable", unreadable);
  // Style sheet rules that test a property are not evaluated again when it changes; unpolish and
  // polish make the style look anew.
  edit.style()->unpolish(&edit);
  edit.style()->polish(&edit);
}

}  // namespace

SelectionBar::SelectionBar(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("selectionBar"));
  // Needed before AddGroup and AddRange run, since they fetch it through layout() and cast it.
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(6, 6, 6, 6);
  for (std::size_t g = 0; g < kSubsetGroupCount; ++g)
    AddGroup(static_cast<SubsetGroup>(g), QString::fromLatin1(kGroupNames[g]));
  for (std::size_t k = 0; k < kRangeValues.size(); ++k) AddRange(k, QString::fromLatin1(kRangeNames[k]));

  sort_ = new QComboBox(this);
  sort_->setObjectName(QStringLiteral("sortKey"));
  sort_->setAccessibleName(QStringLiteral("Sort by"));
  for (const char* caption : kSortCaptions) sort_->addItem(QString::fromLatin1(caption));
  descending_ = new QCheckBox(QStringLiteral("descending"), this);
  descending_->setObjectName(QStringLiteral("sortDescending"));
  size_ = new QSlider(Qt::Horizontal, this);
  size_->setObjectName(QStringLiteral("thumbnailSize"));
  size_->setAccessibleName(QStringLiteral("Thumbnail size"));
  size_->setRange(kMinThumbnail, kMaxThumbnail);
  size_->setSingleStep(16);
  size_->setPageStep(32);
  size_->setValue(kDefaultThumbnail);
  count_ = new QLabel(this);
  count_->setObjectName(QStringLiteral("galaxyCount"));

  auto* last = new QHBoxLayout;
  last->addWidget(new QLabel(QStringLiteral("Sort:"), this));
  last->addWidget(sort_);
  last->addWidget(descending_);
  last->addSpacing(12);
  last->addWidget(new QLabel(QStringLiteral("Size:"), this));
  last->addWidget(size_, 1);
  last->addSpacing(12);
  last->addWidget(count_);
  // Four groups take two columns each, a label and a control, so this row spans 8.
  grid->addLayout(last, 2, 0, 1, 8);

  // Connected after the items and the default size are in, so filling the controls sends no
  // signal.
  connect(sort_, &QComboBox::currentIndexChanged, this, &SelectionBar::selectionChanged);
  connect(descending_, &QCheckBox::toggled, this, &SelectionBar::selectionChanged);
  connect(size_, &QSlider::valueChanged, this, &SelectionBar::thumbnailSizeChanged);
}

void SelectionBar::AddGroup(SubsetGroup group, const QString& name) {
  auto* choice = new QComboBox(this);
  choice->setObjectName(name.toLower() + QStringLiteral("Choice"));
  choice->setAccessibleName(name);
  // This item carries no data, which is how selection() tells it from a subset. It must stay at
  // index 0, where ChooseOnly and Restore go back to.
  choice->addItem(QStringLiteral("any"));
  for (const SubsetButtonInfo& button : kSubsetButtons) {
    if (button.subset && GroupOf(*button.subset) == group)
      choice->addItem(Latin1(CaptionValue(button.caption)), static_cast<int>(*button.subset));
  }
  auto* label = new QLabel(name + u':', this);
  label->setBuddy(choice);
  auto* grid = static_cast<QGridLayout*>(layout());
  const int column = 2 * static_cast<int>(group);
  grid->addWidget(label, 0, column);
  grid->addWidget(choice, 0, column + 1);
  groups_[static_cast<std::size_t>(group)] = choice;
  connect(choice, &QComboBox::currentIndexChanged, this, &SelectionBar::selectionChanged);
}

void SelectionBar::AddRange(std::size_t k, const QString& name) {
  auto* ends = new QHBoxLayout;
  for (std::size_t end = 0; end < 2; ++end) {
    auto* edit = new QLineEdit(this);
    const QString endName = QString::fromLatin1(kEndNames[end]);
    // Entry 0 of kSortKeyNames is the catalogue order, so range k takes the name of entry k + 1:
    // BTmag, with k = 0, takes entry 1. Save and Restore build their keys from this object name.
    edit->setObjectName(QString::fromLatin1(kSortKeyNames[k + 1].name) + u'_' + endName);
    edit->setPlaceholderText(endName);
    edit->setAccessibleName(name + u' ' + endName);
    edit->setMaximumWidth(70);
    ends->addWidget(edit);
    ranges_[k][end] = edit;
    connect(edit, &QLineEdit::textChanged, this, [this, edit] {
      MarkReadable(*edit);
      emit selectionChanged();
    });
  }
  auto* grid = static_cast<QGridLayout*>(layout());
  const int column = 2 * static_cast<int>(k);
  grid->addWidget(new QLabel(name + u':', this), 1, column);
  grid->addLayout(ends, 1, column + 1);
}

Selection SelectionBar::selection() const {
  Selection chosen;
  for (QComboBox* choice : groups_) {
    const QVariant subset = choice->currentData();
    if (subset.isValid()) chosen.Choose(static_cast<SubsetId>(subset.toInt()));
  }
  for (std::size_t k = 0; k < kRangeValues.size(); ++k) {
    chosen.range(kRangeValues[k]) = {NumberIn(ranges_[k][0]->text()), NumberIn(ranges_[k][1]->text())};
  }
  // currentIndex() is -1 when nothing is selected, which as a size_t would index far outside the
  // array; max turns it into the first key.
  chosen.sort = {kSortKeyNames[static_cast<std::size_t>(std::max(0, sort_->currentIndex()))].value,
                 descending_->isChecked()};
  return chosen;
}

void SelectionBar::ChooseOnly(std::optional<SubsetId> subset) {
  for (std::size_t g = 0; g < kSubsetGroupCount; ++g) {
    QComboBox* choice = groups_[g];
    const bool chosenHere = subset && GroupOf(*subset) == static_cast<SubsetGroup>(g);
    // Each box whose index changes emits selectionChanged, so going from a Class choice to a Stage
    // choice sends it twice, the first time with both at any.
    choice->setCurrentIndex(chosenHere ? choice->findData(static_cast<int>(*subset)) : 0);
  }
}

void SelectionBar::setCount(std::size_t count) {
  count_->setText(count == 1 ? QStringLiteral("1 galaxy") : QStringLiteral("%1 galaxies").arg(count));
}

void SelectionBar::setCountText(const QString& text) { count_->setText(text); }

int SelectionBar::thumbnailSize() const { return size_->value(); }

void SelectionBar::Save(QSettings& settings) const {
  for (std::size_t g = 0; g < kSubsetGroupCount; ++g)
    settings.setValue(QStringLiteral("choice/") + QString::fromLatin1(kGroupNames[g]), groups_[g]->currentText());
  for (std::size_t k = 0; k < kRangeValues.size(); ++k) {
    for (std::size_t end = 0; end < 2; ++end) settings.setValue(QStringLiteral("range/") + ranges_[k][end]->objectName(), ranges_[k][end]->text());
  }
  // The key's name rather than its index or caption, so a reordered list or a reworded caption
  // keeps the setting.
  settings.setValue(QStringLiteral("sort/key"), Latin1(kSortKeyNames[static_cast<std::size_t>(std::max(0, sort_->currentIndex()))].name));
  settings.setValue(QStringLiteral("sort/descending"), descending_->isChecked());
  settings.setValue(QStringLiteral("thumbnailSize"), size_->value());
}

void SelectionBar::Restore(const QSettings& settings) {
  // Texts rather than indexes, so a remembered choice that no longer exists falls back to any.
  for (std::size_t g = 0; g < kSubsetGroupCount; ++g) {
    const int found = groups_[g]->findText(settings.value(QStringLiteral("choice/") + QString::fromLatin1(kGroupNames[g])).toString());
    groups_[g]->setCurrentIndex(std::max(0, found));
  }
  for (std::size_t k = 0; k < kRangeValues.size(); ++k) {
    for (std::size_t end = 0; end < 2; ++end)
      ranges_[k][end]->setText(settings.value(QStringLiteral("range/") + ranges_[k][end]->objectName()).toString());
  }
  const QString key = settings.value(QStringLiteral("sort/key")).toString();
  for (std::size_t s = 0; s < kSortKeyNames.size(); ++s) {
    // A stored key that matches no name leaves the sort order as it stands.
    if (Latin1(kSortKeyNames[s].name) == key) sort_->setCurrentIndex(static_cast<int>(s));
  }
  descending_->setChecked(settings.value(QStringLiteral("sort/descending"), false).toBool());
  // The slider clamps to its range: a stored 1000 becomes 256, and a text that is no number reads
  // as 0 and becomes 64.
  size_->setValue(settings.value(QStringLiteral("thumbnailSize"), kDefaultThumbnail).toInt());
}

}  // namespace kaldo::ui

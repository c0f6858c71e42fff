// The gallery's bar of choices: one subset (or any) of each of the four groups, ranges of BTmag,
// distance and diameter, the order, the thumbnail size, and the count of galaxies chosen.
#pragma once

#include <QWidget>

#include <array>

#include "browse/selection.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QSettings;
class QSlider;

namespace kaldo::ui {

class SelectionBar : public QWidget {
  Q_OBJECT
 public:
  // The ranges the bar offers: BTmag, distance (Mly), diameter (kly).
  static constexpr std::array<SelectionValue, 3> kRangeValues{SelectionValue::BTmag, SelectionValue::DistanceMly,
                                                              SelectionValue::DiameterKly};
  static constexpr int kMinThumbnail = 64;
  static constexpr int kMaxThumbnail = 256;
  static constexpr int kDefaultThumbnail = 128;

  explicit SelectionBar(QWidget* parent = nullptr);

  // What the controls choose now; an end of a range that is empty or no number is left open.
  Selection selection() const;
  // The group choices alone: `subset` in its group and any in the other three.
  void ChooseOnly(std::optional<SubsetId> subset);
  void setCount(std::size_t count);
  // In place of the count, for a selection the bar did not make.
  void setCountText(const QString& text);
  int thumbnailSize() const;

  void Save(QSettings& settings) const;
  void Restore(const QSettings& settings);

  QComboBox* groupChoice(SubsetGroup group) const { return groups_[static_cast<std::size_t>(group)]; }

 signals:
  void selectionChanged();
  void thumbnailSizeChanged(int size);

 private:
  void AddGroup(SubsetGroup group, const QString& name);
  void AddRange(std::size_t k, const QString& name);

  std::array<QComboBox*, kSubsetGroupCount> groups_{};
  std::array<std::array<QLineEdit*, 2>, kRangeValues.size()> ranges_{};
  QComboBox* sort_ = nullptr;
  QCheckBox* descending_ = nullptr;
  QSlider* size_ = nullptr;
  QLabel* count_ = nullptr;
};

}  // namespace kaldo::ui

// The 21 subset radio buttons of the window: the object name, the subset and the caption of each,
// in the order the navigation consults them. The only place a button is paired with a subset.
#pragma once

#include <array>
#include <initializer_list>
#include <optional>
#include <string_view>

#include "catalogue/catalogue.h"
#include "catalogue/morphology_names.h"
#include "galaxy_view.h"

namespace kaldo {

struct SubsetButtonInfo {
  SubsetButton button;
  std::string_view objectName;     // "rb_FAM_AB"
  std::optional<SubsetId> subset;  // none for ALL
  std::string_view caption;        // "Family: AB"
};

inline constexpr std::array<SubsetButtonInfo, kSubsetButtonCount> kSubsetButtons{{
    {SubsetButton::rb_ALL, "rb_ALL", std::nullopt, "ALL"},
    {SubsetButton::rb_CLASS_E, "rb_CLASS_E", SubsetId::Class_E, "Class: Ellipticals"},
    {SubsetButton::rb_CLASS_L, "rb_CLASS_L", SubsetId::Class_L, "Class: Lenticulars"},
    {SubsetButton::rb_CLASS_S, "rb_CLASS_S", SubsetId::Class_S, "Class: Spirals"},
    {SubsetButton::rb_CLASS_I, "rb_CLASS_I", SubsetId::Class_I, "Class: Irregulars"},
    {SubsetButton::rb_FAM_A, "rb_FAM_A", SubsetId::Family_A, "Family: A"},
    {SubsetButton::rb_FAM_AB, "rb_FAM_AB", SubsetId::Family_AB, "Family: AB"},
    {SubsetButton::rb_FAM_B, "rb_FAM_B", SubsetId::Family_B, "Family: B"},
    {SubsetButton::rb_VAR_s, "rb_VAR_s", SubsetId::Variety_s, "Variety: (s)"},
    {SubsetButton::rb_VAR_r, "rb_VAR_r", SubsetId::Variety_r, "Variety: (r)"},
    {SubsetButton::rb_VAR_rs, "rb_VAR_rs", SubsetId::Variety_rs, "Variety: (rs)"},
    {SubsetButton::rb_STAGE_0a, "rb_STAGE_0a", SubsetId::Stage_0a, "Stage: 0a"},
    {SubsetButton::rb_STAGE_a, "rb_STAGE_a", SubsetId::Stage_a, "Stage: a"},
    {SubsetButton::rb_STAGE_ab, "rb_STAGE_ab", SubsetId::Stage_ab, "Stage: ab"},
    {SubsetButton::rb_STAGE_b, "rb_STAGE_b", SubsetId::Stage_b, "Stage: b"},
    {SubsetButton::rb_STAGE_bc, "rb_STAGE_bc", SubsetId::Stage_bc, "Stage: bc"},
    {SubsetButton::rb_STAGE_c, "rb_STAGE_c", SubsetId::Stage_c, "Stage: c"},
    {SubsetButton::rb_STAGE_cd, "rb_STAGE_cd", SubsetId::Stage_cd, "Stage: cd"},
    {SubsetButton::rb_STAGE_d, "rb_STAGE_d", SubsetId::Stage_d, "Stage: d"},
    {SubsetButton::rb_STAGE_dm, "rb_STAGE_dm", SubsetId::Stage_dm, "Stage: dm"},
    {SubsetButton::rb_STAGE_m, "rb_STAGE_m", SubsetId::Stage_m, "Stage: m"},
}};

constexpr const SubsetButtonInfo& InfoOf(SubsetButton button) {
  return kSubsetButtons[static_cast<std::size_t>(button)];
}

// The button that chooses `subset`: the buttons after ALL follow the subsets' own order.
constexpr const SubsetButtonInfo& ButtonFor(SubsetId subset) {
  return kSubsetButtons[static_cast<std::size_t>(subset) + 1];
}

// The caption without its group word: "AB" for "Family: AB", "(rs)", "bc", "Spirals".
constexpr std::string_view CaptionValue(std::string_view caption) {
  const std::size_t colon = caption.find(": ");
  return colon == std::string_view::npos ? caption : caption.substr(colon + 2);
}

namespace subset_buttons_check {

// A row names its subset three times (button, object name, caption) and the catalogue a fourth
// (list name). These rules tie them together so that a swapped or shifted row fails the build:
// the list "Family_AB_ar" must be chosen by "rb_FAM_AB" captioned "Family: AB"; a class is
// named by the first letter of its caption ("Class_E_ar", "Class: Ellipticals"); a variety
// drops its parentheses ("Variety_rs_ar", "Variety: (rs)").
constexpr std::string_view ObjectGroup(std::string_view group) {
  if (group == "Class") return "CLASS";
  if (group == "Family") return "FAM";
  if (group == "Variety") return "VAR";
  if (group == "Stage") return "STAGE";
  return {};
}

// True when `text` is exactly `pieces` one after the other. Compared piece by piece rather than
// by building a std::string, which clang cannot do in a constant expression with libstdc++ 12.
constexpr bool IsConcatenation(std::string_view text, std::initializer_list<std::string_view> pieces) {
  for (const std::string_view piece : pieces) {
    if (!text.starts_with(piece)) return false;
    text.remove_prefix(piece.size());
  }
  return text.empty();
}

constexpr bool RowAgrees(const SubsetButtonInfo& row) {
  const std::string_view name = InfoOf(*row.subset).name();       // "Family_AB"
  const std::string_view group = name.substr(0, name.find('_'));  // "Family"
  const std::string_view key = name.substr(group.size() + 1);     // "AB"
  const std::string_view value = CaptionValue(row.caption);       // "AB"
  const bool captionAgrees = row.caption.starts_with(group) &&
                             (group == "Class"     ? value.starts_with(key)
                              : group == "Variety" ? IsConcatenation(value, {"(", key, ")"})
                                                   : value == key);
  // Exports name a galaxy's subsets by this word, so it must read as the button does.
  return captionAgrees && value == MorphologyName(*row.subset) && !ObjectGroup(group).empty() &&
         IsConcatenation(row.objectName, {"rb_", ObjectGroup(group), "_", key});
}

// Every list of subsets (the catalogue's, `kaldo subsets`, exports, SAMP) follows SubsetId, so
// the buttons after ALL must choose the subsets in exactly that order.
constexpr bool TableAgrees() {
  if (kSubsetButtons[0].button != SubsetButton::rb_ALL || kSubsetButtons[0].subset) return false;
  for (std::size_t k = 1; k < kSubsetButtons.size(); ++k) {
    const SubsetButtonInfo& row = kSubsetButtons[k];
    if (static_cast<std::size_t>(row.button) != k) return false;
    if (!row.subset || static_cast<std::size_t>(*row.subset) + 1 != k || !RowAgrees(row)) return false;
  }
  return true;
}

}  // namespace subset_buttons_check

static_assert(subset_buttons_check::TableAgrees(),
              "kSubsetButtons must list the buttons in SubsetButton order, the subsets in SubsetId "
              "order, with object names and captions that name the row's subset");

}  // namespace kaldo

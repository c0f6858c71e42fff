// The in-memory catalogue: ten text tables of 4458 raw fields and twenty morphological subset
// lists, all 1-based with every index checked. Filled once by ReadData, read by everything else.
#pragma once

#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "errors.h"
#include "field_text.h"

namespace kaldo {

constexpr std::int32_t kCatalogueSize = 4458;
// The data files the catalogue is read from (field_source.h names them).
constexpr std::size_t kDataFileCount = 3;
// The files' further numeric columns, which the window never shows but exports carry.
constexpr std::size_t kFurtherFieldCount = 37;

// A table indexed by galaxy number 1..4458. An index outside raises RangeError before
// anything is read or written. Entries start as all-zero bytes (empty text, number 0) taken
// zeroed from the system, so the table's memory is touched only where loading writes it.
template <typename T>
class OneBasedTable {
  static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>,
                "entries must live in zeroed memory without being constructed");

 public:
  static constexpr std::int32_t kFirst = 1;
  static constexpr std::int32_t kLast = kCatalogueSize;

  OneBasedTable() : items_(static_cast<T*>(std::calloc(kCatalogueSize, sizeof(T)))) {
    if (items_ == nullptr) throw std::bad_alloc();
  }

  static bool InBounds(std::int32_t i) noexcept { return i >= kFirst && i <= kLast; }
  static void Check(std::int32_t i) {
    if (!InBounds(i)) throw RangeError();
  }
  T& operator[](std::int32_t i) {
    Check(i);
    return items_[static_cast<std::size_t>(i - 1)];
  }
  const T& operator[](std::int32_t i) const {
    Check(i);
    return items_[static_cast<std::size_t>(i - 1)];
  }

 private:
  struct Release {
    void operator()(T* items) const noexcept { std::free(items); }
  };
  std::unique_ptr<T[], Release> items_;
};

using TextTable = OneBasedTable<FieldText>;
// Galaxy numbers of one subset, ascending, 0 after the last member.
using AR_SS_IndicesT = OneBasedTable<std::int32_t>;

// One morphological subset: its list, its position (the next free entry while loading; the
// current member afterwards, total + 1 until first moved) and its total.
struct SubsetList {
  AR_SS_IndicesT entries;
  std::int32_t position = 0;
  std::int32_t total = 0;

  // Stores `galaxy` at the position and advances it (loading only).
  void Append(std::int32_t galaxy) {
    entries[position] = galaxy;
    ++position;
  }
};

// The twenty subsets in the order the window shows their buttons, which every listing follows;
// family AB stands between A and B, as the intermediate form it is.
enum class SubsetId : int {
  Class_E, Class_L, Class_S, Class_I,
  Family_A, Family_AB, Family_B,
  Variety_s, Variety_r, Variety_rs,
  Stage_0a, Stage_a, Stage_ab, Stage_b, Stage_bc, Stage_c, Stage_cd, Stage_d, Stage_dm, Stage_m,
};
constexpr int kSubsetCount = 20;

// What identifies a subset: its list's name and the type-code position and character that
// select members. The caption a window shows for it lives with the window's buttons.
struct SubsetInfo {
  SubsetId id;
  std::string_view listName;      // "Class_E_ar"
  std::string_view positionName;  // "i_cE"
  std::string_view totalName;     // "i_total_cE"
  int codePosition;               // 2 class, 3 family, 4 variety, 5 stage (1-based in the type code)
  char16_t codeChar;              // exact, case-sensitive

  // The list's name without its "_ar": "Class_E", the name a user gives to choose the subset.
  constexpr std::string_view name() const { return listName.substr(0, listName.size() - 3); }
};

// SubsetId order; index with static_cast<std::size_t>(SubsetId).
inline constexpr std::array<SubsetInfo, kSubsetCount> kSubsets{{
    {SubsetId::Class_E, "Class_E_ar", "i_cE", "i_total_cE", 2, u'E'},
    {SubsetId::Class_L, "Class_L_ar", "i_cL", "i_total_cL", 2, u'L'},
    {SubsetId::Class_S, "Class_S_ar", "i_cS", "i_total_cS", 2, u'S'},
    {SubsetId::Class_I, "Class_I_ar", "i_cI", "i_total_cI", 2, u'I'},
    {SubsetId::Family_A, "Family_A_ar", "i_FA", "i_total_FA", 3, u'A'},
    {SubsetId::Family_AB, "Family_AB_ar", "i_FAB", "i_total_FAB", 3, u'X'},
    {SubsetId::Family_B, "Family_B_ar", "i_FB", "i_total_FB", 3, u'B'},
    {SubsetId::Variety_s, "Variety_s_ar", "i_Vs", "i_total_Vs", 4, u'S'},
    {SubsetId::Variety_r, "Variety_r_ar", "i_Vr", "i_total_Vr", 4, u'R'},
    {SubsetId::Variety_rs, "Variety_rs_ar", "i_Vrs", "i_total_Vrs", 4, u'T'},
    {SubsetId::Stage_0a, "Stage_0a_ar", "i_S0a", "i_total_S0a", 5, u'0'},
    {SubsetId::Stage_a, "Stage_a_ar", "i_Sa", "i_total_Sa", 5, u'1'},
    {SubsetId::Stage_ab, "Stage_ab_ar", "i_Sab", "i_total_Sab", 5, u'2'},
    {SubsetId::Stage_b, "Stage_b_ar", "i_Sb", "i_total_Sb", 5, u'3'},
    {SubsetId::Stage_bc, "Stage_bc_ar", "i_Sbc", "i_total_Sbc", 5, u'4'},
    {SubsetId::Stage_c, "Stage_c_ar", "i_Sc", "i_total_Sc", 5, u'5'},
    {SubsetId::Stage_cd, "Stage_cd_ar", "i_Scd", "i_total_Scd", 5, u'6'},
    {SubsetId::Stage_d, "Stage_d_ar", "i_Sd", "i_total_Sd", 5, u'7'},
    {SubsetId::Stage_dm, "Stage_dm_ar", "i_Sdm", "i_total_Sdm", 5, u'8'},
    {SubsetId::Stage_m, "Stage_m_ar", "i_Sm", "i_total_Sm", 5, u'9'},
}};

constexpr const std::array<SubsetInfo, kSubsetCount>& Subsets() { return kSubsets; }
constexpr const SubsetInfo& InfoOf(SubsetId id) { return kSubsets[static_cast<std::size_t>(id)]; }

// The subset that `code` selects at `position` of a type code (1-based, 2 to 5), or none.
constexpr const SubsetInfo* SubsetSelectedBy(int position, char16_t code) {
  for (const SubsetInfo& info : kSubsets) {
    if (info.codePosition == position && info.codeChar == code) return &info;
  }
  return nullptr;
}

// Each row stands at its own id's index, so InfoOf can index instead of search.
static_assert([] {
  for (std::size_t k = 0; k < kSubsets.size(); ++k) {
    if (static_cast<std::size_t>(kSubsets[k].id) != k) return false;
  }
  return true;
}());

struct Catalogue {
  // The file and columns each table is read from are in kFieldColumns (field_source.h).
  TextTable PGC_ar;
  TextTable pName_ar;
  TextTable expType_ar;
  TextTable D25_ar;
  TextTable BTmag_ar;
  TextTable RA_ar;
  TextTable DEC_ar;
  TextTable Dcom_ar;
  TextTable Dlum_ar;
  TextTable Ddiam_ar;

  // The further columns, in the order kFieldColumns lists them.
  std::array<TextTable, kFurtherFieldCount> further;

  std::array<SubsetList, kSubsetCount> subsets;

  // Relative path of the data file being read; after loading, that of the third file.
  std::string sGalaxyDataPath;
  // The data rows each file held, in reading order: a galaxy beyond a short file's rows has
  // empty fields from that file.
  std::array<std::int32_t, kDataFileCount> dataRows{};
  // The folder the data files were read from, made absolute; empty when nothing was read.
  std::filesystem::path root;

  SubsetList& subset(SubsetId id) { return subsets[static_cast<std::size_t>(id)]; }
  const SubsetList& subset(SubsetId id) const { return subsets[static_cast<std::size_t>(id)]; }
};

}  // namespace kaldo

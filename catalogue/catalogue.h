// The in-memory catalogue: ten text tables of 4458 raw fields and twenty morphological subset
// lists, all 1-based with every index checked. Filled once by ReadData, read by everything else.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "errors.h"
#include "field_text.h"

namespace kaldo {

constexpr std::int32_t kCatalogueSize = 4458;

// A table indexed by galaxy number 1..4458. An index outside raises RangeError before
// anything is read or written.
template <typename T>
class OneBasedTable {
 public:
  static constexpr std::int32_t kFirst = 1;
  static constexpr std::int32_t kLast = kCatalogueSize;

  OneBasedTable() : items_(kCatalogueSize) {}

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
  std::vector<T> items_;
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

// The twenty subsets in their declared order.
enum class SubsetId : int {
  Class_E, Class_L, Class_S, Class_I,
  Family_A, Family_B, Family_AB,
  Variety_s, Variety_r, Variety_rs,
  Stage_0a, Stage_a, Stage_ab, Stage_b, Stage_bc, Stage_c, Stage_cd, Stage_d, Stage_dm, Stage_m,
};
constexpr int kSubsetCount = 20;

// What identifies a subset: its list's name, the type-code position and character that select
// members, and the caption of the radio button that chooses it.
struct SubsetInfo {
  SubsetId id;
  const char* listName;      // "Class_E_ar"
  const char* positionName;  // "i_cE"
  const char* totalName;     // "i_total_cE"
  int codePosition;          // 2 class, 3 family, 4 variety, 5 stage (1-based in the type code)
  char16_t codeChar;         // exact, case-sensitive
  const char* caption;       // "Class: Ellipticals"
};

// Declared order; index with static_cast<int>(SubsetId).
const std::array<SubsetInfo, kSubsetCount>& Subsets();
const SubsetInfo& InfoOf(SubsetId id);

struct Catalogue {
  // Declared order.
  TextTable PGC_ar;      // first file, columns 1-10
  TextTable pName_ar;    // third file, columns 146-154
  TextTable expType_ar;  // first file, columns 40-46
  TextTable D25_ar;      // first file, columns 53-58
  TextTable BTmag_ar;    // first file, columns 89-94
  TextTable RA_ar;       // second file, columns 12-22
  TextTable DEC_ar;      // second file, columns 24-34
  TextTable Dcom_ar;     // second file, columns 159-166
  TextTable Dlum_ar;     // second file, columns 171-178
  TextTable Ddiam_ar;    // second file, columns 183-190

  std::array<SubsetList, kSubsetCount> subsets;

  // Relative path of the data file being read; after loading, that of the third file.
  std::string sGalaxyDataPath;

  SubsetList& subset(SubsetId id) { return subsets[static_cast<std::size_t>(id)]; }
  const SubsetList& subset(SubsetId id) const { return subsets[static_cast<std::size_t>(id)]; }
};

}  // namespace kaldo

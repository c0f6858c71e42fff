/*
 * Supplies the table that ties each subset to its list name, its counter names and the type-code
 * character that selects its members. InfoOf reads a row by using the SubsetId as an index into
 * what Subsets returns, so row order and enum order must stay the same.
 */
#include "catalogue.h"

namespace kaldo {

const std::array<SubsetInfo, kSubsetCount>& Subsets() {
  // Built once, on the first call, and shared by later callers, so returned references stay valid.
  // A character means something only together with its position: 'S' at 2 selects Class_S, at 4
  // Variety_s. Family_AB stands after Family_B, as in SubsetId, and is selected by the single
  // character 'X'.
  static const std::array<SubsetInfo, kSubsetCount> kSubsets{{
      {SubsetId::Class_E, "Class_E_ar", "i_cE", "i_total_cE", 2, u'E', "Class: Ellipticals"},
      {SubsetId::Class_L, "Class_L_ar", "i_cL", "i_total_cL", 2, u'L', "Class: Lenticulars"},
      {SubsetId::Class_S, "Class_S_ar", "i_cS", "i_total_cS", 2, u'S', "Class: Spirals"},
      {SubsetId::Class_I, "Class_I_ar", "i_cI", "i_total_cI", 2, u'I', "Class: Irregulars"},
      {SubsetId::Family_A, "Family_A_ar", "i_FA", "i_total_FA", 3, u'A', "Family: A"},
      {SubsetId::Family_B, "Family_B_ar", "i_FB", "i_total_FB", 3, u'B', "Family: B"},
      {SubsetId::Family_AB, "Family_AB_ar", "i_FAB", "i_total_FAB", 3, u'X', "Family: AB"},
      {SubsetId::Variety_s, "Variety_s_ar", "i_Vs", "i_total_Vs", 4, u'S', "Variety: (s)"},
      {SubsetId::Variety_r, "Variety_r_ar", "i_Vr", "i_total_Vr", 4, u'R', "Variety: (r)"},
      {SubsetId::Variety_rs, "Variety_rs_ar", "i_Vrs", "i_total_Vrs", 4, u'T', "Variety: (rs)"},
      {SubsetId::Stage_0a, "Stage_0a_ar", "i_S0a", "i_total_S0a", 5, u'0', "Stage: 0a"},
      {SubsetId::Stage_a, "Stage_a_ar", "i_Sa", "i_total_Sa", 5, u'1', "Stage: a"},
      {SubsetId::Stage_ab, "Stage_ab_ar", "i_Sab", "i_total_Sab", 5, u'2', "Stage: ab"},
      {SubsetId::Stage_b, "Stage_b_ar", "i_Sb", "i_total_Sb", 5, u'3', "Stage: b"},
      {SubsetId::Stage_bc, "Stage_bc_ar", "i_Sbc", "i_total_Sbc", 5, u'4', "Stage: bc"},
      {SubsetId::Stage_c, "Stage_c_ar", "i_Sc", "i_total_Sc", 5, u'5', "Stage: c"},
      {SubsetId::Stage_cd, "Stage_cd_ar", "i_Scd", "i_total_Scd", 5, u'6', "Stage: cd"},
      {SubsetId::Stage_d, "Stage_d_ar", "i_Sd", "i_total_Sd", 5, u'7', "Stage: d"},
      {SubsetId::Stage_dm, "Stage_dm_ar", "i_Sdm", "i_total_Sdm", 5, u'8', "Stage: dm"},
      {SubsetId::Stage_m, "Stage_m_ar", "i_Sm", "i_total_Sm", 5, u'9', "Stage: m"},
  }};
  return kSubsets;
}

// The cast value is not range-checked, so `id` must be one of the twenty declared subsets.
const SubsetInfo& InfoOf(SubsetId id) { return Subsets()[static_cast<std::size_t>(id)]; }

}  // namespace kaldo

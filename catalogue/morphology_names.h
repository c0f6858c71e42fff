// What each subset calls its members' class, family, variety or stage ("Spirals", "AB", "(rs)",
// "bc"): the word a subset button shows after its group and an export writes in that column.
#pragma once

#include <string_view>

#include "catalogue.h"

namespace kaldo {

constexpr std::string_view MorphologyName(SubsetId id) {
  switch (id) {
    case SubsetId::Class_E: return "Ellipticals";
    case SubsetId::Class_L: return "Lenticulars";
    case SubsetId::Class_S: return "Spirals";
    case SubsetId::Class_I: return "Irregulars";
    case SubsetId::Family_A: return "A";
    case SubsetId::Family_B: return "B";
    case SubsetId::Family_AB: return "AB";
    case SubsetId::Variety_s: return "(s)";
    case SubsetId::Variety_r: return "(r)";
    case SubsetId::Variety_rs: return "(rs)";
    case SubsetId::Stage_0a: return "0a";
    case SubsetId::Stage_a: return "a";
    case SubsetId::Stage_ab: return "ab";
    case SubsetId::Stage_b: return "b";
    case SubsetId::Stage_bc: return "bc";
    case SubsetId::Stage_c: return "c";
    case SubsetId::Stage_cd: return "cd";
    case SubsetId::Stage_d: return "d";
    case SubsetId::Stage_dm: return "dm";
    case SubsetId::Stage_m: return "m";
  }
  return {};
}

}  // namespace kaldo

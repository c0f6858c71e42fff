/*
 * Turns catalogue designations and type codes into display text. The name functions give
 * ReplaceChain a list of zero-padded prefixes to swap for a spaced one, while the type function
 * looks up one character per position and joins the pieces. No state is kept between calls, so
 * their order is free.
 */
#include "astro/designation_texts.h"

#include "catalogue/errors.h"
#include "catalogue/text.h"

namespace kaldo {

namespace {

// One code character and the text it stands for at its position in the type code.
struct CodePiece {
  char16_t code;
  std::u16string_view piece;
};

// A code missing from the table yields an empty piece, as an explicit blank entry does, so it adds
// nothing to the text.
template <std::size_t N>
std::u16string_view PieceFor(const CodePiece (&table)[N], char16_t code) {
  for (const CodePiece& entry : table) {
    if (entry.code == code) return entry.piece;
  }
  return {};
}

// Each position needs its own table because a letter's meaning depends on its place: R gives "(R)"
// here, "Ring" in kClass and "(r)" in kVariety.
constexpr CodePiece kOuterRing[] = {{u'.', u""}, {u'C', u"c"}, {u'P', u"(R')"}, {u'R', u"(R)"}, {u'd', u"d"}};
constexpr CodePiece kClass[] = {{u'E', u"E"}, {u'I', u"I"}, {u'L', u"L"}, {u'R', u"Ring"}, {u'S', u"S"}};
constexpr CodePiece kFamily[] = {{u'+', u"+"}, {u'.', u""}, {u'A', u"A"}, {u'B', u"B"}, {u'X', u"AB"}};
constexpr CodePiece kVariety[] = {{u'.', u""}, {u'0', u"0"}, {u'R', u"(r)"}, {u'S', u"(s)"}, {u'T', u"(rs)"}};
constexpr CodePiece kStage[] = {{u'+', u"+"}, {u'0', u"0/a"}, {u'1', u"a"}, {u'2', u"ab"},
                                {u'3', u"b"}, {u'4', u"bc"},  {u'5', u"c"}, {u'6', u"cd"},
                                {u'7', u"d"}, {u'8', u"dm"},  {u'9', u"m"}};
// Serves both last positions; '.' has no entry and relies on PieceFor's empty fallback.
constexpr CodePiece kQuestion[] = {{u'*', u"?"}, {u'/', u"sp"}, {u'?', u"??"}};

constexpr std::size_t kTypeCodeLength = 7;

}  // namespace

std::u16string GET_sPGC_display(std::u16string_view IN_Str) {
  return ReplaceChain(IN_Str, {u"PGC0000", u"PGC000", u"PGC00"}, u"PGC ");
}

std::u16string GET_spName_display(std::u16string_view IN_Str) {
  const std::u16string_view S = TrimLeftControl(IN_Str);
  if (S.empty()) throw RangeError();
  switch (S.front()) {
    case u'N':
      // Longest padding first, since "NGC" also begins "NGC0224" and would leave the zero behind.
      return ReplaceChain(S, {u"NGC00", u"NGC0", u"NGC"}, u"NGC ");
    case u'U':
      return ReplaceChain(S, {u"UGC000", u"UGC00", u"UGC0", u"UGC"}, u"UGC ");
    case u'I':
      return ReplaceChain(S, {u"IC0", u"IC"}, u"IC ");
    default:
      // PGC names are shown by the PGC text already; other catalogues are not shown at all.
      return {};
  }
}

std::u16string GET_sExpType_display(std::u16string_view IN_Str) {
  // Guards the unchecked indexes 0 to 6 below; characters past the seventh are ignored.
  if (IN_Str.size() < kTypeCodeLength) throw RangeError();
  std::u16string OUT_Str;
  OUT_Str += PieceFor(kOuterRing, IN_Str[0]);
  OUT_Str += PieceFor(kClass, IN_Str[1]);
  OUT_Str += PieceFor(kFamily, IN_Str[2]);
  OUT_Str += PieceFor(kVariety, IN_Str[3]);
  OUT_Str += PieceFor(kStage, IN_Str[4]);
  OUT_Str += PieceFor(kQuestion, IN_Str[5]);
  OUT_Str += PieceFor(kQuestion, IN_Str[6]);
  return OUT_Str;
}

}  // namespace kaldo

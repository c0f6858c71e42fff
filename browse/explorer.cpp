/*
 * Turns clicks into a galaxy number and then into calls on the window. Random, Next and Prev share
 * Move, which asks the view what is checked, steps idx_galaxy or a subset list's own position, and
 * hands the number to DisplayGalaxy; a successful search ends there too. DisplayGalaxy builds the
 * texts, writes the labels and leaves the picture to ShowPicture, which the picture click also
 * uses. ReadData must come first, as these actions read the catalogue's tables and lists.
 */
#include "explorer.h"

#include <array>
#include <chrono>
#include <random>
#include <utility>

#include "catalogue/read_data.h"
#include "catalogue/text.h"
#include "image_path.h"
#include "search.h"
#include "subset_buttons.h"

namespace kaldo {

namespace {

// A fresh generator on every draw, seeded from the high-resolution clock, so that draws do not
// follow one sequence over the session.
std::int32_t DrawUniform(std::int32_t low, std::int32_t high) {
  const auto seed = std::chrono::high_resolution_clock::now().time_since_epoch().count();
  std::mt19937_64 generator(static_cast<std::uint64_t>(seed));
  // Both ends can be drawn. The distribution is undefined for low above high, so callers must rule
  // out an empty list first.
  return std::uniform_int_distribution<std::int32_t>(low, high)(generator);
}

// Paired by index with the texts array in DisplayGalaxy: a change of order here must be made there
// too.
constexpr std::array<LabelId, 11> kGalaxyLabels{
    LabelId::lb_PGCname, LabelId::lb_Prin_name, LabelId::lb_RevType, LabelId::lb_Bmag,
    LabelId::lb_RA,      LabelId::lb_dec,       LabelId::lb_SGL,     LabelId::lb_SGB,
    LabelId::lb_SGB_M87, LabelId::lb_distance,  LabelId::lb_diameter,
};

// Each catalogue with the radio button that chooses it.
constexpr std::array<std::pair<SearchKind, SearchButton>, 4> kSearchButtons{{
    {SearchKind::PGC, SearchButton::rb_SEARCH_PGC},
    {SearchKind::NGC, SearchButton::rb_SEARCH_NGC},
    {SearchKind::UGC, SearchButton::rb_SEARCH_UGC},
    {SearchKind::IC, SearchButton::rb_SEARCH_IC},
}};

// What lb_SEARCH holds when it has nothing to say: its text when the window opens.
constexpr const char16_t* kSearchLabelBlank = u"  ";

}  // namespace

// The view is held by reference and must outlive this object.
Explorer::Explorer(GalaxyView& view, std::filesystem::path root) : view_(view), root_(std::move(root)) {}

// The kaldo:: qualifier reaches the free function; the bare name would find this member instead.
void Explorer::ReadData() { kaldo::ReadData(cat_, root_); }

void Explorer::DisplayGalaxy(std::int32_t idx) {
  DisplayTexts& t = state_.texts;
  // Built before any label is written, so an idx out of range throws while the window still shows
  // the old galaxy.
  BuildDisplayTexts(cat_, idx, t, state_.rDist);
  view_.SetLabelText(LabelId::lb_SEARCH, kSearchLabelBlank);
  const std::array<const std::u16string*, 11> texts{
      &t.sPGC_display, &t.spName_display, &t.sExpType_display, &t.sBmag_display,
      &t.sRA_display,  &t.sDec_display,   &t.sSGL_display,     &t.sSGB_display,
      &t.sSGL_M87_display, &t.sDist_display, &t.sD25_display,
  };
  for (std::size_t k = 0; k < kGalaxyLabels.size(); ++k) view_.SetLabelText(kGalaxyLabels[k], *texts[k]);
  ShowPicture(idx);
}

void Explorer::ShowPicture(std::int32_t idx) {
  std::u16string path;
  try {
    path = ImagePathFor(cat_, idx, state_.b_enhanced);
  } catch (const UnsafeImageNameError&) {
    // The labels already name the new galaxy; the old picture must not stay beside them.
    view_.ClearPicture();
    throw;
  }
  // Stored before the load, so it names the file that was tried even when LoadPicture throws.
  state_.sGalaxyImagePath = std::move(path);
  // Blackened first, so that a failed load does not leave the former galaxy's picture beside the
  // new labels.
  view_.ClearPicture();
  view_.LoadPicture(root_ / Utf16ToUtf8(state_.sGalaxyImagePath));
}

// Each step rule applies to every checked button in turn; the window's radio group makes that
// exactly one. An empty subset has no member to show, so a move in it changes nothing.
template <typename SubsetRule>
void Explorer::Move(std::int32_t (*allRule)(std::int32_t), SubsetRule subsetRule) {
  // The two flags tell an empty subset, which leaves the display alone, from no checked button at
  // all, which shows the current galaxy again.
  bool sawEmptySubset = false;
  bool moved = false;
  if (view_.IsChecked(SubsetButton::rb_ALL)) {
    state_.idx_galaxy = allRule(state_.idx_galaxy);
    moved = true;
  }
  for (int b = 1; b < kSubsetButtonCount; ++b) {
    if (!view_.IsChecked(static_cast<SubsetButton>(b))) continue;
    // The button's value is the index into kSubsetButtons, so both must keep the same order. ALL,
    // at 0, has no subset to dereference, hence the loop from 1.
    SubsetList& s = cat_.subset(*kSubsetButtons[static_cast<std::size_t>(b)].subset);
    if (s.total <= 0) {
      sawEmptySubset = true;
      continue;
    }
    // The rule gets the catalogue's own list by reference, so the new position is kept there for
    // the next move.
    state_.idx_galaxy = subsetRule(s);
    moved = true;
  }
  if (sawEmptySubset && !moved) return;
  DisplayGalaxy(state_.idx_galaxy);
}

std::optional<SubsetId> Explorer::ChosenSubset() const {
  for (const SubsetButtonInfo& button : kSubsetButtons) {
    if (view_.IsChecked(button.button)) return button.subset;
  }
  return std::nullopt;
}

void Explorer::DisplayRandomGalaxy() {
  Move([](std::int32_t) { return DrawUniform(1, kCatalogueSize); },
       [](SubsetList& s) {
         // Storing the drawn position lets Next and Prev go on from it: a draw of 5 is followed by
         // entry 6 or 4 in a longer list.
         s.position = DrawUniform(1, s.total);
         return s.entries[s.position];
       });
}

void Explorer::DisplayNextGalaxy() {
  // From the initial idx_galaxy of 0 this gives galaxy 1, as it does from the last one.
  Move([](std::int32_t idx) { return idx >= kCatalogueSize ? 1 : idx + 1; },
       [](SubsetList& s) { return GetNextSS_IdxGalaxy(s.position, s.total, s.entries); });
}

void Explorer::DisplayPrevGalaxy() {
  Move([](std::int32_t idx) { return idx <= 1 ? kCatalogueSize : idx - 1; },
       [](SubsetList& s) { return GetPrevSS_IdxGalaxy(s.position, s.total, s.entries); });
}

// Positions count from 1. In a list of 3, position 2 goes to 3 and 3 wraps to 1; a position of 0
// also gives 1. The list must have a member.
std::int32_t Explorer::GetNextSS_IdxGalaxy(std::int32_t& i_sX, const std::int32_t& i_total_sX,
                                           const AR_SS_IndicesT& SUBSET_X_ar) {
  if (i_sX >= i_total_sX) {
    i_sX = 1;
    return SUBSET_X_ar[1];
  }
  ++i_sX;
  return SUBSET_X_ar[i_sX];
}

// The mirror of the step forward: in a list of 3, position 2 goes to 1, and 1 or 0 wraps to 3.
std::int32_t Explorer::GetPrevSS_IdxGalaxy(std::int32_t& i_sX, const std::int32_t& i_total_sX,
                                           const AR_SS_IndicesT& SUBSET_X_ar) {
  if (i_sX <= 1) {
    i_sX = i_total_sX;
    return SUBSET_X_ar[i_sX];
  }
  --i_sX;
  return SUBSET_X_ar[i_sX];
}

void Explorer::sb_SEARCHClick() {
  SearchKind checked = SearchKind::PGC;
  for (const auto& [kind, button] : kSearchButtons) {
    if (view_.IsChecked(button)) checked = kind;
  }
  const SearchResult result = SearchCatalogue(cat_, checked, view_.SearchText());
  // The button follows a written prefix even when the search then fails, so the window shows which
  // catalogue was searched.
  if (result.prefixed) {
    for (const auto& [kind, button] : kSearchButtons) {
      if (kind == result.kind) view_.Check(button);
    }
  }
  if (result.outcome != SearchOutcome::Found) {
    view_.SetLabelText(LabelId::lb_SEARCH, std::u16string(OutcomeText(result)));
    return;
  }
  // Next and Prev under ALL go on from the galaxy found; the subset lists keep their own
  // positions, which a search does not move.
  state_.idx_galaxy = result.galaxy;
  DisplayGalaxy(result.galaxy);
}

void Explorer::ed_SEARCHClick() { view_.SetLabelText(LabelId::lb_SEARCH, kSearchLabelBlank); }

void Explorer::ImageControl1Click() {
  // Flipped before ShowPicture, which reads the flag to choose the file.
  state_.b_enhanced = !state_.b_enhanced;
  view_.SetLabelText(LabelId::lb_view, state_.b_enhanced ? u"Current view: enhanced image"
                                                         : u"Current view: original image");
  ShowPicture(state_.idx_galaxy);
}

}  // namespace kaldo

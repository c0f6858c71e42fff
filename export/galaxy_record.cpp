#include "galaxy_record.h"

#include "astro/display_texts.h"
#include "catalogue/errors.h"
#include "catalogue/text.h"

namespace kaldo::exports {

namespace {

// A lone low surrogate: no text routine can produce it, so a text still holding it after a
// failed build is one the build never reached.
const std::u16string kNotBuilt(1, char16_t{0xDFFF});

}  // namespace

GalaxyRecord BuildGalaxyRecord(const Catalogue& cat, std::int32_t number) {
  GalaxyRecord record;
  record.number = number;
  record.pgcField = Utf16ToUtf8(cat.PGC_ar[number].view());

  DisplayTexts texts;
  for (const TextColumn& column : kTextColumns) texts.*column.member = kNotBuilt;
  // Each galaxy starts from no distance, as the window's diameter text of the same galaxy
  // always sees the distance this build sets first.
  long double rDist = 0;
  try {
    BuildDisplayTexts(cat, number, texts, rDist);
  } catch (const KaldoError& e) {
    record.error = e.what();
    record.errorCause = e.cause();
  }

  // The columns follow the build order, so the built texts are the leading run of columns.
  for (std::size_t i = 0; i < kTextCount; ++i) {
    const std::u16string& text = texts.*kTextColumns[i].member;
    if (text == kNotBuilt) break;
    record.texts[i] = Utf16ToUtf8(text);
  }
  return record;
}

}  // namespace kaldo::exports

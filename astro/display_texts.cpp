#include "astro/display_texts.h"

#include "astro/designation_texts.h"
#include "astro/measurement_texts.h"
#include "catalogue/field_source.h"

namespace kaldo {

void BuildDisplayTexts(const Catalogue& cat, std::int32_t idx, DisplayTexts& out, long double& rDist) {
  // The first access checks idx, so a bad number fails before any text is built, and with no
  // field to name.
  out.sPGC_display = GET_sPGC_display(cat.PGC_ar[idx]);
  // Every other failure comes from a field, which the message names with its file and line.
  const auto from = [&cat, idx](std::initializer_list<TableOf> fields, auto build) {
    WithFieldPlace(cat, idx, fields, build);
  };
  from({&Catalogue::pName_ar}, [&] { out.spName_display = GET_spName_display(cat.pName_ar[idx]); });
  from({&Catalogue::expType_ar}, [&] { out.sExpType_display = GET_sExpType_display(cat.expType_ar[idx]); });
  out.sBmag_display = GET_sBmag_display(cat.BTmag_ar[idx]);
  from({&Catalogue::RA_ar}, [&] { out.sRA_display = GET_sRA_display(cat.RA_ar[idx]); });
  from({&Catalogue::DEC_ar}, [&] { out.sDec_display = GET_sDec_display(cat.DEC_ar[idx]); });
  // The diameter text reads the distance this call leaves in rDist.
  from({&Catalogue::Dcom_ar, &Catalogue::Dlum_ar, &Catalogue::Ddiam_ar}, [&] {
    out.sDist_display = GET_sDist_display(cat.Dcom_ar[idx], cat.Dlum_ar[idx], cat.Ddiam_ar[idx], rDist);
  });
  from({&Catalogue::D25_ar}, [&] { out.sD25_display = GET_sD25_display(cat.D25_ar[idx], rDist); });
  from({&Catalogue::RA_ar, &Catalogue::DEC_ar}, [&] {
    GET_sSGL_sSGB_display(cat.RA_ar[idx], cat.DEC_ar[idx], out.sSGL_display, out.sSGB_display,
                          out.sSGL_M87_display);
  });
}

}  // namespace kaldo

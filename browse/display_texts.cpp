#include "display_texts.h"

#include "astro/designation_texts.h"
#include "astro/measurement_texts.h"

namespace kaldo {

void BuildDisplayTexts(const Catalogue& cat, std::int32_t idx, DisplayTexts& out, long double& rDist) {
  // The first access checks idx, so a bad number fails before any text is built.
  out.sPGC_display = GET_sPGC_display(cat.PGC_ar[idx]);
  out.spName_display = GET_spName_display(cat.pName_ar[idx]);
  out.sExpType_display = GET_sExpType_display(cat.expType_ar[idx]);
  out.sBmag_display = GET_sBmag_display(cat.BTmag_ar[idx]);
  out.sRA_display = GET_sRA_display(cat.RA_ar[idx]);
  out.sDec_display = GET_sDec_display(cat.DEC_ar[idx]);
  // The diameter text reads the distance this call leaves in rDist.
  out.sDist_display = GET_sDist_display(cat.Dcom_ar[idx], cat.Dlum_ar[idx], cat.Ddiam_ar[idx], rDist);
  out.sD25_display = GET_sD25_display(cat.D25_ar[idx], rDist);
  GET_sSGL_sSGB_display(cat.RA_ar[idx], cat.DEC_ar[idx], out.sSGL_display, out.sSGB_display,
                        out.sSGL_M87_display);
}

}  // namespace kaldo

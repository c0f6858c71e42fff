/*
 * Invents the whole catalogue from one seed. For each galaxy a type code is drawn first and read
 * back through MorphologyOf, and the result steers luminosity, shape, colour and size. Distance is
 * drawn next, within the reach that the luminosity allows, and redshift, velocities, apparent
 * magnitude and angular diameter are derived from it, so the columns agree with one another. All
 * these draws come from a single generator in a fixed order: adding, removing or moving one
 * changes the values that follow it for the same seed.
 */
#include "tools/sample_catalogue.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "tools/morphology.h"
#include "tools/sample_rng.h"

namespace kaldo::sample {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kDeg = kPi / 180.0;
constexpr double kLightSpeedKms = 299792.458;
constexpr double kHubbleKmsMpc = 70.0;
constexpr double kOmegaMatter = 0.3;

// Streams of SampleRng::For, one per purpose.
constexpr std::uint64_t kCatalogueStream = 1;
// Picture seeds have their own stream, keyed by galaxy number, so they do not depend on how many
// draws the catalogue makes.
constexpr std::uint64_t kPictureStream = 2;

// Flat Lambda-CDM comoving distance (Simpson's rule; z stays below 0.1, so 32 steps are plenty).
double ComovingMpc(double z) {
  auto inverseE = [](double x) {
    const double a = 1.0 + x;
    return 1.0 / std::sqrt(kOmegaMatter * a * a * a + (1.0 - kOmegaMatter));
  };
  constexpr int kSteps = 32;
  const double step = z / kSteps;
  double sum = inverseE(0) + inverseE(z);
  // Simpson weights: 1 at both ends, 4 at odd points and 2 at even ones. kSteps must stay even for
  // this pattern to hold.
  for (int k = 1; k < kSteps; ++k) sum += inverseE(k * step) * (k % 2 ? 4.0 : 2.0);
  return kLightSpeedKms / kHubbleKmsMpc * sum * step / 3.0;
}

// The redshift whose comoving distance is `dMpc` (Newton's method; the integrand is near 1).
double RedshiftAt(double dMpc) {
  // Starts from the linear Hubble law: 130 Mpc gives 130 * 70 / 299792 = 0.0304. The slope of the
  // distance is c / (H0 E), so each step multiplies the miss by E H0 / c.
  double z = dMpc * kHubbleKmsMpc / kLightSpeedKms;
  for (int k = 0; k < 6; ++k) {
    const double a = 1.0 + z;
    const double e = std::sqrt(kOmegaMatter * a * a * a + (1.0 - kOmegaMatter));
    z -= (ComovingMpc(z) - dMpc) * e * kHubbleKmsMpc / kLightSpeedKms;
  }
  return z;
}

void ToGalactic(double raDeg, double decDeg, double& lDeg, double& bDeg) {
  // Equatorial (J2000) to galactic rotation.
  static constexpr double kT[3][3] = {
      {-0.0548755604162154, -0.8734370902348850, -0.4838350155487132},
      {0.4941094278755837, -0.4448296299600112, 0.7469822444972189},
      {-0.8676661490190047, -0.1980763734312015, 0.4559837761750669}};
  const double e[3] = {std::cos(decDeg * kDeg) * std::cos(raDeg * kDeg),
                       std::cos(decDeg * kDeg) * std::sin(raDeg * kDeg), std::sin(decDeg * kDeg)};
  double g[3];
  for (int r = 0; r < 3; ++r) g[r] = kT[r][0] * e[0] + kT[r][1] * e[1] + kT[r][2] * e[2];
  lDeg = std::atan2(g[1], g[0]) / kDeg;
  // atan2 gives -180 to 180 degrees, while longitude runs from 0 to 360.
  if (lDeg < 0) lDeg += 360.0;
  // Rounding can push the sine slightly past 1 near a pole, where asin would return NaN.
  bDeg = std::asin(std::clamp(g[2], -1.0, 1.0)) / kDeg;
}

// Realistic mixes: spirals dominate, every listed code character turns up somewhere, and
// "." or "-" stand where a component has no value.
std::string MakeTypeCode(SampleRng& rng) {
  enum class Kind { E, L, S0, S, I, Ring };
  const Kind kind = rng.Pick<Kind>(
      {{Kind::E, 110}, {Kind::L, 100}, {Kind::S0, 60}, {Kind::S, 580}, {Kind::I, 120}, {Kind::Ring, 6}});
  // Seven positions, all "no value" to begin with; a branch fills in only those its class uses, so
  // a ring galaxy keeps dots in the third to fifth.
  std::string c(7, '.');
  switch (kind) {
    case Kind::E:
      c[0] = rng.Pick<char>({{'.', 80}, {'d', 12}, {'C', 8}});
      c[1] = 'E';
      c[2] = rng.Pick<char>({{'.', 90}, {'+', 10}});
      // A '+' in the third position already marks the late type, so the fifth is then left blank.
      // NumericalStage accepts the mark in either place.
      c[4] = c[2] == '+' ? '.' : rng.Pick<char>({{'.', 65}, {'+', 20}, {'-', 15}});
      break;
    case Kind::L:
      c[0] = rng.Pick<char>({{'.', 85}, {'R', 8}, {'P', 4}, {'d', 3}});
      c[1] = 'L';
      c[2] = rng.Pick<char>({{'A', 35}, {'B', 30}, {'X', 20}, {'.', 15}});
      c[3] = rng.Pick<char>({{'.', 50}, {'R', 20}, {'S', 15}, {'T', 15}});
      c[4] = rng.Pick<char>({{'-', 25}, {'.', 25}, {'+', 25}, {'0', 25}});
      break;
    case Kind::S0:
      c[0] = rng.Pick<char>({{'.', 85}, {'R', 10}, {'P', 5}});
      c[1] = 'S';
      c[2] = rng.Pick<char>({{'A', 50}, {'B', 30}, {'X', 20}});
      // This '0' after class S is what makes MorphologyOf return a lenticular and not a spiral.
      c[3] = '0';
      c[4] = rng.Pick<char>({{'-', 35}, {'+', 35}, {'.', 30}});
      break;
    case Kind::S:
      c[0] = rng.Pick<char>({{'.', 82}, {'R', 7}, {'P', 7}, {'C', 1}, {'d', 3}});
      c[1] = 'S';
      c[2] = rng.Pick<char>({{'A', 30}, {'B', 30}, {'X', 28}, {'.', 10}, {'+', 2}});
      c[3] = rng.Pick<char>({{'S', 45}, {'T', 20}, {'R', 15}, {'.', 20}});
      c[4] = rng.Pick<char>({{'0', 6}, {'1', 8}, {'2', 9}, {'3', 14}, {'4', 14}, {'5', 14}, {'6', 10},
                             {'7', 10}, {'8', 6}, {'9', 6}, {'+', 1}, {'.', 2}});
      break;
    case Kind::I:
      c[0] = rng.Pick<char>({{'.', 85}, {'d', 15}});
      c[1] = 'I';
      c[2] = rng.Pick<char>({{'B', 35}, {'A', 10}, {'.', 50}, {'X', 5}});
      c[3] = rng.Pick<char>({{'.', 65}, {'S', 30}, {'R', 5}});
      c[4] = rng.Pick<char>({{'9', 75}, {'.', 15}, {'8', 5}, {'+', 5}});
      break;
    case Kind::Ring:
      c[1] = 'R';
      break;
  }
  // "sp" (spindle) only makes sense for a disc.
  const bool disc = kind == Kind::L || kind == Kind::S0 || kind == Kind::S;
  c[5] = disc ? rng.Pick<char>({{'.', 80}, {'/', 8}, {'*', 7}, {'?', 5}})
              : rng.Pick<char>({{'.', 86}, {'*', 8}, {'?', 6}});
  // The weight of '/' drops to 0 for anything but a disc, and for a disc already marked in the
  // sixth position, so the mark appears at most once.
  c[6] = rng.Pick<char>({{'.', 94}, {'*', 3}, {'?', 2}, {'/', disc && c[5] != '/' ? 1.0 : 0.0}});
  return c;
}

// Draws a blue absolute magnitude, where more negative is brighter. Compact and dwarf are tested
// before the kind, so a dwarf elliptical gets a mean of -16.3 and not -20.2.
double AbsoluteMagnitude(SampleRng& rng, const Morphology& m) {
  if (m.compact) return rng.Normal(-18.0, 0.8);
  if (m.dwarf) return rng.Normal(-16.3, 0.9);
  switch (m.kind) {
    case MorphKind::Elliptical: return rng.Normal(-20.2, 1.1);
    case MorphKind::Lenticular: return rng.Normal(-19.9, 0.9);
    case MorphKind::Irregular: return rng.Normal(-16.8, 1.1);
    case MorphKind::RingGalaxy: return rng.Normal(-20.0, 0.7);
    case MorphKind::Spiral: break;
  }
  // Spirals grow fainter along the sequence: stage 3 has a mean of -20.6, stage 8 one of -17.6.
  if (m.stage <= 3) return rng.Normal(-20.6, 0.8);
  if (m.stage <= 5) return rng.Normal(-20.1, 0.9);
  if (m.stage <= 7) return rng.Normal(-19.1, 0.9);
  return rng.Normal(-17.6, 0.9);
}

// Gives the type as a number with a scatter of 0.4. Lenticulars and ellipticals take finer steps
// from the code than Morphology holds: an L with '-' starts at -3. The clamp keeps the scatter on
// the scale, so -5.3 becomes -5. `code` needs at least five characters.
double NumericalStage(SampleRng& rng, const std::string& code, const Morphology& m) {
  double t = m.stage;
  if (m.kind == MorphKind::Lenticular) {
    t = code[4] == '-' ? -3.0 : code[4] == '+' ? -1.0 : code[4] == '0' ? 0.0 : -2.0;
  } else if (m.kind == MorphKind::Elliptical) {
    t = code[4] == '+' || code[2] == '+' ? -4.0 : -5.0;
  }
  return std::clamp(t + rng.Uniform(-0.4, 0.4), -5.0, 10.0);
}

// Principal names: mostly NGC, UGC and IC designations (each number used once), otherwise the
// galaxy's own PGC designation or a name from another catalogue; a few with leading blanks or
// without zero padding, as hand-made catalogues have them.
class NameMaker {
 public:
  std::string Make(SampleRng& rng, std::int32_t pgc) {
    enum class Kind { Ngc, Ugc, Ic, Pgc, Other };
    Kind kind = rng.Pick<Kind>({{Kind::Ngc, 34}, {Kind::Ugc, 24}, {Kind::Ic, 9}, {Kind::Pgc, 21}, {Kind::Other, 12}});
    if (kind == Kind::Pgc && pgc > 999999) kind = Kind::Other;  // "PGC" and 7 digits would not fit
    std::string name;
    switch (kind) {
      case Kind::Ngc: {
        const int n = Unused(rng, ngc_, 7840);
        switch (rng.Pick<int>({{0, 72}, {1, 10}, {2, 8}, {3, 5}, {4, 5}})) {
          case 0: name = "NGC" + Padded(n, 4); break;
          case 1: name = " NGC" + Padded(n, 4); break;
          case 2: name = "NGC" + std::to_string(n); break;
          case 3: name = "  NGC" + Padded(n, 4); break;
          default: name = "NGC" + Padded(n, 4) + (rng.Chance(0.5) ? "A" : "B"); break;
        }
        break;
      }
      case Kind::Ugc: {
        const int n = Unused(rng, ugc_, 12900);
        switch (rng.Pick<int>({{0, 75}, {1, 10}, {2, 8}, {3, 7}})) {
          case 0: name = "UGC" + Padded(n, 5); break;
          case 1: name = " UGC" + Padded(n, 5); break;
          case 2: name = "UGC" + std::to_string(n); break;
          default: name = "UGCA" + Padded(rng.Between(1, 444), 3); break;
        }
        break;
      }
      case Kind::Ic: {
        const int n = Unused(rng, ic_, 5386);
        switch (rng.Pick<int>({{0, 75}, {1, 10}, {2, 10}, {3, 5}})) {
          case 0: name = "IC" + Padded(n, 4); break;
          case 1: name = "  IC" + Padded(n, 4); break;
          case 2: name = "IC" + std::to_string(n); break;
          default: name = " IC" + Padded(n, 4); break;
        }
        break;
      }
      case Kind::Pgc:
        name = rng.Chance(0.85) ? "PGC" + Padded(pgc, 6) : "PGC" + std::to_string(pgc);
        break;
      case Kind::Other:
        switch (rng.Pick<int>({{0, 45}, {1, 20}, {2, 15}, {3, 10}, {4, 10}})) {
          case 0: name = "ESO" + Padded(rng.Between(1, 599), 3) + "-" + Padded(rng.Between(1, 99), 2); break;
          case 1: {
            const int zone = rng.Between(-30, 15);
            name = std::string("MCG") + (zone < 0 ? "-" : "+") + Padded(std::abs(zone), 2) + "-" +
                   Padded(rng.Between(1, 60), 2);
            break;
          }
          case 2: name = "DDO" + Padded(rng.Between(1, 240), 3); break;
          case 3: name = "Mrk" + Padded(rng.Between(1, 1500), 4); break;
          default: name = "CGCG" + Padded(rng.Between(1, 550), 3); break;
        }
        break;
    }
    // The column is nine characters wide. The longest forms, such as "ESO" with 3 and 2 digits
    // around a dash, just fill it, so this pads and does not cut.
    name.resize(9, ' ');
    return name;
  }

 private:
  // Fills up with zeros on the left, so 7 at width 4 gives "0007"; a longer number is kept whole.
  static std::string Padded(int n, std::size_t width) {
    std::string s = std::to_string(n);
    return s.size() < width ? std::string(width - s.size(), '0') + s : s;
  }
  // Draws until it meets a number not yet in `used`, and records it there. With u = 0.5 and
  // highest = 7840 the sum is 1176 + 1568, giving 2745, so half of the draws fall in the lowest 35
  // %. It ends only while free numbers remain, which the sample size leaves in plenty.
  static int Unused(SampleRng& rng, std::set<int>& used, int highest) {
    for (;;) {
      // Low numbers are more common: the old catalogues list the bright galaxies first.
      const double u = rng.Uniform();
      const int n = 1 + static_cast<int>(u * u * 0.6 * highest + u * 0.4 * highest);
      if (n <= highest && used.insert(n).second) return n;
    }
  }

  std::set<int> ngc_, ugc_, ic_;
};

// Ascending PGC numbers: dense small numbers for most, and a few of the large numbers given to
// galaxies catalogued later.
std::vector<std::int32_t> MakePgcNumbers(SampleRng& rng) {
  constexpr int kLate = 150;
  std::vector<std::int32_t> numbers;
  numbers.reserve(kSampleSize);
  std::int32_t pgc = 1 + rng.Between(0, 9);
  for (int i = 0; i < kSampleSize - kLate; ++i) {
    numbers.push_back(pgc);
    // An exponentially distributed gap: u = 0.5 gives -13 ln 0.5 = 9.01, cut to 9, and a step of
    // 10. The added 1 keeps the numbers strictly ascending. On average they end near 58000, far
    // below the late ones that start at 1000000.
    pgc += 1 + static_cast<std::int32_t>(-13.0 * std::log(1.0 - rng.Uniform()));
  }
  // The set drops duplicates and sorts, so the late numbers can be appended as they are and the
  // list stays ascending.
  std::set<std::int32_t> late;
  while (static_cast<int>(late.size()) < kLate) late.insert(1000000 + static_cast<std::int32_t>(rng.Below(5000000)));
  numbers.insert(numbers.end(), late.begin(), late.end());
  return numbers;
}

}  // namespace

std::vector<SampleGalaxy> MakeSampleCatalogue(std::uint64_t seed) {
  SampleRng rng = SampleRng::For(seed, kCatalogueStream, 0);
  const std::vector<std::int32_t> pgcNumbers = MakePgcNumbers(rng);
  NameMaker names;

  std::vector<SampleGalaxy> galaxies(kSampleSize);
  for (int i = 0; i < kSampleSize; ++i) {
    SampleGalaxy& g = galaxies[static_cast<std::size_t>(i)];
    g.number = i + 1;
    g.pgc = pgcNumbers[static_cast<std::size_t>(i)];
    g.typeCode = MakeTypeCode(rng);
    g.principalName = names.Make(rng, g.pgc);
    const Morphology m = MorphologyOf(g.typeCode);

    // Uniform over the sphere, in whole micro-degrees so that the written text is exact.
    g.raMicrodeg = static_cast<std::int64_t>(rng.Below(360000000u));
    // Equal steps in the sine of the declination cover equal areas; a uniform angle would crowd
    // the poles. A sine of 0.5 gives 30 degrees.
    const double decDeg = std::asin(rng.Uniform(-1.0, 1.0)) / kDeg;
    g.decMicrodeg = std::clamp<std::int64_t>(std::llround(decDeg * 1e6), -90000000, 90000000);
    ToGalactic(static_cast<double>(g.raMicrodeg) * 1e-6, static_cast<double>(g.decMicrodeg) * 1e-6,
               g.galLongitudeDeg, g.galLatitudeDeg);

    g.stageT = NumericalStage(rng, g.typeCode, m);
    g.stageTError = rng.Uniform(0.3, 1.6);
    g.classifications = rng.Between(1, 12);

    // Apparent shape: a thin oblate disc seen at a random inclination, or an elliptical of
    // flattening E0 to E7.
    const double thickness =
        m.kind == MorphKind::Irregular ? 0.35 : m.kind == MorphKind::Lenticular ? 0.22 : 0.13;
    if (m.kind == MorphKind::Elliptical) {
      g.axisRatio = rng.Uniform(0.3, 1.0);
      // Here the axis ratio is drawn and the inclination derived, by inverting the disc formula
      // below with a thickness of 0.2 (0.04 is its square). A ratio of 0.3 gives 0.05 / 0.96 =
      // 0.052, or about 77 degrees.
      const double c2 = (g.axisRatio * g.axisRatio - 0.04) / 0.96;
      g.inclinationDeg = std::acos(std::sqrt(std::clamp(c2, 0.0, 1.0))) / kDeg;
    } else {
      // A uniform cosine stands for a random orientation, so half of the discs are tilted by more
      // than 60 degrees.
      g.inclinationDeg = m.spindle ? rng.Uniform(84.0, 90.0) : std::acos(rng.Uniform()) / kDeg;
      const double ci = std::cos(g.inclinationDeg * kDeg);
      const double si = std::sin(g.inclinationDeg * kDeg);
      // Runs from 1 when seen face-on to `thickness` at 90 degrees.
      g.axisRatio = std::sqrt(ci * ci + thickness * thickness * si * si);
    }
    g.positionAngleDeg = rng.Uniform(0.0, 180.0);

    // A magnitude-limited sample: faint galaxies only nearby, a few very near ones.
    g.absMagB = AbsoluteMagnitude(rng, m);
    // Distances start at 1 Mpc, where four decimals still tell the three distances apart.
    const double reachMpc = std::min(130.0, std::pow(10.0, (16.0 - g.absMagB - 25.0) / 5.0));
    // The cube root spreads galaxies evenly through the volume, so half lie beyond 79 % of the
    // reach. The reach is where the galaxy would appear at magnitude 16 without extinction: 39.8
    // Mpc for -17, while -20 would give 158 and is capped at 130.
    const double dMpc = rng.Chance(0.05) ? rng.Uniform(1.0, 10.0)
                                          : std::max(1.0, reachMpc * std::cbrt(rng.Uniform()));
    g.redshift = RedshiftAt(dMpc);
    g.dComMpc = dMpc;
    // In a flat universe the luminosity distance is the comoving one times 1 + z, and the
    // angular-diameter distance is the same divided by 1 + z.
    g.dLumMpc = dMpc * (1.0 + g.redshift);
    g.dDiamMpc = dMpc / (1.0 + g.redshift);
    g.distanceModulus = 5.0 * std::log10(g.dLumMpc) + 25.0;
    // The scatter stands for the galaxy's own motion. At 1 Mpc the expansion gives only about 70
    // km/s, so a nearby galaxy can have a negative velocity.
    g.vHelioKms = kLightSpeedKms * g.redshift + rng.Normal(0.0, 180.0);
    g.vErrorKms = rng.Uniform(2.0, 40.0);
    const double lRad = g.galLongitudeDeg * kDeg;
    const double bRad = g.galLatitudeDeg * kDeg;
    g.vLocalGroupKms = g.vHelioKms + 300.0 * std::sin(lRad) * std::cos(bRad);
    // The dipole apex of the microwave background lies at l = 264.0, b = 48.3.
    const double apexL = 264.0 * kDeg;
    const double apexB = 48.3 * kDeg;
    const double cosToApex =
        std::sin(bRad) * std::sin(apexB) + std::cos(bRad) * std::cos(apexB) * std::cos(lRad - apexL);
    // Adds the full 369.8 km/s towards the apex and subtracts it in the opposite direction.
    g.vCmbKms = g.vHelioKms + 369.8 * cosToApex;
    // The has... flags mark values as absent without clearing them, so everything derived from the
    // redshift stays consistent.
    g.hasRedshift = !rng.Chance(0.025);

    // Dust grows as 1 / sin |b| towards the galactic plane. The floor of 0.03 avoids dividing by
    // zero, and the cap of 2.5 limits what is left.
    g.extinctionB = std::min(2.5, 0.08 / std::max(0.03, std::abs(std::sin(bRad))) * rng.Uniform(0.6, 1.4));
    g.btMag = g.absMagB + g.distanceModulus + g.extinctionB;
    g.btMagError = rng.Uniform(0.05, 0.4);
    g.hasMagnitude = !rng.Chance(0.03);
    // Spirals turn bluer along the sequence: stage 4 has a mean of 0.88 - 0.18 = 0.70. Ring
    // galaxies take the same branch with stage 3.
    g.colourBV = m.kind == MorphKind::Elliptical   ? rng.Normal(0.95, 0.04)
                 : m.kind == MorphKind::Irregular  ? rng.Normal(0.42, 0.08)
                 : m.kind == MorphKind::Lenticular ? rng.Normal(0.90, 0.05)
                                                   : rng.Normal(0.88 - 0.045 * m.stage, 0.06);

    // Brighter galaxies are larger; the angle follows from the angular-diameter distance.
    double logKpc = 1.35 + 0.17 * (-g.absMagB - 20.0) + rng.Normal(0.0, 0.08);
    if (m.kind == MorphKind::Elliptical) logKpc -= 0.1;
    if (m.compact) logKpc -= 0.5;
    // Size over distance, both in kiloparsecs, is an angle in radians, turned here into
    // arcminutes.
    const double arcmin = std::pow(10.0, logKpc) / (g.dDiamMpc * 1000.0) / kDeg * 60.0;
    // The logarithm of the diameter in tenths of an arcminute. A galaxy of 22.4 kpc at 50 Mpc
    // spans 1.54 arcminutes, which gives log 15.4 = 1.19.
    g.logD25 = std::clamp(std::log10(arcmin * 10.0), 0.2, 3.2);
    g.logD25Error = rng.Uniform(0.02, 0.12);
    g.hasDiameter = !rng.Chance(0.03);

    g.pictureSeed = SampleRng::For(seed, kPictureStream, static_cast<std::uint64_t>(g.number)).Next();
  }
  return galaxies;
}

}  // namespace kaldo::sample

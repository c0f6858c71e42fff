#include "tools/galaxy_painter.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "tools/asinh_table.h"
#include "tools/galaxy_model.h"
#include "tools/morphology.h"
#include "tools/picture_light.h"
#include "tools/radial_table.h"
#include "tools/sample_rng.h"
#include "tools/value_noise.h"

namespace kaldo::sample {
namespace {

constexpr int kSide = kPictureSide;
constexpr int kPixels = kPicturePixels;
constexpr double kCentre = (kSide - 1) / 2.0;
constexpr double kPi = 3.14159265358979323846;

double Gauss(double x, double centre, double width) {
  const double d = (x - centre) / width;
  return std::exp(-0.5 * d * d);
}

double SersicB(int n) { return n == 1 ? 1.678 : n == 2 ? 3.672 : 7.669; }

// One value per pixel and component, each later scaled to its share of the light; kept per
// thread and reused, because allocating and clearing fresh pages for every galaxy costs more
// than drawing it.
struct ComponentMaps {
  std::vector<float> bulge = std::vector<float>(kPixels);
  std::vector<float> disc = std::vector<float>(kPixels);
  std::vector<float> bar = std::vector<float>(kPixels);
  std::vector<float> innerRing = std::vector<float>(kPixels);
  std::vector<float> outerRing = std::vector<float>(kPixels);
  std::vector<float> transmission = std::vector<float>(kPixels);
  // Sum of each map, to scale it to its share.
  double bulgeSum = 0, discSum = 0, barSum = 0, innerRingSum = 0, outerRingSum = 0;
};

struct Workspace {
  ComponentMaps maps;
  PictureLight light;
};

Workspace& ThreadWorkspace() {
  thread_local Workspace workspace;
  return workspace;
}

void RenderComponents(SampleRng& rng, const GalaxyModel& md, ComponentMaps& maps) {
  // Distances in the picture reach 181 pixels; the disc plane stretches them by 1 / q.
  const double pictureReach = kSide * 0.75;
  // Beyond seven scale lengths (and the rings) the disc is fainter than the sky noise.
  const double discLimit =
      std::min(pictureReach / md.axisRatio, std::max({7.0 * md.discScalePx, md.innerRingRadiusPx + 4.0 * md.innerRingWidthPx,
                                              md.outerRingRadiusPx + 4.0 * md.outerRingWidthPx, md.barLengthPx}));
  const double cotPitch = 1.0 / std::tan(md.pitchRad);
  const RadialTable discProfile(discLimit, [&](double r) {
    double d = std::exp(-r / md.discScalePx);
    if (md.kind == MorphKind::RingGalaxy) d *= 0.3 + 0.7 * Gauss(r, md.innerRingRadiusPx * 0.7, md.innerRingRadiusPx * 0.6);
    return d;
  });
  // Arms rise from their start and stay; inside, the disc is smooth.
  const RadialTable armEnvelope(discLimit, [&](double r) {
    const double t = std::clamp((r - 0.55 * md.armStartPx) / (0.6 * md.armStartPx), 0.0, 1.0);
    return t * t * (3 - 2 * t);
  });
  // A logarithmic spiral: the crest's angle grows with ln r, slowly when the arms are tightly wound.
  auto phase = [&](double r) {
    return md.winding * md.arms * cotPitch * std::log(std::max(r, 0.3 * md.armStartPx) / md.armStartPx);
  };
  const RadialTable cosPhase(discLimit, [&](double r) { return std::cos(phase(r)); });
  const RadialTable sinPhase(discLimit, [&](double r) { return std::sin(phase(r)); });
  const RadialTable innerRing(discLimit, [&](double r) { return Gauss(r, md.innerRingRadiusPx, md.innerRingWidthPx); });
  const RadialTable outerRing(discLimit, [&](double r) { return Gauss(r, md.outerRingRadiusPx, md.outerRingWidthPx); });
  // The bulge with a little seeing, which keeps the cusp of an elliptical finite.
  const double bulgeB = SersicB(md.bulgeN);
  RadialTable bulgeProfile(pictureReach / md.bulgeQ + 1.0, [&](double r) {
    const double x = std::sqrt(r * r + 1.44) / md.bulgeRePx;
    const double root = md.bulgeN == 1 ? x : md.bulgeN == 2 ? std::sqrt(x) : std::sqrt(std::sqrt(x));
    return std::exp(-bulgeB * (root - 1.0));
  });
  bulgeProfile.CutBelow(2e-5);

  const ValueNoise coarse(rng, md.discScalePx * 0.9);
  const ValueNoise fine(rng, md.discScalePx * 0.3);
  const bool textured = md.patchiness > 0.05 || md.dust > 0 || md.kind == MorphKind::RingGalaxy;
  const bool hasDisc = md.discFrac > 0 || md.barFrac > 0 || md.innerRingFrac > 0 || md.outerRingFrac > 0;

  // Unit vectors of the major and minor axes on the picture (x right, y up; east is left).
  const double majorX = -std::sin(md.positionAngleRad), majorY = std::cos(md.positionAngleRad);
  const double minorX = std::cos(md.positionAngleRad), minorY = std::sin(md.positionAngleRad);
  const double invQ = 1.0 / md.axisRatio;
  const double invBulgeQ = 1.0 / md.bulgeQ;
  const double barCos = std::cos(md.barAngleRad), barSin = std::sin(md.barAngleRad);
  const double invBarLength2 = md.barLengthPx > 0 ? 1.0 / (md.barLengthPx * md.barLengthPx) : 0.0;
  const double invBarWidth2 = md.barWidthPx > 0 ? 1.0 / (md.barWidthPx * md.barWidthPx) : 0.0;
  // Mean of ((1 + cos)/2)^k over a turn, so that the arms move light rather than add it.
  double armMean = 1.0;
  for (int k = 1; k <= md.armSharpness; ++k) armMean *= (2.0 * k - 1.0) / (2.0 * k);
  const double dustWidth = 0.9 + md.discScalePx * md.axisRatio * 0.35;
  const double dustOffset = md.discScalePx * md.axisRatio * 0.15 * md.winding;

  double bulgeSum = 0, discSum = 0, barSum = 0, innerSum = 0, outerSum = 0;
  for (int py = 0; py < kSide; ++py) {
    const double dy = kCentre - py;
    for (int px = 0; px < kSide; ++px) {
      const double dx = px - kCentre;
      const auto i = static_cast<std::size_t>(py * kSide + px);
      const double u = dx * majorX + dy * majorY;
      const double v = dx * minorX + dy * minorY;

      const float bulge = bulgeProfile.At(std::sqrt(u * u + v * v * invBulgeQ * invBulgeQ));
      maps.bulge[i] = bulge;
      bulgeSum += bulge;
      if (!hasDisc) continue;

      const double xd = u;
      const double yd = v * invQ;
      const double rd = std::sqrt(xd * xd + yd * yd);
      if (rd >= discLimit) {
        maps.disc[i] = maps.bar[i] = maps.innerRing[i] = maps.outerRing[i] = 0.0f;
        maps.transmission[i] = 1.0f;
        continue;
      }
      // Coordinates in the frame of the bar, which the arms continue.
      const double xr = xd * barCos + yd * barSin;
      const double yr = -xd * barSin + yd * barCos;

      double pattern = 0;  // 0 .. 1, highest on an arm crest
      if (md.arms > 0 && rd > 1e-9) {
        // cos(m angle) and sin(m angle) by complex powers, with no trigonometry per pixel.
        double cm = xr / rd, sm = yr / rd;
        const double c1 = cm, s1 = sm;
        for (int a = 1; a < md.arms; ++a) {
          const double c = cm * c1 - sm * s1;
          sm = sm * c1 + cm * s1;
          cm = c;
        }
        const double crest = cm * cosPhase.At(rd) + sm * sinPhase.At(rd);
        const double base = 0.5 + 0.5 * crest;
        pattern = 1.0;
        for (int k = 0; k < md.armSharpness; ++k) pattern *= base;
      }

      const double texture = textured ? 0.65 * coarse.At(xd, yd) + 0.35 * fine.At(xd, yd) : 0.5;
      double disc = discProfile.At(rd);
      if (md.armContrast > 0) {
        const double env = armEnvelope.At(rd) * md.armContrast;
        // Late types break their arms into pieces.
        const double broken = pattern * (1.0 - md.patchiness * 0.6 + md.patchiness * 1.2 * texture);
        disc *= 1.0 + env * (broken / armMean - 1.0);
      }
      disc *= std::max(0.0, 1.0 + md.patchiness * 2.0 * (texture - 0.5));
      maps.disc[i] = static_cast<float>(disc);
      discSum += disc;

      if (md.barFrac > 0) {
        const double t = xr * xr * invBarLength2 + yr * yr * invBarWidth2;
        const float bar = t < 1.0 ? static_cast<float>((1.0 - t) * (1.0 - t)) : 0.0f;
        maps.bar[i] = bar;
        barSum += bar;
      }
      if (md.innerRingFrac > 0) {
        double ring = innerRing.At(rd);
        if (md.innerRingPseudo) ring *= 0.25 + 0.75 * pattern / (pattern + armMean);
        if (md.kind == MorphKind::RingGalaxy) ring *= 0.4 + 1.2 * texture;
        maps.innerRing[i] = static_cast<float>(ring);
        innerSum += ring;
      }
      if (md.outerRingFrac > 0) {
        double ring = outerRing.At(rd);
        if (md.outerRingPseudo) ring *= 0.2 + 0.8 * pattern / (pattern + armMean);
        maps.outerRing[i] = static_cast<float>(ring);
        outerSum += ring;
      }
      if (md.dust > 0) {
        const double lane = (v - dustOffset) / dustWidth;
        const double along = u / (2.8 * md.discScalePx);
        const double depth = md.dust * std::exp(-0.5 * lane * lane - along * along) * (0.75 + 0.5 * texture);
        maps.transmission[i] = static_cast<float>(std::max(0.02, 1.0 - depth));
      }
    }
  }
  maps.bulgeSum = bulgeSum;
  maps.discSum = discSum;
  maps.barSum = barSum;
  maps.innerRingSum = innerSum;
  maps.outerRingSum = outerSum;
}

void AddComponent(PictureLight& light, const std::vector<float>& map, double sum, double frac, Rgb colour) {
  if (frac > 0 && sum > 0) light.AddMap(map, frac / sum, colour);
}

// The picture position of a point given in the bar frame of the disc plane.
void DiscToPicture(const GalaxyModel& md, double xr, double yr, double& x, double& y) {
  const double xd = xr * std::cos(md.barAngleRad) - yr * std::sin(md.barAngleRad);
  const double yd = xr * std::sin(md.barAngleRad) + yr * std::cos(md.barAngleRad);
  const double u = xd;
  const double v = yd * md.axisRatio;
  const double dx = u * -std::sin(md.positionAngleRad) + v * std::cos(md.positionAngleRad);
  const double dy = u * std::cos(md.positionAngleRad) + v * std::sin(md.positionAngleRad);
  x = kCentre + dx;
  y = kCentre - dy;
}

// Star-forming knots on the arm crests, clumps scattered over an irregular, or knots around
// the ring of a ring galaxy; their share of the light is knotFrac (the whole galaxy gives 1).
void AddKnots(SampleRng& rng, const GalaxyModel& md, PictureLight& light) {
  if (md.knots <= 0 || md.knotFrac <= 0) return;
  std::vector<double> weights(static_cast<std::size_t>(md.knots));
  double weightSum = 0;
  for (double& w : weights) weightSum += (w = std::exp(rng.Normal(0.0, 0.6)));
  const double cotPitch = 1.0 / std::tan(md.pitchRad);
  for (std::size_t k = 0; k < weights.size(); ++k) {
    double r = 0, angle = 0, sigma = 1.2;
    if (md.kind == MorphKind::Irregular) {
      r = md.discScalePx * 1.8 * std::sqrt(rng.Uniform());
      angle = rng.Uniform(0.0, 2.0 * kPi);
      sigma = rng.Chance(0.3) ? rng.Uniform(1.0, 1.8) : rng.Uniform(2.5, 7.0);
    } else if (md.kind == MorphKind::RingGalaxy) {
      r = md.innerRingRadiusPx + rng.Normal(0.0, md.innerRingWidthPx * 0.5);
      angle = rng.Uniform(0.0, 2.0 * kPi);
      sigma = rng.Uniform(1.0, 2.2);
    } else {
      r = md.armStartPx + md.discScalePx * std::min(3.0, 1.1 * -std::log(1.0 - rng.Uniform()));
      const int arm = rng.Between(0, std::max(1, md.arms) - 1);
      angle = md.winding * cotPitch * std::log(r / md.armStartPx) + 2.0 * kPi * arm / std::max(1, md.arms) +
              rng.Normal(0.0, 0.12);
      sigma = rng.Uniform(0.8, 1.8);
    }
    double x = 0, y = 0;
    DiscToPicture(md, r * std::cos(angle), r * std::sin(angle), x, y);
    const Rgb colour = rng.Chance(0.2) ? kStarForming : Mix(kYoungStars, kDiscStars, rng.Uniform(0.0, 0.6));
    light.AddSpot(x, y, sigma, md.knotFrac * weights[k] / weightSum, colour);
  }
}

// Foreground stars of our own galaxy: more of them towards the galactic plane.
void AddStars(SampleRng& rng, const SampleGalaxy& galaxy, PictureLight& light) {
  const int count = 2 + rng.Between(0, 5) + static_cast<int>(10.0 * std::exp(-std::abs(galaxy.galLatitudeDeg) / 20.0));
  for (int s = 0; s < count; ++s) {
    const double x = rng.Uniform(2.0, kSide - 3.0);
    const double y = rng.Uniform(2.0, kSide - 3.0);
    const double peak = std::pow(10.0, rng.Uniform(-2.3, 0.2));
    const double sigma = rng.Uniform(0.9, 1.25);
    const Rgb colour = Mix(Hue(1.0, 0.82, 0.62), Hue(0.8, 0.88, 1.0), rng.Uniform());
    light.AddSpot(x, y, sigma, peak * 2.0 * kPi * sigma * sigma, colour);
    // A faint halo makes the bright ones look like stars rather than dots.
    if (peak > 0.3) light.AddSpot(x, y, sigma * 3.5, peak * 0.04 * 2.0 * kPi * 12.25 * sigma * sigma, colour);
  }
}

uchar ToByte(double v) { return static_cast<uchar>(std::lround(std::clamp(v, 0.0, 1.0) * 255.0)); }

GalaxyPictures Expose(SampleRng& rng, const PictureLight& light) {
  GalaxyPictures pictures{QImage(kSide, kSide, QImage::Format_RGB888), QImage(kSide, kSide, QImage::Format_RGB888)};
  const AsinhTable& asinh = Asinh();

  // The original: a linear scan on a grey sky, its core near or just past white, as on a
  // photographic plate; the disc stays faint. The enhanced: an arcsinh stretch that keeps the
  // colours (the ratio of the planes) and lifts the faint outer light.
  const double gain = rng.Uniform(0.8, 1.3);
  const double sky = rng.Uniform(0.03, 0.055);
  const double noiseSigma = rng.Uniform(0.0008, 0.0014);
  const double softening = rng.Uniform(0.004, 0.007);
  const double invSoftening = 1.0 / softening;
  const double stretchNorm = 1.08 / std::asinh(invSoftening);
  const double pedestal = 1.5 * noiseSigma;
  const double saturation = 1.35;
  const double noiseScale = std::sqrt(3.0) * noiseSigma / 65535.0;

  for (int py = 0; py < kSide; ++py) {
    uchar* original = pictures.original.scanLine(py);
    uchar* enhanced = pictures.enhanced.scanLine(py);
    for (int px = 0; px < kSide; ++px) {
      const auto i = static_cast<std::size_t>(py * kSide + px);
      // Sum of four uniforms: close enough to a Gaussian for sky noise, and cheap.
      const std::uint64_t bits = rng.Next();
      const double noise = (static_cast<double>((bits & 0xFFFF) + ((bits >> 16) & 0xFFFF) + ((bits >> 32) & 0xFFFF) +
                                                (bits >> 48)) -
                            2.0 * 65535.0) *
                           noiseScale;
      const double c[3] = {light.r[i] + noise, light.g[i] + noise, light.b[i] + noise};

      for (int ch = 0; ch < 3; ++ch) original[3 * px + ch] = ToByte(sky + gain * c[ch]);

      const double lum = (c[0] + c[1] + c[2]) / 3.0 + pedestal;
      if (lum <= 0) {
        enhanced[3 * px] = enhanced[3 * px + 1] = enhanced[3 * px + 2] = 0;
        continue;
      }
      const double stretched = asinh(lum * invSoftening) * stretchNorm;
      const double invColourBase = 1.0 / (lum - pedestal + softening);
      double out[3];
      double top = 0;
      for (int ch = 0; ch < 3; ++ch) {
        // Faint light turns grey rather than taking the hue of the noise.
        const double ratio = (c[ch] + softening) * invColourBase;
        out[ch] = stretched * (1.0 + saturation * (ratio - 1.0));
        top = std::max(top, out[ch]);
      }
      const double squeeze = top > 1.0 ? 1.0 / top : 1.0;  // keeps the hue of saturated pixels
      for (int ch = 0; ch < 3; ++ch) enhanced[3 * px + ch] = ToByte(out[ch] * squeeze);
    }
  }
  return pictures;
}

}  // namespace

GalaxyPictures PaintGalaxy(const SampleGalaxy& galaxy) {
  SampleRng rng(galaxy.pictureSeed);
  const Morphology morphology = MorphologyOf(galaxy.typeCode);
  const GalaxyModel md = MakeGalaxyModel(rng, galaxy, morphology);
  Workspace& work = ThreadWorkspace();
  ComponentMaps& maps = work.maps;
  RenderComponents(rng, md, maps);

  PictureLight& light = work.light;
  light.Clear();
  AddComponent(light, maps.bulge, maps.bulgeSum, md.bulgeFrac, md.bulgeColour);
  AddComponent(light, maps.disc, maps.discSum, md.discFrac, md.discColour);
  AddComponent(light, maps.bar, maps.barSum, md.barFrac, Mix(md.bulgeColour, md.discColour, 0.3));
  AddComponent(light, maps.innerRing, maps.innerRingSum, md.innerRingFrac, kYoungStars);
  AddComponent(light, maps.outerRing, maps.outerRingSum, md.outerRingFrac, Mix(kYoungStars, kDiscStars, 0.5));
  AddKnots(rng, md, light);
  if (md.nucleusFrac > 0) light.AddSpot(kCentre, kCentre, 1.1, md.nucleusFrac, md.bulgeColour);
  if (md.dust > 0) {
    for (std::size_t i = 0; i < static_cast<std::size_t>(kPixels); ++i) {
      const float t = maps.transmission[i];
      // Dust reddens: blue light suffers most.
      light.r[i] *= t;
      light.g[i] *= t * (0.92f + 0.08f * t);
      light.b[i] *= t * (0.8f + 0.2f * t);
    }
  }

  // The brightest pixel of the galaxy itself becomes 1, before the stars are added.
  float peak = 0;
  for (std::size_t i = 0; i < static_cast<std::size_t>(kPixels); ++i) peak = std::max(peak, light.Luminance(i));
  if (peak > 0) {
    light.Scale(1.0f / peak);
  }
  AddStars(rng, galaxy, light);
  return Expose(rng, light);
}

}  // namespace kaldo::sample

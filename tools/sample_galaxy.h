// One invented galaxy of the sample catalogue: every quantity the data files and the pictures
// are written from, held as true values; the flags say which are written as missing.
#pragma once

#include <cstdint>
#include <string>

namespace kaldo::sample {

struct SampleGalaxy {
  std::int32_t number = 0;      // galaxy number, 1..4458 (its row in every data file)
  std::int32_t pgc = 0;         // PGC number, ascending with the galaxy number
  std::string typeCode;         // the seven type-code characters
  std::string principalName;    // exactly the nine characters of the principal-name field

  std::int64_t raMicrodeg = 0;   // 0 .. 359 999 999, so every written value is below 360
  std::int64_t decMicrodeg = 0;  // -90 000 000 .. 90 000 000
  double galLongitudeDeg = 0;
  double galLatitudeDeg = 0;

  double stageT = 0;  // numerical stage index, -5 (elliptical) to 10 (irregular)
  double stageTError = 0;
  int classifications = 1;
  double inclinationDeg = 0;
  double positionAngleDeg = 0;  // of the major axis, north through east
  double axisRatio = 1;         // apparent minor over major axis

  bool hasRedshift = true;  // false: every distance and velocity is written as missing
  double redshift = 0;      // cosmological
  double vHelioKms = 0;
  double vErrorKms = 0;
  double vLocalGroupKms = 0;
  double vCmbKms = 0;
  double dComMpc = 0;   // comoving
  double dLumMpc = 0;   // luminosity, (1 + z) times comoving
  double dDiamMpc = 0;  // angular-diameter, comoving over (1 + z)
  double distanceModulus = 0;

  double absMagB = 0;
  bool hasMagnitude = true;
  double btMag = 0;
  double btMagError = 0;
  double extinctionB = 0;
  double colourBV = 0;

  bool hasDiameter = true;
  double logD25 = 0;  // decimal log of the diameter in tenths of an arc minute
  double logD25Error = 0;

  std::uint64_t pictureSeed = 0;  // draws the details of the two pictures
};

}  // namespace kaldo::sample

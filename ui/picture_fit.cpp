#include "picture_fit.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define KALDO_FIT_X86 1
#endif

namespace kaldo::ui {

namespace {

// Weights in 1/64: six bits keep a weight and its complement within a signed byte for the SIMD
// multiply-add, and 64 positions between two source pixels are finer than any enlargement shows.
constexpr int kWeightBits = 6;
constexpr int kWeightOne = 1 << kWeightBits;

struct Tap {
  int first;   // the source pixel on the left (above)
  int weight;  // of the next source pixel, 0 .. kWeightOne - 1
};

// Output pixel centres mapped onto source pixel centres, clamped at the edges: output pixel i lies
// at (2i + 1) * from / (2 * to) - 1/2 source pixels, computed in integers, rounded to 1/64.
std::vector<Tap> TapsFor(int from, int to) {
  std::vector<Tap> taps(static_cast<std::size_t>(to));
  const std::int64_t denominator = 2 * std::int64_t{to};
  for (int i = 0; i < to; ++i) {
    const std::int64_t numerator = std::max<std::int64_t>(0, (2 * std::int64_t{i} + 1) * from - to);
    int first = static_cast<int>(numerator / denominator);
    int weight = static_cast<int>(((numerator % denominator) * kWeightOne + to) / denominator);
    if (weight == kWeightOne) {
      ++first;
      weight = 0;
    }
    if (first >= from - 1) {
      first = from - 1;
      weight = 0;
    }
    taps[static_cast<std::size_t>(i)] = {first, weight};
  }
  return taps;
}

inline std::uint8_t Blend(std::uint32_t a, std::uint32_t b, std::uint32_t weight) {
  return static_cast<std::uint8_t>((a * (kWeightOne - weight) + b * weight + kWeightOne / 2) >> kWeightBits);
}

void WidenRowPlain(const std::uint8_t* source, const Tap* taps, int from, int count, std::uint8_t* out) {
  for (int i = from; i < count; ++i) {
    const std::uint8_t* a = source + 4 * taps[i].first;
    const std::uint8_t* b = taps[i].weight == 0 ? a : a + 4;
    for (int c = 0; c < 4; ++c) out[4 * i + c] = Blend(a[c], b[c], taps[i].weight);
  }
}

void BlendRowsPlain(const std::uint8_t* a, const std::uint8_t* b, int weight, int from, int bytes, std::uint8_t* out) {
  for (int i = from; i < bytes; ++i) out[i] = Blend(a[i], b[i], weight);
}

#ifdef KALDO_FIT_X86
// Two output pixels per 16 bytes: each takes its two source pixels in one 8-byte load, the
// channels are interleaved source by source and weighted with one multiply-add. Inlined into a
// wrapper per instruction set, so that on an AVX machine it is VEX-encoded: legacy SSE code
// running after AVX code that left the upper register halves dirty ran three times slower.
__attribute__((always_inline, target("ssse3"))) inline int WidenRow(const std::uint8_t* source, const Tap* taps,
                                                                    int sourceWidth, int count,
                                                                    const std::uint8_t* weights, std::uint8_t* out) {
  const __m128i interleave = _mm_setr_epi8(0, 4, 1, 5, 2, 6, 3, 7, 8, 12, 9, 13, 10, 14, 11, 15);
  const __m128i round = _mm_set1_epi16(kWeightOne / 2);
  int i = 0;
  // The 8-byte loads read the pixel after `first`, which must exist.
  for (; i + 4 <= count && taps[i + 3].first + 1 < sourceWidth; i += 4) {
    const auto pair = [&](int k) { return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(source + 4 * taps[k].first)); };
    const __m128i p01 = _mm_shuffle_epi8(_mm_unpacklo_epi64(pair(i), pair(i + 1)), interleave);
    const __m128i p23 = _mm_shuffle_epi8(_mm_unpacklo_epi64(pair(i + 2), pair(i + 3)), interleave);
    const __m128i w01 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(weights + 8 * i));
    const __m128i w23 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(weights + 8 * i + 16));
    const __m128i v01 = _mm_srli_epi16(_mm_add_epi16(_mm_maddubs_epi16(p01, w01), round), kWeightBits);
    const __m128i v23 = _mm_srli_epi16(_mm_add_epi16(_mm_maddubs_epi16(p23, w23), round), kWeightBits);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 4 * i), _mm_packus_epi16(v01, v23));
  }
  return i;
}

__attribute__((target("ssse3"))) int WidenRowSsse3(const std::uint8_t* source, const Tap* taps, int sourceWidth,
                                                   int count, const std::uint8_t* weights, std::uint8_t* out) {
  return WidenRow(source, taps, sourceWidth, count, weights, out);
}

__attribute__((target("avx2"))) int WidenRowAvx2(const std::uint8_t* source, const Tap* taps, int sourceWidth,
                                                 int count, const std::uint8_t* weights, std::uint8_t* out) {
  return WidenRow(source, taps, sourceWidth, count, weights, out);
}

__attribute__((target("ssse3"))) int BlendRowsSsse3(const std::uint8_t* a, const std::uint8_t* b, int weight,
                                                    int bytes, std::uint8_t* out) {
  const __m128i w = _mm_set1_epi16(static_cast<short>((weight << 8) | (kWeightOne - weight)));
  const __m128i round = _mm_set1_epi16(kWeightOne / 2);
  int i = 0;
  for (; i + 16 <= bytes; i += 16) {
    const __m128i ra = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + i));
    const __m128i rb = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + i));
    const __m128i lo = _mm_srli_epi16(_mm_add_epi16(_mm_maddubs_epi16(_mm_unpacklo_epi8(ra, rb), w), round), kWeightBits);
    const __m128i hi = _mm_srli_epi16(_mm_add_epi16(_mm_maddubs_epi16(_mm_unpackhi_epi8(ra, rb), w), round), kWeightBits);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(lo, hi));
  }
  return i;
}

// The same 32 bytes at a time (unpacking and packing both work within each 16-byte half, so the
// bytes come back in order).
__attribute__((target("avx2"))) int BlendRowsAvx2(const std::uint8_t* a, const std::uint8_t* b, int weight,
                                                  int bytes, std::uint8_t* out) {
  const __m256i w = _mm256_set1_epi16(static_cast<short>((weight << 8) | (kWeightOne - weight)));
  const __m256i round = _mm256_set1_epi16(kWeightOne / 2);
  int i = 0;
  for (; i + 32 <= bytes; i += 32) {
    const __m256i ra = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(a + i));
    const __m256i rb = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(b + i));
    const __m256i lo =
        _mm256_srli_epi16(_mm256_add_epi16(_mm256_maddubs_epi16(_mm256_unpacklo_epi8(ra, rb), w), round), kWeightBits);
    const __m256i hi =
        _mm256_srli_epi16(_mm256_add_epi16(_mm256_maddubs_epi16(_mm256_unpackhi_epi8(ra, rb), w), round), kWeightBits);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), _mm256_packus_epi16(lo, hi));
  }
  // The upper halves are left clean for whatever legacy SSE code runs next.
  _mm256_zeroupper();
  return i;
}

#endif

// Bilinear enlargement, separable: each source row is widened once, then every output row blends
// the two widened rows around it. Qt's own scaled drawing costs about three times the decoding of
// a catalogue picture when it enlarges one to the frame, and wakes a pool of threads for its rows;
// this does the same on the calling thread in under a third of that time.
void Enlarge(const QImage& source, QImage& into, PixelCode code) {
  const int width = into.width();
  const int bytes = 4 * width;
  const std::vector<Tap> columns = TapsFor(source.width(), width);
  const std::vector<Tap> rows = TapsFor(source.height(), into.height());
  std::vector<std::uint8_t> weights(8 * static_cast<std::size_t>(width));
  for (int i = 0; i < width; ++i)
    for (int c = 0; c < 4; ++c) {
      weights[8 * i + 2 * c] = static_cast<std::uint8_t>(kWeightOne - columns[i].weight);
      weights[8 * i + 2 * c + 1] = static_cast<std::uint8_t>(columns[i].weight);
    }
  // Each source row is widened once, into one of two row buffers, as the output rows pass it.
  std::vector<std::uint8_t> buffer(2 * static_cast<std::size_t>(bytes));
  std::uint8_t* upper = buffer.data();
  std::uint8_t* lower = upper + bytes;
  int upperRow = -1;
  int lowerRow = -1;
  const auto widen = [&](int row, std::uint8_t* out) {
    const std::uint8_t* line = source.constScanLine(row);
    int done = 0;
#ifdef KALDO_FIT_X86
    if (code == PixelCode::kAvx2) done = WidenRowAvx2(line, columns.data(), source.width(), width, weights.data(), out);
    if (code == PixelCode::kSsse3) done = WidenRowSsse3(line, columns.data(), source.width(), width, weights.data(), out);
#endif
    WidenRowPlain(line, columns.data(), done, width, out);
  };
  for (int y = 0; y < into.height(); ++y) {
    const int first = rows[y].first;
    const int second = std::min(first + 1, source.height() - 1);
    if (upperRow != first) {
      if (lowerRow == first) {
        std::swap(upper, lower);
        std::swap(upperRow, lowerRow);
      } else {
        widen(first, upper);
        upperRow = first;
      }
    }
    if (lowerRow != second) {
      widen(second, lower);
      lowerRow = second;
    }
    std::uint8_t* out = into.scanLine(y);
    int done = 0;
#ifdef KALDO_FIT_X86
    if (code == PixelCode::kAvx2) done = BlendRowsAvx2(upper, lower, rows[y].weight, bytes, out);
    if (code == PixelCode::kSsse3) done = BlendRowsSsse3(upper, lower, rows[y].weight, bytes, out);
#endif
    BlendRowsPlain(upper, lower, rows[y].weight, done, bytes, out);
  }
}

}  // namespace

PixelCode BestPixelCode() {
#ifdef KALDO_FIT_X86
  static const PixelCode best = __builtin_cpu_supports("avx2")    ? PixelCode::kAvx2
                                : __builtin_cpu_supports("ssse3") ? PixelCode::kSsse3
                                                                  : PixelCode::kPlain;
  return best;
#else
  return PixelCode::kPlain;
#endif
}

void ResamplePicture(const QImage& picture, QSize devicePixels, QImage& into) {
  ResamplePicture(picture, devicePixels, into, BestPixelCode());
}

void ResamplePicture(const QImage& picture, QSize devicePixels, QImage& into, PixelCode code) {
  code = std::min(code, BestPixelCode());  // never an instruction this processor lacks
  const QImage::Format format = picture.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32;
  const QImage source = picture.format() == format ? picture : picture.convertToFormat(format);
  // Out of memory for the converted picture or the result: nothing is drawn rather than a crash.
  if (source.isNull() || devicePixels.isEmpty()) {
    into = QImage();
    return;
  }
  if (devicePixels.width() < source.width() || devicePixels.height() < source.height()) {
    // Shrinking is averaged over every source pixel an output pixel covers (bilinear would alias).
    into = source.scaled(devicePixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return;
  }
  if (into.size() != devicePixels || into.format() != format || !into.isDetached()) into = QImage(devicePixels, format);
  if (!into.isNull()) Enlarge(source, into, code);
}

}  // namespace kaldo::ui

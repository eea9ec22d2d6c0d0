// Platform-internal: the per-row pixel loops behind Bitmap's drawing. Pictures hold straight-alpha
// ARGB8888 pixels; bitmaps hold XRGB8888 pixels whose colour is all that reads and presenting
// see. The top byte keeps how much of a pixel pictures have covered: blending a picture over a
// pixel covers it by the picture's alpha ("over"), fills and creation leave 0. Only a key-colour
// draw reads it: a pixel with a coverage between 0 and 255 was blended over the key colour, and is
// drawn as that blend over the destination instead (see KeyedPixel). Such a draw marks what it
// blended as glazed, and a later key-colour draw leaves a glazed pixel alone: the layer's pane
// tints what lies behind it once, however many overlapping boxes bring the layer back, until
// something is drawn there anew.
// Each loop has a portable version and, where the target has SSE2 (every x86-64), a vector
// version that gives the same colours four pixels at a time.
#pragma once

#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace platform::pixels {

// x / 255 rounded to nearest, for 0 <= x <= 255 * 255.
constexpr uint32_t Div255(uint32_t x) {
  x += 128;
  return (x + (x >> 8)) >> 8;
}

// One straight-alpha pixel over a bitmap's pixel: each channel becomes
// round((s * a + d * (255 - a)) / 255), the coverage round(a + c * (255 - a) / 255).
constexpr uint32_t BlendPixel(uint32_t s, uint32_t d) {
  const uint32_t a = s >> 24;
  if (a == 255) return s;
  if (a == 0) return d;
  const uint32_t ia = 255 - a;
  uint32_t out = Div255(255 * a + (d >> 24) * ia) << 24;
  for (int shift = 0; shift < 24; shift += 8) {
    out |= Div255(((s >> shift) & 0xFF) * a + ((d >> shift) & 0xFF) * ia) << shift;
  }
  return out;
}

// Whether a key-colour draw copies `s` as it is (a fill, or covered wholly), rather than skipping
// it (the key colour) or blending it (partly covered, see KeyedPixel).
constexpr bool KeyedCopies(uint32_t s) { return (s >> 24) == 0 || (s >> 24) == 255; }

// The top byte of a pixel a key-colour draw has blended. Drawing a picture over it makes it 255
// again, except under the faintest edges (alpha below 128), which count as already glazed.
inline constexpr uint32_t kGlazed = 254;

// A pixel that pictures covered by c (0 < c < 255) over the key colour k, drawn over d: the
// pictures' own colour, premultiplied, is s - k * (255 - c) / 255, and over d it gives
// s + (d - k) * (255 - c) / 255 in each channel, rounded and kept within 0..255.
constexpr uint32_t KeyedPixel(uint32_t s, uint32_t d, uint32_t k) {
  const int ic = 255 - int(s >> 24);
  uint32_t out = kGlazed << 24;
  for (int shift = 0; shift < 24; shift += 8) {
    const int diff = (int((d >> shift) & 0xFF) - int((k >> shift) & 0xFF)) * ic;
    const int v =
        int((s >> shift) & 0xFF) + (diff >= 0 ? (diff + 127) / 255 : -((127 - diff) / 255));
    out |= uint32_t(v < 0 ? 0 : v > 255 ? 255 : v) << shift;
  }
  return out;
}

// One straight-alpha pixel over an opaque one as the scaled picture copies blend it: the source
// premultiplied and the destination scaled by (255 - a), each truncated. This is the formula the
// stretched pictures have always been drawn with, so they keep their look to the last bit.
constexpr uint32_t ScaledBlendPixel(uint32_t s, uint32_t d) {
  const uint32_t a = s >> 24;
  uint32_t out = (a + (255 - a) * (d >> 24) / 255) << 24;
  for (int shift = 0; shift < 24; shift += 8) {
    uint32_t sc = (s >> shift) & 0xFF;
    if (a < 255) sc = sc * a / 255;
    out |= (sc + (255 - a) * ((d >> shift) & 0xFF) / 255) << shift;
  }
  return out;
}

inline void BlendRowPortable(const uint32_t* src, uint32_t* dst, int n) {
  for (int i = 0; i < n; ++i) dst[i] = BlendPixel(src[i], dst[i]);
}

// Draws every pixel whose colour (low 24 bits) is not `key`: copied, or blended where partly
// covered.
inline void KeyedRowPortable(const uint32_t* src, uint32_t* dst, int n, uint32_t key) {
  for (int i = 0; i < n; ++i) {
    if ((src[i] & 0xFFFFFFu) == key) continue;
    if (KeyedCopies(src[i]))
      dst[i] = src[i];
    else if ((dst[i] >> 24) != kGlazed)
      dst[i] = KeyedPixel(src[i], dst[i], key);
  }
}

#if defined(__SSE2__)

inline void BlendRowSse2(const uint32_t* src, uint32_t* dst, int n) {
  const __m128i alphaMask = _mm_set1_epi32(static_cast<int>(0xFF000000u));
  const __m128i zero = _mm_setzero_si128();
  const __m128i c255 = _mm_set1_epi16(255);
  const __m128i c128 = _mm_set1_epi16(128);
  const __m128i alphaLanes = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
  // Blends two pixels widened to 16-bit channels: round((s * a + d * (255 - a)) / 255), with 255
  // in place of the source's alpha channel so that the top byte comes out as the coverage.
  auto blend2 = [&](__m128i s, __m128i d) {
    const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, 0xFF), 0xFF);
    s = _mm_or_si128(s, alphaLanes);
    __m128i x = _mm_add_epi16(_mm_mullo_epi16(s, a), _mm_mullo_epi16(d, _mm_sub_epi16(c255, a)));
    x = _mm_add_epi16(x, c128);
    return _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
  };
  int i = 0;
  for (; i + 4 <= n; i += 4) {
    const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
    const __m128i alpha = _mm_and_si128(s, alphaMask);
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, zero)) == 0xFFFF) continue;  // all clear
    __m128i* out = reinterpret_cast<__m128i*>(dst + i);
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, alphaMask)) == 0xFFFF) {  // all opaque
      _mm_storeu_si128(out, s);
      continue;
    }
    const __m128i d = _mm_loadu_si128(out);
    const __m128i lo = blend2(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero));
    const __m128i hi = blend2(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero));
    _mm_storeu_si128(out, _mm_packus_epi16(lo, hi));
  }
  BlendRowPortable(src + i, dst + i, n - i);
}

inline void KeyedRowSse2(const uint32_t* src, uint32_t* dst, int n, uint32_t key) {
  const __m128i colourMask = _mm_set1_epi32(0x00FFFFFF);
  const __m128i keys = _mm_set1_epi32(static_cast<int>(key));
  const __m128i zero = _mm_setzero_si128();
  const __m128i full = _mm_set1_epi32(255);
  int i = 0;
  for (; i + 4 <= n; i += 4) {
    const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
    const __m128i isKey = _mm_cmpeq_epi32(_mm_and_si128(s, colourMask), keys);
    const int mask = _mm_movemask_epi8(isKey);
    if (mask == 0xFFFF) continue;
    const __m128i cover = _mm_srli_epi32(s, 24);
    const __m128i plain = _mm_or_si128(
        isKey, _mm_or_si128(_mm_cmpeq_epi32(cover, zero), _mm_cmpeq_epi32(cover, full)));
    if (_mm_movemask_epi8(plain) != 0xFFFF) {  // a partly covered pixel among the four
      KeyedRowPortable(src + i, dst + i, 4, key);
      continue;
    }
    __m128i* out = reinterpret_cast<__m128i*>(dst + i);
    if (mask == 0) {
      _mm_storeu_si128(out, s);
    } else {
      const __m128i d = _mm_loadu_si128(out);
      _mm_storeu_si128(out, _mm_or_si128(_mm_and_si128(isKey, d), _mm_andnot_si128(isKey, s)));
    }
  }
  KeyedRowPortable(src + i, dst + i, n - i, key);
}

inline void BlendRow(const uint32_t* src, uint32_t* dst, int n) { BlendRowSse2(src, dst, n); }
inline void KeyedRow(const uint32_t* src, uint32_t* dst, int n, uint32_t key) {
  KeyedRowSse2(src, dst, n, key);
}

#else

inline void BlendRow(const uint32_t* src, uint32_t* dst, int n) { BlendRowPortable(src, dst, n); }
inline void KeyedRow(const uint32_t* src, uint32_t* dst, int n, uint32_t key) {
  KeyedRowPortable(src, dst, n, key);
}

#endif

}  // namespace platform::pixels

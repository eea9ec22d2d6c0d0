// Platform-internal: the per-row pixel loops behind Bitmap's drawing. Pictures hold straight-alpha
// ARGB8888 pixels; bitmaps hold XRGB8888 pixels whose top byte is unused (ignored by every read).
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

// One straight-alpha pixel over an opaque one: each channel becomes
// round((s * a + d * (255 - a)) / 255).
constexpr uint32_t BlendPixel(uint32_t s, uint32_t d) {
  const uint32_t a = s >> 24;
  if (a == 255) return s;
  if (a == 0) return d;
  const uint32_t ia = 255 - a;
  uint32_t out = 0xFF000000u;
  for (int shift = 0; shift < 24; shift += 8) {
    out |= Div255(((s >> shift) & 0xFF) * a + ((d >> shift) & 0xFF) * ia) << shift;
  }
  return out;
}

// One straight-alpha pixel over an opaque one as the scaled picture copies blend it: the source
// premultiplied and the destination scaled by (255 - a), each truncated. This is the formula the
// stretched pictures have always been drawn with, so they keep their look to the last bit.
constexpr uint32_t ScaledBlendPixel(uint32_t s, uint32_t d) {
  const uint32_t a = s >> 24;
  uint32_t out = 0;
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

// Copies every pixel whose colour (low 24 bits) is not `key`.
inline void KeyedRowPortable(const uint32_t* src, uint32_t* dst, int n, uint32_t key) {
  for (int i = 0; i < n; ++i) {
    if ((src[i] & 0xFFFFFFu) != key) dst[i] = src[i];
  }
}

#if defined(__SSE2__)

inline void BlendRowSse2(const uint32_t* src, uint32_t* dst, int n) {
  const __m128i alphaMask = _mm_set1_epi32(static_cast<int>(0xFF000000u));
  const __m128i zero = _mm_setzero_si128();
  const __m128i c255 = _mm_set1_epi16(255);
  const __m128i c128 = _mm_set1_epi16(128);
  // Blends two pixels widened to 16-bit channels: round((s * a + d * (255 - a)) / 255).
  auto blend2 = [&](__m128i s, __m128i d) {
    const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, 0xFF), 0xFF);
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
    _mm_storeu_si128(out, _mm_or_si128(_mm_packus_epi16(lo, hi), alphaMask));
  }
  BlendRowPortable(src + i, dst + i, n - i);
}

inline void KeyedRowSse2(const uint32_t* src, uint32_t* dst, int n, uint32_t key) {
  const __m128i colourMask = _mm_set1_epi32(0x00FFFFFF);
  const __m128i keys = _mm_set1_epi32(static_cast<int>(key));
  int i = 0;
  for (; i + 4 <= n; i += 4) {
    const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
    const __m128i isKey = _mm_cmpeq_epi32(_mm_and_si128(s, colourMask), keys);
    const int mask = _mm_movemask_epi8(isKey);
    if (mask == 0xFFFF) continue;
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

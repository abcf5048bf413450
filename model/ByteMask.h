#pragma once

#include <cstdint>

#if !defined(KTV_PORTABLE_BYTE_SCAN) && \
    (defined(__SSE2__) || defined(_M_X64) || (defined(_M_IX86_FP) && _M_IX86_FP >= 2))
#include <emmintrin.h>
#define KTV_HAVE_SSE2 1
#endif

namespace ktv {

// Bit i set when byte i of the 64 at `p` is one of `Bytes`, computed eight bytes at a time in
// plain integers: a byte equal to c becomes zero after xor, the exact zero-byte test sets its high
// bit, and the eight high bits are gathered into one byte.
template <char... Bytes>
inline std::uint64_t ByteMask64Portable(const char* p) {
  constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Full;
  constexpr std::uint64_t kOnes = 0x0101010101010101ull;
  const auto zeros = [](std::uint64_t v) { return ~(((v & kLow7) + kLow7) | v | kLow7); };
  std::uint64_t mask = 0;
  for (int i = 0; i < 8; ++i) {
    std::uint64_t word = 0;  // byte k of the text in bits 8k..8k+7, whatever the machine
    for (int k = 7; k >= 0; --k) word = word << 8 | static_cast<unsigned char>(p[8 * i + k]);
    std::uint64_t high = 0;
    ((high |= zeros(word ^ (kOnes * static_cast<unsigned char>(Bytes)))), ...);
    const std::uint64_t gathered = ((high >> 7) * 0x0102040810204080ull) >> 56;
    mask |= gathered << (8 * i);
  }
  return mask;
}

// Bit i set when byte i of the 64 at `p` is one of `Bytes`. All 64 bytes must be readable.
// Text is scanned this way, 64 bytes at a time, so that finding the next line end or the next
// space costs a bit scan instead of a loop with a hard-to-predict branch per byte.
template <char... Bytes>
inline std::uint64_t ByteMask64(const char* p) {
#ifdef KTV_HAVE_SSE2
  std::uint64_t mask = 0;
  for (int i = 0; i < 4; ++i) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * i));
    __m128i hit = _mm_setzero_si128();
    ((hit = _mm_or_si128(hit, _mm_cmpeq_epi8(v, _mm_set1_epi8(Bytes)))), ...);
    mask |= static_cast<std::uint64_t>(static_cast<std::uint16_t>(_mm_movemask_epi8(hit)))
            << (16 * i);
  }
  return mask;
#else
  return ByteMask64Portable<Bytes...>(p);
#endif
}

}  // namespace ktv

#include "text/Utf16.h"

#include <cstdint>
#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace tavelin::text {

namespace {

// Every sequence below writes at most as many units as it consumes bytes, so
// the output never gets ahead of the input: the kernels rely on that to store
// whole vectors without bounds checks while at least a block of input is left.

// One sequence starting at `p` (p < end). A lead byte whose sequence would run
// past `end`, and a stray continuation byte, become U+FFFD and consume one byte.
inline void decodeOne(const unsigned char *&p, const unsigned char *end, char16_t *&out) noexcept
{
    const std::uint32_t b = p[0];
    const std::size_t left = std::size_t(end - p);
    if (b < 0x80) {
        *out++ = char16_t(b);
        p += 1;
    } else if (b >= 0xC0 && b < 0xE0 && left >= 2) {
        *out++ = char16_t(((b & 0x1F) << 6) | (p[1] & 0x3Fu));
        p += 2;
    } else if (b >= 0xE0 && b < 0xF0 && left >= 3) {
        *out++ = char16_t(((b & 0x0F) << 12) | ((p[1] & 0x3Fu) << 6) | (p[2] & 0x3Fu));
        p += 3;
    } else if (b >= 0xF0 && left >= 4) {
        const std::uint32_t cp = ((b & 0x07) << 18) | ((p[1] & 0x3Fu) << 12) | ((p[2] & 0x3Fu) << 6) | (p[3] & 0x3Fu);
        const std::uint32_t v = cp - 0x10000; // wraps on overlong input: any units will do then
        *out++ = char16_t(0xD800 + ((v >> 10) & 0x3FF));
        *out++ = char16_t(0xDC00 + (v & 0x3FF));
        p += 4;
    } else {
        *out++ = char16_t(0xFFFD);
        p += 1;
    }
}

#if defined(__x86_64__)

#define TAVELIN_AVX512 __attribute__((target("avx512f,avx512bw,avx512vbmi2,bmi,bmi2,popcnt")))

// The kernel is chosen on the first call. Besides AVX-512 F/BW/VBMI2 it needs
// the OS to save the zmm registers, which __builtin_cpu_supports checks too.
bool cpuHasAvx512() noexcept
{
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw")
        && __builtin_cpu_supports("avx512vbmi2") && __builtin_cpu_supports("bmi") && __builtin_cpu_supports("bmi2")
        && __builtin_cpu_supports("popcnt");
}

#endif

using Kernel = char16_t *(*)(const char *, std::size_t, char16_t *) noexcept;

Kernel chooseKernel() noexcept
{
#if defined(__x86_64__)
    if (detail::hasAvx512Kernel())
        return detail::utf8ToUtf16Avx512;
#endif
    return detail::utf8ToUtf16Scalar;
}

} // namespace

char16_t *detail::utf8ToUtf16Scalar(const char *in, std::size_t size, char16_t *out) noexcept
{
    auto *p = reinterpret_cast<const unsigned char *>(in);
    const auto *const end = p + size;
    while (p < end) {
        // ASCII eight bytes at a time.
        while (end - p >= 8) {
            std::uint64_t word;
            std::memcpy(&word, p, 8);
            if (word & 0x8080808080808080u)
                break;
            for (int i = 0; i < 8; ++i)
                out[i] = char16_t(p[i]);
            p += 8;
            out += 8;
        }
        if (p == end)
            break;
        // Then sequences one by one until the next ASCII byte.
        do
            decodeOne(p, end, out);
        while (p < end && *p >= 0x80);
    }
    return out;
}

#if defined(__x86_64__)

bool detail::hasAvx512Kernel() noexcept
{
    static const bool has = cpuHasAvx512();
    return has;
}

// GCC 12's intrinsics build their "undefined" operands from self-initialised
// variables, which -Wmaybe-uninitialized reports wherever they are inlined.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

// Works on 64-byte blocks (the last one loaded with a mask, so nothing past
// `end` is touched):
// - all ASCII: the bytes widened to 64 units;
// - otherwise the block's prefix made of 1- and 2-byte sequences only: each
//   position is turned into a unit as if it began a sequence (a lead byte
//   combined with the byte after it), then the units at continuation bytes
//   are squeezed out with vpcompressw. The prefix stops at the first 3- or
//   4-byte lead, or before a 2-byte lead in the block's last byte, whose
//   continuation lies in the next block;
// - a run of 3- and 4-byte sequences then goes through decodeOne.
TAVELIN_AVX512 char16_t *detail::utf8ToUtf16Avx512(const char *in, std::size_t size, char16_t *out) noexcept
{
    auto *p = reinterpret_cast<const unsigned char *>(in);
    const auto *const end = p + size;
    const __m512i zero = _mm512_setzero_si512();
    const __m512i lead2 = _mm512_set1_epi8(char(0xC0));
    const __m512i lead3 = _mm512_set1_epi8(char(0xE0));
    const __m512i firstLead = _mm512_set1_epi8(-64); // signed: 0x80..0xBF are below
    const __m512i bias = _mm512_set1_epi16(0x3080);  // (0xC0 << 6) + 0x80

    while (p < end) {
        const std::size_t left = std::size_t(end - p);
        const bool full = left >= 64;
        const std::uint64_t inBlock = full ? ~std::uint64_t(0) : _bzhi_u64(~std::uint64_t(0), unsigned(left));
        const __m512i v = full ? _mm512_loadu_si512(p) : _mm512_maskz_loadu_epi8(inBlock, p);

        const __m256i bytesLo = _mm512_castsi512_si256(v);
        const __m256i bytesHi = _mm512_extracti64x4_epi64(v, 1);
        const __m512i curLo = _mm512_cvtepu8_epi16(bytesLo);
        const __m512i curHi = _mm512_cvtepu8_epi16(bytesHi);

        if (_mm512_movepi8_mask(v) == 0) {
            if (full) {
                _mm512_storeu_si512(out, curLo);
                _mm512_storeu_si512(out + 32, curHi);
            } else {
                _mm512_mask_storeu_epi16(out, __mmask32(inBlock), curLo);
                _mm512_mask_storeu_epi16(out + 32, __mmask32(inBlock >> 32), curHi);
            }
            out += left < 64 ? left : 64;
            p += left < 64 ? left : 64;
            continue;
        }

        const std::uint64_t wide = _mm512_cmpge_epu8_mask(v, lead3);
        const std::uint64_t leads = _mm512_cmpge_epu8_mask(v, lead2);
        std::size_t n = full ? 64 : left;
        if (wide)
            n = std::size_t(_tzcnt_u64(wide));
        else if (full && (leads >> 63))
            n = 63;

        if (n) {
            // Byte i + 1 at position i: each 16-byte lane followed by the
            // first byte of the next lane.
            const __m512i nextLanes = _mm512_alignr_epi32(zero, v, 4);
            const __m512i next = _mm512_alignr_epi8(nextLanes, v, 1);
            const __m512i nextLo = _mm512_cvtepu8_epi16(_mm512_castsi512_si256(next));
            const __m512i nextHi = _mm512_cvtepu8_epi16(_mm512_extracti64x4_epi64(next, 1));

            // At a lead: ((lead & 0x1F) << 6) | (next & 0x3F), which for valid
            // input is (lead << 6) + next - bias. Elsewhere the byte itself.
            const __m512i unitsLo = _mm512_mask_sub_epi16(
                curLo, __mmask32(leads), _mm512_add_epi16(_mm512_slli_epi16(curLo, 6), nextLo), bias);
            const __m512i unitsHi = _mm512_mask_sub_epi16(
                curHi, __mmask32(leads >> 32), _mm512_add_epi16(_mm512_slli_epi16(curHi, 6), nextHi), bias);

            const std::uint64_t continuation = _mm512_cmplt_epi8_mask(v, firstLead);
            const std::uint64_t keep = ~continuation & _bzhi_u64(~std::uint64_t(0), unsigned(n));
            const auto keepLo = __mmask32(keep);
            const auto keepHi = __mmask32(keep >> 32);
            const __m512i packedLo = _mm512_maskz_compress_epi16(keepLo, unitsLo);
            const __m512i packedHi = _mm512_maskz_compress_epi16(keepHi, unitsHi);
            const unsigned countLo = unsigned(_mm_popcnt_u32(keepLo));
            const unsigned countHi = unsigned(_mm_popcnt_u32(keepHi));
            if (full) {
                // out is at most as far along as p, and 64 bytes are left, so
                // 32 units fit at out and at out + countLo (<= 32).
                _mm512_storeu_si512(out, packedLo);
                _mm512_storeu_si512(out + countLo, packedHi);
            } else {
                _mm512_mask_storeu_epi16(out, __mmask32(_bzhi_u32(~0u, countLo)), packedLo);
                _mm512_mask_storeu_epi16(out + countLo, __mmask32(_bzhi_u32(~0u, countHi)), packedHi);
            }
            out += countLo + countHi;
            p += n;
        }

        if (wide) {
            // p is at a 3- or 4-byte lead; take the whole run of them.
            do
                decodeOne(p, end, out);
            while (p < end && *p >= 0xE0);
        }
    }
    return out;
}

#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

#endif

char16_t *utf8ToUtf16(const char *in, std::size_t size, char16_t *out) noexcept
{
    static const Kernel kernel = chooseKernel();
    return kernel(in, size, out);
}

} // namespace tavelin::text

#pragma once

// UTF-8 to UTF-16 for text that is already known to be valid UTF-8 (the JSON
// parser validated it), written straight into a buffer the caller owns.

#include <cstddef>

namespace tavelin::text {

// Transcodes `size` bytes of valid UTF-8 at `in` into UTF-16 at `out`, which
// has room for `size` code units (UTF-16 never needs more units than UTF-8 has
// bytes). Returns one past the last unit written.
//
// Invalid UTF-8 gives unspecified units, but the function still reads nothing
// outside [in, in + size) and writes nothing outside [out, out + size).
char16_t *utf8ToUtf16(const char *in, std::size_t size, char16_t *out) noexcept;

namespace detail {

// The kernels behind utf8ToUtf16, with its contract; the tests call them
// directly so that every kernel is covered whichever one the CPU selects.

// Portable: whole 8-byte ASCII runs at once, everything else one sequence at
// a time.
char16_t *utf8ToUtf16Scalar(const char *in, std::size_t size, char16_t *out) noexcept;

#if defined(__x86_64__)
// Whether this CPU (and the OS) can run utf8ToUtf16Avx512.
bool hasAvx512Kernel() noexcept;
// AVX-512 BW + VBMI + VBMI2: 64-byte blocks of ASCII and 2-byte sequences,
// 3- and 4-byte sequences through the scalar decoder. Call only when
// hasAvx512Kernel().
char16_t *utf8ToUtf16Avx512(const char *in, std::size_t size, char16_t *out) noexcept;
#endif

} // namespace detail

} // namespace tavelin::text

// The UTF-8 to UTF-16 transcoder on arbitrary bytes. Valid UTF-8 must give
// exactly what QString::fromUtf8 gives, from every kernel this CPU runs;
// anything else must stay inside the input and the output (the sanitizer
// watches the exactly sized heap buffers). Since most mutations are invalid,
// the bytes are also repaired into valid UTF-8 (invalid sequences become
// U+FFFD) and checked as well.

#include "text/Utf16.h"

#include <QString>

#include <simdjson.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

namespace {

using Kernel = char16_t *(*)(const char *, std::size_t, char16_t *) noexcept;

void check(Kernel kernel, const char *in, std::size_t size, bool valid, const QString &expected)
{
    const std::unique_ptr<char16_t[]> out(new char16_t[size]);
    char16_t *const stop = kernel(in, size, out.get());
    if (stop < out.get() || stop > out.get() + size)
        __builtin_trap();
    if (valid
        && (stop - out.get() != expected.size()
            || std::memcmp(out.get(), expected.utf16(), std::size_t(expected.size()) * sizeof(char16_t)) != 0))
        __builtin_trap();
}

// Every kernel on a copy of exactly `size` bytes, so any read past the end is
// caught.
void checkAll(const char *data, std::size_t size)
{
    const std::unique_ptr<char[]> in(new char[size]);
    if (size)
        std::memcpy(in.get(), data, size);

    const bool valid = simdjson::validate_utf8(in.get(), size);
    const QString expected = valid ? QString::fromUtf8(in.get(), qsizetype(size)) : QString();

    check(tavelin::text::utf8ToUtf16, in.get(), size, valid, expected);
    check(tavelin::text::detail::utf8ToUtf16Scalar, in.get(), size, valid, expected);
#if defined(__x86_64__)
    if (tavelin::text::detail::hasAvx512Kernel())
        check(tavelin::text::detail::utf8ToUtf16Avx512, in.get(), size, valid, expected);
#endif
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const auto *bytes = reinterpret_cast<const char *>(data);
    checkAll(bytes, size);
    const QByteArray repaired = QString::fromUtf8(bytes, qsizetype(size)).toUtf8();
    if (!simdjson::validate_utf8(repaired.constData(), std::size_t(repaired.size())))
        __builtin_trap();
    checkAll(repaired.constData(), std::size_t(repaired.size()));
    return 0;
}

// The UTF-8 to UTF-16 transcoder, each kernel the CPU can run, against
// QString::fromUtf8. Input and output sit right before an inaccessible page,
// so a read past the input's end or a write past the room the caller gave
// crashes the test.

#include <QRandomGenerator>
#include <QTest>

#ifndef Q_MOC_RUN
#include "text/Utf16.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>
#endif

using namespace tavelin;

namespace {

using Kernel = char16_t *(*)(const char *, std::size_t, char16_t *) noexcept;

struct NamedKernel
{
    const char *name;
    Kernel fn;
};

// The public entry (whichever kernel it picked) and every kernel this CPU runs.
std::vector<NamedKernel> kernels()
{
    std::vector<NamedKernel> list{{"dispatch", text::utf8ToUtf16}, {"scalar", text::detail::utf8ToUtf16Scalar}};
#if defined(__x86_64__)
    if (text::detail::hasAvx512Kernel())
        list.push_back({"avx512", text::detail::utf8ToUtf16Avx512});
#endif
    return list;
}

// `bytes` bytes ending exactly where an inaccessible page begins.
class Fenced
{
public:
    explicit Fenced(std::size_t bytes)
    {
        const std::size_t page = std::size_t(sysconf(_SC_PAGESIZE));
        m_span = (bytes + page - 1) / page * page + page;
        m_base = static_cast<char *>(mmap(nullptr, m_span, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
        if (m_base == MAP_FAILED)
            qFatal("mmap failed");
        mprotect(m_base + m_span - page, page, PROT_NONE);
        m_data = m_base + m_span - page - bytes;
    }
    ~Fenced() { munmap(m_base, m_span); }
    Fenced(const Fenced &) = delete;
    Fenced &operator=(const Fenced &) = delete;

    char *data() const { return m_data; }

private:
    char *m_base = nullptr;
    std::size_t m_span = 0;
    char *m_data = nullptr;
};

// Transcodes `utf8` with `kernel`, the input and the output fenced; the
// returned pointer must lie within the room given.
QString transcode(Kernel kernel, const QByteArray &utf8)
{
    const auto size = std::size_t(utf8.size());
    Fenced input(size);
    Fenced output(size * sizeof(char16_t));
    if (size)
        std::memcpy(input.data(), utf8.constData(), size);
    auto *out = reinterpret_cast<char16_t *>(output.data());
    char16_t *const stop = kernel(input.data(), size, out);
    if (stop < out || stop > out + size) {
        qWarning("returned pointer outside the output: %td units for %zu bytes", stop - out, size);
        return u"<out of range>"_qs;
    }
    return QString(reinterpret_cast<const QChar *>(out), stop - out);
}

QByteArray repeated(const char *utf8, int times)
{
    return QByteArray(utf8).repeated(times);
}

// `length` bytes of filler: ASCII, or Arabic letters (2 bytes each) after one
// ASCII byte when `length` is odd.
QByteArray filler(bool arabic, int length)
{
    if (!arabic)
        return QByteArray(length, 'x');
    return QByteArray(length % 2, 'x') + repeated("\xd8\xa8", length / 2);
}

// A code point drawn with a bias towards the site's text: ASCII and Arabic
// mostly, some other 2-byte, 3-byte (no surrogates) and 4-byte ones.
char32_t randomCodePoint(QRandomGenerator &rng)
{
    const int kind = rng.bounded(100);
    if (kind < 35)
        return char32_t(rng.bounded(0x80));
    if (kind < 75)
        return char32_t(rng.bounded(0x600, 0x700));
    if (kind < 85)
        return char32_t(rng.bounded(0x80, 0x800));
    if (kind < 93) {
        char32_t c;
        do
            c = char32_t(rng.bounded(0x800, 0x10000));
        while (c >= 0xD800 && c < 0xE000);
        return c;
    }
    return char32_t(rng.bounded(0x10000, 0x110000));
}

} // namespace

class TestUtf16 : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void texts_data();
    void texts();
    void asciiLengths_data();
    void asciiLengths();
    void aroundBlockBoundaries_data();
    void aroundBlockBoundaries();
    void randomRoundTrip_data();
    void randomRoundTrip();
    void invalidStaysInBounds_data();
    void invalidStaysInBounds();
};

void TestUtf16::texts_data()
{
    QTest::addColumn<void *>("kernel");
    QTest::addColumn<QByteArray>("utf8");

    const QByteArray arabic = "\xd8\xa7\xd9\x84\xd8\xaa\xd8\xaf\xd8\xb1\xd9\x8a\xd8\xa8 \xd8\xa7\xd9\x84\xd8\xb1\xd9\x8a\xd8\xa7\xd8\xb6\xd9\x8a";
    const struct
    {
        const char *name;
        QByteArray utf8;
    } cases[] = {
        {"empty", QByteArray()},
        {"one ASCII byte", "a"},
        {"one Arabic letter", "\xd8\xa8"},
        {"Arabic sentence", arabic},
        {"long Arabic paragraph", (arabic + " ").repeated(12)},
        {"Arabic with URL and digits",
         (arabic + " https://example.org/courses/12?page=3 \xd8\xa7\xd9\x84\xd8\xb3\xd8\xb9\xd8\xb1 1500 ").repeated(5)},
        {"right single quote", "course\xe2\x80\x99s " + arabic + "\xe2\x80\x99"},
        {"emoji (surrogate pair)", arabic + " \xf0\x9f\x8f\x83\xf0\x9f\x8f\x8b\xef\xb8\x8f " + arabic},
        {"only 3-byte", repeated("\xe2\x82\xac", 50)},
        {"only 4-byte", repeated("\xf0\x9f\x98\x80", 40)},
        {"NUL bytes", QByteArray("a\0\xd8\xa8\0b", 6).repeated(20)},
        {"range edges", "\x7f\xc2\x80\xdf\xbf\xe0\xa0\x80\xed\x9f\xbf\xee\x80\x80\xef\xbf\xbf\xf0\x90\x80\x80\xf4\x8f\xbf\xbf"},
        {"latin and greek", repeated("\xc3\xa9t\xc3\xa9 \xce\xb1\xce\xb2\xce\xb3 ", 20)},
    };
    for (const auto &k : kernels())
        for (const auto &c : cases)
            QTest::addRow("%s/%s", k.name, c.name) << reinterpret_cast<void *>(k.fn) << c.utf8;
}

void TestUtf16::texts()
{
    QFETCH(void *, kernel);
    QFETCH(QByteArray, utf8);
    QCOMPARE(transcode(reinterpret_cast<Kernel>(kernel), utf8), QString::fromUtf8(utf8));
}

void TestUtf16::asciiLengths_data()
{
    QTest::addColumn<void *>("kernel");
    for (const auto &k : kernels())
        QTest::addRow("%s", k.name) << reinterpret_cast<void *>(k.fn);
}

// Every length up to a few blocks, so every tail size is hit.
void TestUtf16::asciiLengths()
{
    QFETCH(void *, kernel);
    QByteArray utf8;
    for (int length = 0; length <= 200; ++length) {
        QCOMPARE(transcode(reinterpret_cast<Kernel>(kernel), utf8), QString::fromLatin1(utf8));
        utf8 += char(' ' + length % 95);
    }
}

void TestUtf16::aroundBlockBoundaries_data()
{
    QTest::addColumn<void *>("kernel");
    QTest::addColumn<QByteArray>("sequence");
    QTest::addColumn<bool>("arabicFiller");

    const struct
    {
        const char *name;
        const char *utf8;
    } sequences[] = {
        {"2-byte", "\xd9\x85"},
        {"3-byte", "\xe2\x80\x99"},
        {"4-byte", "\xf0\x9f\x8f\x83"},
        {"2-byte pair", "\xd8\xb9\xd8\xb1"},
        {"3-byte then 2-byte", "\xe2\x80\x99\xd8\xa8"},
    };
    for (const auto &k : kernels())
        for (const auto &s : sequences)
            for (bool arabic : {false, true})
                QTest::addRow("%s/%s in %s", k.name, s.name, arabic ? "Arabic" : "ASCII")
                    << reinterpret_cast<void *>(k.fn) << QByteArray(s.utf8) << arabic;
}

// The sequence at every offset around the first two 64-byte block boundaries,
// with filler before and after it, and with the text ending right after it.
void TestUtf16::aroundBlockBoundaries()
{
    QFETCH(void *, kernel);
    QFETCH(QByteArray, sequence);
    QFETCH(bool, arabicFiller);
    const auto fn = reinterpret_cast<Kernel>(kernel);
    for (int offset = 0; offset <= 140; ++offset) {
        const QByteArray head = filler(arabicFiller, offset) + sequence;
        for (const QByteArray &utf8 : {head, head + filler(arabicFiller, 75), head + filler(arabicFiller, 140)}) {
            const QString got = transcode(fn, utf8);
            const QString want = QString::fromUtf8(utf8);
            if (got != want)
                QFAIL(qPrintable(u"offset %1, %2 bytes: got %3 units, want %4; first difference at unit %5"_qs
                                     .arg(offset)
                                     .arg(utf8.size())
                                     .arg(got.size())
                                     .arg(want.size())
                                     .arg(std::mismatch(got.begin(), got.end(), want.begin(), want.end()).first
                                          - got.begin())));
        }
    }
}

void TestUtf16::randomRoundTrip_data()
{
    asciiLengths_data();
}

// Random valid texts: code points to UTF-16 (Qt) to UTF-8 and back through the
// transcoder.
void TestUtf16::randomRoundTrip()
{
    QFETCH(void *, kernel);
    const auto fn = reinterpret_cast<Kernel>(kernel);
    QRandomGenerator rng(20240611);
    for (int i = 0; i < 3000; ++i) {
        const int length = rng.bounded(i < 2000 ? 80 : 400);
        std::u32string codePoints;
        for (int j = 0; j < length; ++j)
            codePoints += randomCodePoint(rng);
        const QString text = QString::fromUcs4(codePoints.data(), qsizetype(codePoints.size()));
        const QByteArray utf8 = text.toUtf8();
        const QString got = transcode(fn, utf8);
        if (got != text)
            QFAIL(qPrintable(u"string %1 (%2 bytes): %3"_qs.arg(i).arg(utf8.size()).arg(QString::fromLatin1(utf8.toHex(' ')))));
    }
}

void TestUtf16::invalidStaysInBounds_data()
{
    QTest::addColumn<void *>("kernel");
    QTest::addColumn<QByteArray>("bytes");

    const QByteArray ascii63(63, 'a');
    const struct
    {
        const char *name;
        QByteArray bytes;
    } cases[] = {
        {"lone 2-byte lead", "\xd8"},
        {"lone 3-byte lead", "\xe2"},
        {"lone 4-byte lead", "\xf0"},
        {"truncated 4-byte", "\xf0\x9f\x98"},
        {"leads only", QByteArray(200, '\xf4')},
        {"0xFF bytes", QByteArray(130, '\xff')},
        {"continuations only", QByteArray(130, '\x80')},
        {"2-byte lead ending a block", ascii63 + "\xd8"},
        {"4-byte lead ending a block", ascii63 + "\xf0\x9f"},
        {"lead before a block's last byte, then end", QByteArray(62, 'a') + "\xc3\xc3"},
        {"overlong and surrogate forms", "\xc0\x80\xe0\x80\x80\xed\xa0\x80\xf0\x80\x80\x80\xf8\x88\x80\x80\x80"},
    };
    for (const auto &k : kernels())
        for (const auto &c : cases)
            QTest::addRow("%s/%s", k.name, c.name) << reinterpret_cast<void *>(k.fn) << c.bytes;
}

// Units are unspecified; transcode() itself fails (or the fence faults) when
// the kernel strays outside the buffers. Random bytes after the table.
void TestUtf16::invalidStaysInBounds()
{
    QFETCH(void *, kernel);
    QFETCH(QByteArray, bytes);
    const auto fn = reinterpret_cast<Kernel>(kernel);
    QVERIFY(transcode(fn, bytes) != u"<out of range>"_qs);

    QRandomGenerator rng(quint32(qHash(bytes)));
    for (int i = 0; i < 200; ++i) {
        QByteArray noise(rng.bounded(1, 200), Qt::Uninitialized);
        for (char &c : noise)
            c = char(rng.bounded(256) | (rng.bounded(2) ? 0x80 : 0));
        QVERIFY(transcode(fn, bytes + noise) != u"<out of range>"_qs);
        QVERIFY(transcode(fn, noise + bytes) != u"<out of range>"_qs);
    }
}

QTEST_GUILESS_MAIN(TestUtf16)
#include "tst_utf16.moc"

#include "json/StringArena.h"

#include "text/Utf16.h"

#include <climits>

namespace tavelin::json {

namespace {

// The count a block starts with while it is filled; far above the number of
// strings one block can hold (each takes at least two units).
constexpr int reserve = INT_MAX / 2;
static_assert(StringArena::blockUnits / 2 < reserve);

thread_local StringArena *currentArena = nullptr;

} // namespace

StringArena::StringArena(qsizetype sizeHint)
    : blockSize(qBound(qsizetype(16), sizeHint + 1, blockUnits))
{
}

StringArena::~StringArena()
{
    seal();
}

StringArena *StringArena::current()
{
    return currentArena;
}

StringArena::Scope::Scope(StringArena &arena)
    : previous(currentArena)
{
    currentArena = &arena;
}

StringArena::Scope::~Scope()
{
    currentArena = previous;
}

void StringArena::seal()
{
    if (!block)
        return;
    // Everyone who dropped a string of this block has already counted down;
    // take back the reserve that was never handed out.
    const int unused = reserve - handedOut;
    if (block->ref_.fetchAndAddOrdered(-unused) == unused)
        QTypedArrayData<char16_t>::deallocate(block);
    block = nullptr;
    next = end = nullptr;
    handedOut = 0;
}

QString StringArena::make(std::string_view utf8)
{
    const auto size = qsizetype(utf8.size());
    if (size == 0)
        return QString(u""_qs); // empty, not null, like QString::fromUtf8("")
    if (size > blockSize / 4) {
        QString own(size, Qt::Uninitialized);
        char16_t *out = reinterpret_cast<char16_t *>(own.data());
        own.truncate(text::utf8ToUtf16(utf8.data(), utf8.size(), out) - out);
        return own;
    }
    // A UTF-8 text never needs more UTF-16 units than it has bytes; one more
    // for the terminating zero.
    if (!block || end - next < size + 1) {
        seal();
        auto [header, data] = QTypedArrayData<char16_t>::allocate(blockSize);
        Q_CHECK_PTR(header);
        header->ref_.storeRelaxed(reserve);
        block = header;
        next = data;
        end = data + blockSize;
    }
    char16_t *const begin = next;
    char16_t *const stop = text::utf8ToUtf16(utf8.data(), utf8.size(), begin);
    *stop = u'\0';
    next = stop + 1;
    ++handedOut;
    return QString(QStringPrivate(block, begin, stop - begin));
}

} // namespace tavelin::json

#pragma once

// Strings for decoded records, carved out of shared blocks.
//
// A catalogue reply holds tens of thousands of short texts. Giving each its
// own heap allocation costs more than reading the JSON itself, so while a
// reply is decoded its strings are written one after another into large
// blocks, and each QString refers to its slice of a block. The block is
// reference counted like any QString data: it is freed when the last string
// that uses it is gone.
//
// The slices are ordinary QStrings to everyone else: each is followed by a
// terminating zero, copies share the block, and any change detaches (a slice
// that is the block's last user may grow into the block, over texts nobody
// holds any more). A string that outlives its reply keeps its whole block
// alive, which is why blocks are kept small.
//
// While a block is being filled its count starts at a large reserve, so that
// strings handed out and dropped again (a record that fails to decode) never
// free it early; sealing the block takes back the unused part of the reserve.

#include <QString>

#include <string_view>

namespace tavelin::json {

class StringArena {
public:
    // `sizeHint`: the size of the document, which bounds the units all its
    // strings need; small documents get small blocks.
    explicit StringArena(qsizetype sizeHint = blockUnits);
    ~StringArena();
    StringArena(const StringArena &) = delete;
    StringArena &operator=(const StringArena &) = delete;

    // The string for `utf8`, which must be valid UTF-8.
    QString make(std::string_view utf8);

    // Units of each block at most; a text longer than a quarter of a block
    // gets its own allocation.
    static constexpr qsizetype blockUnits = 32 * 1024;

    // The arena the decoder on this thread is filling, if any.
    static StringArena *current();

    // Makes `arena` the current one for its lifetime.
    class Scope {
    public:
        explicit Scope(StringArena &arena);
        ~Scope();
        Scope(const Scope &) = delete;
        Scope &operator=(const Scope &) = delete;

    private:
        StringArena *previous;
    };

private:
    void seal();

    qsizetype blockSize;
    QTypedArrayData<char16_t> *block = nullptr;
    char16_t *next = nullptr;
    char16_t *end = nullptr;
    int handedOut = 0;
};

} // namespace tavelin::json

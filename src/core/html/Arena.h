#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace tavelin::html {

// A bump allocator that owns every byte gumbo allocates for one document.
// Freeing is a no-op; the whole tree goes at once when the arena dies. That
// makes tear-down O(1) and, unlike gumbo's own destroy function, free of
// recursion, so a document nested arbitrarily deep is released safely.
class Arena
{
public:
    Arena() = default;
    ~Arena();
    Arena(const Arena &) = delete;
    Arena &operator=(const Arena &) = delete;

    void *allocate(std::size_t size);

    // gumbo's allocator hooks; `userdata` is the arena.
    static void *gumboAllocate(void *userdata, std::size_t size);
    static void gumboFree(void *userdata, void *pointer);

private:
    struct Block {
        std::unique_ptr<std::byte[]> data;
        std::size_t size = 0;
    };
    std::vector<Block> m_blocks;
    std::byte *m_next = nullptr;
    std::size_t m_left = 0;
    std::size_t m_nextBlockSize = 64 * 1024;
};

// Arenas hand their blocks back to a small per-thread pool when they die, and
// take from it first: a page parsed after another reuses memory that is
// already mapped instead of faulting in fresh pages for every document.

} // namespace tavelin::html

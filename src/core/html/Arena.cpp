#include "html/Arena.h"

#include <algorithm>

namespace tavelin::html {

namespace {

// Blocks kept for reuse on this thread, up to a bound so that one huge page
// does not pin its memory for the life of the thread.
struct Pool {
    static constexpr std::size_t capacity = 32 * 1024 * 1024;
    std::vector<std::pair<std::unique_ptr<std::byte[]>, std::size_t>> blocks;
    std::size_t bytes = 0;
};

Pool &pool()
{
    thread_local Pool p;
    return p;
}

} // namespace

Arena::~Arena()
{
    Pool &p = pool();
    for (Block &b : m_blocks) {
        if (p.bytes + b.size > Pool::capacity)
            break;
        p.bytes += b.size;
        p.blocks.emplace_back(std::move(b.data), b.size);
    }
}

void *Arena::allocate(std::size_t size)
{
    constexpr std::size_t alignment = alignof(std::max_align_t);
    size = (size + alignment - 1) & ~(alignment - 1);
    if (size > m_left) {
        // Blocks grow geometrically up to 4 MiB; an oversized request gets a
        // block of its own.
        const std::size_t wanted = std::max(size, m_nextBlockSize);
        m_nextBlockSize = std::min<std::size_t>(m_nextBlockSize * 2, 4 * 1024 * 1024);
        Pool &p = pool();
        // The largest pooled block that is big enough, if any.
        auto best = p.blocks.end();
        for (auto it = p.blocks.begin(); it != p.blocks.end(); ++it)
            if (it->second >= wanted && (best == p.blocks.end() || it->second > best->second))
                best = it;
        if (best != p.blocks.end()) {
            p.bytes -= best->second;
            m_blocks.push_back({std::move(best->first), best->second});
            p.blocks.erase(best);
        } else {
            m_blocks.push_back({std::unique_ptr<std::byte[]>(new std::byte[wanted]), wanted});
        }
        const std::size_t blockSize = m_blocks.back().size;
        m_next = m_blocks.back().data.get();
        m_left = blockSize;
    }
    void *out = m_next;
    m_next += size;
    m_left -= size;
    return out;
}

void *Arena::gumboAllocate(void *userdata, std::size_t size)
{
    return static_cast<Arena *>(userdata)->allocate(size);
}

void Arena::gumboFree(void *, void *) {}

} // namespace tavelin::html

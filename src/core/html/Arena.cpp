#include "html/Arena.h"

#include <algorithm>

namespace tavelin::html {

void *Arena::allocate(std::size_t size)
{
    constexpr std::size_t alignment = alignof(std::max_align_t);
    size = (size + alignment - 1) & ~(alignment - 1);
    if (size > m_left) {
        // Blocks grow geometrically up to 4 MiB; an oversized request gets a
        // block of its own.
        const std::size_t blockSize = std::max(size, m_nextBlockSize);
        m_nextBlockSize = std::min<std::size_t>(m_nextBlockSize * 2, 4 * 1024 * 1024);
        m_blocks.push_back({std::unique_ptr<std::byte[]>(new std::byte[blockSize]), blockSize});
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

#include "LargeBuffers.h"

#include <cstdint>

#ifdef Q_OS_LINUX
#include <sys/mman.h>
#endif

namespace quillory {

void adviseLargeBuffer(char *data, qsizetype size)
{
#if defined(Q_OS_LINUX) && defined(MADV_HUGEPAGE)
    constexpr std::uintptr_t hugePage = 2 * 1024 * 1024;
    const auto start = reinterpret_cast<std::uintptr_t>(data);
    const std::uintptr_t first = (start + hugePage - 1) & ~(hugePage - 1);
    const std::uintptr_t last = (start + std::uintptr_t(size)) & ~(hugePage - 1);
    if (size <= 0 || last <= first)
        return;
    // Only whole huge pages inside the buffer; a refusal leaves ordinary pages, which is fine.
    static_cast<void>(::madvise(reinterpret_cast<void *>(first), last - first, MADV_HUGEPAGE));
#else
    Q_UNUSED(data);
    Q_UNUSED(size);
#endif
}

void prepareLargeBuffer(char *data, qsizetype size)
{
    adviseLargeBuffer(data, size);
#if defined(Q_OS_LINUX) && defined(MADV_POPULATE_WRITE)
    constexpr std::uintptr_t page = 4096;
    const auto start = reinterpret_cast<std::uintptr_t>(data);
    const std::uintptr_t first = (start + page - 1) & ~(page - 1);
    const std::uintptr_t last = (start + std::uintptr_t(size)) & ~(page - 1);
    if (size <= 0 || last <= first)
        return;
    // Older systems refuse the request; the pages then come in one by one as before.
    static_cast<void>(
        ::madvise(reinterpret_cast<void *>(first), last - first, MADV_POPULATE_WRITE));
#endif
}

} // namespace quillory

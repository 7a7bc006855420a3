// The record file is read forward, without an index of the whole document, and read again whole
// when the forward reader leaves it. The forward reader must never take a file the whole reader
// refuses, nor read one differently, whether the buffer has room past its end or is copied.

#include "FuzzCheck.h"
#include "model/ManuscriptJson.h"

#include <cstddef>
#include <cstdint>

using namespace quillory;

namespace {

void checkForward(const QByteArray &bytes, const Expected<QList<Manuscript>> &whole)
{
    const std::optional<QList<Manuscript>> forward = decodeRecordFileForward(bytes);
    if (!forward)
        return;
    QUILLORY_FUZZ_CHECK(whole.ok(), "the forward reader took a file the whole reader refuses");
    QUILLORY_FUZZ_CHECK(*forward == *whole, "the two readers read the records differently");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray exact(reinterpret_cast<const char *>(data), qsizetype(size));
    const Expected<QList<Manuscript>> whole = decodeRecordFileWhole(exact);
    checkForward(exact, whole);
    QByteArray roomy = exact;
    roomy.reserve(roomy.size() + 64);
    checkForward(roomy, whole);
    return 0;
}

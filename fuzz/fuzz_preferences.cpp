// The preferences file is read at every start: no content may crash the decoder, and what it
// accepts must be written back and read again unchanged.

#include "FuzzCheck.h"
#include "model/ManuscriptJson.h"

#include <cstddef>
#include <cstdint>

using namespace quillory;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const Expected<AppPreferences> decoded = decodePreferences(bytes);
    if (!decoded) {
        QUILLORY_FUZZ_CHECK(!decoded.errorMessage().isEmpty(), "a refusal without a message");
        return 0;
    }
    const Expected<AppPreferences> again = decodePreferences(encodePreferences(*decoded));
    QUILLORY_FUZZ_CHECK(again.ok(), "written preferences do not load again");
    QUILLORY_FUZZ_CHECK(*again == *decoded, "writing and reading again changed the preferences");
    return 0;
}

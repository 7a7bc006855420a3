// The dates and statuses of an imported sheet are free text: no text may crash their parsing,
// and a date that reads is a valid day, read the same way twice.

#include "FuzzCheck.h"
#include "import/ImportValues.h"

#include <cstddef>
#include <cstdint>

using namespace quillory;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const QDate today(2026, 3, 14);
    for (const DayMonthOrder order : {DayMonthOrder::dayFirst, DayMonthOrder::monthFirst}) {
        const std::optional<QDate> date = parseImportDate(text, order, today);
        QUILLORY_FUZZ_CHECK(!date || date->isValid(), "an invalid date read");
        QUILLORY_FUZZ_CHECK(date == parseImportDate(text, order, today), "a date read twice");
    }
    (void)decideDateOrder(text.split(u'\n'));
    const std::optional<ManuscriptStatus> status = parseImportStatus(text);
    QUILLORY_FUZZ_CHECK(!status || parseImportStatus(statusKey(text)) == status,
                        "a status lost by its key");
    return 0;
}

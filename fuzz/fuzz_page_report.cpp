// The page report is made by a script inside a journal's web page, so a hostile or broken page
// decides every byte of it. Reading it, and everything a check then does with its texts (the
// sign-in test and the status rules), must never crash or hang.

#include "FuzzCheck.h"
#include "monitor/PageReport.h"
#include "monitor/StatusRules.h"

#include <QVariant>

#include <cstddef>
#include <cstdint>

using namespace quillory;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    // The script's value reaches the monitor as a text, or as anything else a page can return.
    const Expected<PageReport> report = readPageReport(QVariant(QString::fromUtf8(bytes)));
    QUILLORY_FUZZ_CHECK(!readPageReport(QVariant(bytes)).ok(), "a non-text value was read");
    if (!report) {
        QUILLORY_FUZZ_CHECK(!report.errorMessage().isEmpty(), "a refusal without a message");
        return 0;
    }
    const StatusRules::PageVerdict verdict = report->verdict();
    QUILLORY_FUZZ_CHECK(!(verdict.signInRequired && verdict.status),
                        "a sign-in page with a status");
    return 0;
}

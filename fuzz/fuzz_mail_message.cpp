// The mail adapter takes whatever a mail folder holds (a damaged mbox, a message from anyone).
// It must never crash or hang, and whatever it makes of the bytes must go through the rules and
// the proposal, which also see the same bytes as pasted text.

#include "FuzzCheck.h"
#include "mail/LetterRules.h"
#include "mail/MailMessage.h"
#include "mail/MailProposal.h"
#include "mail/MimeAdapter.h"
#include "mail/MimeLoader.h"
#include "mime/GMimeReader.h"

#include <cstddef>
#include <cstdint>

using namespace quillory;

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    static const GMimeReader reader;
    MimeLoader::setReaderForTesting(&reader);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    if (const std::optional<MailMessage> message = messageFromBytes(bytes)) {
        const std::optional<MailProposal> proposal = proposalFor(*message, {});
        QUILLORY_FUZZ_CHECK(!proposal || !proposal->paper, "a proposal matched no paper at all");
        if (proposal)
            QUILLORY_FUZZ_CHECK(!proposalJsonLine(*proposal, {}).contains('\n'),
                                "a proposal's JSON line holds a line break");
    }
    const MailMessage pasted = messageFromPastedText(QString::fromUtf8(bytes));
    const LetterReading reading = readLetter(pasted);
    QUILLORY_FUZZ_CHECK(reading.status || reading.score == 0, "a score without a decision");
    return 0;
}

// The record-file decoder takes files from anywhere (a restored backup, a damaged disk). It must
// never crash, every refusal must say why, and whatever it accepts must survive a save and a
// second load unchanged, but for half surrogate pairs, which have no UTF-8 form and are saved as
// U+FFFD by design.

#include "FuzzCheck.h"
#include "model/ManuscriptJson.h"

#include <cstddef>
#include <cstdint>

using namespace quillory;

namespace {

void replaceLoneSurrogates(QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
        else if (c.isSurrogate())
            text[i] = QChar::ReplacementCharacter;
    }
}

void replaceLoneSurrogates(std::optional<QString> &text)
{
    if (text)
        replaceLoneSurrogates(*text);
}

// The records as a save writes them: every text with its lone surrogates replaced.
QList<Manuscript> asSaved(QList<Manuscript> records)
{
    for (Manuscript &m : records) {
        for (QString *text : {&m.title, &m.journal, &m.correspondingAuthor, &m.manuscriptID,
                              &m.journalURL, &m.doi, &m.notes})
            replaceLoneSurrogates(*text);
        replaceLoneSurrogates(m.group);
        replaceLoneSurrogates(m.lastWebCheckMessage);
        for (StatusHistoryEntry &entry : m.history) {
            replaceLoneSurrogates(entry.note);
            replaceLoneSurrogates(entry.messageID);
        }
        if (m.attachments) {
            for (ManuscriptAttachment &attachment : *m.attachments) {
                replaceLoneSurrogates(attachment.fileName);
                replaceLoneSurrogates(attachment.relativePath);
            }
        }
    }
    return records;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const Expected<QList<Manuscript>> decoded = decodeRecordFile(bytes);
    if (!decoded) {
        QUILLORY_FUZZ_CHECK(!decoded.errorMessage().isEmpty(), "a refusal without a message");
        return 0;
    }
    const Expected<QList<Manuscript>> again = decodeRecordFile(encodeRecordFile(*decoded));
    QUILLORY_FUZZ_CHECK(again.ok(), "a saved file does not load again");
    QUILLORY_FUZZ_CHECK(*again == asSaved(*decoded),
                        "saving and loading again changed the records");
    return 0;
}

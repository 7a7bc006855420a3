// A full backup archive comes from anywhere (a download, a synced folder): its check must never
// crash or leak, every refusal must say why and that nothing changed, and what it accepts may
// only name managed files that stay inside the database folder.

#include "FuzzCheck.h"
#include "backup/BackupArchive.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

using namespace quillory;
using namespace Qt::StringLiterals;

namespace {

bool staysBelowAttachments(const QString &name)
{
    if (!name.startsWith(u"Attachments/"_s) || name.endsWith(u'/'))
        return false;
    for (const QString &part : name.split(u'/')) {
        if (part.isEmpty() || part == u"."_s || part == u".."_s)
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // One file, rewritten for every input: the check reads archives from the disk only.
    static const QTemporaryDir folder;
    static const QString path = folder.filePath(u"input.zip"_s);
    QFile file(path);
    QUILLORY_FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate),
                        "the input file can't be written");
    file.write(reinterpret_cast<const char *>(data), qint64(size));
    file.close();

    const Expected<ArchiveContents> contents = BackupArchive::inspect(path);
    if (!contents) {
        QUILLORY_FUZZ_CHECK(contents.errorMessage().endsWith(u"Nothing was changed."_s),
                            "a refusal that does not say nothing changed");
        return 0;
    }
    QUILLORY_FUZZ_CHECK(contents->paperCount() <= contents->records.size(),
                        "more papers than records");
    for (const QString &name : contents->files)
        QUILLORY_FUZZ_CHECK(staysBelowAttachments(name), "a managed file that leads out");
    return 0;
}

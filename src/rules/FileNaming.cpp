/*
 * Builds the names of exported and backup files; a group label passes through safeFilename first.
 */
#include "FileNaming.h"

#include "model/Manuscript.h"

using namespace Qt::StringLiterals;

namespace quillory {

QString safeFilename(const QString &text)
{
    static constexpr QStringView refused = u"/\\:?%*|\"<>";
    QString result = text;
    // Characters are swapped one for one before the trimming: “ A/B: C ” becomes “A-B- C”.
    for (QChar &c : result) {
        if (refused.contains(c))
            c = u'-';
    }
    return trimmed(result);
}

QString exportFileName(const std::optional<QString> &group, const QString &extension)
{
    QString name = u"Quillory"_s;
    if (group)
        name += u'-' + safeFilename(*group);
    return name + u'.' + extension;
}

QString backupFileName()
{
    return u"Quillory-backup.json"_s;
}

} // namespace quillory

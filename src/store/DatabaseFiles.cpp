/*
 * Supplies the fixed names of a database folder's parts, and moves a symbolic link to a free,
 * time-stamped name in the same folder.
 */
#include "DatabaseFiles.h"

#include "model/Clock.h"
#include "model/FileIO.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace quillory {

QString recordFileName()
{
    return u"manuscripts.json"_s;
}

QString preferencesFileName()
{
    return u"preferences.json"_s;
}

QString attachmentsFolderName()
{
    return u"Attachments"_s;
}

std::optional<QString> moveLinkAside(const QString &path)
{
    constexpr int maxNames = 1000;
    const QFileInfo link(path);
    const QString stem = link.completeBaseName() + u".unreadable-"_s +
                         Clock::now().toUTC().toString(u"yyyyMMdd'T'HHmmss'Z'"_s);
    for (int attempt = 1; attempt <= maxNames; ++attempt) {
        // The first name has no number; the second attempt ends in "-2.json".
        const QString name = attempt == 1 ? stem + u".json"_s : stem + u"-%1.json"_s.arg(attempt);
        QString aside = link.dir().filePath(name);
        // exists() follows links and is false for a dangling one, so a link under that name needs
        // its own check.
        if (QFileInfo::exists(aside) || isLink(aside))
            continue;
        if (!QFile::rename(path, aside))
            return std::nullopt;
        syncFolderOf(aside);
        return aside;
    }
    return std::nullopt;
}

} // namespace quillory

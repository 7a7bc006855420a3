/*
 * Stores unreadable bytes under a new time-stamped name, unless a search by content finds them
 * already kept. Repeated calls with the same bytes therefore answer an existing path while that
 * copy stays readable.
 */
#include "KeptAside.h"

#include "model/Clock.h"
#include "model/FileIO.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <optional>

using namespace Qt::StringLiterals;

namespace quillory {

namespace {

constexpr int maxNames = 1000;

} // namespace

std::optional<QString> identicalKeptCopy(const QString &folder, const QString &stem,
                                         const QByteArray &bytes)
{
    const QFileInfoList copies = QDir(folder).entryInfoList({stem + u".unreadable-*.json"_s},
                                                            QDir::Files | QDir::Hidden, QDir::Name);
    for (const QFileInfo &copy : copies) {
        // Sizes are compared first, so only copies of equal length are read.
        if (copy.size() != bytes.size())
            continue;
        const Expected<QByteArray> kept = readWholeFile(copy.filePath());
        // A copy that cannot be read counts as no match, not as a failure.
        if (kept && *kept == bytes)
            return copy.filePath();
    }
    return std::nullopt;
}

Expected<QString> keepUnreadableCopy(const QString &folder, const QString &stem,
                                     const QByteArray &bytes)
{
    if (const std::optional<QString> kept = identicalKeptCopy(folder, stem, bytes))
        return *kept;
    const QString name =
        stem + u".unreadable-"_s + Clock::now().toUTC().toString(u"yyyyMMdd'T'HHmmss'Z'"_s);
    // The stamp has whole seconds, so a different content kept within the same second finds the
    // name taken and gets “-2” before “.json”.
    for (int attempt = 1; attempt <= maxNames; ++attempt) {
        const QString path = QDir(folder).filePath(
            attempt == 1 ? name + u".json"_s : name + u"-%1.json"_s.arg(attempt));
        if (QFileInfo::exists(path))
            continue;
        // A failed write ends the search; only a taken name leads to another attempt.
        if (const Outcome written = writeFileAtomically(path, bytes); !written)
            return written.error();
        return path;
    }
    return Error{
        QCoreApplication::translate("KeptAside", "There is no free name for a copy in “%1”.")
            .arg(nativePath(folder))};
}

} // namespace quillory

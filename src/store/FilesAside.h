#pragma once

#include "model/Result.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <optional>

namespace quillory {

// The managed files of deleted papers, moved aside rather than removed so that undoing the
// deletion brings them back: "Snapshots/Deleted Files/<UTC time>-<record id>/" holds each
// under its own path in the database. What was set aside more than keptDays ago goes.
class FilesAside final
{
public:
    static constexpr int keptDays = 30;

    explicit FilesAside(QString databaseFolder);

    // Moves these managed files (paths relative to the database folder, under "Attachments/")
    // of the record `recordID` into a new folder of their own.
    Outcome setAside(const QUuid &recordID, const QStringList &relativePaths,
                     const QDateTime &now) const;
    // Moves back each of these files of `recordID` that is missing at its place, from the
    // latest folder that holds it; answers the paths that came back.
    QStringList bringBack(const QUuid &recordID, const QStringList &relativePaths) const;
    // Removes the folders set aside more than keptDays before `now`; answers their paths.
    QStringList prune(const QDateTime &now) const;

    QString folder() const;
    // Whether `relativePath` names a managed file, plainly spelt: a path that leads elsewhere
    // (the record file, through "..") is never moved.
    static bool isManagedPath(const QString &relativePath);

private:
    std::optional<QString> freeName(const QString &stem) const;
    QStringList foldersOf(const QUuid &recordID) const;
    bool moveInside(const QString &fromRelative, const QString &toRelative) const;

    QString m_databaseFolder;
};

} // namespace quillory

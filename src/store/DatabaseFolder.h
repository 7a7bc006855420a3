#pragma once

#include "model/Result.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>

namespace quillory {

// What a folder offered to hold the database holds.
enum class FolderContent {
    empty,    // nothing but hidden entries (a sync tool's own markers): a database can go there
    database, // a "manuscripts.json": a database to open
    other,    // anything else: never written into
};

// Copying and moving a database folder: the records, the preferences, the deletions, the
// managed files, the snapshots, what the reminders have shown and the calendar file. Other files
// in the folder (files kept aside, a sync tool's markers) stay.
class DatabaseFolder final
{
    Q_DECLARE_TR_FUNCTIONS(DatabaseFolder)

public:
    static FolderContent inspect(const QString &folder);
    // Whether `folder` is `container` itself or lies inside it, however either is spelled.
    static bool isWithin(const QString &folder, const QString &container);
    // Whether the two name one folder, however either is spelled.
    static bool isSameFolder(const QString &one, const QString &other);

    // Copies the database in `from` into `to`, which must hold none of its files, then reads
    // every copy back and compares it with its original byte for byte. The paths copied,
    // relative to both folders; on any failure what was copied is removed again, so `to` is as
    // it was, and the originals are never touched.
    static Expected<QStringList> copy(const QString &from, const QString &to);
    // Removes what copy() made in `to` (after a copy that is not going to be used).
    static void removeCopy(const QString &to, const QStringList &copied);
    // Deletes the originals of a verified copy in `to`, and the folders under "Attachments"
    // that this leaves empty. An original that no longer matches its copy stays, but for the
    // files the program rewrites itself (reminders shown, calendar), which go once their copy
    // is there. The relative paths of the files that stayed.
    static QStringList removeOriginals(const QString &from, const QString &to,
                                       const QStringList &copied);
};

} // namespace quillory

#pragma once

#include "model/Manuscript.h"
#include "model/Result.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace quillory {

class ManuscriptStore;

// What a full backup archive holds, once every entry's name was found safe and its records
// and preferences were read.
struct ArchiveContents
{
    QList<Manuscript> records;
    std::optional<AppPreferences> preferences;
    // The managed files, as paths relative to the database folder ("Attachments/…").
    QStringList files;
    int paperCount() const;
};

// How a restore from an archive went.
struct ArchiveRestore
{
    int papers = 0;
    int files = 0;
    // The snapshot of the records before the restore.
    QString snapshot;
    // Where files the archive replaced with different content were kept, if any were.
    std::optional<QString> replacedFilesKeptIn;
};

// One zip archive holding the whole database: "manuscripts.json", "preferences.json" and the
// managed files under "Attachments/". An archive is read only after all of it was checked:
// entries whose names lead out of the database folder (absolute, "..", symbolic links) or whose
// data is damaged refuse the whole archive, before anything in the database changes.
class BackupArchive final
{
public:
    // Writes the store's records and preferences file and every managed file to `destination`,
    // whole or not at all.
    static Outcome write(const ManuscriptStore &store, const QString &destination);

    // True when the file starts like a zip archive (as opposed to a JSON backup).
    static bool isArchive(const QString &path);

    // Checks every entry's name and reads the records and preferences.
    static Expected<ArchiveContents> inspect(const QString &path);

    // Restores the records, the preferences and the managed files from the archive, after a
    // snapshot of the records. Files are first unpacked into a temporary folder inside the
    // database folder and checked there; only then does anything move into place. Managed
    // files the archive does not hold stay; one it replaces with other content is kept aside.
    static Expected<ArchiveRestore> restore(ManuscriptStore &store, const QString &path,
                                            const QDateTime &now);
};

} // namespace quillory

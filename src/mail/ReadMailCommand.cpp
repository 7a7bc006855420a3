/*
 * Turns mail paths into lines of JSON. The records are read once, before any letter, and the same
 * list goes to the proposer and to the line writer. One reader then takes the paths in the order
 * given, and its messages pass one by one through the proposer. Trouble with the record file or
 * with single letters is told and passed over; a batch failure ends the run.
 */
#include "ReadMailCommand.h"

#include "MailFolderReader.h"
#include "MailProposal.h"
#include "model/FileIO.h"
#include "model/ManuscriptJson.h"
#include "store/DatabaseFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace quillory {

namespace {

struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(ReadMailCommand)
};

// The records as the file holds them now; none when there is no database yet. A file that
// can't be read is told, and the letters are still read, matched to no paper.
QList<Manuscript> recordsIn(const QString &folder, QTextStream &errors)
{
    const QString path = QDir(folder).filePath(recordFileName());
    // Tested first because readWholeFile reports a missing file as an error, and a folder without
    // a database is no error here.
    if (!QFileInfo::exists(path))
        return {};
    const Expected<QByteArray> bytes = readWholeFile(path);
    if (!bytes) {
        errors << Texts::tr("quillory: %1: %2\n").arg(nativePath(path), bytes.errorMessage());
        return {};
    }
    Expected<QList<Manuscript>> records = decodeRecordFile(*bytes);
    if (!records) {
        errors << Texts::tr("quillory: %1: %2\n").arg(nativePath(path), records.errorMessage());
        return {};
    }
    return *records;
}

} // namespace

int readMailCommand(const QStringList &paths, const QString &folder, QTextStream &out,
                    QTextStream &errors)
{
    const QList<Manuscript> records = recordsIn(folder, errors);
    const MailProposer proposer(records);
    MailFolderReader reader;
    for (const QString &path : paths) {
        const MailFolderReader::Batch batch = reader.readNew(path);
        if (!batch.failure.isEmpty()) {
            errors << Texts::tr("quillory: %1\n").arg(batch.failure);
            errors.flush();
            return 1;
        }
        // These don't change the exit code: if one of ten letters is unreadable, it is named and
        // the result can still be 0.
        for (const QString &unreadable : batch.unreadable)
            errors << Texts::tr("quillory: can’t read “%1”.\n").arg(nativePath(unreadable));
        for (const MailMessage &message : batch.messages) {
            if (const std::optional<MailProposal> proposal = proposer.proposalFor(message))
                out << proposalJsonLine(*proposal, records) << '\n';
        }
    }
    out.flush();
    errors.flush();
    return 0;
}

} // namespace quillory

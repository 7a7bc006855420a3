#pragma once

#include <QString>
#include <QStringList>
#include <QTextStream>

namespace quillory {

// "--read-mail": reads the letters in `paths` (message files, mbox files, Maildirs, mail
// folders) and prints each proposal they make about the papers of the database in `folder` as
// one line of JSON on `out`. Changes nothing and writes nothing into the database folder; it
// reads the record file alone and takes no lock, so it never waits for a running program.
// Each path that cannot be read is named on `errors`. Returns the exit code: 0, or 1 when no
// letter can be read at all (the letter reader is missing), which is told on `errors`.
int readMailCommand(const QStringList &paths, const QString &folder, QTextStream &out,
                    QTextStream &errors);

} // namespace quillory

#pragma once

#include "MimeReader.h"
#include "model/Result.h"

#include <QCoreApplication>
#include <QStringList>

namespace quillory {

// Finds and loads the letter reader plugin the first time a letter is read, on whichever
// thread that is; once loaded it stays for the life of the process. A failed look is not
// remembered: the next letter looks again.
class MimeLoader
{
    Q_DECLARE_TR_FUNCTIONS(MimeLoader)

public:
    // The reader, or a sentence for the user saying why no letter can be read.
    [[nodiscard]] static Expected<const MimeReader *> reader();
    // The plugin's file name inside the folders looked in.
    static QString fileName();
    // The folders looked in, in order.
    static QStringList searchFolders();

    // For tests: looks in `folders` instead; an empty list restores the program's own.
    static void setSearchFoldersForTesting(const QStringList &folders);
    // For tests and the fuzzer, which compile the reader in: answers `reader` from now on;
    // none forgets whichever reader was answered, so that the next letter looks again.
    static void setReaderForTesting(const MimeReader *reader);
};

} // namespace quillory

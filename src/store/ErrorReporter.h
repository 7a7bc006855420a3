#pragma once

#include <QString>

namespace quillory {

// How the store shows the failures the user must see (an unreadable database at start, a save
// that failed): the application gives it the real alert, tests record what was shown.
class ErrorReporter
{
public:
    virtual ~ErrorReporter() = default;
    // An alert built from an error: its description and one "OK".
    virtual void showError(const QString &description) = 0;
    // The same for a database file that could not be read at start, which the user reads
    // under a title of its own.
    virtual void showUnreadableDatabase(const QString &description) { showError(description); }
    // What a merge with changes another program made decided: nothing failed, nothing was lost.
    virtual void showMergeNotice(const QString &description) { showError(description); }
};

} // namespace quillory

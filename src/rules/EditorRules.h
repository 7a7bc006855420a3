#pragma once

#include "model/Manuscript.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

namespace quillory {

// What the editor's controls hold when the user presses Save, read without any interpretation.
struct EditorEntries
{
    QString title;
    QString group;
    QString journal;
    QString correspondingAuthor;
    QString manuscriptID;
    QString journalURL;
    QString doi;
    QString notes;
    QString reminderDays;
    // The status pop-up's selected title; none when nothing is selected.
    std::optional<QString> statusTitle;
    QDateTime submissionDate;
    bool hasRevisionDeadline = false;
    QDateTime revisionDate;
    bool isPrivate = false;

    bool operator==(const EditorEntries &) const = default;
};

// A save the editor refuses, told to the user in an alert: with one "OK", or, when the user
// may save anyway, with that choice beside "Cancel".
struct EditorRefusal
{
    QString title;
    QString message;
    bool warningStyle = false;
    bool mayOverride = false;

    bool operator==(const EditorRefusal &) const = default;
};

// The title check, then the guard against a journal this work was already sent to. An edit
// that keeps the record's journal (`keptJournal`, as it was) passes the guard: going back to
// that journal was confirmed when the record was made.
std::optional<EditorRefusal> checkEditorEntries(const EditorEntries &entries,
                                                const QStringList &previousJournals,
                                                const std::optional<QString> &keptJournal = {});

// Writes the entries into `manuscript`; a new record gets its creation time and a history of
// one "Initial status" entry. Fields the editor has no control for pass through untouched.
Manuscript writeEditorEntries(Manuscript manuscript, const EditorEntries &entries, bool isNew,
                              const QDateTime &now);

// The status named by a pop-up title; no selection reads as "Submitted", an unknown title too.
ManuscriptStatus statusForPopupTitle(const std::optional<QString> &title);

// A decimal with an optional sign and nothing else, fitting a signed 64-bit integer, at least
// 1; anything else gives no reminder interval.
std::optional<qint64> parseReminderDays(const QString &text);

// The notice beside "Reusable files": which submission files a resubmission carries forward.
QString carriedForwardNotice(const QList<ManuscriptAttachment> &attachments);
// The notice beside "Submission history": the journals the work went to before.
QString previousJournalsNotice(const QStringList &previousJournals);

// The note of a resubmission's first history entry when it went back to a journal it was
// already sent to.
QString sameJournalResubmissionNote();

} // namespace quillory

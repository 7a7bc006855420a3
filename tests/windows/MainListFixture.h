#pragma once

#include "model/Manuscript.h"
#include "reminders/ReminderManager.h"
#include "store/ErrorReporter.h"

#include <QDateTime>
#include <QList>
#include <QStringList>

#include <optional>

namespace quillory::test {

// A store needs somewhere to report and to reschedule; the list tests look at neither.
class SilentErrors final : public ErrorReporter
{
public:
    void showError(const QString &description) override { shown.append(description); }
    QStringList shown;
};

class NoReminders final : public ReminderScheduling
{
public:
    void reschedule(const QList<Manuscript> &, const AppPreferences &) override {}
};

// "Now" for every list test: the day counts below are computed from it.
QDateTime listTestNow();

// A record with fixed identifiers and dates; `created` defaults to `submitted`.
Manuscript listRecord(int number, const QString &title, std::optional<QString> group,
                      const QString &journal, ManuscriptStatus status, int files,
                      const QDateTime &submitted, const QDateTime &updated,
                      const std::optional<QDateTime> &created = std::nullopt);

// Seven submissions of six works; the current papers in store order are
//   Quantum Error Correction Codes   (none)    PRX Quantum                 With Editor   0 files
//   Protein Folding ... Networks 2    Lab       Nature Methods              Under Review  2 files
//   Protein Folding ... Networks 10   lab       Cell Systems                Draft        10 files
//   Dark Matter Halo Survey           Collab X  The Astrophysical Journal   Accepted      1 file
//   Soil Microbiome Dynamics          Field     The ISME Journal            Rejected      0 files
//   Coral Reef Decline                Field     Nature Ecology & Evolution  Published     0 files
// and the dark-matter work went to "Physical Review D" first (rejected, changed last of all).
// Record ids follow the numbers given to listRecord; the soil paper's id (7) sorts after the
// coral paper's (6) although it comes first in store order, so ties show the id order.
QList<Manuscript> listFixture();
// The titles of the current papers in store order, as above.
QStringList listFixtureTitles();
// The same titles in the window's own order before any header click: the latest status change
// first.
QStringList listFixtureTitlesByLastUpdate();

} // namespace quillory::test

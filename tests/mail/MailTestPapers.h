/*
 * Supplies the mail tests with a fixed set of papers and with letters read from the fixture
 * folder. A test puts the papers into a store or passes them on as a list, then matches a letter
 * against them. The functions keep no state, so each call builds its papers afresh and a test may
 * change its own copy.
 */
#pragma once

#include "mail/MailMessage.h"
#include "mail/MimeAdapter.h"
#include "model/Manuscript.h"
#include "support/TestSupport.h"

#include <QList>
#include <QUuid>

namespace quillory::test {

// The papers the letters of tests/fixtures/mail are about, each at the status the letter finds.
inline Manuscript paper(const QString &title, const QString &journal, const QString &id,
                        ManuscriptStatus status, const QDateTime &since)
{
    Manuscript m;
    m.title = title;
    m.journal = journal;
    m.manuscriptID = id;
    m.submissionDate = since;
    m.currentStatus = status;
    // The history starts with one entry that agrees with the current status and date. A letter
    // dated before that entry counts as older than the paper's status.
    m.history = {StatusHistoryEntry(status, since, initialStatusNote())};
    return m;
}

inline QList<Manuscript> lettersPapers()
{
    // Tests pick papers by position, 0 and 5 among them, so new ones belong at the end. Two have
    // no manuscript number.
    return {
        paper(u"Echo sounding of small fish schools"_s, u"Journal of Marine Echoes"_s,
              u"MEE-20-03-251"_s, ManuscriptStatus::revisionSubmitted, utcMoment(2020, 4, 20)),
        paper(u"Tree ring signals in alpine soils"_s, u"Ecological Informatics Letters"_s,
              u"ECOINF-D-26-01884"_s, ManuscriptStatus::underReview, utcMoment(2026, 2, 1)),
        paper(u"Bodenfeuchte und Wurzelwachstum im Hochgebirge"_s, u"Zeitschrift für Bodenkunde"_s,
              QString(), ManuscriptStatus::underReview, utcMoment(2026, 1, 10)),
        paper(u"Soil crusts after wildfire"_s, u"Open Soil Review"_s, QString(),
              ManuscriptStatus::underReview, utcMoment(2026, 5, 1)),
        paper(u"Low-power gait sensing with flexible strain gauges"_s, u"Sensors"_s,
              u"sensors-4470240"_s, ManuscriptStatus::underReview, utcMoment(2026, 6, 1)),
        paper(u"Lattice counts in quiet algebras"_s, u"Journal of Quiet Algebra"_s,
              u"JQA-D-25-00310"_s, ManuscriptStatus::revisionSubmitted, utcMoment(2026, 9, 1)),
        paper(u"Spin waves in layered magnets"_s, u"Nature Quanta"_s, u"NQUANT-20-34371"_s,
              ManuscriptStatus::submitted, utcMoment(2026, 8, 1)),
    };
}

inline MailMessage letter(const QString &name)
{
    // A letter that can't be parsed becomes an empty message, and the test fails at its own
    // checks.
    const std::optional<MailMessage> message =
        messageFromBytes(readAll(sourceFile(u"fixtures/mail/"_s + name)));
    return message.value_or(MailMessage());
}

// Gives an empty title both when there is no id and when no record has it.
inline QString titleOf(const std::optional<QUuid> &id, const QList<Manuscript> &records)
{
    for (const Manuscript &record : records) {
        if (id && record.id == *id)
            return record.title;
    }
    return {};
}

} // namespace quillory::test

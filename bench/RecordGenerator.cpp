#include "RecordGenerator.h"

#include <QDateTime>
#include <QRandomGenerator>
#include <QStringList>

namespace quillory::bench {

namespace {

const QStringList titleWords = {
    QStringLiteral("Bayesian"),    QStringLiteral("inference"),   QStringLiteral("of"),
    QStringLiteral("dark"),        QStringLiteral("matter"),      QStringLiteral("halos"),
    QStringLiteral("in"),          QStringLiteral("dwarf"),       QStringLiteral("galaxies"),
    QStringLiteral("a"),           QStringLiteral("robust"),      QStringLiteral("estimator"),
    QStringLiteral("for"),         QStringLiteral("sparse"),      QStringLiteral("networks"),
    QStringLiteral("protein"),     QStringLiteral("folding"),     QStringLiteral("under"),
    QStringLiteral("stress"),      QStringLiteral("climate"),     QStringLiteral("feedback"),
    QStringLiteral("Müller-type"), QStringLiteral("cohomology"),  QStringLiteral("and"),
    QStringLiteral("the"),         QStringLiteral("\"hidden\""),  QStringLiteral("layer"),
    QStringLiteral("revisited:"),  QStringLiteral("evidence"),    QStringLiteral("from"),
    QStringLiteral("Ørsted"),      QStringLiteral("survey"),      QStringLiteral("data"),
    QStringLiteral("long-term"),   QStringLiteral("effects"),     QStringLiteral("on"),
    QStringLiteral("soil"),        QStringLiteral("microbiomes"), QStringLiteral("2D"),
};

const QStringList journals = {
    QStringLiteral("Journal of Applied Statistics"),
    QStringLiteral("Astrophysical Letters"),
    QStringLiteral("Physical Review E"),
    QStringLiteral("Nature Communications"),
    QStringLiteral("Annals of Mathematics"),
    QStringLiteral("Bioinformatics"),
    QStringLiteral("Journal of Climate"),
    QStringLiteral("Soil Biology & Biochemistry"),
    QStringLiteral("IEEE Transactions on Signal Processing"),
    QStringLiteral("Zeitschrift für Naturforschung A"),
    QStringLiteral("PLOS ONE"),
    QStringLiteral("The Lancet"),
};

const QStringList authors = {
    QStringLiteral("Ada Lovelace"), QStringLiteral("José Núñez"),   QStringLiteral("Li Wei"),
    QStringLiteral("Ngozi Okafor"), QStringLiteral("Søren Larsen"), QStringLiteral("Priya Nair"),
    QStringLiteral("Jan Nowak"),    QStringLiteral("Emma O'Brien"),
};

const QStringList groups = {
    QStringLiteral("PhD chapter 2"), QStringLiteral("ERC grant"),   QStringLiteral("Collab X"),
    QStringLiteral("Side projects"), QStringLiteral("Lab / Smith"), QStringLiteral("Students"),
};

const QStringList notes = {
    QStringLiteral("Reviewer 2 wants more simulations."),
    QStringLiteral("Editor: \"interesting, but too long\".\nCut section 4, move proofs to the "
                   "appendix, resubmit by the deadline."),
    QStringLiteral("Cover letter mentions the preprint, arXiv:2401.01234."),
    QStringLiteral("Call with co-authors on Monday; check figure 3, 5 and 7."),
};

const QStringList fileNames = {
    QStringLiteral("manuscript.pdf"),
    QStringLiteral("title page.docx"),
    QStringLiteral("highlights.txt"),
    QStringLiteral("tracked changes.pdf"),
    QStringLiteral("response to reviewers.pdf"),
    QStringLiteral("supplement_S1.zip"),
};

// Statuses a history passes through on its way to `last`.
QList<ManuscriptStatus> pathTo(ManuscriptStatus last)
{
    using S = ManuscriptStatus;
    static const QList<S> review = {S::submitted, S::withEditor, S::underReview};
    switch (last) {
    case S::draft:
        return {};
    case S::submitted:
        return {S::submitted};
    case S::withEditor:
        return review.mid(0, 2);
    case S::underReview:
        return review;
    case S::published:
        return review + QList<S>{S::minorRevision, S::revisionSubmitted, S::accepted, S::published};
    default:
        return review + QList<S>{last};
    }
}

class Generator
{
public:
    explicit Generator(quint32 seed) : m_random(seed) {}

    Manuscript record(int index);

private:
    int below(int bound) { return int(m_random.bounded(bound)); }
    bool chance(int percent) { return below(100) < percent; }
    QString title();
    void fillHistory(Manuscript &m);
    void fillFiles(Manuscript &m);

    QRandomGenerator m_random;
    const QDateTime m_end{QDate(2026, 6, 1), QTime(0, 0), Qt::UTC};
};

QString Generator::title()
{
    QStringList words;
    const int length = 5 + below(10);
    for (int i = 0; i < length; ++i)
        words.append(titleWords[below(int(titleWords.size()))]);
    words.front()[0] = words.front()[0].toUpper();
    return words.join(u' ');
}

void Generator::fillHistory(Manuscript &m)
{
    QDateTime date = m.submissionDate;
    for (ManuscriptStatus status : pathTo(m.currentStatus)) {
        m.history.append(StatusHistoryEntry(status, date, QStringLiteral("Status changed")));
        date = date.addSecs(3600LL * (24 + below(24 * 40)));
    }
    using S = ManuscriptStatus;
    if (m.currentStatus == S::minorRevision || m.currentStatus == S::majorRevision)
        m.revisionDeadline = date.addDays(30 + below(60));
    if (m.currentStatus == S::accepted || m.currentStatus == S::rejected)
        m.decisionDate = m.lastStatusDate();
    if (m.currentStatus == S::published) {
        m.publicationDate = m.lastStatusDate();
        m.doi = QStringLiteral("10.%1/j.%2").arg(1000 + below(9000)).arg(m_random.generate());
    }
}

void Generator::fillFiles(Manuscript &m)
{
    if (chance(15))
        return;
    QList<ManuscriptAttachment> files;
    const int count = below(6);
    for (int i = 0; i < count; ++i) {
        const auto type = allAttachmentTypes[below(int(allAttachmentTypes.size()))];
        const QString name = fileNames[below(int(fileNames.size()))];
        files.append(ManuscriptAttachment(
            type, name, QStringLiteral("Attachments/%1/%2").arg(uuidText(m.workID), name),
            m.submissionDate));
    }
    m.attachments = files;
}

Manuscript Generator::record(int index)
{
    Manuscript m;
    m.title = title();
    if (chance(60))
        m.group = groups[below(int(groups.size()))];
    m.journal = journals[below(int(journals.size()))];
    m.correspondingAuthor = authors[below(int(authors.size()))];
    m.manuscriptID = QStringLiteral("%1-%2-%3")
                         .arg(m.journal.left(3).toUpper())
                         .arg(2022 + below(4))
                         .arg(index, 5, 10, QLatin1Char('0'));
    m.submissionDate = m_end.addSecs(-qint64(below(3 * 365 * 24)) * 3600 - 86400 * 120);
    m.currentStatus = allStatuses[below(int(allStatuses.size()))];
    m.journalURL = QStringLiteral("https://mc.example.org/%1/track?ms=%2")
                       .arg(m.journal.left(4).toLower())
                       .arg(m.manuscriptID);
    if (chance(40))
        m.notes = notes[below(int(notes.size()))];
    if (chance(20))
        m.reminderDays = 14 + below(60);
    fillHistory(m);
    fillFiles(m);
    m.createdAt = m.submissionDate;
    m.updatedAt = m.history.isEmpty() ? m.submissionDate : m.lastStatusDate();
    return m;
}

} // namespace

QList<Manuscript> generateRecords(int count, quint32 seed)
{
    Generator generator(seed);
    QList<Manuscript> records;
    records.reserve(count);
    for (int i = 0; i < count; ++i)
        records.append(generator.record(i));
    return records;
}

} // namespace quillory::bench

/*
 * Makes manuscript records from one seeded random generator, so the order of the draws matters as
 * much as the seed: adding or moving one changes what follows. generateRecords() asks a Generator
 * for one work at a time until the list is full, then sorts it. appendWork() draws what a work's
 * submissions share and chains them in time. submission() fills one record, its history first,
 * since later dates are read from it.
 */
#include "RecordGenerator.h"

#include <QDateTime>
#include <QRandomGenerator>
#include <QStringList>

#include <algorithm>
#include <vector>

namespace quillory::bench {

namespace {

using S = ManuscriptStatus;
using namespace Qt::StringLiterals;

// Counted by m_serial, in generation order before the sort: serials 1, 251, 501 and so on.
constexpr int everyOptionalFieldEvery = 250;
// Must equal patterns times fields, 6 × 10: appendWork() draws indexes below it and uses them
// directly on m_journals.
constexpr int journalCount = 60;
// Must equal the length of `groups`, which appendWork() indexes with a draw below this number.
constexpr int groupCount = 12;

// Openings, subjects and endings are drawn independently: at most 18 × 16 × 8 = 2,304 titles, so
// large databases repeat some.
const QStringList titleOpenings = {
    u"Bayesian inference of"_s,
    u"A robust estimator for"_s,
    u"On the stability of"_s,
    u"Long-term effects of"_s,
    u"Revisiting"_s,
    u"Evidence from"_s,
    u"Scaling laws for"_s,
    u"Towards a theory of"_s,
    u"Measuring"_s,
    u"Single-cell analysis of"_s,
    u"A Schrödinger-type model of"_s,
    u"Gödel numbering and"_s,
    u"Erdős–Rényi limits of"_s,
    u"Poincaré duality in"_s,
    u"α-synuclein aggregation and"_s,
    u"Naïve priors and"_s,
    u"The \"hidden\" cost of"_s,
    u"Quantifying uncertainty in"_s,
};

const QStringList titleSubjects = {
    u"dark matter halos in dwarf galaxies"_s,
    u"sparse networks under adversarial noise"_s,
    u"protein folding under thermal stress"_s,
    u"climate feedback in Arctic permafrost"_s,
    u"soil microbiomes after wildfire"_s,
    u"Ångström-scale defects in 2D materials"_s,
    u"Møller scattering at low energies"_s,
    u"urban heat islands in São Paulo and Kraków"_s,
    u"coral reef decline across the Indo-Pacific"_s,
    u"Bézier surfaces for mesh repair"_s,
    u"the Zürich sunspot record, 1749–2025"_s,
    u"fMRI signatures of working memory"_s,
    u"cohomology of Müller-type complexes"_s,
    u"language acquisition in bilingual children"_s,
    u"graph neural networks for molecule design"_s,
    u"groundwater depletion in the Ganges basin"_s,
};

const QStringList titleEndings = {
    u""_s,
    u": a survey"_s,
    u": evidence from Ørsted survey data"_s,
    u" with applications to epidemiology"_s,
    u" — a reappraisal"_s,
    u": the 2D case"_s,
    u" in a randomized controlled trial"_s,
    u" (extended version)"_s,
};

const QStringList authors = {
    u"Ada Lovelace"_s,
    u"José Núñez"_s,
    u"Li Wei"_s,
    u"Ngozi Okafor"_s,
    u"Søren Larsen"_s,
    u"Priya Nair"_s,
    u"Jan Nowak"_s,
    u"Emma O'Brien"_s,
    u"Łucja Wróbel"_s,
    u"Nguyễn Văn An"_s,
    u"田中 花子"_s,
    u"Zoë Ångström"_s,
    u"Đorđe Petrović"_s,
    u"Antonín Dvořák"_s,
    u"Chloé Lefèvre"_s,
    u"Björk Guðmundsdóttir"_s,
    u"Mehmet Yılmaz"_s,
    u"Олена Коваленко"_s,
    u"Αλέξανδρος Παππάς"_s,
    u"Kwame Mensah"_s,
};

const QStringList journalFields = {
    u"Applied Statistics"_s, u"Climate"_s,      u"Neuroscience"_s,      u"Ecology"_s,
    u"Molecular Biology"_s,  u"Econometrics"_s, u"Materials Science"_s, u"Number Theory"_s,
    u"Public Health"_s,      u"Geophysics"_s,
};

const QStringList journalPatterns = {
    u"Journal of %1"_s,      u"Annals of %1"_s,  u"%1 Letters"_s,
    u"Zeitschrift für %1"_s, u"Reviews in %1"_s, u"Frontiers of %1 & Data"_s,
};

const QStringList groups = {
    u"PhD chapter 2"_s, u"ERC grant"_s,         u"Collab X"_s,     u"Side projects"_s,
    u"Lab / Smith"_s,   u"Students"_s,          u"Müller group"_s, u"Søndergaard cohort"_s,
    u"Postdoc 2024"_s,  u"Reviews & surveys"_s, u"Industry"_s,     u"Teaching"_s,
};

const QStringList notes = {
    u"Reviewer 2 wants more simulations."_s,
    u"Editor: \"interesting, but too long\".\nCut section 4, move proofs to the appendix, "
    u"resubmit by the deadline."_s,
    u"Cover letter mentions the preprint, arXiv:2401.01234. Prof. Dvořák agreed to be listed "
    u"as a suggested reviewer; avoid Dr. Müller (conflict of interest)."_s,
    u"Call with co-authors on Monday; check figure 3, 5 and 7. Nguyễn Văn An redoes the "
    u"statistics, 田中 花子 the English."_s,
    u"Data availability statement: Zenodo DOI pending. Funding: ERC grant 101-0042, "
    u"Søren's fellowship."_s,
    u"APC waiver requested — €2,490 otherwise."_s,
};

// The repeated entry doubles its weight: two draws in six on average.
const QStringList entryNotes = {
    u"Status changed"_s,
    u"Status changed"_s,
    u"Status changed in editor"_s,
    u"Automatically detected from journal website"_s,
    u"Editor Dr. Łucja Wróbel assigned; three referees invited."_s,
    u"Decision letter received, see notes."_s,
};

// The first name must suit AttachmentType::manuscript, with which fillEveryOptionalField() pairs
// it.
const QStringList fileNames = {
    u"manuscript.pdf"_s,          u"title page.docx"_s,           u"highlights.txt"_s,
    u"tracked changes.pdf"_s,     u"response to reviewers.pdf"_s, u"supplement_S1.zip"_s,
    u"Abbildungen_für_Zoë.pdf"_s,
};

// 60 distinct journal names, built from fields and patterns.
QStringList journalNames()
{
    QStringList names;
    for (const QString &pattern : journalPatterns) {
        for (const QString &field : journalFields)
            names.append(pattern.arg(field));
    }
    Q_ASSERT(names.size() == journalCount);
    return names;
}

// The statuses a submission passes through on its way to `last`: one to eight entries.
QList<S> pathTo(S last, bool longWay)
{
    // Each path has to end in `last`: fillHistory() sets currentStatus to that value separately,
    // and the two must agree.
    QList<S> review = {S::submitted, S::withEditor, S::underReview};
    switch (last) {
    case S::draft:
    case S::submitted:
        return {last};
    case S::withEditor:
        return review.mid(0, 2);
    case S::underReview:
        return review;
    case S::minorRevision:
    case S::majorRevision:
        return review + QList<S>{last};
    case S::revisionSubmitted:
        // The long way gives the maximum of eight entries: three review steps and five for two
        // rounds of revision.
        if (longWay)
            return review + QList<S>{S::majorRevision, S::revisionSubmitted, S::underReview,
                                     S::minorRevision, S::revisionSubmitted};
        return review + QList<S>{S::majorRevision, S::revisionSubmitted};
    case S::accepted:
        if (longWay)
            return review + QList<S>{S::minorRevision, S::revisionSubmitted, S::accepted};
        return review + QList<S>{S::accepted};
    case S::rejected:
        if (longWay)
            return review + QList<S>{S::rejected};
        return {S::submitted, S::withEditor, S::rejected};
    case S::withdrawn:
        return {S::submitted, S::withdrawn};
    case S::published:
        return review + QList<S>{S::minorRevision, S::revisionSubmitted, S::accepted, S::published};
    }
    return {last};
}

// Holds the random stream and the running serial, so one instance must make a whole database: a
// second one with the same seed would repeat the ids.
class Generator
{
public:
    explicit Generator(quint32 seed) : m_random(seed), m_journals(journalNames()) {}

    // Appends one work of one to four submissions, at most `room` of them.
    void appendWork(QList<Manuscript> &records, int room);

private:
    struct Work
    {
        QUuid workID;
        QString title;
        std::optional<QString> group;
        QString author;
        std::optional<qint64> reminderDays;
    };

    // Draws from 0 to bound - 1; bound must be positive.
    int below(int bound) { return int(m_random.bounded(bound)); }
    bool chance(int percent) { return below(100) < percent; }
    template<typename T>
    const T &pick(const QList<T> &list)
    {
        return list[below(int(list.size()))];
    }
    QString title();
    S finalStatus();
    Manuscript submission(const Work &work, const QString &journal, const QDateTime &submitted,
                          S last);
    void fillHistory(Manuscript &m, S last);
    void fillFiles(Manuscript &m);
    void fillEveryOptionalField(Manuscript &m);
    QUuid uuid();

    QRandomGenerator m_random;
    QStringList m_journals;
    // submission() raises it before use, so the first record has serial 1.
    int m_serial = 0;
    // Fixed and in UTC, so the dates depend on neither the clock nor the time zone of the machine.
    const QDateTime m_end{QDate(2026, 6, 1), QTime(0, 0), Qt::UTC};
};

QString Generator::title()
{
    return pick(titleOpenings) + u' ' + pick(titleSubjects) + pick(titleEndings);
}

S Generator::finalStatus()
{
    // Roughly how a working researcher's papers are spread over the statuses.
    static const std::pair<S, int> weights[] = {
        {S::draft, 5},
        {S::submitted, 10},
        {S::withEditor, 10},
        {S::underReview, 20},
        {S::minorRevision, 8},
        {S::majorRevision, 8},
        {S::revisionSubmitted, 8},
        {S::accepted, 8},
        {S::rejected, 10},
        {S::withdrawn, 3},
        {S::published, 10},
    };
    // The weights add up to 100, so each is a percentage. The roll is reduced row by row: 27
    // becomes 22, 12 and then 2, which is below 20 and picks underReview.
    int roll = below(100);
    for (const auto &[status, weight] : weights) {
        if (roll < weight)
            return status;
        roll -= weight;
    }
    // Reached only if the weights add up to less than 100.
    return S::underReview;
}

void Generator::fillHistory(Manuscript &m, S last)
{
    QDateTime date = m.submissionDate;
    for (S status : pathTo(last, chance(50))) {
        m.history.append(StatusHistoryEntry(status, date, pick(entryNotes), uuid()));
        // Adds 24 to 983 hours and up to 3,599 seconds, so the dates rise strictly and a gap stays
        // under 41 days; the start dates in appendWork() count on that limit.
        date = date.addSecs(3600LL * (24 + below(24 * 40)) + below(3600));
    }
    m.currentStatus = last;
    if (last == S::minorRevision || last == S::majorRevision)
        m.revisionDeadline = m.lastStatusDate().addDays(30 + below(60));
    if (last == S::accepted || last == S::rejected)
        m.decisionDate = m.lastStatusDate();
    if (last == S::published) {
        m.publicationDate = m.lastStatusDate();
        m.doi = u"10.%1/j.%2"_s.arg(1000 + below(9000)).arg(m_random.generate());
    }
}

void Generator::fillFiles(Manuscript &m)
{
    // Records from before files were kept have no list at all.
    if (chance(10))
        return;
    QList<ManuscriptAttachment> files;
    // Zero leaves an empty list, a different state from the missing list above.
    const int count = below(5);
    for (int i = 0; i < count; ++i) {
        const auto type = allAttachmentTypes[std::size_t(below(int(allAttachmentTypes.size())))];
        const QString name = pick(fileNames);
        files.append(ManuscriptAttachment(type, name,
                                          u"Attachments/%1/%2"_s.arg(uuidText(m.workID), name),
                                          m.submissionDate, uuid()));
    }
    m.attachments = files;
}

// Fills the gaps that chance left and keeps values already drawn, except for the web check fields,
// which are replaced. The status is not considered, so a draft too gets a decision date and a
// publication date.
void Generator::fillEveryOptionalField(Manuscript &m)
{
    const QDateTime last = m.lastStatusDate();
    if (!m.group)
        m.group = groups.front();
    if (m.doi.isEmpty())
        m.doi = u"10.5555/bench.%1"_s.arg(m_serial);
    if (m.notes.isEmpty())
        m.notes = notes.front();
    m.revisionDeadline = m.revisionDeadline.value_or(last.addDays(45));
    m.decisionDate = m.decisionDate.value_or(last);
    m.publicationDate = m.publicationDate.value_or(last.addDays(20));
    m.reminderDays = m.reminderDays.value_or(21);
    m.lastWebCheck = last.addSecs(7200);
    m.lastWebCheckMessage = u"Status on the journal’s page: “Under Review” (checked by Zoë)"_s;
    m.autoCheckEnabled = true;
    if (!m.attachments || m.attachments->isEmpty()) {
        m.attachments = QList<ManuscriptAttachment>{ManuscriptAttachment(
            AttachmentType::manuscript, fileNames.front(),
            u"Attachments/%1/%2"_s.arg(uuidText(m.workID), fileNames.front()), last, uuid())};
    }
}

QUuid Generator::uuid()
{
    // Version 4 layout from the seeded generator, so that the same seed gives the same ids.
    const quint32 a = m_random.generate();
    const quint32 b = m_random.generate();
    const quint32 c = m_random.generate();
    const quint32 d = m_random.generate();
    // The masks make room for the version and variant bits: a `b` of 0x1234ABCD gives 0x1234 and
    // 0x4BCD, and a top byte of 0xFF in `c` becomes 0xBF.
    return QUuid(a, ushort(b >> 16), ushort((b & 0x0fff) | 0x4000),
                 uchar(0x80 | ((c >> 24) & 0x3f)), uchar(c >> 16), uchar(c >> 8), uchar(c),
                 uchar(d >> 24), uchar(d >> 16), uchar(d >> 8), uchar(d));
}

Manuscript Generator::submission(const Work &work, const QString &journal,
                                 const QDateTime &submitted, S last)
{
    Manuscript m(Manuscript::Blank{});
    m.id = uuid();
    m.workID = work.workID;
    m.title = work.title;
    m.group = work.group;
    m.journal = journal;
    m.correspondingAuthor = work.author;
    // For "Journal of Climate", 2024 and serial 42 this is JOU-2024-000042. The serial keeps the
    // ids distinct, and the URL below needs the finished id.
    m.manuscriptID = u"%1-%2-%3"_s.arg(journal.left(3).toUpper())
                         .arg(submitted.date().year())
                         .arg(++m_serial, 6, 10, QLatin1Char('0'));
    m.submissionDate = submitted;
    m.journalURL = u"https://mc.example.org/%1/track?ms=%2"_s.arg(
        QString::number(qHash(journal) % 100000), m.manuscriptID);
    if (chance(40))
        m.notes = pick(notes);
    m.reminderDays = work.reminderDays;
    fillHistory(m, last);
    fillFiles(m);
    // Up to 3,599 seconds before the submission, while updatedAt, the sort key in
    // generateRecords(), lies up to 599 seconds after the last status.
    m.createdAt = submitted.addSecs(-below(3600));
    m.updatedAt = m.lastStatusDate().addSecs(below(600));
    if (chance(10)) {
        // Records the status page checker watches.
        m.autoCheckEnabled = true;
        m.lastWebCheck = m.updatedAt;
        m.lastWebCheckMessage = u"No change detected"_s;
    }
    // Comes last, because it keeps what the steps above have set and replaces the web check
    // fields.
    if (m_serial % everyOptionalFieldEvery == 1)
        fillEveryOptionalField(m);
    return m;
}

void Generator::appendWork(QList<Manuscript> &records, int room)
{
    Work work;
    work.workID = uuid();
    work.title = title();
    if (chance(70))
        work.group = groups[below(groupCount)];
    work.author = pick(authors);
    if (chance(20))
        work.reminderDays = 14 + below(60);

    // `room` must be at least 1. Cutting the number here, before statuses are drawn, lets a
    // shortened work still end in a status from finalStatus().
    const int submissions = std::min(room, 1 + below(4));
    // Each submission goes to a journal the work was not sent to before.
    std::vector<int> journalOrder(journalCount);
    for (int i = 0; i < journalCount; ++i)
        journalOrder[std::size_t(i)] = i;
    // Goes back up to three years beyond a margin that keeps the status dates before m_end. A
    // single submission starts at least 320 days before it, and its longest history, seven gaps of
    // under 41 days, spans less than 287. Each earlier submission adds 200 days to the margin but
    // uses under 123 for its history and at most 42 for the pause after it.
    QDateTime submitted =
        m_end.addSecs(-qint64(below(3 * 365 * 24)) * 3600 - 86400LL * (120 + 200 * submissions));
    for (int i = 0; i < submissions; ++i) {
        // A partial shuffle: position i takes a random journal from i onwards, so earlier picks
        // cannot return, and the rest of the order is left alone.
        std::swap(journalOrder[std::size_t(i)],
                  journalOrder[std::size_t(i) + std::size_t(below(journalCount - i))]);
        const bool lastOne = i == submissions - 1;
        const S last = lastOne ? finalStatus() : (chance(85) ? S::rejected : S::withdrawn);
        Manuscript m = submission(work, m_journals[journalOrder[std::size_t(i)]], submitted, last);
        // Read before the record is moved into the list. The next journal is tried 3 to 42 days
        // later.
        submitted = m.lastStatusDate().addSecs(86400LL * (3 + below(40)));
        records.append(std::move(m));
    }
}

} // namespace

QList<Manuscript> generateRecords(int count, quint32 seed)
{
    Generator generator(seed);
    QList<Manuscript> records;
    records.reserve(count);
    // Passing on the room left keeps the last work from pushing the list past `count`; a count of
    // 0 gives an empty list.
    while (records.size() < count)
        generator.appendWork(records, int(count - records.size()));
    // Stable, so records with equal updatedAt keep their generation order and the result does not
    // depend on the sort's implementation.
    std::stable_sort(records.begin(), records.end(), [](const Manuscript &a, const Manuscript &b) {
        return a.updatedAt > b.updatedAt;
    });
    return records;
}

} // namespace quillory::bench

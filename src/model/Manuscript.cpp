/*
 * Builds the in-memory records and answers questions about their dates and links. The constructors
 * give new objects their ids and dates, reading the time through Clock, while the const methods
 * work out their answer from the fields at each call and cache nothing. Day counts rest on
 * lastStatusDate, which scans the history and falls back to the submission date. The free
 * functions supply the upper-case id text, the trimming used before a link is parsed, and the
 * translated history notes.
 */
#include "Manuscript.h"

#include "Clock.h"
#include "LocalDates.h"

#include <QCoreApplication>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace quillory {

namespace {

struct HistoryNotes
{
    // The argument is the translation context under which the three notes are looked up; changing
    // it leaves them untranslated until the catalogues follow.
    Q_DECLARE_TR_FUNCTIONS(HistoryNotes)
};

} // namespace

QString initialStatusNote()
{
    return HistoryNotes::tr("Initial status");
}

QString changedInEditorNote()
{
    return HistoryNotes::tr("Status changed in editor");
}

QString detectedOnWebsiteNote()
{
    return HistoryNotes::tr("Automatically detected from journal website");
}

// Written digit by digit: every reschedule names a reminder per record, and formatting the text
// and then raising its case cost more than the rest of building that reminder.
QString uuidText(const QUuid &id)
{
    static constexpr char16_t hexDigits[] = u"0123456789ABCDEF";
    // Starts out uninitialized, so the writes below have to cover all 36 places: 8 + 4 + 4 + 4 +
    // 12 digits and four hyphens.
    QString text(36, Qt::Uninitialized);
    char16_t *out = reinterpret_cast<char16_t *>(text.data());
    // Fills its places from the right, lowest four bits first, then moves on past them. Leading
    // zeros are kept: 0x1F in 4 digits gives "001F".
    const auto put = [&out](quint64 value, int digits) {
        for (int i = digits - 1; i >= 0; --i) {
            out[i] = hexDigits[value & 0xF];
            value >>= 4;
        }
        out += digits;
    };
    put(id.data1, 8);
    *out++ = u'-';
    put(id.data2, 4);
    *out++ = u'-';
    put(id.data3, 4);
    *out++ = u'-';
    // The first two bytes of data4 form the fourth group: 0xAB and 0x0C become 0xAB0C, written
    // "AB0C".
    put(quint64(id.data4[0]) << 8 | id.data4[1], 4);
    *out++ = u'-';
    for (int i = 2; i < 8; ++i)
        put(id.data4[i], 2);
    return text;
}

QString trimmed(const QString &text)
{
    // QString::trimmed() covers every QChar::isSpace() character, which includes the Unicode
    // separators and the line breaks (LF, CR, NEL, LS, PS).
    return text.trimmed();
}

StatusHistoryEntry::StatusHistoryEntry(ManuscriptStatus status, QDateTime date, QString note,
                                       QUuid id)
    : id(id), status(status), date(std::move(date)), note(std::move(note))
{}

ManuscriptAttachment::ManuscriptAttachment(AttachmentType type, QString fileName,
                                           QString relativePath, std::optional<QDateTime> addedAt,
                                           QUuid id)
    : id(id)
    , type(type)
    , fileName(std::move(fileName))
    , relativePath(std::move(relativePath))
    , addedAt(addedAt ? *addedAt : Clock::now())
{}

Manuscript::Manuscript()
    : id(QUuid::createUuid())
    , workID(QUuid::createUuid())
    , submissionDate(Clock::now())
    , createdAt(Clock::now())
    , updatedAt(Clock::now())
{
    // The two ids must differ from the start, so an equal draw is repeated.
    while (workID == id)
        workID = QUuid::createUuid();
}

QDateTime Manuscript::lastStatusDate() const
{
    if (history.isEmpty())
        return submissionDate;
    // The first of a stable latest-first ordering is the first entry holding the latest date.
    const StatusHistoryEntry *latest = &history.front();
    // The history need not be sorted: entries dated 3, 9 and 1 May give 9 May.
    for (const StatusHistoryEntry &entry : history) {
        if (entry.date > latest->date)
            latest = &entry;
    }
    return latest->date;
}

qint64 Manuscript::daysInCurrentStatus() const
{
    return daysInCurrentStatus(Clock::now());
}

qint64 Manuscript::daysInCurrentStatus(const QDateTime &now) const
{
    // Both moments become local dates before they are compared, so 23:50 to 00:10 the next night
    // counts as one day.
    const QDate from = lastStatusDate().toLocalTime().date();
    const QDate to = now.toLocalTime().date();
    if (!from.isValid() || !to.isValid())
        return 0;
    // Counting dates, not hours, keeps a day shortened by a daylight-saving change a whole day.
    return std::max<qint64>(0, from.daysTo(to));
}

qint64 Manuscript::daysInCurrentStatus(const QDateTime &now, LocalDates &dates) const
{
    // Must stay in step with the overload above; only the source of the local dates differs.
    const QDate from = dates.dateOf(lastStatusDate());
    const QDate to = dates.dateOf(now);
    if (!from.isValid() || !to.isValid())
        return 0;
    // A status dated in the future counts as 0: dated 10 May and asked on 8 May, the difference of
    // -2 is raised to 0.
    return std::max<qint64>(0, from.daysTo(to));
}

namespace {
bool hasScheme(const QString &text)
{
    static const QRegularExpression scheme(u"^[A-Za-z][A-Za-z0-9+.\\-]*:"_s);
    return scheme.match(text).hasMatch();
}
} // namespace

std::optional<QUrl> Manuscript::normalizedURL() const
{
    const QString text = trimmed(journalURL);
    if (text.isEmpty())
        return std::nullopt;
    if (hasScheme(text)) {
        QUrl url(text, QUrl::StrictMode);
        if (url.isValid() && !url.scheme().isEmpty())
            return url;
    }
    // Also reached by a text whose scheme did not yield a valid URL. The host test refuses what
    // parses but names no site.
    QUrl withHttps(u"https://"_s + text, QUrl::StrictMode);
    if (withHttps.isValid() && !withHttps.host().isEmpty())
        return withHttps;
    return std::nullopt;
}

std::optional<QDateTime> Manuscript::standingRevisionDeadline() const
{
    if (!isActive(currentStatus) || !revisionDeadline || !revisionDeadline->isValid())
        return std::nullopt;
    return revisionDeadline;
}

QList<ManuscriptAttachment> Manuscript::attachmentList() const
{
    // An absent list and an empty one look alike here; code that must tell them apart, as the JSON
    // writer does, reads attachments itself.
    return attachments ? *attachments : QList<ManuscriptAttachment>();
}

} // namespace quillory

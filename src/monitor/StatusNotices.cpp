/*
 * Builds the notification requests for a changed status and for a needed sign-in, without posting
 * them. Each identifier joins a prefix, the record's id and the time stamp as text, so the caller
 * must pass a new stamp each time for two notices about one record to stay distinct.
 */
#include "StatusNotices.h"

#include <QCoreApplication>

#include <array>
#include <charconv>

using namespace Qt::StringLiterals;

namespace quillory {

namespace {

// The texts of this file the user reads, under one translation context.
struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(StatusNotices)
};

NotificationRequest notice(const QString &identifier, const QString &title, const QString &body)
{
    NotificationRequest request;
    request.identifier = identifier;
    request.title = title;
    request.body = body;
    request.defaultSound = true;
    return request;
}

} // namespace

NotificationRequest statusChangeNotice(const Manuscript &item, ManuscriptStatus newStatus,
                                       double timeStamp)
{
    // arg() with two texts fills both places in one pass, so a title containing "%2" is shown as
    // typed.
    return notice(u"status-change-%1-%2"_s.arg(uuidText(item.id), timeStampText(timeStamp)),
                  Texts::tr("Quillory status changed"),
                  Texts::tr("\"%1\" is now %2.").arg(item.title, displayName(newStatus)));
}

NotificationRequest loginRequiredNotice(const Manuscript &item, double timeStamp)
{
    return notice(u"login-required-%1-%2"_s.arg(uuidText(item.id), timeStampText(timeStamp)),
                  Texts::tr("Quillory needs login"),
                  Texts::tr("Sign in again to check %1 at %2.").arg(item.title, item.journal));
}

QString timeStampText(double secondsSinceEpoch)
{
    std::array<char, 64> digits{};
    // The fixed format keeps exponents out of the identifier.
    const auto written = std::to_chars(digits.data(), digits.data() + digits.size(),
                                       secondsSinceEpoch, std::chars_format::fixed);
    // to_chars writes no terminating null, so the length comes from the end pointer: 13 for
    // 1765800000.25.
    QString text = QString::fromLatin1(digits.data(), written.ptr - digits.data());
    if (!text.contains(u'.'))
        text += u".0"_s;
    return text;
}

} // namespace quillory

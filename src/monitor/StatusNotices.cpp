#include "StatusNotices.h"

#include <array>
#include <charconv>

namespace quillory {

namespace {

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
    return notice(
        QStringLiteral("status-change-%1-%2").arg(uuidText(item.id), timeStampText(timeStamp)),
        QStringLiteral("Quillory status changed"),
        u'"' + item.title + QStringLiteral("\" is now ") + displayName(newStatus) + u'.');
}

NotificationRequest loginRequiredNotice(const Manuscript &item, double timeStamp)
{
    return notice(
        QStringLiteral("login-required-%1-%2").arg(uuidText(item.id), timeStampText(timeStamp)),
        QStringLiteral("Quillory needs login"),
        QStringLiteral("Sign in again to check ") + item.title + QStringLiteral(" at ") +
            item.journal + u'.');
}

QString timeStampText(double secondsSinceEpoch)
{
    std::array<char, 64> digits{};
    const auto written = std::to_chars(digits.data(), digits.data() + digits.size(),
                                       secondsSinceEpoch, std::chars_format::fixed);
    QString text = QString::fromLatin1(digits.data(), written.ptr - digits.data());
    if (!text.contains(u'.'))
        text += QStringLiteral(".0");
    return text;
}

} // namespace quillory

#include "StatusNotices.h"

#include <array>
#include <charconv>

using namespace Qt::StringLiterals;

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
    return notice(u"status-change-%1-%2"_s.arg(uuidText(item.id), timeStampText(timeStamp)),
                  u"Quillory status changed"_s,
                  u'"' + item.title + u"\" is now "_s + displayName(newStatus) + u'.');
}

NotificationRequest loginRequiredNotice(const Manuscript &item, double timeStamp)
{
    return notice(u"login-required-%1-%2"_s.arg(uuidText(item.id), timeStampText(timeStamp)),
                  u"Quillory needs login"_s,
                  u"Sign in again to check "_s + item.title + u" at "_s + item.journal + u'.');
}

QString timeStampText(double secondsSinceEpoch)
{
    std::array<char, 64> digits{};
    const auto written = std::to_chars(digits.data(), digits.data() + digits.size(),
                                       secondsSinceEpoch, std::chars_format::fixed);
    QString text = QString::fromLatin1(digits.data(), written.ptr - digits.data());
    if (!text.contains(u'.'))
        text += u".0"_s;
    return text;
}

} // namespace quillory

/*
 * Converts statuses to and from text in two forms: the fixed English names kept in record files
 * and their translations for the user. Both forms come from one table indexed by the status's
 * numeric value, so the table, the enum and allStatuses must keep the same order. The lookups from
 * text share one linear search and differ only in the name they compare with.
 */
#include "ManuscriptStatus.h"

#include <QCoreApplication>

namespace quillory {

namespace {

// In declared order. The record file stores these texts, so they never change; the user reads
// them translated.
constexpr std::array<const char *, allStatuses.size()> statusNames = {
    QT_TRANSLATE_NOOP("ManuscriptStatus", "Draft"),
    QT_TRANSLATE_NOOP("ManuscriptStatus", "Submitted"),
    QT_TRANSLATE_NOOP("ManuscriptStatus", "With Editor"),
    QT_TRANSLATE_NOOP("ManuscriptStatus", "Under Review"),
    QT_TRANSLATE_NOOP("ManuscriptStatus", "Minor Revision"),
    QT_TRANSLATE_NOOP("ManuscriptStatus", "Major Revision"),
    QT_TRANSLATE_NOOP("ManuscriptStatus", "Revision Submitted"),
    QT_TRANSLATE_NOOP("ManuscriptStatus", "Accepted"),
    QT_TRANSLATE_NOOP("ManuscriptStatus", "Rejected"),
    QT_TRANSLATE_NOOP("ManuscriptStatus", "Withdrawn"),
    QT_TRANSLATE_NOOP("ManuscriptStatus", "Published"),
};

// Made once: the record file's writer asks for a name per history entry.
const std::array<QString, allStatuses.size()> storedNames = [] {
    std::array<QString, allStatuses.size()> names;
    for (std::size_t i = 0; i < names.size(); ++i)
        names[i] = QString::fromLatin1(statusNames[i]);
    return names;
}();

// Calls `name` for one status after another and stops at the first match, so if two statuses had
// the same translation, the one declared earlier would be returned.
template<typename Text, typename Name>
std::optional<ManuscriptStatus> statusNamed(Text text, Name name)
{
    for (ManuscriptStatus status : allStatuses) {
        if (text == name(status))
            return status;
    }
    return std::nullopt;
}

} // namespace

const QString &storedName(ManuscriptStatus status)
{
    // The reference is to an array that lives as long as the program, so callers may keep it.
    return storedNames[std::size_t(status)];
}

std::optional<ManuscriptStatus> statusFromStoredName(QStringView text)
{
    return statusNamed(text, [](ManuscriptStatus status) {
        return QLatin1StringView(statusNames[std::size_t(status)]);
    });
}

std::optional<ManuscriptStatus> statusFromStoredName(std::string_view utf8)
{
    // The stored names are ASCII: equal bytes are equal texts.
    return statusNamed(utf8, [](ManuscriptStatus status) {
        return std::string_view(statusNames[std::size_t(status)]);
    });
}

QString displayName(ManuscriptStatus status)
{
    // Translated anew on every call, so the result follows the translators installed at that
    // moment.
    return QCoreApplication::translate("ManuscriptStatus", statusNames[std::size_t(status)]);
}

std::optional<ManuscriptStatus> statusFromDisplayName(QStringView text)
{
    return statusNamed(text, [](ManuscriptStatus status) { return displayName(status); });
}

bool isActive(ManuscriptStatus status)
{
    // Draft, accepted, rejected, withdrawn and published fall to the default; a newly added status
    // would also count as inactive until listed here.
    switch (status) {
    case ManuscriptStatus::submitted:
    case ManuscriptStatus::withEditor:
    case ManuscriptStatus::underReview:
    case ManuscriptStatus::minorRevision:
    case ManuscriptStatus::majorRevision:
    case ManuscriptStatus::revisionSubmitted:
        return true;
    default:
        return false;
    }
}

} // namespace quillory

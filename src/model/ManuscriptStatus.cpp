#include "ManuscriptStatus.h"

namespace quillory {

QString displayName(ManuscriptStatus status)
{
    switch (status) {
    case ManuscriptStatus::draft:
        return QStringLiteral("Draft");
    case ManuscriptStatus::submitted:
        return QStringLiteral("Submitted");
    case ManuscriptStatus::withEditor:
        return QStringLiteral("With Editor");
    case ManuscriptStatus::underReview:
        return QStringLiteral("Under Review");
    case ManuscriptStatus::minorRevision:
        return QStringLiteral("Minor Revision");
    case ManuscriptStatus::majorRevision:
        return QStringLiteral("Major Revision");
    case ManuscriptStatus::revisionSubmitted:
        return QStringLiteral("Revision Submitted");
    case ManuscriptStatus::accepted:
        return QStringLiteral("Accepted");
    case ManuscriptStatus::rejected:
        return QStringLiteral("Rejected");
    case ManuscriptStatus::withdrawn:
        return QStringLiteral("Withdrawn");
    case ManuscriptStatus::published:
        return QStringLiteral("Published");
    }
    return {};
}

std::optional<ManuscriptStatus> statusFromDisplayName(QStringView text)
{
    for (ManuscriptStatus status : allStatuses) {
        if (text == displayName(status))
            return status;
    }
    return std::nullopt;
}

bool isActive(ManuscriptStatus status)
{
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

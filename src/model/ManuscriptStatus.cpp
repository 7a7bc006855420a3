#include "ManuscriptStatus.h"

using namespace Qt::StringLiterals;

namespace quillory {

QString displayName(ManuscriptStatus status)
{
    switch (status) {
    case ManuscriptStatus::draft:
        return u"Draft"_s;
    case ManuscriptStatus::submitted:
        return u"Submitted"_s;
    case ManuscriptStatus::withEditor:
        return u"With Editor"_s;
    case ManuscriptStatus::underReview:
        return u"Under Review"_s;
    case ManuscriptStatus::minorRevision:
        return u"Minor Revision"_s;
    case ManuscriptStatus::majorRevision:
        return u"Major Revision"_s;
    case ManuscriptStatus::revisionSubmitted:
        return u"Revision Submitted"_s;
    case ManuscriptStatus::accepted:
        return u"Accepted"_s;
    case ManuscriptStatus::rejected:
        return u"Rejected"_s;
    case ManuscriptStatus::withdrawn:
        return u"Withdrawn"_s;
    case ManuscriptStatus::published:
        return u"Published"_s;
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

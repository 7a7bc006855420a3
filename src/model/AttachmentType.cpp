#include "AttachmentType.h"

using namespace Qt::StringLiterals;

namespace quillory {

QString displayName(AttachmentType type)
{
    switch (type) {
    case AttachmentType::titlePage:
        return u"Title Page"_s;
    case AttachmentType::manuscript:
        return u"Main Manuscript"_s;
    case AttachmentType::highlights:
        return u"Highlights"_s;
    case AttachmentType::highlightedManuscript:
        return u"Highlighted / Tracked Manuscript"_s;
    case AttachmentType::responseToReviewers:
        return u"Response to Reviewers"_s;
    case AttachmentType::supplementary:
        return u"Supplementary / Other"_s;
    }
    return {};
}

std::optional<AttachmentType> attachmentTypeFromDisplayName(QStringView text)
{
    for (AttachmentType type : allAttachmentTypes) {
        if (text == displayName(type))
            return type;
    }
    return std::nullopt;
}

} // namespace quillory

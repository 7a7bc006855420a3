#include "AttachmentType.h"

namespace quillory {

QString displayName(AttachmentType type)
{
    switch (type) {
    case AttachmentType::titlePage:
        return QStringLiteral("Title Page");
    case AttachmentType::manuscript:
        return QStringLiteral("Main Manuscript");
    case AttachmentType::highlights:
        return QStringLiteral("Highlights");
    case AttachmentType::highlightedManuscript:
        return QStringLiteral("Highlighted / Tracked Manuscript");
    case AttachmentType::responseToReviewers:
        return QStringLiteral("Response to Reviewers");
    case AttachmentType::supplementary:
        return QStringLiteral("Supplementary / Other");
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

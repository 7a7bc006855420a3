#pragma once

#include <QString>

#include <array>
#include <optional>

namespace quillory {

enum class AttachmentType {
    titlePage,
    manuscript,
    highlights,
    highlightedManuscript,
    responseToReviewers,
    supplementary,
};

inline constexpr std::array<AttachmentType, 6> allAttachmentTypes = {
    AttachmentType::titlePage,           AttachmentType::manuscript,
    AttachmentType::highlights,          AttachmentType::highlightedManuscript,
    AttachmentType::responseToReviewers, AttachmentType::supplementary,
};

QString displayName(AttachmentType type);
// Exact, case-sensitive match of a display name; anything else gives no type.
std::optional<AttachmentType> attachmentTypeFromDisplayName(QStringView text);

} // namespace quillory

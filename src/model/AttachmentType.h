#pragma once

#include <QString>

#include <array>
#include <optional>
#include <string_view>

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

// The name the record file stores, the same in every language.
QString storedName(AttachmentType type);
// Exact, case-sensitive match of a stored name; anything else gives no type.
std::optional<AttachmentType> attachmentTypeFromStoredName(QStringView text);
// The same for the record file's own UTF-8 bytes, which are matched without making a text.
std::optional<AttachmentType> attachmentTypeFromStoredName(std::string_view utf8);
// The name the user reads, in the user's language.
QString displayName(AttachmentType type);
// The type whose display name is exactly `text`, as pop-ups list them.
std::optional<AttachmentType> attachmentTypeFromDisplayName(QStringView text);

} // namespace quillory

#pragma once

#include <QString>

#include <array>
#include <optional>
#include <string_view>

namespace quillory {

// Declared order is the order pop-ups and filters list the statuses in.
enum class ManuscriptStatus {
    draft,
    submitted,
    withEditor,
    underReview,
    minorRevision,
    majorRevision,
    revisionSubmitted,
    accepted,
    rejected,
    withdrawn,
    published,
};

inline constexpr std::array<ManuscriptStatus, 11> allStatuses = {
    ManuscriptStatus::draft,
    ManuscriptStatus::submitted,
    ManuscriptStatus::withEditor,
    ManuscriptStatus::underReview,
    ManuscriptStatus::minorRevision,
    ManuscriptStatus::majorRevision,
    ManuscriptStatus::revisionSubmitted,
    ManuscriptStatus::accepted,
    ManuscriptStatus::rejected,
    ManuscriptStatus::withdrawn,
    ManuscriptStatus::published,
};

// The name the record file stores, the same in every language.
const QString &storedName(ManuscriptStatus status);
// Exact, case-sensitive match of a stored name; anything else gives no status.
std::optional<ManuscriptStatus> statusFromStoredName(QStringView text);
// The same for the record file's own UTF-8 bytes, which are matched without making a text.
std::optional<ManuscriptStatus> statusFromStoredName(std::string_view utf8);
// The name the user reads, in the user's language.
QString displayName(ManuscriptStatus status);
// The status whose display name is exactly `text`, as pop-ups list them.
std::optional<ManuscriptStatus> statusFromDisplayName(QStringView text);
// Whether the journal has not decided yet: the submission is still under consideration there,
// so it gets reminders and checks, and sending the work elsewhere first withdraws it.
bool isActive(ManuscriptStatus status);

} // namespace quillory

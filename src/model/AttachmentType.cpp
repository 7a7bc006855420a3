/*
 * Converts attachment types to and from two kinds of text: a fixed stored name and a translated
 * display name. Both come from one table indexed by the enum's value, so the table has to keep the
 * enum's order. Every reverse lookup goes through typeNamed and gives nothing for an unknown text.
 */
#include "AttachmentType.h"

#include <QCoreApplication>

namespace quillory {

namespace {

// In declared order. The record file stores these texts, so they never change; the user reads
// them translated.
constexpr std::array<const char *, allAttachmentTypes.size()> typeNames = {
    QT_TRANSLATE_NOOP("AttachmentType", "Title Page"),
    QT_TRANSLATE_NOOP("AttachmentType", "Main Manuscript"),
    QT_TRANSLATE_NOOP("AttachmentType", "Highlights"),
    QT_TRANSLATE_NOOP("AttachmentType", "Highlighted / Tracked Manuscript"),
    QT_TRANSLATE_NOOP("AttachmentType", "Response to Reviewers"),
    QT_TRANSLATE_NOOP("AttachmentType", "Supplementary / Other"),
};

// Compares exactly, case included, and the first match wins. The caller supplies the names in a
// form its text can be compared with.
template<typename Text, typename Name>
std::optional<AttachmentType> typeNamed(Text text, Name name)
{
    for (AttachmentType type : allAttachmentTypes) {
        if (text == name(type))
            return type;
    }
    return std::nullopt;
}

} // namespace

QString storedName(AttachmentType type)
{
    return QString::fromLatin1(typeNames[std::size_t(type)]);
}

std::optional<AttachmentType> attachmentTypeFromStoredName(QStringView text)
{
    return typeNamed(
        text, [](AttachmentType type) { return QLatin1StringView(typeNames[std::size_t(type)]); });
}

std::optional<AttachmentType> attachmentTypeFromStoredName(std::string_view utf8)
{
    // The stored names are ASCII: equal bytes are equal texts.
    return typeNamed(
        utf8, [](AttachmentType type) { return std::string_view(typeNames[std::size_t(type)]); });
}

QString displayName(AttachmentType type)
{
    // The context must be the one the table's entries are marked with, or no translation is found.
    return QCoreApplication::translate("AttachmentType", typeNames[std::size_t(type)]);
}

// Matches against the translations in use at the moment of the call, so a name shown in another
// language may not be recognised.
std::optional<AttachmentType> attachmentTypeFromDisplayName(QStringView text)
{
    return typeNamed(text, [](AttachmentType type) { return displayName(type); });
}

} // namespace quillory

/*
 * Merges an editor's changes into a record that may have changed while the editor was open, and
 * words the notice about clashes. Each form field is compared in three versions: as opened, as
 * edited and as it is now. mergeEditorChanges() lets the edited value win, while editConflicts()
 * lists the values that lost, which editConflictNotice() then reports.
 */
#include "EditMerge.h"

#include "RecordFields.h"

#include <QCoreApplication>
#include <QLocale>
#include <QStringList>

using namespace Qt::StringLiterals;

namespace quillory {

namespace {

template<typename T>
bool sameStored(const T &a, const T &b)
{
    return a == b;
}

// A record read back from the file has lost what lies below the second.
bool sameStored(const QDateTime &a, const QDateTime &b)
{
    return a.isValid() == b.isValid() &&
           (!a.isValid() || a.toSecsSinceEpoch() == b.toSecsSinceEpoch());
}

bool sameStored(const std::optional<QDateTime> &a, const std::optional<QDateTime> &b)
{
    // Two missing times are the same. The values are dereferenced only when both are present.
    return a.has_value() == b.has_value() && (!a || sameStored(*a, *b));
}

QString valueText(const QString &value)
{
    return value;
}

QString valueText(ManuscriptStatus status)
{
    return displayName(status);
}

QString valueText(const QDateTime &moment)
{
    // Only the local date is shown, so two moments on one day read alike.
    return moment.isValid() ? moment.toLocalTime().date().toString(Qt::ISODate) : QString();
}

QString valueText(bool on)
{
    return on ? QCoreApplication::translate("EditMerge", "Yes")
              : QCoreApplication::translate("EditMerge", "No");
}

QString valueText(qint64 number)
{
    return QString::number(number);
}

// Built-in and Qt types find only the valueText() overloads declared above this template, so new
// ones for them belong before it.
template<typename T>
QString valueText(const std::optional<T> &value)
{
    return value ? valueText(*value) : QString();
}

QString quoted(const QString &text)
{
    return u"“"_s + text + u"”"_s;
}

} // namespace

// Starts from `current`, so a field left alone in the editor keeps the outside change. Opened "A",
// edited "A", current "B" gives "B"; edited "C" gives "C".
Manuscript mergeEditorChanges(const Manuscript &opened, const Manuscript &edited,
                              Manuscript current)
{
    forEachFormField([&](auto field, const char *) {
        if (!(edited.*field == opened.*field))
            current.*field = edited.*field;
    });
    return current;
}

QList<EditConflict> editConflicts(const Manuscript &opened, const Manuscript &edited,
                                  const Manuscript &current)
{
    QList<EditConflict> conflicts;
    forEachFormField([&](auto field, const char *name) {
        // A conflict needs a change on both sides and different results. Opened "A", edited "B":
        // current "A" or "B" is none, current "C" is one, and "C" is kept as the other value.
        if (!(edited.*field == opened.*field) && !sameStored(current.*field, opened.*field) &&
            !sameStored(current.*field, edited.*field))
            conflicts.append(
                {QCoreApplication::translate("EditMerge", name), valueText(current.*field)});
    });
    return conflicts;
}

QString editConflictNotice(const QString &title, const QList<EditConflict> &conflicts,
                           const QString &keptAt, const QString &whyNotKept)
{
    QStringList fields;
    for (const EditConflict &conflict : conflicts)
        fields.append(conflict.field);
    // Another program, a status check or another window: the store cannot tell which.
    QString notice = QCoreApplication::translate(
                         "EditMerge", "Changed in both places: “%1” was changed elsewhere while it "
                                      "was open in the editor. Changed in both: %2. Your values "
                                      "were saved.")
                         .arg(title, QLocale().createSeparatedList(fields));
    if (!keptAt.isEmpty()) {
        return notice + u' ' +
               QCoreApplication::translate("EditMerge",
                                           "The other version is in the snapshot “%1”.")
                   .arg(keptAt);
    }
    // Without a snapshot the notice itself has to carry the lost values. simplified() applies to
    // the translated sentence only, so the line breaks before and after it survive.
    notice += u"\n\n"_s + QCoreApplication::translate(
                              "EditMerge", "The other version could not be kept in a snapshot. "
                                           "%1 Its values were:")
                              .arg(whyNotKept)
                              .simplified();
    for (const EditConflict &conflict : conflicts)
        notice += u'\n' + conflict.field + u": "_s + quoted(conflict.otherValue);
    return notice;
}

ManuscriptStatus statusToRecord(ManuscriptStatus opened, ManuscriptStatus chosen,
                                ManuscriptStatus current)
{
    // A status not touched in the editor yields to the current one; a chosen one wins even if the
    // current status has moved on.
    return chosen == opened ? current : chosen;
}

} // namespace quillory

#pragma once

#include "ImportColumns.h"
#include "ImportProgress.h"
#include "ImportTable.h"
#include "ImportValues.h"
#include "model/Manuscript.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace quillory {

// What the user chose in the preview.
struct ImportChoices
{
    QList<ImportField> mapping;                 // one field per column of the table
    QHash<qsizetype, DayMonthOrder> dateOrders; // answers for columns whose order is ambiguous
    QHash<QString, ManuscriptStatus> statusMap; // by statusKey: what unknown statuses mean
    bool updateExisting = false;
};

enum class RowAction {
    add,
    update,    // matches a record, which takes the row's values
    duplicate, // matches a record or an earlier row and is left out
    skip,      // has problems and is left out
};

struct PlannedRow
{
    Manuscript record; // as it will be stored (for update: the record with the row applied)
    RowAction action = RowAction::add;
    QStringList problems; // for the user, in full sentences
    // The row's status as written when no status is known for it yet: the record's status
    // stands in for it only until the user says what it means.
    QString unknownStatus;
};

// What an import will do, row by row, before anything is stored.
struct ImportPlan
{
    QList<PlannedRow> rows; // one per table row, in the table's order
    // Date columns whose values read either way, which the user has not decided yet.
    QList<qsizetype> ambiguousDateColumns;
    // Status texts no status is known for and the user has not mapped, each once as written.
    QStringList unknownStatuses;

    QList<Manuscript> recordsToAdd() const;
    QList<Manuscript> recordsToUpdate() const;
    int count(RowAction action) const;
    // The closing report: how many submissions were added, updated and skipped, and why.
    QString summary() const;
};

// Turns the rows of `table` into records as `choices` say, against the records already
// stored. Rows with the same title (compared as journals are) become one work, in the order
// of their submission dates; a row matching a record by title and journal is a duplicate.
// `progress`, when given, hears how many rows are planned and may stop the plan early: a plan
// stopped so is incomplete and must not be applied.
class ImportPlanner final
{
    Q_DECLARE_TR_FUNCTIONS(ImportPlanner)

public:
    static ImportPlan plan(const ImportTable &table, const ImportChoices &choices,
                           const QList<Manuscript> &existing, const QDateTime &now,
                           ImportProgress *progress = nullptr);
};

} // namespace quillory

#pragma once

#include "insights/Insights.h"

#include <QCoreApplication>
#include <QStringList>

namespace quillory {

// The cell texts of the Insights tables, shared by the window and its CSV export so that the
// file says what the window shows.
class InsightsTableText final
{
    Q_DECLARE_TR_FUNCTIONS(InsightsTableText)

public:
    static QStringList journalHeaders();
    // What each column of journalHeaders means, for its tooltip.
    static QStringList journalHeaderTips();
    static QStringList journalRow(const JournalFigures &journal);
    // The columns of journalRow that hold figures (greyed when too few were decided).
    static constexpr int firstFigureColumn = 8;
    // Numbers to sort journalRow's columns by; the name column sorts by its text.
    static QList<double> journalSortKeys(const JournalFigures &journal);
    // The figure a column of journalRow shows; none for the columns that count submissions.
    static std::optional<JournalFigure> journalColumnFigure(int column);

    static QStringList workHeaders();
    static QStringList workHeaderTips();
    static QStringList workRow(const WorkFigures &work);
    // One submission of a route: its journal, how it ended and how many days it took.
    static QString routeStopText(const RouteStop &stop);

    static QStringList yearHeaders();
    static QStringList yearHeaderTips();
    static QStringList yearRow(const YearFigures &year);

    // The three tables one after another, each under its title, as CSV.
    static QString csv(const Insights &insights);
};

} // namespace quillory

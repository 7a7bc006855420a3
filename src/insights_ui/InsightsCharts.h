#pragma once

#include "insights/Insights.h"

#include <QColor>
#include <QPalette>

class QChart;

namespace quillory {

// Half way between the text and its background, or nearer the text where half way would not read
// as text (4.5:1): still legible, plainly set back, in light and
// dark palettes alike (a palette's disabled text colour is often the normal one).
QColor greyedTextColor(const QPalette &palette);

// Colours that read on light and dark backgrounds alike.
QColor outcomeColor(SubmissionOutcome outcome);

// The longest row names the bar charts write, in characters; a longer name is cut, and a
// window may ask for shorter ones where it is narrow.
constexpr int journalLabelLength = 48;
constexpr int workLabelLength = 32;

// Days to first decision per journal: a bar from the shortest to the longest, split at the
// median. At most `limit` journals, those with the most submissions.
QChart *firstDecisionChart(const QList<JournalFigures> &journals, int limit,
                           int labelLength = journalLabelLength);
// The tooltip of a journal's bar in firstDecisionChart: its shortest, median and longest wait.
QString firstDecisionTip(const JournalFigures &journal);
// One row per work, one bar per submission coloured by its outcome, in days from the work's
// first submission. At most `limit` works, the latest.
QChart *routeChart(const QList<WorkFigures> &works, int limit, int labelLength = workLabelLength);
// Submitted, accepted, rejected and published per year.
QChart *yearChart(const QList<YearFigures> &years);

// What each chart shows, in words, with the figures it draws: read by screen readers, which
// can't see the bars. The tables beside the charts hold the same figures.
QString firstDecisionChartText(const QList<JournalFigures> &journals, int limit);
QString routeChartText(const QList<WorkFigures> &works, int limit);
QString yearChartText(const QList<YearFigures> &years);

// Background, titles, labels, grid and legend in the palette's colours.
void applyPalette(QChart *chart, const QPalette &palette);

} // namespace quillory

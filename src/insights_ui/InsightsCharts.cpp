#include "InsightsCharts.h"

#include "InsightsTableText.h"
#include "platform/Appearance.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QCoreApplication>
#include <QCursor>
#include <QFontMetricsF>
#include <QGraphicsLayout>
#include <QGraphicsSimpleTextItem>
#include <QHorizontalStackedBarSeries>
#include <QLegend>
#include <QLegendMarker>
#include <QToolTip>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace quillory {

namespace {

// The texts of this file the user reads, under the context they are looked up in.
struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(InsightsCharts)
};

const char *const ownColorProperty = "quilloryOwnColor";

// The order matters twice: routeChart finds a bar set by an outcome's index here, and the legend
// lists the outcomes in this order.
constexpr SubmissionOutcome outcomes[] = {SubmissionOutcome::accepted, SubmissionOutcome::rejected,
                                          SubmissionOutcome::withdrawn, SubmissionOutcome::open};

QBarSet *barSet(const QString &label, const QColor &color)
{
    auto *set = new QBarSet(label);
    set->setColor(color);
    set->setBorderColor(color);
    return set;
}

// A spacer that pushes the next segment of a stacked bar along.
QBarSet *spacer()
{
    auto *set = new QBarSet(QString());
    set->setColor(Qt::transparent);
    set->setBorderColor(Qt::transparent);
    return set;
}

// Markers are matched by their empty label, so one unlabelled set in the list is enough to hide
// every unlabelled marker. The series has to be in the chart already, because the legend has no
// markers for it before that.
void hideMarkers(QChart *chart, const QList<QBarSet *> &sets)
{
    for (QLegendMarker *marker : chart->legend()->markers()) {
        for (QBarSet *set : sets) {
            if (marker->label() == set->label() && set->label().isEmpty())
                marker->setVisible(false);
        }
    }
}

// The ellipsis counts towards the length: with a length of 32, a text of 40 characters keeps its
// first 31 and gains the ellipsis, while one of exactly 32 stays whole.
QString elided(const QString &text, int length)
{
    return text.size() <= length ? text : text.left(length - 1) + u"\u2026"_s;
}

// Appends `name`, cut to `length`, to a category axis's names. The axis keeps one category per
// distinct name, so two names cut to the same text ("Journal of Combinatorial …" for Series A
// and B) would become one row with both bars; the second gets an invisible mark of its own.
void appendCategory(QStringList &categories, const QString &name, int length)
{
    QString category = elided(name, length);
    while (categories.contains(category))
        category += u'\u200b';
    categories.append(category);
}

// Names axis labels cut short; Qt Charts gives its labels no tooltips of their own.
void showTipsOnHover(QBarSet *set, const QStringList &tips)
{
    QObject::connect(set, &QBarSet::hovered, set, [tips](bool entered, int index) {
        if (entered)
            QToolTip::showText(QCursor::pos(), tips.value(index));
        else
            QToolTip::hideText();
    });
}

// A text written on a bar: its category, where the bar starts and ends in values, the whole text.
struct BarLabel
{
    int category = 0;
    double from = 0;
    double to = 0;
    QString text;
    QColor bar;
};

// Writes each label on its bar, cut to the bar's length and hidden where the bar is too short or
// too thin for it; the whole text is in the label's tooltip. Placed again as the plot changes.
class BarLabels final : public QObject
{
public:
    BarLabels(QChart *chart, QAbstractBarSeries *series, int categories, QList<BarLabel> labels)
        : QObject(chart)
        , m_chart(chart)
        , m_series(series)
        , m_categories(std::max(1, categories))
        , m_labels(std::move(labels))
    {
        for (const BarLabel &label : std::as_const(m_labels)) {
            auto *item = new QGraphicsSimpleTextItem(chart);
            item->setBrush(textColorOn(label.bar));
            item->setToolTip(label.text);
            item->setZValue(10);
            m_items.append(item);
        }
        connect(chart, &QChart::plotAreaChanged, this, &BarLabels::place);
    }

private:
    void place()
    {
        static constexpr qreal padding = 4;
        const qreal barHeight =
            m_chart->plotArea().height() / qreal(m_categories) * m_series->barWidth();
        for (qsizetype i = 0; i < m_labels.size(); ++i) {
            const BarLabel &label = m_labels.at(i);
            QGraphicsSimpleTextItem *item = m_items.at(i);
            const QFontMetricsF metrics(item->font());
            const QPointF start =
                m_chart->mapToPosition({label.from, qreal(label.category)}, m_series);
            const QPointF end = m_chart->mapToPosition({label.to, qreal(label.category)}, m_series);
            const QString text =
                metrics.elidedText(label.text, Qt::ElideRight, end.x() - start.x() - 2 * padding);
            item->setText(text);
            // Text spilling off its bar could vanish into the background.
            item->setVisible(barHeight + 2 >= metrics.height() &&
                             (text == label.text || text.size() > 1));
            item->setPos(start.x() + padding, start.y() - metrics.height() / 2);
        }
    }

    QChart *m_chart;
    QAbstractBarSeries *m_series;
    int m_categories;
    QList<BarLabel> m_labels;
    QList<QGraphicsSimpleTextItem *> m_items;
};

QChart *horizontalChart(QHorizontalStackedBarSeries *series, const QStringList &categories,
                        const QString &valueTitle)
{
    auto *chart = new QChart;
    chart->addSeries(series);
    auto *names = new QBarCategoryAxis;
    names->append(categories);
    chart->addAxis(names, Qt::AlignLeft);
    series->attachAxis(names);
    auto *values = new QValueAxis;
    values->setTitleText(valueTitle);
    values->setLabelFormat(u"%d"_s);
    chart->addAxis(values, Qt::AlignBottom);
    series->attachAxis(values);
    // Ticks at round numbers of days; an empty chart has no range to round.
    if (values->max() > values->min())
        values->applyNiceNumbers();
    chart->legend()->setAlignment(Qt::AlignBottom);
    // Every pixel of height goes to the rows, whose labels Qt Charts drops when rows are thin.
    chart->setMargins(QMargins(4, 4, 8, 4));
    chart->layout()->setContentsMargins(0, 0, 0, 0);
    return chart;
}

} // namespace

QColor greyedTextColor(const QPalette &palette)
{
    const QColor text = palette.color(QPalette::Text);
    const QColor base = palette.color(QPalette::Base);
    const QColor halfWay =
        QColor::fromRgbF((text.redF() + base.redF()) / 2, (text.greenF() + base.greenF()) / 2,
                         (text.blueF() + base.blueF()) / 2);
    // Set back, but still read as text: half way falls just short of that on white.
    return readableOn(halfWay, {base}, textContrast);
}

QColor outcomeColor(SubmissionOutcome outcome)
{
    switch (outcome) {
    case SubmissionOutcome::accepted:
        return QColor(0x2e, 0x9e, 0x5b);
    case SubmissionOutcome::rejected:
        return QColor(0xd9, 0x4f, 0x4f);
    case SubmissionOutcome::withdrawn:
        return QColor(0x9a, 0x8c, 0x7a);
    case SubmissionOutcome::open:
        return QColor(0x3b, 0x82, 0xd6);
    }
    // Reached only by a value outside the four cases; the colour is then an invalid QColor.
    return {};
}

namespace {

// A median between two whole days is no count a plural form fits: it reads as the tables
// write it, with its half.
QString dayCount(double days)
{
    if (std::floor(days) == days)
        return Texts::tr("%n day(s)", nullptr, int(days));
    return Texts::tr("%1 days").arg(QString::number(days, 'f', 1));
}

} // namespace

QString firstDecisionTip(const JournalFigures &journal)
{
    return Texts::tr("%1: shortest %2, median %3, longest %4")
        .arg(journal.journal, dayCount(double(journal.minDaysToFirstDecision.value_or(0))),
             dayCount(journal.medianDaysToFirstDecision.value_or(0)),
             dayCount(double(journal.maxDaysToFirstDecision.value_or(0))));
}

QChart *firstDecisionChart(const QList<JournalFigures> &journals, int limit, int labelLength)
{
    QList<const JournalFigures *> shown;
    for (const JournalFigures &journal : journals) {
        if (journal.medianDaysToFirstDecision && shown.size() < limit)
            shown.append(&journal);
    }
    // The category axis draws its first category at the bottom.
    std::reverse(shown.begin(), shown.end());
    double longest = 1;
    for (const JournalFigures *journal : shown)
        longest = std::max(longest, double(*journal->maxDaysToFirstDecision));
    // The median is a mark of its own, so a journal whose decisions all took as long still
    // shows one.
    const double mark = longest / 120.0;
    QBarSet *offset = spacer();
    QBarSet *lower = barSet(Texts::tr("Shortest to median"), QColor(0x3b, 0x82, 0xd6));
    QBarSet *median = barSet(Texts::tr("Median"), QColor(0xe0, 0x8a, 0x1e));
    QBarSet *upper = barSet(Texts::tr("Median to longest"), QColor(0x8f, 0xb8, 0xe8));
    QStringList categories, tips;
    for (const JournalFigures *journal : shown) {
        const double middle = *journal->medianDaysToFirstDecision;
        const double low = double(*journal->minDaysToFirstDecision);
        const double high = double(*journal->maxDaysToFirstDecision);
        *offset << std::max(0.0, low - mark / 2);
        *lower << std::max(0.0, middle - low - mark / 2);
        *median << mark;
        *upper << std::max(0.0, high - middle - mark / 2);
        appendCategory(categories, journal->journal, labelLength);
        tips.append(firstDecisionTip(*journal));
    }
    for (QBarSet *set : {lower, median, upper})
        showTipsOnHover(set, tips);
    auto *series = new QHorizontalStackedBarSeries;
    series->append({offset, lower, median, upper});
    QChart *chart = horizontalChart(series, categories, Texts::tr("Days to first decision"));
    chart->setTitle(
        journals.size() > limit
            ? Texts::tr("Days to first decision: shortest, median, longest (the %n journals "
                        "with the most submissions)",
                        nullptr, limit)
            : Texts::tr("Days to first decision: shortest, median, longest"));
    hideMarkers(chart, {offset});
    return chart;
}

namespace {

// Per position in a route: the gap before it, then one set per outcome.
QList<QBarSet *> routeSets(qsizetype stops)
{
    QList<QBarSet *> sets;
    for (qsizetype position = 0; position < stops; ++position) {
        sets.append(spacer());
        for (SubmissionOutcome outcome : outcomes)
            sets.append(
                barSet(position == 0 ? outcomeName(outcome) : QString(), outcomeColor(outcome)));
    }
    return sets;
}

// Adds the bars of one work as row `category`: each submission labelled with its journal, and
// described in `tips`, one list per position in a route.
void addRoute(const WorkFigures &work, int category, const QList<QBarSet *> &sets,
              QList<BarLabel> &labels, QList<QStringList> &tips)
{
    QDate end = work.route.isEmpty() ? QDate() : work.route.first().submitted;
    qint64 along = 0;
    for (qsizetype position = 0; position < tips.size(); ++position) {
        const RouteStop *stop = position < work.route.size() ? &work.route.at(position) : nullptr;
        const qint64 gap = stop ? std::max<qint64>(0, end.daysTo(stop->submitted)) : 0;
        // A decision on the first day still shows as a sliver.
        const qint64 length = stop ? std::max<qint64>(1, stop->days) : 0;
        *sets.at(position * 5) << qreal(gap);
        for (int k = 0; k < 4; ++k)
            *sets.at(position * 5 + 1 + k)
                << (stop && stop->outcome == outcomes[k] ? qreal(length) : 0.0);
        tips[position].append(stop ? work.title + u'\n' + InsightsTableText::routeStopText(*stop)
                                   : QString());
        if (!stop)
            continue;
        labels.append({category, double(along + gap), double(along + gap + length), stop->journal,
                       outcomeColor(stop->outcome)});
        along += gap + length;
        end = stop->submitted.addDays(stop->days);
    }
}

} // namespace

QChart *routeChart(const QList<WorkFigures> &works, int limit, int labelLength)
{
    QList<const WorkFigures *> shown;
    qsizetype stops = 0;
    for (qsizetype i = std::min<qsizetype>(limit, works.size()) - 1; i >= 0; --i) {
        shown.append(&works.at(i));
        stops = std::max(stops, works.at(i).route.size());
    }
    const QList<QBarSet *> sets = routeSets(stops);
    QList<BarLabel> labels;
    QList<QStringList> tips(stops);
    QStringList categories;
    for (const WorkFigures *work : shown) {
        addRoute(*work, int(categories.size()), sets, labels, tips);
        appendCategory(categories, work->title, labelLength);
    }
    for (qsizetype i = 0; i < sets.size(); ++i) {
        if (i % 5 != 0)
            showTipsOnHover(sets.at(i), tips.at(i / 5));
    }
    auto *series = new QHorizontalStackedBarSeries;
    // Bars thick enough to carry their journal's name.
    series->setBarWidth(0.75);
    series->append(sets);
    QChart *chart =
        horizontalChart(series, categories, Texts::tr("Days since the first submission"));
    chart->setTitle(
        works.size() > limit
            ? Texts::tr("Route of each work, one bar per submission (the latest %n works)", nullptr,
                        limit)
            : Texts::tr("Route of each work, one bar per submission"));
    hideMarkers(chart, sets);
    new BarLabels(chart, series, int(categories.size()), std::move(labels));
    return chart;
}

QChart *yearChart(const QList<YearFigures> &years)
{
    QBarSet *submitted = barSet(Texts::tr("Submitted"), QColor(0x3b, 0x82, 0xd6));
    QBarSet *accepted = barSet(Texts::tr("Accepted"), outcomeColor(SubmissionOutcome::accepted));
    QBarSet *rejected = barSet(Texts::tr("Rejected"), outcomeColor(SubmissionOutcome::rejected));
    QBarSet *published = barSet(Texts::tr("Published"), QColor(0x9b, 0x6b, 0xd6));
    QStringList categories;
    qint64 highest = 0;
    for (const YearFigures &year : years) {
        *submitted << double(year.submitted);
        *accepted << double(year.accepted);
        *rejected << double(year.rejected);
        *published << double(year.published);
        highest = std::max({highest, year.submitted, year.accepted, year.rejected});
        categories.append(QString::number(year.year));
    }
    auto *series = new QBarSeries;
    series->append({submitted, accepted, rejected, published});
    auto *chart = new QChart;
    chart->addSeries(series);
    auto *axisX = new QBarCategoryAxis;
    axisX->append(categories);
    chart->addAxis(axisX, Qt::AlignBottom);
    series->attachAxis(axisX);
    auto *axisY = new QValueAxis;
    axisY->setRange(0, double(std::max<qint64>(highest, 1)));
    axisY->setLabelFormat(u"%d"_s);
    axisY->applyNiceNumbers();
    chart->addAxis(axisY, Qt::AlignLeft);
    series->attachAxis(axisY);
    chart->setTitle(Texts::tr("Submissions and decisions per year"));
    chart->legend()->setAlignment(Qt::AlignBottom);
    return chart;
}

void applyPalette(QChart *chart, const QPalette &palette)
{
    const QColor text = palette.color(QPalette::WindowText);
    QColor grid = text;
    grid.setAlpha(40);
    chart->setBackgroundBrush(palette.brush(QPalette::Base));
    chart->setBackgroundRoundness(0);
    chart->setTitleBrush(text);
    chart->legend()->setLabelColor(text);
    for (QAbstractAxis *axis : chart->axes()) {
        axis->setLabelsColor(text);
        axis->setTitleBrush(text);
        axis->setLinePenColor(grid);
        axis->setGridLineColor(grid);
    }
    // Each bar stands out from the background by the contrast a mark needs; its own colour is
    // kept, so a later palette starts from it again rather than from an adjusted one.
    const QColor background = palette.color(QPalette::Base);
    for (QAbstractSeries *series : chart->series()) {
        auto *bars = qobject_cast<QAbstractBarSeries *>(series);
        for (QBarSet *set : bars ? bars->barSets() : QList<QBarSet *>()) {
            if (set->color().alpha() == 0)
                continue;
            if (!set->property(ownColorProperty).isValid())
                set->setProperty(ownColorProperty, set->color());
            const QColor shown = readableOn(set->property(ownColorProperty).value<QColor>(),
                                            {background}, markContrast);
            set->setColor(shown);
            set->setBorderColor(shown);
        }
    }
}

QString firstDecisionChartText(const QList<JournalFigures> &journals, int limit)
{
    QStringList lines{Texts::tr("Days to first decision per journal: shortest, median, longest. "
                                "The journal table holds the figures of every journal.")};
    for (const JournalFigures &journal : journals) {
        if (!journal.medianDaysToFirstDecision || lines.size() > limit)
            continue;
        lines.append(Texts::tr("%1: shortest %2, median %3, longest %4 days")
                         .arg(journal.journal)
                         .arg(double(journal.minDaysToFirstDecision.value_or(0)))
                         .arg(*journal.medianDaysToFirstDecision)
                         .arg(double(journal.maxDaysToFirstDecision.value_or(0))));
    }
    return lines.join(u'\n');
}

QString routeChartText(const QList<WorkFigures> &works, int limit)
{
    QStringList lines{Texts::tr("Each work's submissions in turn, in days from its first, by "
                                "outcome. The Works tab holds every route as a table.")};
    for (const WorkFigures &work : works.first(std::min<qsizetype>(works.size(), limit))) {
        const QStringList row = InsightsTableText::workRow(work);
        lines.append(row.mid(0, 2).join(u": "_s));
    }
    return lines.join(u'\n');
}

QString yearChartText(const QList<YearFigures> &years)
{
    QStringList lines{Texts::tr("Submitted, accepted, rejected and published per year. The "
                                "Year Table tab holds the same figures.")};
    for (const YearFigures &year : years)
        lines.append(Texts::tr("%1: %2 submitted, %3 accepted, %4 rejected, %5 published")
                         .arg(year.year)
                         .arg(year.submitted)
                         .arg(year.accepted)
                         .arg(year.rejected)
                         .arg(year.published));
    return lines.join(u'\n');
}

} // namespace quillory

#pragma once

#include "insights/Insights.h"

#include <QWidget>

#include <functional>
#include <memory>

class QChart;
class QChartView;
class QComboBox;
class QLabel;
class QPushButton;
class QSettings;
class QSortFilterProxyModel;
class QSpinBox;
class QStandardItemModel;
class QTabWidget;
class QTableView;

namespace quillory {

class ManuscriptStore;

// How long each journal takes, how each work travelled and what each year brought, for the
// records of one store, or for records given with the members they belong to (a lab's). It
// reads them only while shown and only after a change.
class InsightsWindow final : public QWidget
{
    Q_OBJECT

public:
    // Where the window keeps its size and place between runs; none keeps nothing.
    using SettingsSource = std::function<std::unique_ptr<QSettings>()>;

    // Where the figures come from.
    struct RecordSource
    {
        // The records of one member, or of everyone for none.
        std::function<QList<Manuscript>(const std::optional<QString> &member)> records;
        // Changes whenever the records do.
        std::function<quint64()> changeCount;
        // The members to choose among; none gives no member filter.
        std::function<QStringList()> members;
        // Why the export may not be written to a path (it lies in someone else's folder); none
        // allows every path.
        std::function<std::optional<QString>(const QString &path)> refusesExportTo;
    };

    explicit InsightsWindow(ManuscriptStore &store, SettingsSource settings = {},
                            QWidget *parent = nullptr);
    InsightsWindow(RecordSource source, SettingsSource settings, QWidget *parent = nullptr);
    ~InsightsWindow() override;
    InsightsWindow(const InsightsWindow &) = delete;
    InsightsWindow &operator=(const InsightsWindow &) = delete;

    // Charts draw at most this many journals and works; the tables hold all of them.
    static constexpr int chartLimit = 15;
    // ... and at least this many, however short their view, with names at least this long.
    static constexpr int fewestChartRows = 3;
    static constexpr int fewestLabelCharacters = 12;

    QComboBox *groupPopup() const { return m_groupPopup; }
    // Hidden unless the records come with members.
    QComboBox *memberPopup() const { return m_memberPopup; }
    QSpinBox *fromYear() const { return m_fromYear; }
    QSpinBox *toYear() const { return m_toYear; }
    QTableView *journalTable() const { return m_journalTable; }
    QTableView *workTable() const { return m_workTable; }
    QStandardItemModel *journalModel() const { return m_journalModel; }
    QStandardItemModel *workModel() const { return m_workModel; }
    QStandardItemModel *yearModel() const { return m_yearModel; }
    QTabWidget *tabs() const { return m_tabs; }
    QChart *chart(int index) const;
    QPushButton *exportButton() const { return m_exportButton; }
    const Insights &insights() const { return m_insights; }

public Q_SLOTS:
    // Recomputes when the records changed since the last time (or the filter did).
    void refresh();
    void exportCSV();

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void placeWindow();
    void rememberPlace() const;
    QWidget *buildFilterRow();
    QTableView *buildTable(QStandardItemModel *model, QSortFilterProxyModel *proxy);
    void rebuildFilters();
    InsightsFilter currentFilter() const;
    void recompute();
    void fillJournals();
    void fillWorks();
    void fitWorkColumns();
    void fillYears();
    void fillCharts();
    void fillChart(int index);
    // What the bar chart `index` can show with every row's name: the chart drops the names of
    // rows thinner than a line of its text and of names wider than about a third of it, so it
    // gets as many journals or works as have rows that high, with names cut to fit.
    struct ChartFit
    {
        int rows = chartLimit;
        int labelLength = 0;
        bool operator==(const ChartFit &) const = default;
    };
    ChartFit chartFit(int index) const;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void reportExport(const QString &path);

    std::optional<QString> chosenMember() const;

    RecordSource m_source;
    SettingsSource m_settings;
    QComboBox *m_memberPopup = nullptr;
    QComboBox *m_groupPopup = nullptr;
    QSpinBox *m_fromYear = nullptr;
    QSpinBox *m_toYear = nullptr;
    QLabel *m_summary = nullptr;
    QPushButton *m_exportButton = nullptr;
    QStandardItemModel *m_journalModel = nullptr;
    QStandardItemModel *m_workModel = nullptr;
    QStandardItemModel *m_yearModel = nullptr;
    QTableView *m_journalTable = nullptr;
    QTableView *m_workTable = nullptr;
    QTabWidget *m_tabs = nullptr;
    QList<QChartView *> m_chartViews;
    // What the two bar charts were last drawn with.
    std::array<ChartFit, 2> m_chartFits{};
    Insights m_insights;
    std::optional<quint64> m_computedAt;
    bool m_filling = false;
};

} // namespace quillory

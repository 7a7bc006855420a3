#pragma once

#include "lab/LabAttention.h"
#include "lab/LabPapers.h"
#include "windows/MainListModel.h"

#include <QAbstractTableModel>
#include <QCollatorSortKey>

#include <optional>
#include <vector>

namespace quillory {

// What the lab view's filter row says: the main list's filters, the member pop-up, and whether
// only the papers that need attention show.
struct LabFilter
{
    ListFilter list;
    int memberIndex = 0;
    QString memberTitle;
    bool needsAttention = false;
};

// The lab view's list: a Member column, then the main list's columns with its cell texts, tints
// and order. The papers are read elsewhere; this only filters, sorts and shows them.
class LabListModel final : public QAbstractTableModel
{
    Q_OBJECT

public:
    static constexpr int memberColumn = 0;
    static constexpr int columnTotal = mainListColumnCount + 1;
    // The sort key of the Member column; the others sort by the main list's keys.
    static QString memberKey();

    explicit LabListModel(QObject *parent = nullptr);

    // New papers, with the lab's median days to a first decision per journal.
    void setPapers(const QList<LabPaper> &papers, const QHash<QString, double> &medians);
    void applyFilter(const LabFilter &filter);
    void setSortDescriptors(QList<SortDescriptor> descriptors);
    const QList<SortDescriptor> &sortDescriptors() const { return m_sortDescriptors; }

    // Over every paper of the lab, whatever the filters show.
    QString summary() const;
    qsizetype paperCount() const { return qsizetype(m_rows.size()); }
    // The papers on screen, in display order, and each one's members as the Member column
    // writes them.
    QList<Manuscript> shownRecords() const;
    QStringList shownMembers() const;
    // Each text the Member column shows, once.
    QStringList memberCells() const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    struct Row
    {
        LabPaper paper;
        QString members;
        MainListRow cells;
        QString searchText;
        Attention attention;
    };

    // What the cells depend on besides the papers.
    struct CellSetting
    {
        QByteArray zone;
        QString locale;
        qint64 today = 0;
        bool operator==(const CellSetting &) const = default;
    };

    bool passes(const Row &row, const LabFilter &filter, const QString &query,
                const std::optional<ManuscriptStatus> &status) const;
    void sortShown();

    std::vector<Row> m_rows;
    std::optional<CellSetting> m_cellSetting;
    QStringList m_groups;
    std::vector<std::size_t> m_shown;
    QList<SortDescriptor> m_sortDescriptors = defaultSortDescriptors();
};

} // namespace quillory

#include "MainView.h"

#include "MainActions.h"
#include "MainListModel.h"

#include <QAction>
#include <QEvent>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QSettings>
#include <QShortcut>
#include <QTableView>

#include <numeric>

using namespace Qt::StringLiterals;

// How the main window answers the keyboard, what its list says when it is empty, and how the
// list's columns share the width and are kept between runs.

namespace quillory {

namespace {

const QString columnWidthsKey = u"mainList/columnWidths"_s;

// The columns that share the width the others leave, in equal parts: the title column starts
// wider, and long journal names were cut while it alone took the spare width.
struct StretchingColumn
{
    const char *identifier;
    int share;
};
const std::array<StretchingColumn, 2> stretchingColumns{{{"title", 1}, {"journal", 1}}};
const QString sortOrderKey = u"mainList/sortOrder"_s;

QKeySequence deleteKey()
{
#ifdef Q_OS_MACOS
    // The key marked delete on a Mac keyboard arrives as Backspace.
    return QKeySequence(Qt::Key_Backspace);
#else
    return QKeySequence(Qt::Key_Delete);
#endif
}

// The owner is both the shortcut's parent and the connection's context, so both go with it. With
// Qt::WidgetShortcut the keys work only while the owner itself has the focus, with
// Qt::WindowShortcut anywhere in its window.
void addShortcut(QWidget *owner, const QKeySequence &keys, Qt::ShortcutContext context,
                 const std::function<void()> &action)
{
    auto *shortcut = new QShortcut(keys, owner);
    shortcut->setContext(context);
    QObject::connect(shortcut, &QShortcut::activated, owner, action);
}

// "title" or "-title" for a descending sort; none for a key no column has.
std::optional<SortDescriptor> sortDescriptorFrom(const QString &text)
{
    const bool descending = text.startsWith(u'-');
    const QString key = descending ? text.mid(1) : text;
    if (mainListColumnIndex(key) < 0)
        return std::nullopt;
    return SortDescriptor{key, !descending};
}

// The widths of a saved layout by column index. A layout is kept as "identifier=width"; one
// written before the list had a deadline column is a plain list of widths in that older order.
std::array<std::optional<int>, mainListColumnCount> savedWidths(const QStringList &saved)
{
    // Position gives the meaning here: the first number is the title's width, the second the
    // group's. New columns don't belong in this list.
    static const QStringList olderOrder{u"title"_s,  u"group"_s,     u"journal"_s,
                                        u"status"_s, u"submitted"_s, u"updated"_s,
                                        u"files"_s,  u"days"_s,      u"id"_s};
    std::array<std::optional<int>, mainListColumnCount> widths;
    // Nine entries without any "=" count as the older form; one "=" anywhere makes it the named
    // form.
    const bool older = saved.size() == olderOrder.size() && !saved.join(QString()).contains(u'=');
    for (qsizetype i = 0; i < saved.size(); ++i) {
        // In the named form "journal=180" gives the identifier "journal" and the width 180. An
        // unknown identifier or a width that is no number is left out.
        const QString identifier = older ? olderOrder.at(i) : saved.at(i).section(u'=', 0, 0);
        const int column = mainListColumnIndex(identifier);
        bool number = false;
        const int width = (older ? saved.at(i) : saved.at(i).section(u'=', 1)).toInt(&number);
        if (column >= 0 && number)
            widths[size_t(column)] = width;
    }
    return widths;
}

} // namespace

// A right click on a row selects it and offers the Paper menu's own actions.
void MainView::installContextMenu()
{
    m_table->setContextMenuPolicy(Qt::ActionsContextMenu);
    for (QAction *item : m_commands->paperMenuItems()) {
        if (!item) {
            item = new QAction(m_table);
            item->setSeparator(true);
        }
        m_table->addAction(item);
    }
}

void MainView::installKeys()
{
    // On the list only: in the search field the same keys edit the text.
    for (const QKeySequence &keys : {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)})
        addShortcut(m_table, keys, Qt::WidgetShortcut,
                    [this] { m_commands->run(MainCommand::edit); });
    addShortcut(m_table, deleteKey(), Qt::WidgetShortcut,
                [this] { m_commands->run(MainCommand::remove); });
    addShortcut(this, QKeySequence::Find, Qt::WindowShortcut, [this] {
        m_search->setFocus(Qt::ShortcutFocusReason);
        m_search->selectAll();
    });
    addShortcut(m_search, QKeySequence(Qt::Key_Escape), Qt::WidgetShortcut,
                [this] { m_search->clear(); });
}

void MainView::showEmptyState()
{
    if (m_model->rowCount() > 0) {
        m_emptyState->hide();
        return;
    }
    ListFilter filter;
    filter.searchText = m_search->text();
    const QString newPaperKeys =
        QKeySequence(Qt::CTRL | Qt::Key_N).toString(QKeySequence::NativeText);
    m_emptyState->setText(emptyListText(m_model->paperCount(), filter, newPaperKeys));
    placeEmptyState();
    m_emptyState->show();
}

void MainView::placeEmptyState()
{
    const QRect area = m_table->viewport()->rect().adjusted(24, 24, -24, -24);
    m_emptyState->setGeometry(
        area.x(), area.y(), area.width(),
        std::min(area.height(), m_emptyState->heightForWidth(area.width()) + 24));
}

bool MainView::eventFilter(QObject *watched, QEvent *event)
{
    if (m_table && watched == m_table->viewport() && event->type() == QEvent::Resize) {
        fitStretchingColumns();
        placeEmptyState();
    }
    // Without a current cell the list makes one as it takes the focus, which selects it too.
    if (m_table && watched == m_table && event->type() == QEvent::FocusIn &&
        m_table->currentIndex().isValid())
        selectFocusedRow();
    return QWidget::eventFilter(watched, event);
}

void MainView::fitStretchingColumns()
{
    QHeaderView *header = m_table->horizontalHeader();
    const int own = std::accumulate(m_ownWidths.cbegin(), m_ownWidths.cend(), 0);
    const int spare = std::max(0, m_table->viewport()->width() - own);
    int shares = 0;
    for (const StretchingColumn &stretching : stretchingColumns)
        shares += stretching.share;
    int given = 0;
    m_fittingColumns = true;
    for (const StretchingColumn &stretching : stretchingColumns) {
        // The last one also takes what the rounding left.
        const int extra = &stretching == &stretchingColumns.back()
                              ? spare - given
                              : spare * stretching.share / shares;
        given += extra;
        const int column = mainListColumnIndex(QString::fromLatin1(stretching.identifier));
        const int width = m_ownWidths[size_t(column)] + extra;
        if (header->sectionSize(column) != width)
            header->resizeSection(column, width);
    }
    m_fittingColumns = false;
}

void MainView::keepMinimumWidth(int column, int size)
{
    if (column < 0 || column >= mainListColumnCount) {
        return;
    }
    const int minimum = qRound(mainListColumns()[size_t(column)].minimumWidth);
    if (size < minimum) {
        m_table->horizontalHeader()->resizeSection(column, minimum);
    }
}

void MainView::columnResized(int column, int size)
{
    if (m_fittingColumns || column < 0 || column >= mainListColumnCount)
        return;
    keepMinimumWidth(column, size);
    m_ownWidths[size_t(column)] = std::max(m_table->horizontalHeader()->sectionSize(column),
                                           qRound(mainListColumns()[size_t(column)].minimumWidth));
    fitStretchingColumns();
}

void MainView::restoreListLayout(const QSettings &settings)
{
    const auto widths = savedWidths(settings.value(columnWidthsKey).toStringList());
    if (std::any_of(widths.cbegin(), widths.cend(), [](const auto &width) { return width; })) {
        QHeaderView *header = m_table->horizontalHeader();
        for (int c = 0; c < mainListColumnCount; ++c) {
            // A column the saved layout does not know keeps its own width.
            const int width = widths[size_t(c)].value_or(-1);
            if (width >= qRound(mainListColumns()[size_t(c)].minimumWidth) && width < 10000)
                header->resizeSection(c, width);
        }
        fitStretchingColumns();
    }
    QList<SortDescriptor> descriptors;
    for (const QString &text : settings.value(sortOrderKey).toStringList()) {
        if (const std::optional<SortDescriptor> descriptor = sortDescriptorFrom(text))
            descriptors.append(*descriptor);
    }
    // The list was made when the view was built; only another order makes it again.
    if (!descriptors.isEmpty() && descriptors != m_model->sortDescriptors()) {
        m_model->setSortDescriptors(descriptors);
        reload();
    }
}

void MainView::saveListLayout(QSettings &settings) const
{
    QStringList widths;
    for (int c = 0; c < mainListColumnCount; ++c) {
        widths.append(mainListColumns()[size_t(c)].identifier + u'=' +
                      QString::number(m_ownWidths[size_t(c)]));
    }
    settings.setValue(columnWidthsKey, widths);
    QStringList sortOrder;
    for (const SortDescriptor &descriptor : m_model->sortDescriptors())
        sortOrder.append(descriptor.ascending ? descriptor.key : u'-' + descriptor.key);
    settings.setValue(sortOrderKey, sortOrder);
}

} // namespace quillory

/*
 * Shows the files stored with one manuscript and lets the user add, open, reveal or remove them.
 * The window keeps the manuscript's ID and asks the store for the record afresh, since it may be
 * deleted meanwhile. reload() copies the sorted attachments into m_items and fills one table row
 * for each, so a row number is also an index into m_items. The actions on a file start from
 * selectedAttachment(); adding and removing go straight to the store and end in reload().
 */
#include "AttachmentManagerWindow.h"

#include "platform/AlertPresenter.h"
#include "platform/Appearance.h"
#include "platform/DateFormat.h"
#include "platform/FilePanels.h"
#include "platform/Platform.h"
#include "platform/Workspace.h"
#include "rules/AttachmentListing.h"
#include "store/ManuscriptStore.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QUrl>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace quillory {

namespace {

// The identifier is the fixed key cellText() chooses by; only the title is translated, so a
// translation can't disturb the contents.
struct Column
{
    QString identifier;
    QString title;
    int width;
};

const QList<Column> &columns()
{
    // Built at the first call and kept, so the titles stay in the language in force then;
    // translators have to be installed before the first window is made.
    static const QList<Column> table{{u"type"_s, AttachmentManagerWindow::tr("Type"), 210},
                                     {u"name"_s, AttachmentManagerWindow::tr("File"), 380},
                                     {u"date"_s, AttachmentManagerWindow::tr("Added"), 120}};
    return table;
}

// The file manager is the Finder only on the Mac.
QString revealButtonTitle()
{
#ifdef Q_OS_MACOS
    return AttachmentManagerWindow::tr("Show in Finder");
#else
    return AttachmentManagerWindow::tr("Show in Folder");
#endif
}

// The keys must match the identifiers in columns(). An unknown one gives an empty cell, not an
// error.
QString cellText(const QString &identifier, const ManuscriptAttachment &attachment)
{
    if (identifier == u"type")
        return displayName(attachment.type);
    if (identifier == u"name")
        return attachment.fileName;
    if (identifier == u"date")
        return mediumDate(attachment.addedAt);
    return {};
}

} // namespace

AttachmentManagerWindow::AttachmentManagerWindow(const QUuid &manuscriptID, ManuscriptStore &store,
                                                 QWidget *parent)
    : QDialog(parent)
    , m_manuscriptID(manuscriptID)
    , m_store(store)
    , m_table(new QTableWidget)
    , m_summary(new QLabel)
{
    m_table->setObjectName(u"table"_s);
    m_table->setAccessibleName(tr("Files"));
    // Tab moves on to the buttons instead of walking through the cells.
    m_table->setTabKeyNavigation(false);
    m_summary->setObjectName(u"summary"_s);
    build();
}

AttachmentManagerWindow::~AttachmentManagerWindow() = default;

// Sets up the columns before the closing reload(), which fills rows by column number. The table
// and the summary label, made without a parent, become the dialog's children when the layout takes
// them.
void AttachmentManagerWindow::build()
{
    setWindowTitle(tr("Submission Files"));
    resize(760, 500);

    auto *heading = new QLabel(tr("Submission Files"));
    heading->setFont(systemFont(20, QFont::Bold));
    auto *explanation = new QLabel(
        tr("Keep the complete journal submission package with this manuscript. Quillory stores "
           "managed local copies. Files are carried forward automatically when you use Resubmit."));
    explanation->setWordWrap(true);
    setTextColor(explanation, secondaryLabelColor());
    setTextColor(m_summary, secondaryLabelColor());
    m_summary->setTextFormat(Qt::PlainText);

    m_table->setColumnCount(int(columns().size()));
    for (int i = 0; i < columns().size(); ++i) {
        m_table->setHorizontalHeaderItem(i, new QTableWidgetItem(columns().at(i).title));
        m_table->setColumnWidth(i, columns().at(i).width);
    }
    // The widths add up to 710 while the 760 wide window has 720 between its margins, so the last
    // column's 120 is only a start: it takes whatever is left, also after resizing.
    m_table->horizontalHeader()->setStretchLastSection(true);
    m_table->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_table->horizontalHeader()->setHighlightSections(false);
    m_table->setShowGrid(false);
    m_table->verticalHeader()->hide();
    m_table->verticalHeader()->setDefaultSectionSize(28);
    m_table->setAlternatingRowColors(true);
    // Whole rows, one at a time: selectedAttachment() looks only at the first selected row.
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Cutting in the middle keeps both the start of a file name and its extension in sight.
    m_table->setTextElideMode(Qt::ElideMiddle);
    m_table->setWordWrap(false);
    m_table->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_table->setMinimumHeight(300);
    // The signal's row and column are not needed: the first click of the pair has already selected
    // the row openSelected() reads.
    connect(m_table, &QTableWidget::cellDoubleClicked, this,
            &AttachmentManagerWindow::openSelected);

    auto *stack = new QVBoxLayout(this);
    stack->setContentsMargins(20, 20, 20, 20);
    stack->setSpacing(12);
    stack->addWidget(heading);
    stack->addWidget(explanation);
    stack->addWidget(m_summary);
    stack->addWidget(m_table, 1);
    stack->addWidget(buildButtonRow());
    reload();
}

QWidget *AttachmentManagerWindow::buildButtonRow()
{
    auto *row = new QWidget;
    auto *buttons = new QHBoxLayout(row);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(8);
    // Answers the button so that a caller can set it up further, as is done for Close.
    const auto add = [this, buttons](const QString &title,
                                     void (AttachmentManagerWindow::*action)()) {
        auto *button = new QPushButton(title);
        // Push buttons in a dialog are auto-default and would take over the Enter key when
        // focused; switched off, Enter stays with Close, the default.
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, action);
        buttons->addWidget(button);
        return button;
    };
    add(tr("+ Add File"), &AttachmentManagerWindow::addFile);
    add(tr("Open"), &AttachmentManagerWindow::openSelected);
    add(revealButtonTitle(), &AttachmentManagerWindow::revealSelected);
    add(tr("Remove"), &AttachmentManagerWindow::removeSelected);
    add(tr("Close"), &AttachmentManagerWindow::closeAction)->setDefault(true);
    // The stretch comes last and takes the spare width, which keeps the buttons at the left.
    buttons->addStretch();
    return row;
}

// Replaces m_items and the rows together and in the same order. Any change to the record's files
// has to be followed by this call, or rows would stand for the wrong attachments.
void AttachmentManagerWindow::reload()
{
    // Null once the record has been deleted; the window then shows an empty list and the text for
    // no files.
    const Manuscript *manuscript = m_store.find(m_manuscriptID);
    m_items = manuscript ? sortedForFilesWindow(manuscript->attachmentList())
                         : QList<ManuscriptAttachment>();
    // Removes the cells but keeps the header titles, which are set only once, in build().
    m_table->clearContents();
    m_table->setRowCount(int(m_items.size()));
    for (int row = 0; row < m_items.size(); ++row)
        fillRow(row, m_items.at(row));
    m_summary->setText(filesSummaryText(m_items.size()));
}

void AttachmentManagerWindow::fillRow(int row, const ManuscriptAttachment &attachment)
{
    for (int column = 0; column < columns().size(); ++column) {
        const QString text = cellText(columns().at(column).identifier, attachment);
        auto *item = new QTableWidgetItem(text);
        // Gives the text in full where the cell had to shorten it.
        item->setToolTip(plainToolTip(text));
        item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
        // The table takes ownership of the item and deletes it when it is cleared.
        m_table->setItem(row, column, item);
    }
}

// Tells the user itself when nothing is selected, so callers just return on an empty answer. The
// attachment is handed out as a copy and stays usable after a reload() has replaced m_items.
std::optional<ManuscriptAttachment> AttachmentManagerWindow::selectedAttachment() const
{
    const QModelIndexList rows = m_table->selectionModel()->selectedRows();
    // -1 stands for no selection and fails the range test below.
    const int row = rows.isEmpty() ? -1 : rows.front().row();
    if (row >= 0 && row < m_items.size())
        return m_items.at(row);
    runAlert(tr("Select a file"), tr("Please select a submission file first."), {okButtonTitle()});
    return std::nullopt;
}

// Asks for the type first, then for the files; the one type chosen applies to all files picked in
// the panel. Cancelling either step leaves the record as it was.
void AttachmentManagerWindow::addFile()
{
    // The files of a record deleted while this window was open would have nowhere to go.
    if (!m_store.find(m_manuscriptID)) {
        runAlert(tr("Paper no longer exists"),
                 tr("This paper was deleted while this window was open, so no file can be added "
                    "to it."),
                 {okButtonTitle()}, AlertStyle::warning);
        // Empties the list, so the deleted record's files are no longer offered.
        reload();
        return;
    }
    // Lives on the stack beyond the alert that shows it, so the choice can still be read
    // afterwards.
    QComboBox typePopup;
    typePopup.setFixedSize(300, 28);
    for (AttachmentType type : allAttachmentTypes)
        typePopup.addItem(displayName(type));
    if (runAlert(tr("Add submission file"), tr("Choose what kind of file you are adding."),
                 {tr("Choose File…"), cancelButtonTitle()}, AlertStyle::plain,
                 &typePopup) != firstButtonAnswer)
        return;
    // The type is found again from the text shown, which works only while each type has a display
    // name of its own.
    const std::optional<AttachmentType> type =
        attachmentTypeFromDisplayName(typePopup.currentText());
    if (!type)
        return;
    OpenPanelOptions options;
    options.canChooseFiles = true;
    options.canChooseDirectories = false;
    options.allowsMultipleSelection = true;
    options.title = tr("Add Files");
    options.message = tr("Select the files to store with this manuscript.");
    const QStringList chosen = Platform::panels().runOpenPanel(options);
    if (chosen.isEmpty())
        return;
    // One unreadable file must not keep the others out: each failure is told, then the next.
    for (const QString &path : chosen) {
        if (Outcome added = m_store.addAttachment(m_manuscriptID, *type, path); !added)
            showErrorAlert(tr("The file couldn't be added"), added.errorMessage());
    }
    // Needed even after failures, as some of the files may have been added.
    reload();
}

// Reached from the Open button and from a double click on a row.
void AttachmentManagerWindow::openSelected()
{
    const std::optional<ManuscriptAttachment> attachment = selectedAttachment();
    if (!attachment)
        return;
    // A path from a restored file that leads out of the database is treated as missing: what
    // it names is not ours to open.
    if (const std::optional<QString> path = m_store.managedFilePath(*attachment)) {
        openOrExplain(QUrl::fromLocalFile(*path));
        return;
    }
    // Names the place where the copy was expected, so the user can look for it there.
    runAlert(
        tr("File not found"),
        tr("The managed copy could not be found at:\n%1").arg(m_store.attachmentURL(*attachment)),
        {okButtonTitle()});
}

void AttachmentManagerWindow::revealSelected()
{
    const std::optional<ManuscriptAttachment> attachment = selectedAttachment();
    if (!attachment)
        return;
    // The same lookup as in openSelected(), so only a path the store accepts is shown in the file
    // manager.
    if (const std::optional<QString> path = m_store.managedFilePath(*attachment))
        revealOrExplain(*path);
}

void AttachmentManagerWindow::removeSelected()
{
    const std::optional<ManuscriptAttachment> attachment = selectedAttachment();
    if (!attachment)
        return;
    // The order of the buttons matters: Remove stands first, and firstButtonAnswer below means
    // that one.
    const int answer = runAlert(
        tr("Remove this file from the manuscript?"),
        tr("This removes the file from this submission record. Quillory keeps the managed copy on "
           "disk so an older submission that reuses it is not damaged."),
        {tr("Remove"), cancelButtonTitle()}, AlertStyle::warning);
    // Anything but an explicit Remove leaves the record untouched.
    if (answer != firstButtonAnswer)
        return;
    // Only the entry goes: another submission of the work may still point at the copy.
    m_store.removeAttachment(m_manuscriptID, attachment->id);
    reload();
}

void AttachmentManagerWindow::closeAction()
{
    // There is nothing to save or undo here: each addition and removal went to the store when it
    // was made.
    accept();
}

} // namespace quillory

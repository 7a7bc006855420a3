#pragma once

#include "model/Manuscript.h"

#include <QDialog>
#include <QList>
#include <QUuid>

#include <optional>

class QLabel;
class QTableWidget;

namespace quillory {

class ManuscriptStore;

// The "Submission Files" window of one record: lists its managed files and adds, opens,
// reveals and detaches them through the store. It keeps no copy of the record; every reload
// reads the store again.
class AttachmentManagerWindow final : public QDialog
{
    Q_OBJECT

public:
    AttachmentManagerWindow(const QUuid &manuscriptID, ManuscriptStore &store,
                            QWidget *parent = nullptr);
    ~AttachmentManagerWindow() override;
    AttachmentManagerWindow(const AttachmentManagerWindow &) = delete;
    AttachmentManagerWindow &operator=(const AttachmentManagerWindow &) = delete;

    const QList<ManuscriptAttachment> &items() const { return m_items; }
    QTableWidget *table() const { return m_table; }
    QLabel *summary() const { return m_summary; }

public Q_SLOTS:
    void reload();
    void addFile();
    void openSelected();
    void revealSelected();
    void removeSelected();
    void closeAction();

private:
    void build();
    QWidget *buildButtonRow();
    void fillRow(int row, const ManuscriptAttachment &attachment);
    std::optional<ManuscriptAttachment> selectedAttachment() const;

    const QUuid m_manuscriptID;
    ManuscriptStore &m_store;
    QTableWidget *m_table;
    QLabel *m_summary;
    QList<ManuscriptAttachment> m_items;
};

} // namespace quillory

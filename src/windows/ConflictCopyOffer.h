#pragma once

#include <QFileSystemWatcher>
#include <QObject>
#include <QSet>
#include <QString>
#include <QTimer>

namespace quillory {

class ManuscriptStore;

// Watches the database folder for the copies sync tools leave beside "manuscripts.json" and
// offers to merge each one in, once per run: at start and whenever one appears.
class ConflictCopyOffer final : public QObject
{
    Q_OBJECT

public:
    ConflictCopyOffer(ManuscriptStore &store, QObject *parent = nullptr);
    ConflictCopyOffer(const ConflictCopyOffer &) = delete;
    ConflictCopyOffer &operator=(const ConflictCopyOffer &) = delete;

    // Offers the copies not offered yet in this run; none, no question.
    void check();

private:
    void merge(const QStringList &copies);

    ManuscriptStore &m_store;
    QFileSystemWatcher m_watcher;
    // A sync tool writes a copy in steps: one look after the folder has been quiet a moment.
    QTimer m_settle;
    QSet<QString> m_offered;
    bool m_asking = false;
};

} // namespace quillory

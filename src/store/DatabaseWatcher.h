#pragma once

#include <QFileSystemWatcher>
#include <QStringList>
#include <QTimer>

#include <functional>

namespace quillory {

// Tells when files of the database folder were changed, replaced, made or removed by anyone,
// the store's own writes included (the store recognises those by their content). A burst of
// events, such as a sync tool's write and rename, is told once, after it has calmed down.
class DatabaseWatcher final
{
public:
    // `onChange` answers false when it cannot look now; it is then asked again a little later.
    DatabaseWatcher(const QString &folder, const QStringList &fileNames,
                    std::function<bool()> onChange);
    DatabaseWatcher(const DatabaseWatcher &) = delete;
    DatabaseWatcher &operator=(const DatabaseWatcher &) = delete;

private:
    void watchFiles();
    void settled();

    QStringList m_paths;
    std::function<bool()> m_onChange;
    QFileSystemWatcher m_watcher;
    QTimer m_calm;
};

} // namespace quillory

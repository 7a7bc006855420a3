/*
 * Keeps one letter reader for the whole process, behind a mutex. reader() answers the stored one
 * or searches the plugin folders for it, and stores it only on success. The test setters change
 * the same state under the same lock.
 */
#include "MimeLoader.h"

#include "plugin_loader/PluginFolders.h"

#include <QMutex>

namespace quillory {

namespace {

struct LoaderState
{
    QMutex mutex;
    const MimeReader *reader = nullptr;
    QStringList testFolders;
};

LoaderState &state()
{
    static LoaderState loaderState;
    return loaderState;
}

// The caller must hold the mutex. reader() calls this rather than searchFolders(), which would
// lock the non-recursive mutex a second time and hang.
QStringList foldersLookedIn(const LoaderState &loader)
{
    return loader.testFolders.isEmpty() ? PluginFolders::searchFolders() : loader.testFolders;
}

Expected<const MimeReader *> load(const QStringList &folders)
{
    const Expected<MimeReader *> reader = PluginFolders::loadFirst<MimeReader>(
        {MimeLoader::fileName(), MimeLoader::tr("%1 is not a Quillory letter reader.")}, folders);
    if (reader)
        return *reader;
    return Error{MimeLoader::tr("Quillory could not load its letter reader, so no e-mail can be "
                                "read. Reinstalling Quillory should restore it.\n\n%1")
                     .arg(reader.errorMessage())};
}

} // namespace

QString MimeLoader::fileName()
{
    return QString::fromUtf8(QUILLORY_MIME_FILE);
}

QStringList MimeLoader::searchFolders()
{
    const QMutexLocker lock(&state().mutex);
    return foldersLookedIn(state());
}

Expected<const MimeReader *> MimeLoader::reader()
{
    LoaderState &loader = state();
    // Held while loading, so that two threads reading their first letters load it once.
    const QMutexLocker lock(&loader.mutex);
    if (loader.reader)
        return loader.reader;
    Expected<const MimeReader *> loaded = load(foldersLookedIn(loader));
    if (loaded)
        loader.reader = *loaded;
    return loaded;
}

void MimeLoader::setSearchFoldersForTesting(const QStringList &folders)
{
    // Has no effect on a reader already stored; that one is answered until setReaderForTesting
    // clears it.
    const QMutexLocker lock(&state().mutex);
    state().testFolders = folders;
}

void MimeLoader::setReaderForTesting(const MimeReader *reader)
{
    const QMutexLocker lock(&state().mutex);
    // Only the pointer is kept, so the reader must outlive its use here.
    state().reader = reader;
}

} // namespace quillory

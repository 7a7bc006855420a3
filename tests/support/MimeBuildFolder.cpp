// Linked into each test that reads letters: the letter reader plugin is looked for where the
// build writes it, since a test's program folder is not the program's. Before main, so that
// no test can read a letter before the folder is set.

#include "mail/MimeLoader.h"

namespace {

const bool mimeBuildFolderSet = [] {
    quillory::MimeLoader::setSearchFoldersForTesting({QString::fromUtf8(QUILLORY_MIME_BUILD_DIR)});
    return true;
}();

} // namespace

#include "DatabaseFiles.h"

using namespace Qt::StringLiterals;

namespace quillory {

QString recordFileName()
{
    return u"manuscripts.json"_s;
}

QString preferencesFileName()
{
    return u"preferences.json"_s;
}

QString attachmentsFolderName()
{
    return u"Attachments"_s;
}

} // namespace quillory

#include "GroupTitles.h"

#include <QCoreApplication>

namespace quillory {

namespace {

// Under the main list's translation context, where this text has always been filed.
struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(MainListModel)
};

} // namespace

QString allGroupsTitle()
{
    return Texts::tr("All Groups");
}

} // namespace quillory

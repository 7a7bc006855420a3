#include "GroupTitles.h"

#include <QCoreApplication>

namespace quillory {

namespace {

// The texts of this file the user reads, under one translation context.
struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(GroupTitles)
};

} // namespace

QString allGroupsTitle()
{
    return Texts::tr("All Groups");
}

QString allMembersTitle()
{
    return Texts::tr("All Members");
}

} // namespace quillory

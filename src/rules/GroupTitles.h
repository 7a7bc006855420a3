#pragma once

#include <QString>

namespace quillory {

// The first item of every group choice: no group filter.
QString allGroupsTitle();
// The first item of every member choice of a lab: no member filter.
QString allMembersTitle();

} // namespace quillory

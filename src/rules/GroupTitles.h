#pragma once

#include <QString>

namespace quillory {

// The first item of every group choice: no group filter.
QString allGroupsTitle();

} // namespace quillory

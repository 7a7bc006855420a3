#pragma once

#include <QtGlobal>

namespace quillory {

// Asks the system to back a large buffer that is about to be filled with huge pages where it
// can. The database files are tens or hundreds of megabytes at the sizes the program supports,
// and touching that much fresh memory page by page costs more than reading or writing the
// bytes themselves. Only advice: nothing changes where the system cannot follow it.
void adviseLargeBuffer(char *data, qsizetype size);

} // namespace quillory

#pragma once

#include <QtGlobal>

namespace quillory {

// Asks the system to back a large buffer that is about to be filled with huge pages where it
// can. The database files are tens or hundreds of megabytes at the sizes the program supports,
// and touching that much fresh memory page by page costs more than reading or writing the
// bytes themselves. Only advice: nothing changes where the system cannot follow it.
void adviseLargeBuffer(char *data, qsizetype size);

// The same for a buffer that is about to be filled whole, which is also mapped in at once: one
// call instead of a fault at the first touch of every page, each of which costs microseconds on
// a virtual machine.
void prepareLargeBuffer(char *data, qsizetype size);

} // namespace quillory

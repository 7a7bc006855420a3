#pragma once

#include <QString>

namespace quillory {

// The readable text of an HTML body: scripts, styles and tags gone, block ends and line
// breaks kept as line breaks, character references decoded. Linear in the input's length.
QString textFromHtml(const QString &html);

} // namespace quillory

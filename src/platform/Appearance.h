#pragma once

#include <QColor>
#include <QFont>

class QWidget;

namespace quillory {

// The system font at a size in device-independent pixels (the unit the layouts are given in).
QFont systemFont(qreal size, QFont::Weight weight = QFont::Normal);

enum class SystemColor { orange, blue, green, red };
QColor systemColor(SystemColor color);

// Text colours derived from the application palette, so a dark theme keeps them readable.
QColor labelColor();
QColor secondaryLabelColor();
QColor tertiaryLabelColor();
QColor linkColor();

// Sets the colour a label, button or field draws its text in.
void setTextColor(QWidget *widget, const QColor &color);

// A tool-tip that shows `text` exactly: tool-tips read text that looks like markup as markup,
// so such text is handed over escaped.
QString plainToolTip(const QString &text);

} // namespace quillory

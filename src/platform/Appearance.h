#pragma once

#include <QColor>
#include <QFont>
#include <QList>

class QPalette;

class QWidget;

namespace quillory {

// How much larger than the size the layouts were drawn for the user's font is: 1 at that size
// or smaller, 1.6 for a font of 16 points. Sizes given in pixels grow by it, so text set in
// them grows with the user's font and columns still hold what they show.
qreal textScale();

// The system font at a size in device-independent pixels (the unit the layouts are given in),
// enlarged by textScale().
QFont systemFont(qreal size, QFont::Weight weight = QFont::Normal);

// The contrast body text needs with what it is drawn on, and the contrast a mark such as a bar
// needs, as the web's accessibility guidelines set them (level AA).
inline constexpr double textContrast = 4.5;
inline constexpr double markContrast = 3.0;

// The contrast ratio of two colours, from 1 (the same) to 21 (black on white).
double contrastRatio(const QColor &a, const QColor &b);
// `color`, darkened on light backgrounds or lightened on dark ones just enough to reach
// `minimum` against each of `backgrounds`; the colour itself when it already does.
QColor readableOn(const QColor &color, const QList<QColor> &backgrounds,
                  double minimum = textContrast);

// Black or white, whichever reads better as text on `background` (a bar, a badge).
QColor textColorOn(const QColor &background);

// The status colours, each as dark or light as it must be to read as text on the palette's
// window, field and alternate row backgrounds.
enum class SystemColor { orange, blue, green, red };
QColor systemColor(SystemColor color);
QColor systemColor(SystemColor color, const QPalette &palette);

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

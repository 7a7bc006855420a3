/*
 * Derives fonts and text colours from the application's font and palette at the moment of the
 * call; the system colours are fixed values. Results are copies, so a colour already set on a
 * widget does not follow a later palette change.
 */
#include "Appearance.h"

#include <QApplication>
#include <QPalette>
#include <QTextDocument>
#include <QWidget>

using namespace Qt::StringLiterals;

namespace quillory {

namespace {

QColor withAlpha(QColor color, qreal alpha)
{
    color.setAlphaF(float(alpha));
    return color;
}

} // namespace

QFont systemFont(qreal size, QFont::Weight weight)
{
    QFont font = QApplication::font();
    // Pixel sizes are whole numbers: 12.6 becomes 13.
    font.setPixelSize(qRound(size));
    font.setWeight(weight);
    return font;
}

QColor systemColor(SystemColor color)
{
    switch (color) {
    case SystemColor::orange:
        return QColor(255, 149, 0);
    case SystemColor::blue:
        return QColor(0, 122, 255);
    case SystemColor::green:
        return QColor(40, 167, 69);
    case SystemColor::red:
        return QColor(255, 59, 48);
    }
    // Reached only by a value outside the enumeration.
    return labelColor();
}

QColor labelColor()
{
    return QApplication::palette().color(QPalette::WindowText);
}

QColor secondaryLabelColor()
{
    return withAlpha(labelColor(), 0.6);
}

QColor tertiaryLabelColor()
{
    return withAlpha(labelColor(), 0.4);
}

QColor linkColor()
{
    return QApplication::palette().color(QPalette::Link);
}

void setTextColor(QWidget *widget, const QColor &color)
{
    // Starts from the widget's own palette so its other roles stay; labels, fields and buttons
    // each draw text with a different role.
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, color);
    palette.setColor(QPalette::Text, color);
    palette.setColor(QPalette::ButtonText, color);
    widget->setPalette(palette);
}

QString plainToolTip(const QString &text)
{
    if (!Qt::mightBeRichText(text))
        return text;
    // The paragraph tag makes the tool-tip read the text as markup and so undo the escaping;
    // pre-wrap keeps line breaks and runs of spaces.
    return u"<p style='white-space:pre-wrap'>%1</p>"_s.arg(text.toHtmlEscaped());
}

} // namespace quillory

/*
 * Fits fonts and colours to the user's font and palette. Colours rest on the WCAG contrast ratio:
 * contrastRatio compares two relative luminances, weakestContrast takes the worst case over
 * several backgrounds, and readableOn shifts a colour until that worst case passes. Status and
 * set-back label colours go through readableOn; labelColor and linkColor come from the palette as
 * they are. Nothing is cached, so a colour reflects the palette at the moment of the call and must
 * be asked for again after a theme change.
 */
#include "Appearance.h"

#include <QApplication>
#include <QFontInfo>
#include <QPalette>
#include <QTextDocument>
#include <QWidget>

#include <cmath>

using namespace Qt::StringLiterals;

namespace quillory {

namespace {

double relativeLuminance(const QColor &color)
{
    const auto linear = [](float channel) {
        return channel <= 0.03928f ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    const QColor rgb = color.toRgb();
    return 0.2126 * linear(rgb.redF()) + 0.7152 * linear(rgb.greenF()) +
           0.0722 * linear(rgb.blueF());
}

// A share of 0 gives `from` and 1 gives `to`. Alpha is not carried over, so the result is opaque.
QColor mixed(const QColor &from, const QColor &to, double share)
{
    const auto mix = [share](float a, float b) {
        return float(a + (b - a) * share);
    };
    return QColor::fromRgbF(mix(from.redF(), to.redF()), mix(from.greenF(), to.greenF()),
                            mix(from.blueF(), to.blueF()));
}

double weakestContrast(const QColor &color, const QList<QColor> &backgrounds)
{
    // 21 is the highest ratio there is, so an empty list counts as full contrast.
    double weakest = 21;
    for (const QColor &background : backgrounds)
        weakest = std::min(weakest, contrastRatio(color, background));
    return weakest;
}

QColor ownColor(SystemColor color)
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
    return {};
}

} // namespace

qreal textScale()
{
    // The layouts were drawn with body text 13 pixels high (10 points on a 96-dpi screen).
    constexpr qreal drawnFor = 13;
    // QFontInfo reports pixels even for a font set in points, where QFont::pixelSize() is -1. A
    // 21-pixel font gives 21 / 13, about 1.6.
    return std::max<qreal>(1, QFontInfo(QApplication::font()).pixelSize() / drawnFor);
}

QFont systemFont(qreal size, QFont::Weight weight)
{
    QFont font = QApplication::font();
    font.setPixelSize(qRound(size * textScale()));
    font.setWeight(weight);
    return font;
}

double contrastRatio(const QColor &a, const QColor &b)
{
    const double first = relativeLuminance(a);
    const double second = relativeLuminance(b);
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

// Orange (255, 149, 0) on white starts at about 2.2; step 7, 35% of the way to black, is the first
// to pass 4.5.
QColor readableOn(const QColor &color, const QList<QColor> &backgrounds, double minimum)
{
    if (backgrounds.isEmpty() || weakestContrast(color, backgrounds) >= minimum)
        return color;
    double light = 0;
    for (const QColor &background : backgrounds)
        light += relativeLuminance(background);
    // Towards black on light backgrounds, towards white on dark ones, in small steps so the
    // hue stays recognisable; black or white in the end reads on any one background.
    const QColor towards = light / double(backgrounds.size()) > 0.18 ? Qt::black : Qt::white;
    QColor best = color;
    for (int step = 1; step <= 20; ++step) {
        const QColor candidate = mixed(color, towards, step / 20.0);
        if (weakestContrast(candidate, backgrounds) > weakestContrast(best, backgrounds))
            best = candidate;
        if (weakestContrast(candidate, backgrounds) >= minimum)
            return candidate;
    }
    // Light and dark backgrounds together can leave every step short of `minimum`; the caller then
    // gets the best one found.
    return best;
}

QColor textColorOn(const QColor &background)
{
    const QColor black(Qt::black);
    const QColor white(Qt::white);
    return contrastRatio(black, background) > contrastRatio(white, background) ? black : white;
}

QColor systemColor(SystemColor color)
{
    return systemColor(color, QApplication::palette());
}

QColor systemColor(SystemColor color, const QPalette &palette)
{
    return readableOn(ownColor(color),
                      {palette.color(QPalette::Window), palette.color(QPalette::Base),
                       palette.color(QPalette::AlternateBase)});
}

QColor labelColor()
{
    return QApplication::palette().color(QPalette::WindowText);
}

namespace {

// Text set back from the label colour by `share` of the way to the window colour, no further
// than it still reads as text there.
QColor setBackLabelColor(double share)
{
    const QColor window = QApplication::palette().color(QPalette::Window);
    return readableOn(mixed(labelColor(), window, share), {window}, textContrast);
}

} // namespace

QColor secondaryLabelColor()
{
    return setBackLabelColor(0.4);
}

// With black text on white, 0.6 gives grey 153 at about 2.8, too faint, so readableOn darkens it
// to about grey 115.
QColor tertiaryLabelColor()
{
    return setBackLabelColor(0.6);
}

QColor linkColor()
{
    return QApplication::palette().color(QPalette::Link);
}

// Labels, fields and buttons each read a different palette role, so all three are set, for the
// disabled state too. Starting from the widget's own palette keeps its other colours.
void setTextColor(QWidget *widget, const QColor &color)
{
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
    return u"<p style='white-space:pre-wrap'>%1</p>"_s.arg(text.toHtmlEscaped());
}

} // namespace quillory

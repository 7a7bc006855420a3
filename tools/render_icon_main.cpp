#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QTextStream>

using namespace Qt::StringLiterals;

// Draws the program's SVG icon into square PNGs for the icon theme at build time, so the
// pictures come from the one drawing and need no converter installed on the build machine.
// Usage: quillory-render-icon ICON.svg SIZE OUT.png [SIZE OUT.png …]
int main(int argc, char *argv[])
{
    QTextStream err(stderr);
    if (argc < 4 || argc % 2 != 0) {
        err << "usage: quillory-render-icon ICON.svg SIZE OUT.png [SIZE OUT.png ...]" << Qt::endl;
        return 2;
    }
    QSvgRenderer renderer(QString::fromLocal8Bit(argv[1]));
    if (!renderer.isValid()) {
        err << "cannot read " << argv[1] << Qt::endl;
        return 1;
    }
    for (int i = 2; i + 1 < argc; i += 2) {
        bool ok = false;
        const int size = QByteArray(argv[i]).toInt(&ok);
        if (!ok || size <= 0) {
            err << "not a size: " << argv[i] << Qt::endl;
            return 2;
        }
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer.render(&painter, QRectF(0, 0, size, size));
        painter.end();
        const QString target = QString::fromLocal8Bit(argv[i + 1]);
        if (!image.save(target, "PNG")) {
            err << "cannot write " << target << Qt::endl;
            return 1;
        }
    }
    return 0;
}

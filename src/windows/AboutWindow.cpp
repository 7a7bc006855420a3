/*
 * Builds the About window once and shows the same one each time it is asked for. AboutWindow owns
 * a top-level widget whose single child, an AboutView, fills it completely. The view stacks a
 * round picture, texts and two link buttons in a centred column, taking version, author, website
 * and e-mail address from build-time macros. A click on a link builds a URL from such a macro and
 * passes it through openIfValid(), so a malformed value opens nothing.
 */
#include "AboutWindow.h"

#include "platform/Appearance.h"
#include "platform/Platform.h"
#include "platform/Workspace.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScreen>
#include <QUrl>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace quillory {

namespace {

// Used by both the view and the window around it; the two must stay the same size, as neither can
// be resized.
constexpr int windowWidth = 560;
constexpr int windowHeight = 520;
constexpr int pictureSize = 128;

// Plain text keeps Qt from reading markup into the macro values shown here. The label has no
// parent yet; adding it to the view's layout gives it one.
QLabel *centredLabel(const QString &text, const QFont &font, const QColor &color)
{
    auto *label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignHCenter);
    label->setFont(font);
    setTextColor(label, color);
    return label;
}

QPushButton *linkButton(const QString &title)
{
    auto *button = new QPushButton(title);
    button->setFlat(true);
    button->setFont(systemFont(13));
    button->setCursor(Qt::PointingHandCursor);
    // Reachable with the Tab key, while a click does not move the focus here.
    button->setFocusPolicy(Qt::TabFocus);
    setTextColor(button, linkColor());
    return button;
}

// The sentences that name the platform name the one the program runs on.
QString descriptionText()
{
#ifdef Q_OS_MACOS
    // The article is part of the translated phrase, so a translation can inflect the whole of it
    // before it replaces %1.
    const QString kind = AboutView::tr("a macOS application");
#else
    const QString kind = AboutView::tr("a desktop application");
#endif
    return AboutView::tr(
               "Quillory is %1 for researchers to organize manuscript submissions, track journal "
               "and status histories, manage collaborations and resubmissions, store complete "
               "submission files, reuse files across resubmissions, monitor journal status "
               "pages, receive follow-up notifications, and export selected records to Excel.")
        .arg(kind);
}

QString storageNote()
{
#ifdef Q_OS_MACOS
    return AboutView::tr("Your Quillory database is stored locally on your Mac.");
#else
    return AboutView::tr("Your Quillory database is stored locally on your computer.");
#endif
}

// Opens a link built from text only when the text forms one.
void openIfValid(const QUrl &url)
{
    // Both tests are needed: a bare word parses as a valid relative URL but has no scheme to open
    // it with.
    if (url.isValid() && !url.scheme().isEmpty()) {
        openOrExplain(url);
    }
}

} // namespace

AboutView::AboutView(QWidget *parent) : QWidget(parent)
{
    build();
}

// Draws the photo through a circular clip onto a transparent square, working in device pixels
// throughout and marking the result with the screen's ratio only at the end.
QPixmap AboutView::circularPhoto(const QString &resource, int diameter, qreal devicePixelRatio)
{
    const QPixmap photo(resource);
    if (photo.isNull()) {
        return {};
    }
    // A diameter of 128 at a ratio of 2 gives 256 by 256 pixels, so the picture stays sharp on a
    // dense screen.
    const QSize pixels = QSize(diameter, diameter) * devicePixelRatio;
    // The whole photo is fitted in, not cropped: 600 by 300 becomes 256 by 128 in a 256 square and
    // is drawn 64 pixels down, leaving transparent bands above and below.
    const QPixmap scaled = photo.scaled(pixels, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QPixmap round(pixels);
    // A new pixmap's content is undefined; without this the corners outside the circle could show
    // anything.
    round.fill(Qt::transparent);
    QPainter painter(&round);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath circle;
    circle.addEllipse(QRectF(QPointF(0, 0), QSizeF(pixels)));
    painter.setClipPath(circle);
    painter.drawPixmap((pixels.width() - scaled.width()) / 2,
                       (pixels.height() - scaled.height()) / 2, scaled);
    // The painter has to let go of the pixmap before the pixmap is changed and returned.
    painter.end();
    // Set last, because a painter on a pixmap with a ratio of 2 counts in logical units, and the
    // circle above would come out twice too large.
    round.setDevicePixelRatio(devicePixelRatio);
    return round;
}

void AboutView::build()
{
    setFixedSize(windowWidth, windowHeight);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(36, 0, 36, 0);
    // This stretch and the equal one below the stack share the spare height, which keeps the
    // column centred vertically.
    outer->addStretch(1);
    auto *stack = new QVBoxLayout;
    stack->setSpacing(10);
    outer->addLayout(stack);
    outer->addStretch(1);

    m_picture = new QLabel;
    // The fixed size holds the picture's place in the column even when the pixmap is null.
    m_picture->setFixedSize(pictureSize, pictureSize);
    m_picture->setPixmap(circularPhoto(u":/AboutPhoto.png"_s, pictureSize, devicePixelRatioF()));
    stack->addWidget(m_picture, 0, Qt::AlignHCenter);
    stack->addWidget(centredLabel(tr("Quillory"), systemFont(28, QFont::Bold), labelColor()));
    stack->addWidget(centredLabel(tr("Version %1").arg(QString::fromUtf8(QUILLORY_VERSION)),
                                  systemFont(13), secondaryLabelColor()));
    stack->addWidget(centredLabel(tr("Created by %1").arg(QString::fromUtf8(QUILLORY_AUTHOR_NAME)),
                                  systemFont(15, QFont::DemiBold), labelColor()));
    stack->addSpacing(6);

    QLabel *description = centredLabel(descriptionText(), systemFont(13), labelColor());
    description->setWordWrap(true);
    // Fits within the 488 pixels that the side margins leave: 560 less twice 36.
    description->setFixedWidth(460);
    stack->addWidget(description, 0, Qt::AlignHCenter);
    stack->addSpacing(8);

    QPushButton *website = linkButton(QString::fromUtf8(QUILLORY_WEBSITE_HOST));
    connect(website, &QPushButton::clicked, this, &AboutView::openWebsite);
    stack->addWidget(website, 0, Qt::AlignHCenter);
    QPushButton *email = linkButton(QString::fromUtf8(QUILLORY_EMAIL));
    connect(email, &QPushButton::clicked, this, &AboutView::openEmail);
    stack->addWidget(email, 0, Qt::AlignHCenter);
    stack->addWidget(centredLabel(storageNote(), systemFont(11), secondaryLabelColor()));
    stack->addWidget(centredLabel(tr("Free software under the GNU General Public License, "
                                     "version 3 or later."),
                                  systemFont(11), secondaryLabelColor()));
}

void AboutView::openWebsite()
{
    // Set part by part, so the macro's text can only be a host. In strict mode a character no host
    // may have makes the URL invalid, and openIfValid() then does nothing.
    QUrl url;
    url.setScheme(u"https"_s);
    url.setHost(QString::fromUtf8(QUILLORY_WEBSITE_HOST), QUrl::StrictMode);
    openIfValid(url);
}

void AboutView::openEmail()
{
    // The address is inserted unescaped; strict parsing rejects a space or the like instead of
    // quietly repairing it.
    openIfValid(QUrl(u"mailto:"_s + QString::fromUtf8(QUILLORY_EMAIL) + u"?subject=Quillory"_s,
                     QUrl::StrictMode));
}

// With CustomizeWindowHint only the named decorations are asked for, a title and a close button,
// which suits a window of fixed size.
AboutWindow::AboutWindow()
    : m_window(std::make_unique<QWidget>(nullptr, Qt::Window | Qt::WindowTitleHint |
                                                      Qt::WindowCloseButtonHint |
                                                      Qt::CustomizeWindowHint))
{
    m_window->setWindowTitle(AboutView::tr("About Quillory"));
    // The unique_ptr owns the window. Deletion on close would leave it pointing at a destroyed
    // widget, to be deleted a second time later.
    m_window->setAttribute(Qt::WA_DeleteOnClose, false);
    auto *layout = new QVBoxLayout(m_window.get());
    layout->setContentsMargins(0, 0, 0, 0);
    // The layout makes the view a child of the window, which deletes it; m_content only points to
    // it.
    m_content = new AboutView;
    layout->addWidget(m_content);
    m_window->setFixedSize(windowWidth, windowHeight);
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect available = screen->availableGeometry();
        // Done once, so a window the user has moved reopens where it was left. With 1920 by 1040
        // available from the origin, the centre (959, 519) less (280, 260) puts the corner at
        // (679, 259).
        m_window->move(available.center() - QPoint(windowWidth / 2, windowHeight / 2));
    }
}

AboutWindow::~AboutWindow() = default;

// show() alone does nothing for a window that is already visible; the other two calls bring it out
// from behind others and give it the focus.
void AboutWindow::showWindow()
{
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
}

} // namespace quillory

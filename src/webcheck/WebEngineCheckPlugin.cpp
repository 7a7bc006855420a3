#include "WebEngineCheckPlugin.h"

#include "WebEnginePageDriver.h"

#include <QQuickWindow>
#include <QSGRendererInterface>

#include <utility>

// Qt WebEngine's own set-up of the GL context its pages share with the windows; exported by
// the library, though not declared in a public header. It normally runs while the application
// object is made, which is only so for a program that links the engine.
namespace QtWebEngineCore {
void initialize();
} // namespace QtWebEngineCore

namespace quillory {

namespace {

// The program makes no shared GL context at start, since that alone loads the whole GL stack;
// the engine gets one here, before its first page, as it would have at start. Where there is no
// GL (offscreen) the engine draws in software.
void prepareEngine()
{
    static bool prepared = false;
    if (std::exchange(prepared, true))
        return;
    const QSGRendererInterface::GraphicsApi api = QQuickWindow::graphicsApi();
    if (api != QSGRendererInterface::OpenGLRhi && api != QSGRendererInterface::Vulkan)
        QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGLRhi);
    QtWebEngineCore::initialize();
}

} // namespace

std::unique_ptr<PageDriver> WebEngineCheckPlugin::createPageDriver()
{
    prepareEngine();
    return std::make_unique<WebEnginePageDriver>();
}

} // namespace quillory

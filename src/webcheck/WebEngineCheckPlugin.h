#pragma once

#include "monitor/WebCheckPlugin.h"

#include <QObject>

namespace quillory {

// The plugin's entry object: hands out page drivers on QtWebEngine.
class WebEngineCheckPlugin final : public QObject, public WebCheckPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QuilloryWebCheckPlugin_iid FILE "webcheck.json")
    Q_INTERFACES(quillory::WebCheckPlugin)
    Q_DISABLE_COPY_MOVE(WebEngineCheckPlugin)

public:
    using QObject::QObject;
    ~WebEngineCheckPlugin() override = default;

    [[nodiscard]] std::unique_ptr<PageDriver> createPageDriver() override;
};

} // namespace quillory

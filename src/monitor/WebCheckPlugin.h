#pragma once

#include "PageDriver.h"

#include <QtPlugin>

#include <memory>

namespace quillory {

// What the web checker plugin offers the program. The plugin carries the web engine and
// everything it pulls in (the GL stack, Qt Quick), so a start that checks no page never loads
// them.
class WebCheckPlugin
{
public:
    virtual ~WebCheckPlugin() = default;

    // A page driver on the web engine; the caller owns it and deletes it before the
    // application object goes.
    [[nodiscard]] virtual std::unique_ptr<PageDriver> createPageDriver() = 0;
};

} // namespace quillory

#define QuilloryWebCheckPlugin_iid "org.quillory.Quillory.WebCheckPlugin/1"
Q_DECLARE_INTERFACE(quillory::WebCheckPlugin, QuilloryWebCheckPlugin_iid)

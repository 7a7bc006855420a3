/*
 * Gives the caller ownership of a new WebEnginePageDriver on each call.
 */
#include "WebEngineCheckPlugin.h"

#include "WebEnginePageDriver.h"

namespace quillory {

std::unique_ptr<PageDriver> WebEngineCheckPlugin::createPageDriver()
{
    return std::make_unique<WebEnginePageDriver>();
}

} // namespace quillory

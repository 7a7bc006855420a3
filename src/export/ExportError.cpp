#include "ExportError.h"

namespace quillory {

ExportError ExportError::zipFailed(QString reason)
{
    return ExportError{Case::zipFailed, std::move(reason)};
}

QString ExportError::description() const
{
    switch (kind) {
    case Case::zipFailed:
        return QStringLiteral("Could not create Excel file. ") + reason;
    }
    return reason;
}

} // namespace quillory

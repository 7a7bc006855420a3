#include "ExportError.h"

using namespace Qt::StringLiterals;

namespace quillory {

ExportError ExportError::zipFailed(QString reason)
{
    return ExportError{Case::zipFailed, std::move(reason)};
}

QString ExportError::description() const
{
    switch (kind) {
    case Case::zipFailed:
        return u"Could not create Excel file. "_s + reason;
    }
    return reason;
}

} // namespace quillory

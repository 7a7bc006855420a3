/*
 * Builds the error for a failed packing run and words it for the user, with the given reason
 * placed after a translated sentence.
 */
#include "ExportError.h"

#include <QCoreApplication>

namespace quillory {

ExportError ExportError::zipFailed(QString reason)
{
    return ExportError{Case::zipFailed, std::move(reason)};
}

QString ExportError::description() const
{
    switch (kind) {
    case Case::zipFailed:
        return QCoreApplication::translate("ExportError", "Could not create Excel file. %1")
            .arg(reason);
    }
    return reason;
}

} // namespace quillory

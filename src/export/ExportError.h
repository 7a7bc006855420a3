#pragma once

#include "model/Result.h"

#include <QString>

namespace quillory {

// The one way packing a workbook fails on its own account; file and process failures are
// reported as they come.
struct ExportError
{
    enum class Case { zipFailed };

    Case kind = Case::zipFailed;
    QString reason;

    static ExportError zipFailed(QString reason);

    // What the user is shown: "Could not create Excel file. " followed by the reason.
    QString description() const;
    Error error() const { return Error{description()}; }

    bool operator==(const ExportError &) const = default;
};

} // namespace quillory

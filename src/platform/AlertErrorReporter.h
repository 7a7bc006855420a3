#pragma once

#include "store/ErrorReporter.h"

namespace quillory {

// Shows the store's failures as the error alert: a short title, the description, one "OK".
class AlertErrorReporter final : public ErrorReporter
{
public:
    AlertErrorReporter() = default;
    AlertErrorReporter(const AlertErrorReporter &) = delete;
    AlertErrorReporter &operator=(const AlertErrorReporter &) = delete;

    void showError(const QString &description) override;
    void showUnreadableDatabase(const QString &description) override;
    void showMergeNotice(const QString &description) override;
};

} // namespace quillory

#include "AlertErrorReporter.h"

#include "AlertPresenter.h"

namespace quillory {

void AlertErrorReporter::showError(const QString &description)
{
    showErrorAlert(description);
}

} // namespace quillory

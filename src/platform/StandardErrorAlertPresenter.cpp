/*
 * Prints an alert and returns at once, turning the default button's index into an answer.
 */
#include "StandardErrorAlertPresenter.h"

#include <QTextStream>

namespace quillory {

int StandardErrorAlertPresenter::run(const Alert &alert)
{
    QTextStream(stderr) << alert.title << '\n' << alert.message << '\n' << Qt::flush;
    return firstButtonAnswer + alert.defaultButton;
}

} // namespace quillory

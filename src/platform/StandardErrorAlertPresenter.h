#pragma once

#include "AlertPresenter.h"

namespace quillory {

// Alerts of a run without a window system, such as a daily check a service manager started:
// each is written to standard error, its title above its message, and answered with its
// default button, which is the harmless one wherever an answer could lose data.
class StandardErrorAlertPresenter final : public AlertPresenter
{
public:
    int run(const Alert &alert) override;
};

} // namespace quillory

#pragma once

#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace quillory::test {

// What a run of a program to its end left behind.
struct ProgramRun
{
    // -1 when the program did not start, crashed, or did not end in time (it is then killed).
    int exitCode = -1;
    QByteArray output;
    QByteArray errorOutput;
};

// Runs `program` to its end. Waits in an event loop, so that a server in the test itself can
// answer the program meanwhile.
ProgramRun runToEnd(const QString &program, const QStringList &arguments,
                    const QProcessEnvironment &environment, int timeoutMs = 60'000);

} // namespace quillory::test

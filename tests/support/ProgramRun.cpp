/*
 * Runs one child process and gathers its exit code and output, or returns an untouched ProgramRun
 * when it fails to start or times out.
 */
#include "ProgramRun.h"

#include <QProcess>
#include <QSignalSpy>

namespace quillory::test {

ProgramRun runToEnd(const QString &program, const QStringList &arguments,
                    const QProcessEnvironment &environment, int timeoutMs)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    // Connected before the start, because a program that finishes inside waitForStarted would
    // otherwise go unnoticed and the wait below would time out.
    QSignalSpy finished(&process, &QProcess::finished);
    process.start(program, arguments);
    ProgramRun run;
    if (!process.waitForStarted(timeoutMs))
        return run;
    if (finished.isEmpty() && !finished.wait(timeoutMs)) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    if (process.exitStatus() == QProcess::NormalExit)
        run.exitCode = process.exitCode();
    run.output = process.readAllStandardOutput();
    run.errorOutput = process.readAllStandardError();
    return run;
}

} // namespace quillory::test

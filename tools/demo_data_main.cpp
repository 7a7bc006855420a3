// quillory-demo-data FOLDER: writes a realistic demo database into FOLDER, which must not hold
// a database yet, so that no one's own records can be overwritten by accident.

#include "DemoDatabase.h"
#include "model/Clock.h"
#include "store/ErrorReporter.h"
#include "store/ManuscriptStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTextStream>

using namespace Qt::StringLiterals;

namespace {

class PrintingErrors final : public quillory::ErrorReporter
{
public:
    void showError(const QString &description) override
    {
        QTextStream(stderr) << description << Qt::endl;
        failed = true;
    }
    bool failed = false;
};

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 2) {
        err << "usage: quillory-demo-data DATABASE-FOLDER" << Qt::endl;
        return 2;
    }
    const QString folder = QDir(arguments.at(1)).absolutePath();
    if (QFileInfo::exists(QDir(folder).filePath(u"manuscripts.json"_s))) {
        err << "refusing to write into " << folder << ": it already holds a database" << Qt::endl;
        return 1;
    }
    PrintingErrors errors;
    quillory::ManuscriptStore store(folder, &errors);
    const quillory::Outcome filled = quillory::fillDemoDatabase(store, quillory::Clock::now());
    if (!filled) {
        err << filled.errorMessage() << Qt::endl;
        return 1;
    }
    return errors.failed ? 1 : 0;
}

#include "store/ErrorReporter.h"
#include "store/ManuscriptStore.h"

#include <QCoreApplication>
#include <QTextStream>

namespace {

class StandardErrorReporter final : public quillory::ErrorReporter
{
public:
    void showError(const QString &description) override
    {
        QTextStream(stderr) << description << Qt::endl;
    }
};

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    StandardErrorReporter errors;
    quillory::ManuscriptStore store(quillory::ManuscriptStore::defaultDatabaseFolder(), &errors);
    if (app.arguments().contains(QStringLiteral("--daily-check")))
        return 0;
    return 0;
}

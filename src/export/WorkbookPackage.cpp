/*
 * Writes the XML parts of a workbook into a uniquely named temporary folder, has an external zip
 * program pack them, and renames the archive over the destination. Both exportXLSX overloads lead
 * to exportWorkbook, which runs these steps in order and returns the first failure. Scope guards
 * there remove the folder and the archive on every way out. The paths, content types and
 * relationship ids appear both in the constants and in the list of parts, so they have to be
 * changed together. The zip program's path is one setting for the whole process, read anew for
 * each export.
 */
#include "ExcelExporter.h"

#include "model/FileIO.h"
#include "model/Manuscript.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QStringDecoder>
#include <QUuid>

#include <array>
#include <filesystem>
#include <system_error>
#include <utility>

using namespace Qt::StringLiterals;

namespace quillory::ExcelExporter {

namespace {

// The texts of this file the user reads, under one translation context.
struct Texts
{
    // Translations are looked up under this context name, so renaming it would orphan the existing
    // ones.
    Q_DECLARE_TR_FUNCTIONS(WorkbookPackage)
};

const QString defaultZipProgram = u"/usr/bin/zip"_s;

// Returns a reference so that the setter can write through it; an empty path means no override.
QString &zipProgramOverride()
{
    static QString program;
    return program;
}

constexpr QStringView xmlDeclaration =
    u"<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>";

// The default for "xml" is plain application/xml, so each spreadsheet part needs an Override
// naming its real type. A part added to writePackageParts needs one here too.
constexpr QStringView contentTypesXml =
    u"<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
    u"<Default Extension=\"rels\" "
    u"ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
    u"<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
    u"<Override PartName=\"/xl/workbook.xml\" "
    u"ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>"
    u"<Override PartName=\"/xl/worksheets/sheet1.xml\" "
    u"ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>"
    u"<Override PartName=\"/xl/styles.xml\" "
    u"ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml\"/>"
    u"</Types>";

// The entry point of the package: a reader starts from this relationship and follows it to the
// workbook part. The target is relative to the package root.
constexpr QStringView packageRelsXml =
    u"<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
    u"<Relationship Id=\"rId1\" "
    u"Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
    u"Target=\"xl/workbook.xml\"/>"
    u"</Relationships>";

// The sheet's r:id has to equal the Id of the worksheet relationship in workbookRelsXml, or the
// sheet has no content to point at.
constexpr QStringView workbookXml =
    u"<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
    u"xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
    u"<sheets><sheet name=\"All Papers\" sheetId=\"1\" r:id=\"rId1\"/></sheets>"
    u"</workbook>";

// Targets are relative to the folder of the workbook part, so "worksheets/sheet1.xml" means
// xl/worksheets/sheet1.xml.
constexpr QStringView workbookRelsXml =
    u"<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
    u"<Relationship Id=\"rId1\" "
    u"Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" "
    u"Target=\"worksheets/sheet1.xml\"/>"
    u"<Relationship Id=\"rId2\" "
    u"Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles\" "
    u"Target=\"styles.xml\"/>"
    u"</Relationships>";

// For the bodies above only: stylesXML and sheetXML already begin with their own declaration, and
// a second one would make the XML malformed.
QString withDeclaration(QStringView body)
{
    QString text = xmlDeclaration.toString();
    text += body;
    return text;
}

Outcome createPackageFolders(const QDir &package)
{
    // mkpath also creates missing parents, so the first entry makes the package folder itself and
    // xl.
    for (const QString &folder : {u"xl/worksheets"_s, u"_rels"_s, u"xl/_rels"_s}) {
        if (!package.mkpath(folder)) {
            return Error{Texts::tr("Could not create Excel file. The temporary folder “%1” "
                                   "could not be created.")
                             .arg(QDir::toNativeSeparators(package.filePath(folder)))};
        }
    }
    return Outcome::success();
}

Outcome writePackageParts(const QDir &package, const QList<Manuscript> &manuscripts,
                          const std::optional<LeadingColumn> &leading)
{
    // Every text is built in memory before the first file is written. The folders used here are
    // those createPackageFolders has made.
    const std::array<std::pair<QString, QString>, 6> parts = {{
        {u"[Content_Types].xml"_s, withDeclaration(contentTypesXml)},
        {u"_rels/.rels"_s, withDeclaration(packageRelsXml)},
        {u"xl/workbook.xml"_s, withDeclaration(workbookXml)},
        {u"xl/_rels/workbook.xml.rels"_s, withDeclaration(workbookRelsXml)},
        {u"xl/styles.xml"_s, stylesXML()},
        {u"xl/worksheets/sheet1.xml"_s, sheetXML(manuscripts, leading)},
    }};
    for (const auto &[path, text] : parts) {
        if (Outcome written = writeFileAtomically(package.filePath(path), text.toUtf8()); !written)
            return written;
    }
    return Outcome::success();
}

QString zipFailureReason(const QByteArray &standardError)
{
    QStringDecoder decoder(QStringDecoder::Utf8);
    QString text = decoder.decode(standardError);
    if (decoder.hasError())
        return Texts::tr("Unknown zip error");
    return text;
}

// zip runs inside the package folder, so a relative destination would land in there.
Outcome packFolder(const QDir &package, const QString &destination)
{
    QProcess zip;
    zip.setProgram(zipProgram());
    // Packing "." from inside the folder stores paths relative to it, so [Content_Types].xml lands
    // at the archive's root, where the format wants it, and not below the temporary folder's name.
    zip.setArguments({u"-q"_s, u"-r"_s, destination, u"."_s});
    zip.setWorkingDirectory(package.path());
    // Only standard output is passed through; standard error stays readable for the failure text
    // below.
    zip.setProcessChannelMode(QProcess::ForwardedOutputChannel);
    zip.start();
    if (!zip.waitForStarted(-1)) {
        return Error{Texts::tr("Could not create Excel file. The program “%1” could not be "
                               "started: %2")
                         .arg(zip.program(), zip.errorString())};
    }
    // Without -1 the wait would end after Qt's default 30 seconds, and the exit code would be read
    // while a large export is still being packed.
    zip.waitForFinished(-1);
    // The exit code means nothing after a crash, so the exit status is checked as well.
    if (zip.exitStatus() == QProcess::NormalExit && zip.exitCode() == 0)
        return Outcome::success();
    return ExportError::zipFailed(zipFailureReason(zip.readAllStandardError())).error();
}

Error replaceFailure(const QString &destination, const QString &reason)
{
    return Error{Texts::tr("Could not create Excel file. “%1” could not be replaced: %2")
                     .arg(QDir::toNativeSeparators(destination), reason)};
}

// zip writes without syncing: the archive reaches the disk before it replaces the user's file.
Outcome replaceFile(const QString &source, const QString &destination)
{
    if (const std::optional<QString> reason = syncFileContents(source))
        return replaceFailure(destination, *reason);
    // With an error_code the rename reports failure instead of throwing. Going through UTF-16
    // keeps path characters outside ASCII intact.
    std::error_code error;
    std::filesystem::rename(std::filesystem::path(source.toStdU16String()),
                            std::filesystem::path(destination.toStdU16String()), error);
    if (error)
        return replaceFailure(destination, QString::fromLocal8Bit(error.message()));
    // Comes after the rename, because the rename is what changes the folder's entries.
    syncFolderOf(destination);
    return Outcome::success();
}

Outcome exportWorkbook(const QList<Manuscript> &manuscripts, const QString &to,
                       const std::optional<LeadingColumn> &leading)
{
    const QDir package(
        QDir(QDir::tempPath()).filePath(u"QuilloryXLSX-"_s + uuidText(QUuid::createUuid())));
    // Also covers a folder creation that fails half-way, which would otherwise leave a stray.
    const auto removePackage = qScopeGuard([&package] { QDir(package).removeRecursively(); });
    if (Outcome created = createPackageFolders(package); !created)
        return created;
    if (Outcome written = writePackageParts(package, manuscripts, leading); !written)
        return written;
    // zip packs into a fresh archive beside the destination, which then replaces the earlier
    // file in one rename: a zip that fails leaves the user's earlier workbook as it was.
    const QFileInfo destination(to);
    // Placed in the destination's own folder because a rename cannot cross file systems, and made
    // absolute because zip runs in another working directory.
    const QString archive = destination.absoluteDir().filePath(
        u".QuilloryXLSX-"_s + uuidText(QUuid::createUuid()) + u".xlsx"_s);
    // After a successful rename nothing is left under this name, so the removal then does nothing.
    const auto removeArchive = qScopeGuard([&archive] { QFile::remove(archive); });
    if (Outcome packed = packFolder(package, archive); !packed)
        return packed;
    return replaceFile(archive, destination.absoluteFilePath());
}

} // namespace

QString zipProgram()
{
    return zipProgramOverride().isEmpty() ? defaultZipProgram : zipProgramOverride();
}

// The path holds until it is set again; an empty one brings back the default program.
void setZipProgramForTesting(const QString &path)
{
    zipProgramOverride() = path;
}

Outcome exportXLSX(const QList<Manuscript> &manuscripts, const QString &to)
{
    return exportWorkbook(manuscripts, to, std::nullopt);
}

Outcome exportXLSX(const QList<Manuscript> &manuscripts, const QString &to,
                   const LeadingColumn &leading)
{
    return exportWorkbook(manuscripts, to, leading);
}

} // namespace quillory::ExcelExporter

#include "StatusRules.h"

#include <QList>
#include <QString>
#include <QTextBoundaryFinder>

#include <algorithm>

namespace quillory::StatusRules {

namespace {

// Counts grapheme clusters, stopping at `cap`: a letter with its combining marks or an emoji
// sequence is one character to the reader, whatever its UTF-16 length.
qsizetype characterCount(const QString &line, qsizetype cap)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, line);
    qsizetype count = 0;
    while (count < cap && finder.toNextBoundary() != -1)
        ++count;
    return count;
}

bool isStatusLine(const QString &line)
{
    // A cluster is at least one UTF-16 unit, so a short line needs no counting.
    if (line.isEmpty())
        return false;
    if (line.size() < shortLineLength)
        return true;
    const qsizetype length = characterCount(line, longLineLength);
    if (length >= longLineLength)
        return false;
    return length < shortLineLength || line.contains(u"status");
}

QList<QString> statusLines(QStringView text)
{
    QList<QString> lines;
    for (QStringView piece : text.split(u'\n', Qt::SkipEmptyParts)) {
        // QString::toLower is the locale-independent Unicode mapping.
        QString line = piece.trimmed().toString().toLower();
        if (isStatusLine(line))
            lines.append(std::move(line));
    }
    return lines;
}

} // namespace

bool looksLikeLogin(QStringView lower, QStringView url, bool hasPassword)
{
    const auto in = [](QStringView text) {
        return [text](QStringView phrase) {
            return text.contains(phrase);
        };
    };
    const bool signInAddress = std::ranges::any_of(loginAddressFragments, in(url));
    const auto phrases = std::ranges::count_if(loginKeywords, in(lower));
    return hasPassword || signInAddress || phrases > 2;
}

PageVerdict pageVerdict(QStringView loginText, QStringView url, bool hasPassword,
                        QStringView statusText)
{
    if (looksLikeLogin(loginText.toString().toLower(), url.toString().toLower(), hasPassword))
        return {true, std::nullopt};
    return {false, detectStatus(statusText)};
}

std::optional<ManuscriptStatus> detectStatus(QStringView in)
{
    const QList<QString> lines = statusLines(in);
    for (const Rule &rule : statusRules) {
        for (const QString &line : lines) {
            for (QStringView keyword : rule.keywords) {
                if (line.contains(keyword))
                    return rule.status;
            }
        }
    }
    return std::nullopt;
}

} // namespace quillory::StatusRules

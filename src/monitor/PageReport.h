#pragma once

#include "StatusRules.h"
#include "model/Result.h"

#include <QString>
#include <QVariant>

namespace quillory {

// What the reading script reports about a loaded page.
struct PageReport
{
    QString title;
    QString url;
    QString body;
    QString shortText; // "short" in the report: the short status-like texts, one per line
    bool hasPassword = false;

    bool operator==(const PageReport &) const = default;

    // The text the status is detected in: the short texts, a line feed, the body.
    QString detectionText() const;
    // The text a sign-in page is recognised by, folded to lowercase.
    QString loginText() const;
    // What the page says: a sign-in page, or the status it shows, if any.
    StatusRules::PageVerdict verdict() const;
};

// The script run in a loaded page. Its value is the page report as JSON text.
QString pageScript();

// Reads the script's value: it must be a text holding a JSON object. Missing or wrongly typed
// members read as empty texts or false.
Expected<PageReport> readPageReport(const QVariant &scriptValue);

} // namespace quillory

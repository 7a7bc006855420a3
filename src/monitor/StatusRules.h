#pragma once

#include "model/ManuscriptStatus.h"

#include <QStringView>

#include <array>
#include <optional>
#include <span>

// How a journal's status page is read: is it a sign-in page, and if not, which status does it
// show. Pure functions of their arguments over fixed keyword lists.
namespace quillory::StatusRules {

struct Rule
{
    ManuscriptStatus status;
    std::span<const QStringView> keywords;
};

namespace keywords {
inline constexpr std::array<QStringView, 2> accepted = {u"accepted", u"acceptance"};
inline constexpr std::array<QStringView, 3> rejected = {u"rejected", u"declined", u"reject"};
inline constexpr std::array<QStringView, 3> majorRevision = {u"major revision", u"major revisions",
                                                             u"revise and resubmit"};
inline constexpr std::array<QStringView, 2> minorRevision = {u"minor revision", u"minor revisions"};
inline constexpr std::array<QStringView, 3> revisionSubmitted = {
    u"revision submitted", u"revised manuscript submitted", u"revised submission"};
inline constexpr std::array<QStringView, 7> underReview = {
    u"under review",     u"in review",         u"reviewers assigned", u"reviewer assigned",
    u"reviewer invited", u"reviewers invited", u"awaiting reviewer"};
inline constexpr std::array<QStringView, 7> withEditor = {
    u"with editor",    u"editor assigned",      u"assigned to editor", u"awaiting editor",
    u"editor invited", u"editorial assessment", u"editorial review"};
inline constexpr std::array<QStringView, 3> submitted = {u"submission received",
                                                         u"manuscript submitted", u"submitted"};
} // namespace keywords

// The order is the precedence: the earliest rule that matches anywhere on the page wins.
inline constexpr std::array<Rule, 8> statusRules = {{
    {ManuscriptStatus::accepted, keywords::accepted},
    {ManuscriptStatus::rejected, keywords::rejected},
    {ManuscriptStatus::majorRevision, keywords::majorRevision},
    {ManuscriptStatus::minorRevision, keywords::minorRevision},
    {ManuscriptStatus::revisionSubmitted, keywords::revisionSubmitted},
    {ManuscriptStatus::underReview, keywords::underReview},
    {ManuscriptStatus::withEditor, keywords::withEditor},
    {ManuscriptStatus::submitted, keywords::submitted},
}};

inline constexpr std::array<QStringView, 7> loginKeywords = {
    u"sign in",  u"log in",        u"login", u"forgot password", u"enter your password",
    u"username", u"authentication"};

inline constexpr std::array<QStringView, 3> loginAddressFragments = {u"login", u"signin", u"auth"};

// Lines of this many user-perceived characters or more are menus, footers or prose, not a
// status line; lines of the shorter bound or more are used only when they mention "status".
inline constexpr qsizetype longLineLength = 220;
inline constexpr qsizetype shortLineLength = 90;

// `lower` and `url` arrive already folded to lowercase. True for a password field, a sign-in
// address, or three or more distinct sign-in phrases.
bool looksLikeLogin(QStringView lower, QStringView url, bool hasPassword);

// The status the page text shows, or none; case does not matter.
std::optional<ManuscriptStatus> detectStatus(QStringView in);

// What a checked page says. A sign-in page says nothing about the status, whatever status words
// its texts hold (a journal's sign-in page often lists "Submitted" or "Accepted" in its menus).
struct PageVerdict
{
    bool signInRequired = false;
    std::optional<ManuscriptStatus> status;

    bool operator==(const PageVerdict &) const = default;
};

// The verdict on a page: `loginText` and `url` as the page has them (any case), `statusText`
// what the status is read from.
PageVerdict pageVerdict(QStringView loginText, QStringView url, bool hasPassword,
                        QStringView statusText);

} // namespace quillory::StatusRules

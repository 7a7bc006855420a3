/*
 * Fills a manuscript store with a fixed set of sample papers whose dates are counted back from a
 * given day. fillDemoDatabase() walks the table in papers(), addPaper() replays each submission
 * and its status changes through the store's own calls, and attachFiles() adds small placeholder
 * files. Before a record is added or its status changes, the program-wide Clock is fixed to the
 * day in question, so the steps must run in the order of their dates. The first error ends the
 * run, and what was added before it stays in the store.
 */
#include "DemoDatabase.h"

#include "model/Clock.h"
#include "store/ManuscriptStore.h"

#include <QFile>
#include <QTemporaryDir>

#include <optional>
#include <vector>

using namespace Qt::StringLiterals;

namespace quillory {

namespace {

using S = ManuscriptStatus;

// One status change, placed by its distance from the submission and not by a date, so the whole
// table moves along with the chosen day.
struct Step
{
    // Should rise from step to step, as steps are replayed in the listed order, and not exceed the
    // submission's daysAgo, or the change would fall after today. 151 days after a submission 152
    // days ago is yesterday.
    int daysAfterSubmission;
    S status;
    const char *note;
};

struct Submission
{
    const char *journal;
    const char *manuscriptID;
    const char *url;
    int daysAgo; // submitted this many days before today
    // Empty leaves the record at submitted. A first step of draft makes the record start as a
    // draft instead.
    std::vector<Step> steps;
};

struct Paper
{
    const char *title;
    const char *group; // empty for none
    const char *author;
    // The position decides the attachment type, see attachFiles(). May be empty.
    std::vector<const char *> files;
    // Each should start after the previous one has ended: the retina paper is rejected 318 - 64 =
    // 254 days ago and goes to the next journal 236 days ago.
    std::vector<Submission> submissions; // in order; each after the first is a resubmission
};

const std::vector<Paper> &papers()
{
    // Built on the first call and kept until the program ends. The entries point at string
    // literals, so nothing has to be freed.
    static const std::vector<Paper> list = {
        {"Single-cell atlas of the developing zebrafish retina",
         "Kovacs Lab",
         "Eszter Kovacs",
         {"retina-atlas-main.pdf", "retina-atlas-figures.zip", "cover-letter.docx"},
         {{"Nature Communications",
           "NCOMMS-26-08812",
           "mts-ncomms.nature.com",
           318,
           {{3, S::withEditor, ""}, {21, S::underReview, ""}, {64, S::rejected, "Out of scope."}}},
          {"eLife",
           "RP-2026-04417",
           "submit.elifesciences.org",
           236,
           {{4, S::withEditor, ""},
            {30, S::underReview, ""},
            {97, S::majorRevision, ""},
            {151, S::revisionSubmitted, "Added the knockout validation."},
            {203, S::accepted, ""}}}}},
        {"Photoreceptor degeneration in rd10 mice after light stress",
         "Kovacs Lab",
         "Mateo Alvarez",
         {"rd10-manuscript.pdf", "rd10-supplement.pdf"},
         {{"Investigative Ophthalmology & Visual Science",
           "IOVS-26-3391",
           "iovs.arvojournals.org",
           47,
           {{2, S::withEditor, ""}, {19, S::underReview, ""}}}}},
        {"Search for sub-solar-mass binaries in the fourth observing run",
         "LIGO-Virgo",
         "Hannah Okafor",
         {"ssm-o4-paper.pdf"},
         {{"Physical Review Letters",
           "LN21874",
           "journals.aps.org/prl",
           152,
           {{6, S::withEditor, ""},
            {34, S::underReview, ""},
            {88, S::minorRevision, ""},
            {110, S::revisionSubmitted, ""},
            {139, S::accepted, ""},
            {151, S::published, "Online 12 pages."}}}}},
        {"Glitch classification with contrastive learning",
         "LIGO-Virgo",
         "Ravi Shankar",
         {"glitch-contrastive.pdf", "glitch-code.zip"},
         {{"Classical and Quantum Gravity",
           "CQG-112093",
           "mc04.manuscriptcentral.com/cqg",
           29,
           {{5, S::withEditor, ""}}}}},
        {"Soil carbon persistence under cover crops across Europe",
         "Soilcare",
         "Ingrid Svensson",
         {"soil-carbon-main.docx", "soil-carbon-data.xlsx", "response-to-reviewers.pdf"},
         {{"Global Change Biology",
           "GCB-26-1207",
           "mc.manuscriptcentral.com/gcb",
           290,
           {{4, S::underReview, ""}, {75, S::rejected, "Reviewer 2 asked for a new site."}}},
          {"Soil Biology and Biochemistry",
           "SBB-D-26-00854",
           "editorialmanager.com/sbb",
           196,
           {{3, S::withEditor, ""},
            {18, S::underReview, ""},
            {92, S::majorRevision, ""},
            {160, S::revisionSubmitted, ""}}}}},
        {"Earthworm activity and nitrous oxide emissions",
         "Soilcare",
         "Ingrid Svensson",
         {},
         {{"Geoderma", "GEODER-26-6120", "", 12, {}}}},
        {"A note on the spectral gap of random regular graphs",
         "",
         "Eszter Kovacs",
         {"spectral-gap.pdf"},
         {{"Journal of Combinatorial Theory, Series B",
           "JCTB-26-331",
           "",
           410,
           {{2, S::underReview, ""}, {260, S::rejected, ""}}},
          {"Combinatorica", "COMB-9172", "", 140, {{9, S::underReview, ""}}}}},
        {"Teaching reproducible research with notebooks",
         "",
         "Eszter Kovacs",
         {"notebooks-essay.pdf"},
         {{"PLOS Computational Biology",
           "PCOMPBIOL-D-26-01188",
           "",
           83,
           {{6, S::withEditor, ""}, {40, S::withdrawn, "Moved to the teaching collection."}}}}},
        {"Retinal organoids as a model for inherited blindness",
         "Kovacs Lab",
         "Mateo Alvarez",
         {"organoids-draft.docx"},
         {{"Stem Cell Reports", "", "", 3, {{0, S::draft, "Waiting for final figures."}}}}},
        {"Machine-learned priors for binary neutron star parameter estimation",
         "LIGO-Virgo",
         "Hannah Okafor",
         {"bns-priors.pdf", "bns-appendix.pdf"},
         {{"The Astrophysical Journal",
           "AAS58213",
           "journals.aas.org",
           121,
           {{3, S::withEditor, ""}, {26, S::underReview, ""}, {101, S::minorRevision, ""}}}}},
        {"Mycorrhizal networks in restored grasslands",
         "Soilcare",
         "Jonas Weber",
         {"mycorrhiza-main.pdf"},
         {{"Journal of Ecology",
           "JEC-2026-0456",
           "",
           230,
           {{5, S::underReview, ""}, {58, S::rejected, ""}}},
          {"Functional Ecology",
           "FE-2026-01533",
           "",
           164,
           {{4, S::underReview, ""},
            {71, S::majorRevision, ""},
            {112, S::revisionSubmitted, ""},
            {150, S::accepted, ""}}}}},
        {"Open peer review in mathematics: a survey",
         "",
         "Eszter Kovacs",
         {},
         {{"Notices of the AMS",
           "NOTICES-26-044",
           "",
           61,
           {{8, S::underReview, ""}, {55, S::rejected, "Too long for a feature article."}}}}},
    };
    return list;
}

// Counts calendar days back in local time and drops the time of day that was passed in. With 15
// June and 12 days the result is 3 June, 10:30 local time, returned as UTC.
QDateTime daysBefore(const QDateTime &today, int days)
{
    // Mid-morning local time, as someone would file an update.
    QDateTime moment = today.toLocalTime().addDays(-days);
    // Has to happen before the change to UTC, otherwise it would mean 10:30 UTC.
    moment.setTime(QTime(10, 30));
    return moment.toUTC();
}

// Writes each listed file into the scratch folder and passes its path to the store. It stops at
// the first failure, leaving earlier attachments in place; a paper without files succeeds at once.
Outcome attachFiles(ManuscriptStore &store, const QUuid &id, const Paper &paper,
                    const QTemporaryDir &scratch)
{
    const AttachmentType types[] = {AttachmentType::manuscript, AttachmentType::supplementary,
                                    AttachmentType::responseToReviewers};
    int index = 0;
    for (const char *name : paper.files) {
        const QString path = scratch.filePath(QString::fromUtf8(name));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly)) {
            return Error{u"Could not write a demo file: "_s + path};
        }
        file.write("Demo file of Quillory.\n");
        // Closing flushes the buffered text to disk before the store is given the path.
        file.close();
        // The index stops at 2, the last entry of the array. soil-carbon-main.docx gets 0, the
        // manuscript, soil-carbon-data.xlsx gets 1 and response-to-reviewers.pdf gets 2; a fourth
        // file would get 2 as well.
        const AttachmentType type = types[std::min(index++, 2)];
        if (Outcome added = store.addAttachment(id, type, path); !added) {
            return added;
        }
    }
    return Outcome::success();
}

Outcome addPaper(ManuscriptStore &store, const Paper &paper, const QDateTime &today,
                 const QTemporaryDir &scratch)
{
    // The id of the submission added in the round before. While it is empty, this is the paper's
    // first submission, which starts from a blank record and gets the files.
    std::optional<QUuid> previous;
    for (const Submission &submission : paper.submissions) {
        const QDateTime submitted = daysBefore(today, submission.daysAgo);
        // Set before the record is made, so that whatever reads the Clock during creation, adding
        // or attaching sees the submission day.
        Clock::setFixedNow(submitted);
        Manuscript record;
        if (previous) {
            // Yields nothing if the store cannot build a resubmission from the earlier record;
            // without it the chain of submissions would break, so the fill ends here.
            std::optional<Manuscript> next = store.resubmission(*previous);
            if (!next) {
                return Error{u"The demo resubmission lost its source."_s};
            }
            // The assignments below replace the fields that the table supplies; the rest stays as
            // resubmission() returned it.
            record = *next;
        }
        record.title = QString::fromUtf8(paper.title);
        const QString group = QString::fromUtf8(paper.group);
        // An empty name in the table becomes nullopt, so the paper has no group and not one with
        // an empty name.
        record.group = group.isEmpty() ? std::nullopt : std::optional<QString>(group);
        record.correspondingAuthor = QString::fromUtf8(paper.author);
        record.journal = QString::fromUtf8(submission.journal);
        record.manuscriptID = QString::fromUtf8(submission.manuscriptID);
        record.journalURL = QString::fromUtf8(submission.url);
        record.submissionDate = submitted;
        // The check for an empty list comes first, because front() on an empty vector is
        // undefined.
        const bool draft = !submission.steps.empty() && submission.steps.front().status == S::draft;
        record.currentStatus = draft ? S::draft : S::submitted;
        store.add(record);
        if (!previous) {
            if (Outcome files = attachFiles(store, record.id, paper, scratch); !files) {
                return files;
            }
        }
        for (const Step &step : submission.steps) {
            // The record was already added as a draft, so there is no change to replay.
            if (step.status == S::draft) {
                continue;
            }
            // An acceptance 203 days after a submission 236 days ago falls 236 - 203 = 33 days
            // before today.
            const QDateTime when = daysBefore(today, submission.daysAgo - step.daysAfterSubmission);
            // Keeps the Clock in step with the date passed to changeStatus().
            Clock::setFixedNow(when);
            store.changeStatus(record.id, step.status, when, QString::fromUtf8(step.note));
        }
        previous = record.id;
    }
    return Outcome::success();
}

} // namespace

// Adds to whatever the store already holds; nothing is cleared first. It takes over the Clock
// while it runs, and a fixed time set by the caller is not restored.
Outcome fillDemoDatabase(ManuscriptStore &store, const QDateTime &today)
{
    // Shared by all papers and removed with its files when this function returns. It is checked
    // before the Clock is touched, so the early return has nothing to undo.
    QTemporaryDir scratch;
    if (!scratch.isValid()) {
        return Error{u"No temporary folder for the demo files."_s};
    }
    Outcome outcome;
    for (const Paper &paper : papers()) {
        outcome = addPaper(store, paper, today, scratch);
        if (!outcome) {
            // Leaves the loop and not the function, so that the Clock is released after an error
            // too.
            break;
        }
    }
    // Without this the rest of the program would go on living on the date of the last replayed
    // step.
    Clock::setFixedNow(std::nullopt);
    return outcome;
}

} // namespace quillory

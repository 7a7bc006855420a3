// Reading journals' letters: a 50 MB mbox of 5,000 generated letters read whole (the first look
// at a large mail folder), with and without the proposals made from them, and what an idle
// watch of a mail folder costs.

#include "BenchMain.h"
#include "mail/HtmlText.h"
#include "mail/MailFolderReader.h"
#include "mail/MailFolderWatcher.h"
#include "mail/MailProposal.h"
#include "mail/MimeLoader.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

using namespace Qt::StringLiterals;
using namespace quillory;

namespace {

// The letter reader plugin where the build writes it; the first letter read loads it, as in
// the program, so BM_readMbox's first run pays the load.
const bool mimeBuildFolderSet = [] {
    MimeLoader::setSearchFoldersForTesting({QString::fromUtf8(QUILLORY_MIME_BUILD_DIR)});
    return true;
}();

constexpr int letterCount = 5000;
constexpr qsizetype letterBytes = qsizetype{10} * 1024; // 5,000 of them make some 50 MB

double peakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

double cpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval &t) {
        return double(t.tv_sec) + double(t.tv_usec) / 1e6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

const char *const decisions[] = {
    "I invite you to prepare a revision of your manuscript. Please submit it by 29-Jun-2027.",
    "They are advising that you make minor revisions. Your revision due date is Jun 27, 2027.",
    "I regret to inform you that we must decline your manuscript.",
    "Our decision is to: Accept Submission.",
    "Your submission has been sent for review.",
};

// One generated letter of about letterBytes, in the mbox's form; every third one is
// quoted-printable, and the referees' comments fill it out.
QByteArray generatedLetter(int index)
{
    const QByteArray n = QByteArray::number(index);
    QByteArray letter = "From - Mon Jan  4 10:00:00 2027\nFrom: Journal " + n +
                        " <onbehalfof@manuscriptcentral.com>\nSubject: Journal " + n +
                        " - Decision on Manuscript ID GEN-27-01-" + n +
                        "\nDate: Mon, 4 Jan 2027 10:00:00 +0000\nMessage-ID: <gen-" + n +
                        "@bench.example.test>\nMIME-Version: 1.0\nContent-Type: text/plain; "
                        "charset=utf-8\n";
    const bool quoted = index % 3 == 0;
    letter += quoted ? "Content-Transfer-Encoding: quoted-printable\n\n" : "\n";
    letter += "Dear Dr. Author,\n\nManuscript ID GEN-27-01-" + n + " has been reviewed. " +
              decisions[index % 5] + "\n\nReferee: 1\n\n";
    const QByteArray comment = quoted ? "The analysis of the =C3=A9chantillons is sound, but the "
                                        "second section needs more care.\n"
                                      : "The analysis of the samples is sound, but the second "
                                        "section needs more care.\n";
    while (letter.size() < letterBytes)
        letter += comment;
    return letter + "\n";
}

const QString &generatedMbox()
{
    static QTemporaryDir dir;
    static const QString path = [] {
        QString file = dir.filePath(u"INBOX"_s);
        QFile out(file);
        if (!out.open(QIODevice::WriteOnly))
            return QString();
        for (int i = 0; i < letterCount; ++i)
            out.write(generatedLetter(i));
        return file;
    }();
    return path;
}

QList<Manuscript> someRecords(int count = 500)
{
    QList<Manuscript> records;
    for (int i = 0; i < count; ++i) {
        Manuscript m;
        m.title = u"Generated paper number %1 on samples"_s.arg(i);
        m.journal = u"Journal %1"_s.arg(i);
        m.manuscriptID = u"GEN-27-01-%1"_s.arg(i * 10);
        records << m;
    }
    return records;
}

void reportFile(benchmark::State &state, qsizetype messages)
{
    const double fileMegabytes = double(QFileInfo(generatedMbox()).size()) / (1024.0 * 1024.0);
    state.counters["file_mb"] = fileMegabytes;
    state.counters["messages"] = double(messages);
    state.counters["peak_rss_mb"] = peakMegabytes();
    state.counters["peak_per_file"] = peakMegabytes() / fileMegabytes;
}

// The first look at the mailbox: every message read into its plain value.
void BM_readMbox(benchmark::State &state)
{
    const QString &path = generatedMbox();
    qsizetype messages = 0;
    for (auto _ : state) {
        MailFolderReader reader;
        messages = reader.readNew(path).messages.size();
        benchmark::DoNotOptimize(messages);
    }
    if (messages != letterCount)
        state.SkipWithError("not every letter was read");
    reportFile(state, messages);
}

// The same, and each letter read by the rules and matched against 500 papers.
void BM_readMboxAndPropose(benchmark::State &state)
{
    const QString &path = generatedMbox();
    const QList<Manuscript> records = someRecords();
    qsizetype proposals = 0;
    for (auto _ : state) {
        MailFolderReader reader;
        const MailProposer proposer(records);
        proposals = 0;
        for (const MailMessage &message : reader.readNew(path).messages)
            proposals += proposer.proposalFor(message).has_value();
        benchmark::DoNotOptimize(proposals);
    }
    state.counters["proposals"] = double(proposals);
    reportFile(state, letterCount);
}

// The rules and the matching alone, on the letters read once before: 50 papers (a researcher's
// own) and 500 (a large group's).
void BM_proposeReadLetters(benchmark::State &state)
{
    const QList<MailMessage> messages = MailFolderReader().readNew(generatedMbox()).messages;
    const QList<Manuscript> records = someRecords(int(state.range(0)));
    qsizetype proposals = 0;
    for (auto _ : state) {
        const MailProposer proposer(records);
        proposals = 0;
        for (const MailMessage &message : messages)
            proposals += proposer.proposalFor(message).has_value();
        benchmark::DoNotOptimize(proposals);
    }
    state.counters["proposals"] = double(proposals);
    state.counters["messages"] = double(messages.size());
}

// The text of an HTML-only letter as editorial systems send them: a styled table layout, inline
// styles on every paragraph, the referees' comments; some 100 KB.
void BM_textFromHtml(benchmark::State &state)
{
    QString html = u"<html><head><style>td { padding: 4px; } p { margin: 0 0 1em 0; }</style>"
                   "</head><body><table width=\"600\"><tr><td>"
                   "<p style=\"font-family: Arial, sans-serif; font-size: 13px\">Dear Dr. "
                   "Author,</p><p>We have reached a decision regarding your submission: "
                   "<b>Accept Submission</b>.</p>"_s;
    while (html.size() < qsizetype{100} * 1024) {
        html += u"<p style=\"font-family: Arial, sans-serif; font-size: 13px; color: #333333\">"
                "The analysis of the &eacute;chantillons is sound, but the second section "
                "needs more care&nbsp;&amp; a clearer figure.<br/>See the attached file.</p>"_s;
    }
    html += u"</td></tr></table></body></html>"_s;
    qsizetype characters = 0;
    for (auto _ : state) {
        characters = textFromHtml(html).size();
        benchmark::DoNotOptimize(characters);
    }
    state.counters["html_kb"] = double(html.size()) / 1024.0;
    state.counters["text_chars"] = double(characters);
}

// A watched Maildir and mbox while nothing changes: the CPU the process spends per second.
void BM_idleWatch(benchmark::State &state)
{
    QTemporaryDir dir;
    QDir().mkpath(dir.filePath(u"Mail/new"_s));
    QDir().mkpath(dir.filePath(u"Mail/cur"_s));
    QFile::copy(generatedMbox(), dir.filePath(u"INBOX"_s));
    MailFolderWatcher watcher;
    watcher.watch({dir.filePath(u"Mail"_s), dir.filePath(u"INBOX"_s)});
    double cpu = 0;
    for (auto _ : state) {
        const double before = cpuSeconds();
        QEventLoop loop;
        QTimer::singleShot(2000, &loop, &QEventLoop::quit);
        loop.exec();
        cpu += cpuSeconds() - before;
    }
    state.counters["cpu_ms_per_idle_s"] = cpu * 1000.0 / (2.0 * double(state.iterations()));
}

} // namespace

BENCHMARK(BM_readMbox)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_readMboxAndPropose)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_proposeReadLetters)->Unit(benchmark::kMillisecond)->Iterations(3)->Arg(50)->Arg(500);
BENCHMARK(BM_textFromHtml)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_idleWatch)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    return bench::runBenchmarks(argc, argv);
}

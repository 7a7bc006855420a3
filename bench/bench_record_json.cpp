#include "model/ManuscriptJson.h"

#include <benchmark/benchmark.h>

using namespace quillory;
using namespace Qt::StringLiterals;

namespace {

// Records of ordinary size: a few history entries, two files, short notes.
QList<Manuscript> sampleRecords(qsizetype count)
{
    QList<Manuscript> records;
    records.reserve(count);
    const QDateTime start(QDate(2026, 1, 1), QTime(9, 0), Qt::UTC);
    for (qsizetype i = 0; i < count; ++i) {
        Manuscript m;
        m.title = u"On the measurement of something rather specific, part %1"_s.arg(i);
        m.group = u"Collaboration/WG-%1"_s.arg(i % 7);
        m.journal = u"Journal of Reproducible Results"_s;
        m.correspondingAuthor = u"A. Researcher"_s;
        m.manuscriptID = u"JRR-2026-%1"_s.arg(i);
        m.journalURL = u"https://submit.example.org/jrr/status?id=%1"_s.arg(i);
        m.notes = u"Cover letter sent.\nReviewer suggestions: two."_s;
        m.reminderDays = 30;
        for (int h = 0; h < 3; ++h)
            m.history.append(StatusHistoryEntry(allStatuses[h + 1], start.addDays(i % 300 + h * 7),
                                                u"Status changed"_s));
        m.attachments = QList<ManuscriptAttachment>{
            ManuscriptAttachment(AttachmentType::manuscript, u"paper.pdf"_s,
                                 u"Attachments/"_s + uuidText(m.workID) + u"/paper.pdf"_s),
            ManuscriptAttachment(AttachmentType::titlePage, u"title.pdf"_s,
                                 u"Attachments/"_s + uuidText(m.workID) + u"/title.pdf"_s),
        };
        records.append(m);
    }
    return records;
}

void encodeRecords(benchmark::State &state)
{
    const QList<Manuscript> records = sampleRecords(state.range(0));
    qsizetype bytes = 0;
    for (auto _ : state) {
        const QByteArray json = encodeRecordFile(records);
        bytes = json.size();
        benchmark::DoNotOptimize(json.constData());
    }
    state.SetBytesProcessed(state.iterations() * bytes);
}

void decodeRecords(benchmark::State &state)
{
    const QByteArray json = encodeRecordFile(sampleRecords(state.range(0)));
    for (auto _ : state) {
        const Expected<QList<Manuscript>> records = decodeRecordFile(json);
        benchmark::DoNotOptimize(records.ok());
    }
    state.SetBytesProcessed(state.iterations() * json.size());
}

} // namespace

BENCHMARK(encodeRecords)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(decodeRecords)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();

<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="en_US">
<context>
    <name>AttachmentListing</name>
    <message numerus="yes">
        <source>%n files stored with this manuscript.</source>
        <translation>
            <numerusform>%n file stored with this manuscript.</numerusform>
            <numerusform>%n files stored with this manuscript.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>CommandRules</name>
    <message numerus="yes">
        <source>This permanently removes %n papers from Quillory:</source>
        <translation>
            <numerusform>This permanently removes %n paper from Quillory:</numerusform>
            <numerusform>This permanently removes %n papers from Quillory:</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>DeadlineReminders</name>
    <message numerus="yes">
        <source>Revision due in %n days</source>
        <translation>
            <numerusform>Revision due in %n day</numerusform>
            <numerusform>Revision due in %n days</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>EditorRules</name>
    <message numerus="yes">
        <source>%n submission files carried forward: %1.</source>
        <translation>
            <numerusform>%n submission file carried forward: %1.</numerusform>
            <numerusform>%n submission files carried forward: %1.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ImportLimits</name>
    <message numerus="yes">
        <source>%Ln more cells were cut to %1 characters.</source>
        <translation>
            <numerusform>%Ln more cell was cut to %1 characters.</numerusform>
            <numerusform>%Ln more cells were cut to %1 characters.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ImportPlanner</name>
    <message numerus="yes">
        <source>%n submissions added</source>
        <translation>
            <numerusform>%n submission added</numerusform>
            <numerusform>%n submissions added</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n rows named submissions already in the database or in earlier rows.</source>
        <translation>
            <numerusform>%n row named a submission already in the database or in an earlier row.</numerusform>
            <numerusform>%n rows named submissions already in the database or in earlier rows.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n rows had problems: a missing title or journal, a date that can&apos;t be read or is out of order, or an unknown status.</source>
        <translation>
            <numerusform>%n row had problems: a missing title or journal, a date that can&apos;t be read or is out of order, or an unknown status.</numerusform>
            <numerusform>%n rows had problems: a missing title or journal, a date that can&apos;t be read or is out of order, or an unknown status.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>InsightsCharts</name>
    <message numerus="yes">
        <source>Days to first decision: shortest, median, longest (the %n journals with the most submissions)</source>
        <translation>
            <numerusform>Days to first decision: shortest, median, longest (the journal with the most submissions)</numerusform>
            <numerusform>Days to first decision: shortest, median, longest (the %n journals with the most submissions)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Route of each work, one bar per submission (the latest %n works)</source>
        <translation>
            <numerusform>Route of each work, one bar per submission (the latest work)</numerusform>
            <numerusform>Route of each work, one bar per submission (the latest %n works)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n day(s)</source>
        <translation>
            <numerusform>%n day</numerusform>
            <numerusform>%n days</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>InsightsTableText</name>
    <message numerus="yes">
        <source>%1 (%2, %n days)</source>
        <translation>
            <numerusform>%1 (%2, %n day)</numerusform>
            <numerusform>%1 (%2, %n days)</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ReminderManager</name>
    <message numerus="yes">
        <source>%n papers need a follow-up: %1 and %2 more.</source>
        <translation>
            <numerusform>%n paper needs a follow-up: %1 and %2 more.</numerusform>
            <numerusform>%n papers need a follow-up: %1 and %2 more.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>&quot;%1&quot; has been %2 for %n days.</source>
        <translation>
            <numerusform>&quot;%1&quot; has been %2 for %n day.</numerusform>
            <numerusform>&quot;%1&quot; has been %2 for %n days.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>quillory::ImportPreviewWindow</name>
    <message numerus="yes">
        <source>%Ln more problems are not listed.</source>
        <translation>
            <numerusform>%Ln more problem is not listed.</numerusform>
            <numerusform>%Ln more problems are not listed.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln more statuses are unknown; their rows are skipped.</source>
        <translation>
            <numerusform>%Ln more status is unknown; its rows are skipped.</numerusform>
            <numerusform>%Ln more statuses are unknown; their rows are skipped.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>quillory::InsightsWindow</name>
    <message numerus="yes">
        <source>Only %n decided submissions: too few to read a trend into.</source>
        <translation>
            <numerusform>Only one decided submission: too few to read a trend into.</numerusform>
            <numerusform>Only %n decided submissions: too few to read a trend into.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n submissions</source>
        <translation>
            <numerusform>%n submission</numerusform>
            <numerusform>%n submissions</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n journals</source>
        <translation>
            <numerusform>%n journal</numerusform>
            <numerusform>%n journals</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n works</source>
        <translation>
            <numerusform>%n work</numerusform>
            <numerusform>%n works</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>quillory::MailWatch</name>
    <message numerus="yes">
        <source>%n decision e-mails</source>
        <translation>
            <numerusform>%n decision e-mail</numerusform>
            <numerusform>%n decision e-mails</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n other file(s) can’t be read either.</source>
        <translation>
            <numerusform>%n other file can’t be read either.</numerusform>
            <numerusform>%n other files can’t be read either.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>quillory::MainListModel</name>
    <message numerus="yes">
        <source>%n papers</source>
        <translation>
            <numerusform>%n paper</numerusform>
            <numerusform>%n papers</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n active</source>
        <translation>
            <numerusform>%n active</numerusform>
            <numerusform>%n active</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n accepted/published</source>
        <translation>
            <numerusform>%n accepted/published</numerusform>
            <numerusform>%n accepted/published</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n rejected</source>
        <translation>
            <numerusform>%n rejected</numerusform>
            <numerusform>%n rejected</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n groups</source>
        <translation>
            <numerusform>%n group</numerusform>
            <numerusform>%n groups</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>quillory::MainView</name>
    <message numerus="yes">
        <source>%n papers</source>
        <translation>
            <numerusform>%n paper</numerusform>
            <numerusform>%n papers</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n files</source>
        <translation>
            <numerusform>%n file</numerusform>
            <numerusform>%n files</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n file(s) couldn&apos;t be read</source>
        <translation>
            <numerusform>%n file couldn&apos;t be read</numerusform>
            <numerusform>%n files couldn&apos;t be read</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>quillory::StatusCheckRun</name>
    <message numerus="yes">
        <source>%n manuscripts</source>
        <translation>
            <numerusform>%n manuscript</numerusform>
            <numerusform>%n manuscripts</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 and %n more</source>
        <translation>
            <numerusform>%1 and %n more</numerusform>
            <numerusform>%1 and %n more</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Status check finished: %1 checked, %n changed status (%2).</source>
        <translation>
            <numerusform>Status check finished: %1 checked, %n changed status (%2).</numerusform>
            <numerusform>Status check finished: %1 checked, %n changed status (%2).</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n need you to sign in: %1.</source>
        <translation>
            <numerusform>%n needs you to sign in: %1.</numerusform>
            <numerusform>%n need you to sign in: %1.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n pages could not be read: %1.</source>
        <translation>
            <numerusform>%n page could not be read: %1.</numerusform>
            <numerusform>%n pages could not be read: %1.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Checking “%1”… %n more after this one.</source>
        <translation>
            <numerusform>Checking “%1”… %n more after this one.</numerusform>
            <numerusform>Checking “%1”… %n more after this one.</numerusform>
        </translation>
    </message>
</context>
</TS>

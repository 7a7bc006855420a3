<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="en_US">
<context>
    <name>Alert</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>AlertErrorReporter</name>
    <message>
        <source>Quillory couldn&apos;t save your changes</source>
        <translation>Quillory konnte Ihre Änderungen nicht speichern</translation>
    </message>
    <message>
        <source>Changes made elsewhere were merged</source>
        <translation>Anderswo vorgenommene Änderungen wurden übernommen</translation>
    </message>
    <message>
        <source>The database couldn&apos;t be read</source>
        <translation>Die Datenbank konnte nicht gelesen werden</translation>
    </message>
</context>
<context>
    <name>AttachmentListing</name>
    <message>
        <source>No files added yet.</source>
        <translation>Noch keine Dateien hinzugefügt.</translation>
    </message>
    <message numerus="yes">
        <source>%n files stored with this manuscript.</source>
        <translation>
            <numerusform>%n Datei bei diesem Manuskript gespeichert.</numerusform>
            <numerusform>%n Dateien bei diesem Manuskript gespeichert.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>AttachmentType</name>
    <message>
        <source>Title Page</source>
        <translation>Titelseite</translation>
    </message>
    <message>
        <source>Main Manuscript</source>
        <translation>Hauptmanuskript</translation>
    </message>
    <message>
        <source>Highlights</source>
        <translation>Highlights</translation>
    </message>
    <message>
        <source>Highlighted / Tracked Manuscript</source>
        <translation>Manuskript mit markierten Änderungen</translation>
    </message>
    <message>
        <source>Response to Reviewers</source>
        <translation>Antwort an die Gutachter</translation>
    </message>
    <message>
        <source>Supplementary / Other</source>
        <translation>Ergänzendes / Sonstiges</translation>
    </message>
</context>
<context>
    <name>BackupArchive</name>
    <message>
        <source>The archive “%1” can&apos;t be restored: %2 Nothing was changed.</source>
        <translation>Das Archiv „%1“ kann nicht wiederhergestellt werden: %2 Es wurde nichts geändert.</translation>
    </message>
    <message>
        <source>The backup “%1” couldn&apos;t be written: %2</source>
        <translation>Die Sicherung „%1“ konnte nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>its list of contents is damaged.</source>
        <translation>sein Inhaltsverzeichnis ist beschädigt.</translation>
    </message>
    <message>
        <source>its entry “%1” leads out of the database folder.</source>
        <translation>sein Eintrag „%1“ führt aus dem Datenbankordner hinaus.</translation>
    </message>
    <message>
        <source>it holds “%1” twice.</source>
        <translation>es enthält „%1“ zweimal.</translation>
    </message>
    <message>
        <source>its entry “%1” unpacks to %2, more than Quillory reads (%3 at most).</source>
        <translation>sein Eintrag „%1“ entpackt sich zu %2, mehr als Quillory liest (höchstens %3).</translation>
    </message>
    <message>
        <source>it is damaged or not a zip archive.</source>
        <translation>es ist beschädigt oder kein ZIP-Archiv.</translation>
    </message>
    <message>
        <source>its entry “%1” can&apos;t be read.</source>
        <translation>sein Eintrag „%1“ kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>its entry “%1” is damaged.</source>
        <translation>sein Eintrag „%1“ ist beschädigt.</translation>
    </message>
    <message>
        <source>“%1” couldn&apos;t be unpacked: %2</source>
        <translation>„%1“ konnte nicht entpackt werden: %2</translation>
    </message>
    <message>
        <source>a folder for its files couldn&apos;t be made.</source>
        <translation>ein Ordner für seine Dateien konnte nicht angelegt werden.</translation>
    </message>
    <message>
        <source>“%1” couldn&apos;t be added.</source>
        <translation>„%1“ konnte nicht hinzugefügt werden.</translation>
    </message>
    <message>
        <source>the records take %1, more than a backup can restore (%2).</source>
        <translation>die Datensätze belegen %1, mehr als eine Sicherung wiederherstellen kann (%2).</translation>
    </message>
    <message>
        <source>the preferences take %1, more than a backup can restore (%2).</source>
        <translation>die Einstellungen belegen %1, mehr als eine Sicherung wiederherstellen kann (%2).</translation>
    </message>
    <message>
        <source>its preferences can&apos;t be read.</source>
        <translation>seine Einstellungen können nicht gelesen werden.</translation>
    </message>
    <message>
        <source>it holds no “manuscripts.json”.</source>
        <translation>es enthält keine „manuscripts.json“.</translation>
    </message>
    <message>
        <source>the archive couldn&apos;t be started.</source>
        <translation>das Archiv konnte nicht begonnen werden.</translation>
    </message>
    <message>
        <source>the archive couldn&apos;t be finished.</source>
        <translation>das Archiv konnte nicht abgeschlossen werden.</translation>
    </message>
    <message>
        <source>it unpacks to %1, and the disk of the database folder has only %2 free.</source>
        <translation>es entpackt sich zu %1, auf dem Datenträger des Datenbankordners sind aber nur %2 frei.</translation>
    </message>
    <message>
        <source>The archive “%1” couldn&apos;t be restored: %2 Not everything could be put back yet (%3); Quillory does so at its next start.</source>
        <translation>Das Archiv „%1“ konnte nicht wiederhergestellt werden: %2 Noch konnte nicht alles zurückgelegt werden (%3); Quillory holt das beim nächsten Start nach.</translation>
    </message>
    <message>
        <source>a temporary folder couldn&apos;t be made.</source>
        <translation>ein temporärer Ordner konnte nicht angelegt werden.</translation>
    </message>
</context>
<context>
    <name>CalendarCommand</name>
    <message>
        <source>Export Calendar</source>
        <translation>Kalender exportieren</translation>
    </message>
    <message>
        <source>The calendar couldn&apos;t be written</source>
        <translation>Der Kalender konnte nicht geschrieben werden</translation>
    </message>
    <message>
        <source>Calendar saved</source>
        <translation>Kalender gespeichert</translation>
    </message>
</context>
<context>
    <name>CalendarExport</name>
    <message>
        <source>Revision due: %1</source>
        <translation>Überarbeitung fällig: %1</translation>
    </message>
    <message>
        <source>Follow up: %1</source>
        <translation>Nachfragen: %1</translation>
    </message>
    <message>
        <source>Quillory</source>
        <translation>Quillory</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Quillory %1
</source>
        <translation>Quillory %1
</translation>
    </message>
    <message>
        <source>Usage: quillory [--database FOLDER] [--daily-check]
Run &quot;quillory --help&quot; for every switch.
</source>
        <translation>Aufruf: quillory [--database ORDNER] [--daily-check]
„quillory --help“ nennt alle Schalter.
</translation>
    </message>
    <message>
        <source>Usage: quillory [--database FOLDER] [--daily-check | --notify-due]
       quillory --read-mail FILE|FOLDER... [--database FOLDER]
Keeps track of the submissions of your papers to journals.

  --database FOLDER  open the database in FOLDER for this run only
  --daily-check      tidy up after earlier versions and quit, without a window
  --notify-due       post the reminders that are due and quit, without a window
  --read-mail FILE|FOLDER...
                     print the status changes the journals&apos; letters in these
                     messages, mailboxes or mail folders propose, one JSON line
                     each, and quit; nothing is changed
  --help             show this help and quit
  --version          show the version and quit
</source>
        <translation>Aufruf: quillory [--database ORDNER] [--daily-check | --notify-due]
       quillory --read-mail DATEI|ORDNER... [--database ORDNER]
Behält den Überblick über die Einreichungen Ihrer Artikel bei Zeitschriften.

  --database ORDNER  die Datenbank in ORDNER nur für diesen Lauf öffnen
  --daily-check      hinter früheren Versionen aufräumen und beenden, ohne Fenster
  --notify-due       fällige Erinnerungen anzeigen und beenden, ohne Fenster
  --read-mail DATEI|ORDNER...
                     die Statusänderungen ausgeben, die die Briefe der Zeitschriften
                     in diesen Nachrichten, Postfächern oder Mailordnern vorschlagen,
                     je eine JSON-Zeile, und beenden; nichts wird geändert
  --help             diese Hilfe anzeigen und beenden
  --version          die Version anzeigen und beenden
</translation>
    </message>
</context>
<context>
    <name>CommandRules</name>
    <message>
        <source>Quillory will reuse these files in the new submission record. You can replace or remove them later from Files.

%1</source>
        <translation>Quillory verwendet diese Dateien in der neuen Einreichung wieder. Sie können sie später unter „Dateien“ ersetzen oder entfernen.

%1</translation>
    </message>
    <message>
        <source>“%1”</source>
        <translation>„%1“</translation>
    </message>
    <message>
        <source>“%1” (%2)</source>
        <translation>„%1“ (%2)</translation>
    </message>
    <message>
        <source>This permanently removes %1 from Quillory.</source>
        <translation>Damit wird %1 endgültig aus Quillory entfernt.</translation>
    </message>
    <message numerus="yes">
        <source>This permanently removes %n papers from Quillory:</source>
        <translation>
            <numerusform>Damit wird %n Artikel endgültig aus Quillory entfernt:</numerusform>
            <numerusform>Damit werden %n Artikel endgültig aus Quillory entfernt:</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>CsvReader</name>
    <message>
        <source>The file ends inside a quoted field: it was probably cut off.</source>
        <translation>Die Datei endet innerhalb eines Feldes in Anführungszeichen: Sie wurde wahrscheinlich abgeschnitten.</translation>
    </message>
    <message>
        <source>The file holds no rows.</source>
        <translation>Die Datei enthält keine Zeilen.</translation>
    </message>
</context>
<context>
    <name>DatabaseFolder</name>
    <message>
        <source>The file “%1” could not be read: %2</source>
        <translation>Die Datei „%1“ konnte nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>The folder “%1” could not be created.</source>
        <translation>Der Ordner „%1“ konnte nicht angelegt werden.</translation>
    </message>
    <message>
        <source>The copy of “%1” does not match the original.</source>
        <translation>Die Kopie von „%1“ stimmt nicht mit dem Original überein.</translation>
    </message>
    <message>
        <source>“%1” already holds “%2”; nothing was copied.</source>
        <translation>„%1“ enthält bereits „%2“; es wurde nichts kopiert.</translation>
    </message>
</context>
<context>
    <name>DeadlineReminders</name>
    <message>
        <source>Revision due tomorrow</source>
        <translation>Überarbeitung morgen fällig</translation>
    </message>
    <message numerus="yes">
        <source>Revision due in %n days</source>
        <translation>
            <numerusform>Überarbeitung in %n Tag fällig</numerusform>
            <numerusform>Überarbeitung in %n Tagen fällig</numerusform>
        </translation>
    </message>
    <message>
        <source>The revision of &quot;%1&quot; for %2 is due on %3.</source>
        <translation>Die Überarbeitung von „%1“ für %2 ist am %3 fällig.</translation>
    </message>
</context>
<context>
    <name>DeletionRecords</name>
    <message>
        <source>The file of deleted papers isn’t in the correct format.</source>
        <translation>Die Datei der gelöschten Artikel hat nicht das richtige Format.</translation>
    </message>
    <message>
        <source>The file of deleted papers “%1” could not be read; it was kept unchanged as “%2”.</source>
        <translation>Die Datei der gelöschten Artikel „%1“ konnte nicht gelesen werden; sie wurde unverändert als „%2“ aufbewahrt.</translation>
    </message>
</context>
<context>
    <name>DiscardChanges</name>
    <message>
        <source>Discard changes?</source>
        <translation>Änderungen verwerfen?</translation>
    </message>
    <message>
        <source>What you changed in this window will be lost.</source>
        <translation>Was Sie in diesem Fenster geändert haben, geht verloren.</translation>
    </message>
    <message>
        <source>Discard</source>
        <translation>Verwerfen</translation>
    </message>
</context>
<context>
    <name>DuplicateRecords</name>
    <message>
        <source>“%1”</source>
        <translation>„%1“</translation>
    </message>
    <message>
        <source>Papers in the database file shared an identifier with another paper: %1. Both were kept, and each of these now has an identifier of its own.</source>
        <translation>Artikel in der Datenbankdatei hatten dieselbe Kennung wie ein anderer Artikel: %1. Beide wurden behalten, und jeder davon hat jetzt eine eigene Kennung.</translation>
    </message>
    <message>
        <source>, </source>
        <translation>, </translation>
    </message>
</context>
<context>
    <name>EditMerge</name>
    <message>
        <source>Paper title</source>
        <translation>Titel des Artikels</translation>
    </message>
    <message>
        <source>Group / Label</source>
        <translation>Gruppe / Label</translation>
    </message>
    <message>
        <source>Journal</source>
        <translation>Zeitschrift</translation>
    </message>
    <message>
        <source>Corresponding author</source>
        <translation>Korrespondenzautor</translation>
    </message>
    <message>
        <source>Manuscript ID</source>
        <translation>Manuskriptnummer</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Submission date</source>
        <translation>Einreichungsdatum</translation>
    </message>
    <message>
        <source>Journal URL</source>
        <translation>URL der Zeitschrift</translation>
    </message>
    <message>
        <source>DOI</source>
        <translation>DOI</translation>
    </message>
    <message>
        <source>Reminder after days</source>
        <translation>Erinnerung nach Tagen</translation>
    </message>
    <message>
        <source>Revision deadline</source>
        <translation>Frist für die Überarbeitung</translation>
    </message>
    <message>
        <source>Notes</source>
        <translation>Notizen</translation>
    </message>
    <message>
        <source>Changed in both places: “%1” was changed elsewhere while it was open in the editor. Changed in both: %2. Your values were saved.</source>
        <translation>An beiden Stellen geändert: „%1“ wurde anderswo geändert, während es im Editor geöffnet war. An beiden Stellen geändert: %2. Ihre Werte wurden gespeichert.</translation>
    </message>
    <message>
        <source>The other version is in the snapshot “%1”.</source>
        <translation>Die andere Fassung liegt im Schnappschuss „%1“.</translation>
    </message>
    <message>
        <source>The other version could not be kept in a snapshot. %1 Its values were:</source>
        <translation>Die andere Fassung konnte nicht in einem Schnappschuss aufbewahrt werden. %1 Ihre Werte waren:</translation>
    </message>
    <message>
        <source>Decision date</source>
        <translation>Entscheidungsdatum</translation>
    </message>
    <message>
        <source>Publication date</source>
        <translation>Veröffentlichungsdatum</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>Dateien</translation>
    </message>
    <message>
        <source>Last status check</source>
        <translation>Letzte Statusprüfung</translation>
    </message>
    <message>
        <source>Automatic check</source>
        <translation>Automatische Prüfung</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Ja</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Nein</translation>
    </message>
    <message>
        <source>Private</source>
        <translation>Privat</translation>
    </message>
</context>
<context>
    <name>EditorRules</name>
    <message>
        <source>This manuscript was already submitted to “%1”</source>
        <translation>Dieses Manuskript wurde bereits bei „%1“ eingereicht</translation>
    </message>
    <message>
        <source>This manuscript was already submitted to “%1”.</source>
        <translation>Dieses Manuskript wurde bereits bei „%1“ eingereicht.</translation>
    </message>
    <message>
        <source>%1

Previous journals:
• %2

Choose a different journal to avoid an accidental duplicate submission.</source>
        <translation>%1

Frühere Zeitschriften:
• %2

Wählen Sie eine andere Zeitschrift, um eine versehentliche doppelte Einreichung zu vermeiden.</translation>
    </message>
    <message>
        <source>Journal already used for this paper</source>
        <translation>Zeitschrift für diesen Artikel bereits verwendet</translation>
    </message>
    <message>
        <source>Title required</source>
        <translation>Titel erforderlich</translation>
    </message>
    <message>
        <source>Please enter the manuscript title.</source>
        <translation>Bitte geben Sie den Titel des Manuskripts ein.</translation>
    </message>
    <message numerus="yes">
        <source>%n submission files carried forward: %1.</source>
        <translation>
            <numerusform>%n Einreichungsdatei übernommen: %1.</numerusform>
            <numerusform>%n Einreichungsdateien übernommen: %1.</numerusform>
        </translation>
    </message>
    <message>
        <source>Save this resubmission, then use the Files button to open, replace, or add revised versions.</source>
        <translation>Speichern Sie diese Neueinreichung und öffnen, ersetzen oder ergänzen Sie dann mit der Schaltfläche „Dateien“ die überarbeiteten Fassungen.</translation>
    </message>
    <message>
        <source>Previously submitted to: %1</source>
        <translation>Bisher eingereicht bei: %1</translation>
    </message>
    <message>
        <source>Initial status: resubmitted to the same journal</source>
        <translation>Anfangsstatus: erneut bei derselben Zeitschrift eingereicht</translation>
    </message>
    <message>
        <source>The journal has not decided yet. Withdraw it and resubmit?</source>
        <translation>Die Zeitschrift hat noch nicht entschieden. Zurückziehen und neu einreichen?</translation>
    </message>
    <message>
        <source>%1 has not decided yet. Withdraw it and resubmit?</source>
        <translation>%1 hat noch nicht entschieden. Zurückziehen und neu einreichen?</translation>
    </message>
    <message>
        <source>Withdraw “%1”?</source>
        <translation>„%1“ zurückziehen?</translation>
    </message>
    <message>
        <source>Withdraw and Resubmit</source>
        <translation>Zurückziehen und neu einreichen</translation>
    </message>
    <message>
        <source>“%1” is already in Quillory</source>
        <translation>„%1“ ist bereits in Quillory</translation>
    </message>
    <message>
        <source>Record this as a resubmission of that paper, or add it as a new, unrelated paper?</source>
        <translation>Als Neueinreichung dieses Artikels erfassen oder als neuen, davon unabhängigen Artikel hinzufügen?</translation>
    </message>
    <message>
        <source>Resubmit</source>
        <translation>Neu einreichen</translation>
    </message>
    <message>
        <source>Add as New Paper</source>
        <translation>Als neuen Artikel hinzufügen</translation>
    </message>
</context>
<context>
    <name>ExportColumns</name>
    <message>
        <source>Title</source>
        <translation>Titel</translation>
    </message>
    <message>
        <source>Group / Label</source>
        <translation>Gruppe / Label</translation>
    </message>
    <message>
        <source>Journal</source>
        <translation>Zeitschrift</translation>
    </message>
    <message>
        <source>Corresponding Author</source>
        <translation>Korrespondenzautor</translation>
    </message>
    <message>
        <source>Manuscript ID</source>
        <translation>Manuskriptnummer</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Submission Date</source>
        <translation>Einreichungsdatum</translation>
    </message>
    <message>
        <source>Last Update</source>
        <translation>Letzte Änderung</translation>
    </message>
    <message>
        <source>Days in Current Status</source>
        <translation>Tage im aktuellen Status</translation>
    </message>
    <message>
        <source>Revision Deadline</source>
        <translation>Frist für die Überarbeitung</translation>
    </message>
    <message>
        <source>Decision Date</source>
        <translation>Entscheidungsdatum</translation>
    </message>
    <message>
        <source>Publication Date</source>
        <translation>Veröffentlichungsdatum</translation>
    </message>
    <message>
        <source>Journal URL</source>
        <translation>URL der Zeitschrift</translation>
    </message>
    <message>
        <source>DOI</source>
        <translation>DOI</translation>
    </message>
    <message>
        <source>Submission Files</source>
        <translation>Einreichungsdateien</translation>
    </message>
    <message>
        <source>Notes</source>
        <translation>Notizen</translation>
    </message>
</context>
<context>
    <name>ExportError</name>
    <message>
        <source>Could not create Excel file. %1</source>
        <translation>Die Excel-Datei konnte nicht erstellt werden. %1</translation>
    </message>
</context>
<context>
    <name>FileIO</name>
    <message>
        <source>The file “%1” could not be saved: %2</source>
        <translation>Die Datei „%1“ konnte nicht gespeichert werden: %2</translation>
    </message>
    <message>
        <source>the folder does not exist.</source>
        <translation>der Ordner existiert nicht.</translation>
    </message>
    <message>
        <source>“%1” is a symbolic link. Quillory does not write through links inside the database folder.</source>
        <translation>„%1“ ist ein symbolischer Link. Quillory schreibt innerhalb des Datenbankordners nicht über Links.</translation>
    </message>
    <message>
        <source>The file “%1” does not exist.</source>
        <translation>Die Datei „%1“ existiert nicht.</translation>
    </message>
    <message>
        <source>The file “%1” could not be read: %2</source>
        <translation>Die Datei „%1“ konnte nicht gelesen werden: %2</translation>
    </message>
</context>
<context>
    <name>FilesAside</name>
    <message>
        <source>These files of the deleted paper could not be moved aside and stay where they are: %1</source>
        <translation>Diese Dateien des gelöschten Artikels konnten nicht beiseitegelegt werden und bleiben, wo sie sind: %1</translation>
    </message>
</context>
<context>
    <name>GroupTitles</name>
    <message>
        <source>All Groups</source>
        <translation>Alle Gruppen</translation>
    </message>
    <message>
        <source>All Members</source>
        <translation>Alle Mitglieder</translation>
    </message>
</context>
<context>
    <name>HistoryNotes</name>
    <message>
        <source>Initial status</source>
        <translation>Anfangsstatus</translation>
    </message>
    <message>
        <source>Status changed in editor</source>
        <translation>Status im Editor geändert</translation>
    </message>
    <message>
        <source>Automatically detected from journal website</source>
        <translation>Automatisch auf der Website der Zeitschrift erkannt</translation>
    </message>
</context>
<context>
    <name>ImportColumns</name>
    <message>
        <source>Ignore</source>
        <translation>Ignorieren</translation>
    </message>
</context>
<context>
    <name>ImportFile</name>
    <message>
        <source>“%1” can&apos;t be imported. %2 Nothing was changed.</source>
        <translation>„%1“ kann nicht importiert werden. %2 Es wurde nichts geändert.</translation>
    </message>
    <message>
        <source>It is not a format Quillory reads: save it from the spreadsheet program as .xlsx or .csv, and import that.</source>
        <translation>Quillory kann dieses Format nicht lesen: Speichern Sie die Datei im Tabellenprogramm als .xlsx oder .csv und importieren Sie diese.</translation>
    </message>
    <message>
        <source>It is a workbook in the old .xls format, which Quillory does not read: save it from the spreadsheet program as .xlsx or .csv, and import that.</source>
        <translation>Es ist eine Arbeitsmappe im alten .xls-Format, das Quillory nicht liest: Speichern Sie sie im Tabellenprogramm als .xlsx oder .csv und importieren Sie diese.</translation>
    </message>
    <message>
        <source>“%1” holds text, not a workbook: it was read as CSV.</source>
        <translation>„%1“ enthält Text, keine Arbeitsmappe: Die Datei wurde als CSV gelesen.</translation>
    </message>
    <message>
        <source>“%1” is a workbook: it was read as one.</source>
        <translation>„%1“ ist eine Arbeitsmappe: Die Datei wurde als solche gelesen.</translation>
    </message>
    <message>
        <source>The file can&apos;t be opened.</source>
        <translation>Die Datei kann nicht geöffnet werden.</translation>
    </message>
    <message>
        <source>It is %1, larger than the %2 an import reads.</source>
        <translation>Sie ist %1 groß, größer als die %2, die ein Import liest.</translation>
    </message>
</context>
<context>
    <name>ImportLimits</name>
    <message>
        <source>A row has more than %1 columns, more than a sheet can hold.</source>
        <translation>Eine Zeile hat mehr als %1 Spalten, mehr als ein Tabellenblatt fassen kann.</translation>
    </message>
    <message>
        <source>It has more than %1 rows, more than a sheet can hold.</source>
        <translation>Sie hat mehr als %1 Zeilen, mehr als ein Tabellenblatt fassen kann.</translation>
    </message>
    <message>
        <source>It has more than %1 cells, far more than a list of papers.</source>
        <translation>Sie hat mehr als %1 Zellen, weit mehr als eine Liste von Artikeln.</translation>
    </message>
    <message>
        <source>The import was cancelled.</source>
        <translation>Der Import wurde abgebrochen.</translation>
    </message>
    <message>
        <source>Cell %1 holds more than %2 characters, more than a cell can hold: only its first %2 were read.</source>
        <translation>Zelle %1 enthält mehr als %2 Zeichen, mehr als eine Zelle fassen kann: Nur die ersten %2 wurden gelesen.</translation>
    </message>
    <message numerus="yes">
        <source>%Ln more cells were cut to %1 characters.</source>
        <translation>
            <numerusform>%Ln weitere Zelle wurde auf %1 Zeichen gekürzt.</numerusform>
            <numerusform>%Ln weitere Zellen wurden auf %1 Zeichen gekürzt.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ImportPlanner</name>
    <message>
        <source>The row is empty.</source>
        <translation>Die Zeile ist leer.</translation>
    </message>
    <message>
        <source>The row has no title.</source>
        <translation>Die Zeile hat keinen Titel.</translation>
    </message>
    <message>
        <source>The row has no journal.</source>
        <translation>Die Zeile hat keine Zeitschrift.</translation>
    </message>
    <message>
        <source>The date “%1” under “%2” can&apos;t be read.</source>
        <translation>Das Datum „%1“ unter „%2“ kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>The status “%1” is unknown.</source>
        <translation>Der Status „%1“ ist unbekannt.</translation>
    </message>
    <message>
        <source>Imported</source>
        <translation>Importiert</translation>
    </message>
    <message>
        <source>The decision date %1 is before the submission date %2.</source>
        <translation>Das Entscheidungsdatum %1 liegt vor dem Einreichungsdatum %2.</translation>
    </message>
    <message>
        <source>The last update %1 is before the submission date %2.</source>
        <translation>Die letzte Änderung %1 liegt vor dem Einreichungsdatum %2.</translation>
    </message>
    <message>
        <source>The same paper is in an earlier row.</source>
        <translation>Derselbe Artikel steht in einer früheren Zeile.</translation>
    </message>
    <message>
        <source>The paper is already in the database.</source>
        <translation>Der Artikel ist bereits in der Datenbank.</translation>
    </message>
    <message numerus="yes">
        <source>%n submissions added</source>
        <translation>
            <numerusform>%n Einreichung hinzugefügt</numerusform>
            <numerusform>%n Einreichungen hinzugefügt</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 updated, %2 skipped.</source>
        <translation>%1 aktualisiert, %2 übersprungen.</translation>
    </message>
    <message numerus="yes">
        <source>%n rows named submissions already in the database or in earlier rows.</source>
        <translation>
            <numerusform>%n Zeile nannte eine Einreichung, die schon in der Datenbank oder in einer früheren Zeile steht.</numerusform>
            <numerusform>%n Zeilen nannten Einreichungen, die schon in der Datenbank oder in früheren Zeilen stehen.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n rows had problems: a missing title or journal, a date that can&apos;t be read or is out of order, or an unknown status.</source>
        <translation>
            <numerusform>%n Zeile hatte Probleme: ein fehlender Titel oder eine fehlende Zeitschrift, ein unlesbares oder nicht in der Reihenfolge liegendes Datum oder ein unbekannter Status.</numerusform>
            <numerusform>%n Zeilen hatten Probleme: ein fehlender Titel oder eine fehlende Zeitschrift, ein unlesbares oder nicht in der Reihenfolge liegendes Datum oder ein unbekannter Status.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Insights</name>
    <message>
        <source>Open</source>
        <translation>Offen</translation>
    </message>
    <message>
        <source>Accepted</source>
        <translation>Angenommen</translation>
    </message>
    <message>
        <source>Rejected</source>
        <translation>Abgelehnt</translation>
    </message>
    <message>
        <source>Withdrawn</source>
        <translation>Zurückgezogen</translation>
    </message>
</context>
<context>
    <name>InsightsCharts</name>
    <message>
        <source>Shortest to median</source>
        <translation>Kürzeste bis Median</translation>
    </message>
    <message>
        <source>Median</source>
        <translation>Median</translation>
    </message>
    <message>
        <source>Median to longest</source>
        <translation>Median bis längste</translation>
    </message>
    <message>
        <source>%1: shortest %2, median %3, longest %4 days</source>
        <translation>%1: kürzeste %2, Median %3, längste %4 Tage</translation>
    </message>
    <message>
        <source>Days to first decision</source>
        <translation>Tage bis zur ersten Entscheidung</translation>
    </message>
    <message numerus="yes">
        <source>Days to first decision: shortest, median, longest (the %n journals with the most submissions)</source>
        <translation>
            <numerusform>Tage bis zur ersten Entscheidung: kürzeste, Median, längste (die %n Zeitschrift mit den meisten Einreichungen)</numerusform>
            <numerusform>Tage bis zur ersten Entscheidung: kürzeste, Median, längste (die %n Zeitschriften mit den meisten Einreichungen)</numerusform>
        </translation>
    </message>
    <message>
        <source>Days to first decision: shortest, median, longest</source>
        <translation>Tage bis zur ersten Entscheidung: kürzeste, Median, längste</translation>
    </message>
    <message>
        <source>Days since the first submission</source>
        <translation>Tage seit der ersten Einreichung</translation>
    </message>
    <message numerus="yes">
        <source>Route of each work, one bar per submission (the latest %n works)</source>
        <translation>
            <numerusform>Weg jeder Arbeit, ein Balken je Einreichung (die letzte %n Arbeit)</numerusform>
            <numerusform>Weg jeder Arbeit, ein Balken je Einreichung (die letzten %n Arbeiten)</numerusform>
        </translation>
    </message>
    <message>
        <source>Route of each work, one bar per submission</source>
        <translation>Weg jeder Arbeit, ein Balken je Einreichung</translation>
    </message>
    <message>
        <source>Submitted</source>
        <translation>Eingereicht</translation>
    </message>
    <message>
        <source>Accepted</source>
        <translation>Angenommen</translation>
    </message>
    <message>
        <source>Rejected</source>
        <translation>Abgelehnt</translation>
    </message>
    <message>
        <source>Published</source>
        <translation>Veröffentlicht</translation>
    </message>
    <message>
        <source>Submissions and decisions per year</source>
        <translation>Einreichungen und Entscheidungen pro Jahr</translation>
    </message>
    <message>
        <source>Days to first decision per journal: shortest, median, longest. The journal table holds the figures of every journal.</source>
        <translation>Tage bis zur ersten Entscheidung je Zeitschrift: kürzeste, Median, längste. Die Zeitschriftentabelle enthält die Zahlen jeder Zeitschrift.</translation>
    </message>
    <message>
        <source>Each work&apos;s submissions in turn, in days from its first, by outcome. The Works tab holds every route as a table.</source>
        <translation>Die Einreichungen jeder Arbeit nacheinander, in Tagen seit der ersten, nach Ausgang. Der Reiter „Arbeiten“ enthält jeden Weg als Tabelle.</translation>
    </message>
    <message>
        <source>Submitted, accepted, rejected and published per year. The Year Table tab holds the same figures.</source>
        <translation>Eingereicht, angenommen, abgelehnt und veröffentlicht je Jahr. Der Reiter „Jahrestabelle“ enthält dieselben Zahlen.</translation>
    </message>
    <message>
        <source>%1: %2 submitted, %3 accepted, %4 rejected, %5 published</source>
        <translation>%1: %2 eingereicht, %3 angenommen, %4 abgelehnt, %5 veröffentlicht</translation>
    </message>
    <message numerus="yes">
        <source>%n day(s)</source>
        <translation>
            <numerusform>%n Tag</numerusform>
            <numerusform>%n Tage</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 days</source>
        <translation>%1 Tage</translation>
    </message>
    <message>
        <source>%1: shortest %2, median %3, longest %4</source>
        <translation>%1: kürzeste %2, Median %3, längste %4</translation>
    </message>
</context>
<context>
    <name>InsightsTableText</name>
    <message>
        <source>Journal</source>
        <translation>Zeitschrift</translation>
    </message>
    <message>
        <source>Submissions</source>
        <translation>Einreichungen</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Offen</translation>
    </message>
    <message>
        <source>Accepted</source>
        <translation>Angenommen</translation>
    </message>
    <message>
        <source>Desk Rejected</source>
        <translation>Ohne Begutachtung abgelehnt</translation>
    </message>
    <message>
        <source>Rejected After Review</source>
        <translation>Nach Begutachtung abgelehnt</translation>
    </message>
    <message>
        <source>Withdrawn</source>
        <translation>Zurückgezogen</translation>
    </message>
    <message>
        <source>Decided</source>
        <translation>Entschieden</translation>
    </message>
    <message>
        <source>Acceptance Rate</source>
        <translation>Annahmequote</translation>
    </message>
    <message>
        <source>Median Days to First Decision</source>
        <translation>Median Tage bis zur ersten Entscheidung</translation>
    </message>
    <message>
        <source>Days to First Decision (Range)</source>
        <translation>Tage bis zur ersten Entscheidung (Spanne)</translation>
    </message>
    <message>
        <source>Median Days to Desk Rejection</source>
        <translation>Median Tage bis zur Ablehnung ohne Begutachtung</translation>
    </message>
    <message>
        <source>Median Days to Acceptance</source>
        <translation>Median Tage bis zur Annahme</translation>
    </message>
    <message>
        <source>Median Revision Rounds</source>
        <translation>Median Überarbeitungsrunden</translation>
    </message>
    <message>
        <source>Median Days to Revise</source>
        <translation>Median Tage für die Überarbeitung</translation>
    </message>
    <message>
        <source>Greyed when fewer than three submissions were decided, with the number of values the figure was drawn from beside it.</source>
        <translation>Ausgegraut, wenn weniger als drei Einreichungen entschieden wurden; daneben die Zahl der Werte, aus denen die Angabe stammt.</translation>
    </message>
    <message>
        <source>The journal, spelled as in its earliest submission; other spellings of the same name count here too.</source>
        <translation>Die Zeitschrift, geschrieben wie in ihrer frühesten Einreichung; andere Schreibweisen desselben Namens zählen hier mit.</translation>
    </message>
    <message>
        <source>Submissions to the journal made in the chosen years.</source>
        <translation>Einreichungen bei der Zeitschrift in den gewählten Jahren.</translation>
    </message>
    <message>
        <source>Submissions still waiting for their outcome.</source>
        <translation>Einreichungen, die noch auf ihr Ergebnis warten.</translation>
    </message>
    <message>
        <source>Submissions accepted, published ones included.</source>
        <translation>Angenommene Einreichungen, veröffentlichte eingeschlossen.</translation>
    </message>
    <message>
        <source>Submissions rejected without going out for review.</source>
        <translation>Einreichungen, die ohne Begutachtung abgelehnt wurden.</translation>
    </message>
    <message>
        <source>Submissions rejected after review.</source>
        <translation>Einreichungen, die nach der Begutachtung abgelehnt wurden.</translation>
    </message>
    <message>
        <source>Submissions withdrawn.</source>
        <translation>Zurückgezogene Einreichungen.</translation>
    </message>
    <message>
        <source>Submissions accepted or rejected: the ones the journal decided.</source>
        <translation>Angenommene oder abgelehnte Einreichungen: die, über die die Zeitschrift entschieden hat.</translation>
    </message>
    <message>
        <source>The share of the decided submissions that were accepted.</source>
        <translation>Der Anteil der angenommenen an den entschiedenen Einreichungen.</translation>
    </message>
    <message>
        <source>Half the first decisions came sooner, half later. A first decision is the first acceptance, rejection or request for a revision.</source>
        <translation>Die Hälfte der ersten Entscheidungen kam früher, die Hälfte später. Eine erste Entscheidung ist die erste Annahme, Ablehnung oder Aufforderung zur Überarbeitung.</translation>
    </message>
    <message>
        <source>The shortest and the longest wait for a first decision, in days.</source>
        <translation>Die kürzeste und die längste Wartezeit auf eine erste Entscheidung, in Tagen.</translation>
    </message>
    <message>
        <source>The median wait for a rejection without review, in days from the submission.</source>
        <translation>Die mittlere Wartezeit (Median) auf eine Ablehnung ohne Begutachtung, in Tagen ab der Einreichung.</translation>
    </message>
    <message>
        <source>The median wait for an acceptance, in days from the submission.</source>
        <translation>Die mittlere Wartezeit (Median) auf eine Annahme, in Tagen ab der Einreichung.</translation>
    </message>
    <message>
        <source>The median number of revisions asked for, among the decided submissions.</source>
        <translation>Die mittlere Zahl (Median) der verlangten Überarbeitungen unter den entschiedenen Einreichungen.</translation>
    </message>
    <message>
        <source>The median number of days taken to send a revision, over every revision asked for and sent.</source>
        <translation>Die mittlere Zahl der Tage (Median) bis zum Einsenden einer Überarbeitung, über alle verlangten und eingesandten Überarbeitungen.</translation>
    </message>
    <message>
        <source>Work</source>
        <translation>Arbeit</translation>
    </message>
    <message>
        <source>Route</source>
        <translation>Weg</translation>
    </message>
    <message>
        <source>Journals</source>
        <translation>Zeitschriften</translation>
    </message>
    <message>
        <source>Days from First Submission to Acceptance</source>
        <translation>Tage von der ersten Einreichung bis zur Annahme</translation>
    </message>
    <message>
        <source>The title of the work&apos;s latest submission.</source>
        <translation>Der Titel der letzten Einreichung der Arbeit.</translation>
    </message>
    <message>
        <source>Each journal the work went to, in order, with how the submission ended and how many days it took (up to today while it is open).</source>
        <translation>Jede Zeitschrift, bei der die Arbeit eingereicht wurde, der Reihe nach, mit dem Ausgang der Einreichung und ihrer Dauer in Tagen (bis heute, solange sie offen ist).</translation>
    </message>
    <message>
        <source>How many journals the work was submitted to.</source>
        <translation>Bei wie vielen Zeitschriften die Arbeit eingereicht wurde.</translation>
    </message>
    <message>
        <source>Days from the work&apos;s first submission, at any journal, to its acceptance.</source>
        <translation>Tage von der ersten Einreichung der Arbeit, bei welcher Zeitschrift auch immer, bis zu ihrer Annahme.</translation>
    </message>
    <message>
        <source>Year</source>
        <translation>Jahr</translation>
    </message>
    <message>
        <source>Submitted</source>
        <translation>Eingereicht</translation>
    </message>
    <message>
        <source>Rejected</source>
        <translation>Abgelehnt</translation>
    </message>
    <message>
        <source>Published</source>
        <translation>Veröffentlicht</translation>
    </message>
    <message numerus="yes">
        <source>%1 (%2, %n days)</source>
        <translation>
            <numerusform>%1 (%2, %n Tag)</numerusform>
            <numerusform>%1 (%2, %n Tage)</numerusform>
        </translation>
    </message>
    <message>
        <source>The calendar year.</source>
        <translation>Das Kalenderjahr.</translation>
    </message>
    <message>
        <source>Submissions made in the year.</source>
        <translation>Im Jahr vorgenommene Einreichungen.</translation>
    </message>
    <message>
        <source>Acceptances received in the year.</source>
        <translation>Im Jahr erhaltene Annahmen.</translation>
    </message>
    <message>
        <source>Rejections received in the year.</source>
        <translation>Im Jahr erhaltene Ablehnungen.</translation>
    </message>
    <message>
        <source>Papers published in the year.</source>
        <translation>Im Jahr veröffentlichte Artikel.</translation>
    </message>
    <message>
        <source>Works</source>
        <translation>Arbeiten</translation>
    </message>
    <message>
        <source>Years</source>
        <translation>Jahre</translation>
    </message>
</context>
<context>
    <name>InstanceGuard</name>
    <message>
        <source>Quillory is already running with this database, but did not answer.</source>
        <translation>Quillory läuft bereits mit dieser Datenbank, hat aber nicht geantwortet.</translation>
    </message>
    <message>
        <source>Quillory is already running</source>
        <translation>Quillory läuft bereits</translation>
    </message>
    <message>
        <source>Another Quillory on this computer has the database folder “%1” open, but it did not answer. Switch to it, or quit it and start Quillory again.</source>
        <translation>Ein anderes Quillory auf diesem Computer hat den Datenbankordner „%1“ geöffnet, hat aber nicht geantwortet. Wechseln Sie dorthin, oder beenden Sie es und starten Sie Quillory erneut.</translation>
    </message>
</context>
<context>
    <name>JsonReader</name>
    <message>
        <source>Record %1</source>
        <translation>Datensatz %1</translation>
    </message>
    <message>
        <source>entry %1 of “%2”</source>
        <translation>Eintrag %1 von „%2“</translation>
    </message>
    <message>
        <source>a control character inside text is not escaped</source>
        <translation>ein Steuerzeichen im Text ist nicht maskiert</translation>
    </message>
    <message>
        <source>text holds an unknown escape sequence or half of a surrogate pair</source>
        <translation>der Text enthält eine unbekannte Escape-Sequenz oder ein halbes Surrogatpaar</translation>
    </message>
    <message>
        <source>it is not valid UTF-8</source>
        <translation>es ist kein gültiges UTF-8</translation>
    </message>
    <message>
        <source>illegal number</source>
        <translation>unzulässige Zahl</translation>
    </message>
    <message>
        <source>a word other than true, false or null</source>
        <translation>ein anderes Wort als true, false oder null</translation>
    </message>
    <message>
        <source>lists and objects are nested too deeply</source>
        <translation>Listen und Objekte sind zu tief verschachtelt</translation>
    </message>
    <message>
        <source>it is too large to read</source>
        <translation>es ist zu groß zum Lesen</translation>
    </message>
    <message>
        <source>brackets, braces, commas, colons or quotes are missing or out of place</source>
        <translation>Klammern, geschweifte Klammern, Kommas, Doppelpunkte oder Anführungszeichen fehlen oder stehen an falscher Stelle</translation>
    </message>
    <message>
        <source> It is empty.</source>
        <translation> Sie ist leer.</translation>
    </message>
    <message>
        <source> It isn’t valid JSON (%1).</source>
        <translation> Sie ist kein gültiges JSON (%1).</translation>
    </message>
    <message>
        <source>null</source>
        <translation>null</translation>
    </message>
    <message>
        <source>true or false</source>
        <translation>true oder false</translation>
    </message>
    <message>
        <source>a number</source>
        <translation>eine Zahl</translation>
    </message>
    <message>
        <source>text</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>a list</source>
        <translation>eine Liste</translation>
    </message>
    <message>
        <source>an object</source>
        <translation>ein Objekt</translation>
    </message>
    <message>
        <source>nothing</source>
        <translation>nichts</translation>
    </message>
    <message>
        <source>the key %1 is missing.</source>
        <translation>der Schlüssel %1 fehlt.</translation>
    </message>
    <message>
        <source>the key %1 is null but must have a value.</source>
        <translation>der Schlüssel %1 ist null, muss aber einen Wert haben.</translation>
    </message>
    <message>
        <source>a date and time as text</source>
        <translation>ein Datum mit Uhrzeit als Text</translation>
    </message>
    <message>
        <source>is not a date and time of the form “2026-12-15T14:07:00Z” (whole seconds, no fraction)</source>
        <translation>ist kein Datum mit Uhrzeit der Form „2026-12-15T14:07:00Z“ (ganze Sekunden, ohne Bruchteile)</translation>
    </message>
    <message>
        <source>an identifier as text</source>
        <translation>eine Kennung als Text</translation>
    </message>
    <message>
        <source>is not a valid identifier (UUID)</source>
        <translation>ist keine gültige Kennung (UUID)</translation>
    </message>
    <message>
        <source>a status name as text</source>
        <translation>ein Statusname als Text</translation>
    </message>
    <message>
        <source>is not the name of a status (names are case-sensitive)</source>
        <translation>ist nicht der Name eines Status (Groß- und Kleinschreibung zählt)</translation>
    </message>
    <message>
        <source>a file type name as text</source>
        <translation>ein Dateitypname als Text</translation>
    </message>
    <message>
        <source>is not the name of a file type (names are case-sensitive)</source>
        <translation>ist nicht der Name eines Dateityps (Groß- und Kleinschreibung zählt)</translation>
    </message>
    <message>
        <source>a whole number</source>
        <translation>eine ganze Zahl</translation>
    </message>
    <message>
        <source>the key %1 holds %2, which is not a whole number.</source>
        <translation>der Schlüssel %1 enthält %2, was keine ganze Zahl ist.</translation>
    </message>
    <message>
        <source>the key %1 must hold %2, not %3.</source>
        <translation>der Schlüssel %1 muss %2 enthalten, nicht %3.</translation>
    </message>
    <message>
        <source>the key %1 holds %2, which %3.</source>
        <translation>der Schlüssel %1 enthält %2; das %3.</translation>
    </message>
    <message>
        <source>it must be an object, not %1.</source>
        <translation>es muss ein Objekt sein, nicht %1.</translation>
    </message>
</context>
<context>
    <name>KeptAside</name>
    <message>
        <source>There is no free name for a copy in “%1”.</source>
        <translation>In „%1“ ist kein Name für eine Kopie mehr frei.</translation>
    </message>
</context>
<context>
    <name>LabListModel</name>
    <message>
        <source>, </source>
        <translation>, </translation>
    </message>
</context>
<context>
    <name>MailProposal</name>
    <message>
        <source>From e-mail: %1</source>
        <translation>Aus E-Mail: %1</translation>
    </message>
</context>
<context>
    <name>MainCommandHandlers</name>
    <message>
        <source>Paper no longer exists</source>
        <translation>Artikel existiert nicht mehr</translation>
    </message>
    <message>
        <source>“%1” was deleted while this window was open, so the changes made in it were not saved.</source>
        <translation>„%1“ wurde gelöscht, während dieses Fenster geöffnet war, daher wurden die darin vorgenommenen Änderungen nicht gespeichert.</translation>
    </message>
    <message>
        <source>Select a manuscript</source>
        <translation>Manuskript auswählen</translation>
    </message>
    <message>
        <source>Please select a paper first.</source>
        <translation>Bitte wählen Sie zuerst einen Artikel aus.</translation>
    </message>
    <message>
        <source>No journal link</source>
        <translation>Kein Link zur Zeitschrift</translation>
    </message>
    <message>
        <source>Add the journal submission URL by editing this manuscript.</source>
        <translation>Tragen Sie die Einreichungs-URL der Zeitschrift ein, indem Sie dieses Manuskript bearbeiten.</translation>
    </message>
    <message>
        <source>Submission files carried forward</source>
        <translation>Einreichungsdateien übernommen</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Weiter</translation>
    </message>
    <message>
        <source>Delete manuscript?</source>
        <translation>Manuskript löschen?</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
</context>
<context>
    <name>MainListModel</name>
    <message>
        <source>Manuscript</source>
        <translation>Manuskript</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>Gruppe</translation>
    </message>
    <message>
        <source>Journal</source>
        <translation>Zeitschrift</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Submitted</source>
        <translation>Eingereicht</translation>
    </message>
    <message>
        <source>Last Update</source>
        <translation>Letzte Änderung</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>Dateien</translation>
    </message>
    <message>
        <source>Days</source>
        <translation>Tage</translation>
    </message>
    <message>
        <source>Deadline</source>
        <translation>Frist</translation>
    </message>
    <message>
        <source>Manuscript ID</source>
        <translation>Manuskriptnummer</translation>
    </message>
</context>
<context>
    <name>MainMenu</name>
    <message>
        <source>&amp;Quillory</source>
        <translation>&amp;Quillory</translation>
    </message>
    <message>
        <source>&amp;About Quillory</source>
        <translation>&amp;Über Quillory</translation>
    </message>
    <message>
        <source>&amp;Quit Quillory</source>
        <translation>Quillory &amp;beenden</translation>
    </message>
    <message>
        <source>Back Up &amp;Everything…</source>
        <translation>&amp;Alles sichern…</translation>
    </message>
    <message>
        <source>Restore from Sna&amp;pshot…</source>
        <translation>Aus &amp;Schnappschuss wiederherstellen…</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;New Manuscript…</source>
        <translation>&amp;Neues Manuskript…</translation>
    </message>
    <message>
        <source>Check &amp;All Status Pages</source>
        <translation>A&amp;lle Statusseiten prüfen</translation>
    </message>
    <message>
        <source>&amp;Import…</source>
        <translation>&amp;Importieren…</translation>
    </message>
    <message>
        <source>E&amp;xport Excel…</source>
        <translation>Als E&amp;xcel exportieren…</translation>
    </message>
    <message>
        <source>Export &amp;CSV…</source>
        <translation>Als &amp;CSV exportieren…</translation>
    </message>
    <message>
        <source>In&amp;sights</source>
        <translation>&amp;Auswertungen</translation>
    </message>
    <message>
        <source>Export Ca&amp;lendar…</source>
        <translation>&amp;Kalender exportieren…</translation>
    </message>
    <message>
        <source>&amp;Back Up Records Only (JSON)…</source>
        <translation>Nur &amp;Datensätze sichern (JSON)…</translation>
    </message>
    <message>
        <source>&amp;Restore Database…</source>
        <translation>Datenbank &amp;wiederherstellen…</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>Cu&amp;t</source>
        <translation>&amp;Ausschneiden</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Kopieren</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>&amp;Einfügen</translation>
    </message>
    <message>
        <source>Select &amp;All</source>
        <translation>Alles aus&amp;wählen</translation>
    </message>
    <message>
        <source>Pr&amp;eferences…</source>
        <translation>&amp;Einstellungen…</translation>
    </message>
    <message>
        <source>&amp;Paper</source>
        <translation>&amp;Artikel</translation>
    </message>
    <message>
        <source>Paste E-&amp;mail</source>
        <translation>E-&amp;Mail einfügen</translation>
    </message>
    <message>
        <source>Open Lab &amp;View…</source>
        <translation>La&amp;boransicht öffnen…</translation>
    </message>
</context>
<context>
    <name>ManuscriptJson</name>
    <message>
        <source>The file isn’t in the correct format.</source>
        <translation>Die Datei hat nicht das richtige Format.</translation>
    </message>
    <message>
        <source>The preferences file isn’t in the correct format.</source>
        <translation>Die Einstellungsdatei hat nicht das richtige Format.</translation>
    </message>
    <message>
        <source>it must be an object, not %1.</source>
        <translation>es muss ein Objekt sein, nicht %1.</translation>
    </message>
    <message>
        <source> It must hold a list of records, not %1.</source>
        <translation> Sie muss eine Liste von Datensätzen enthalten, nicht %1.</translation>
    </message>
    <message>
        <source> It must hold an object, not %1.</source>
        <translation> Sie muss ein Objekt enthalten, nicht %1.</translation>
    </message>
</context>
<context>
    <name>ManuscriptStatus</name>
    <message>
        <source>Draft</source>
        <translation>Entwurf</translation>
    </message>
    <message>
        <source>Submitted</source>
        <translation>Eingereicht</translation>
    </message>
    <message>
        <source>With Editor</source>
        <translation>Bei der Redaktion</translation>
    </message>
    <message>
        <source>Under Review</source>
        <translation>In Begutachtung</translation>
    </message>
    <message>
        <source>Minor Revision</source>
        <translation>Kleine Überarbeitung</translation>
    </message>
    <message>
        <source>Major Revision</source>
        <translation>Große Überarbeitung</translation>
    </message>
    <message>
        <source>Revision Submitted</source>
        <translation>Überarbeitung eingereicht</translation>
    </message>
    <message>
        <source>Accepted</source>
        <translation>Angenommen</translation>
    </message>
    <message>
        <source>Rejected</source>
        <translation>Abgelehnt</translation>
    </message>
    <message>
        <source>Withdrawn</source>
        <translation>Zurückgezogen</translation>
    </message>
    <message>
        <source>Published</source>
        <translation>Veröffentlicht</translation>
    </message>
</context>
<context>
    <name>ManuscriptStore</name>
    <message>
        <source>Changes cannot be saved: another program changed the database file “%1”, and it cannot be read. Quillory will not save over it, and tries again when the file changes. %2</source>
        <translation>Änderungen können nicht gespeichert werden: Ein anderes Programm hat die Datenbankdatei „%1“ geändert, und sie kann nicht gelesen werden. Quillory speichert nicht darüber und versucht es erneut, sobald sich die Datei ändert. %2</translation>
    </message>
</context>
<context>
    <name>MemberReading</name>
    <message>
        <source>The folder holds no “%1”.</source>
        <translation>Der Ordner enthält keine „%1“.</translation>
    </message>
    <message>
        <source>“%1” is not a file.</source>
        <translation>„%1“ ist keine Datei.</translation>
    </message>
    <message>
        <source>“%1” is too large to read.</source>
        <translation>„%1“ ist zu groß zum Lesen.</translation>
    </message>
    <message>
        <source>couldn’t be read: %1</source>
        <translation>konnte nicht gelesen werden: %1</translation>
    </message>
</context>
<context>
    <name>MimeLoader</name>
    <message>
        <source>%1 is not a Quillory letter reader.</source>
        <translation>%1 ist kein Leser für E-Mails von Quillory.</translation>
    </message>
    <message>
        <source>Quillory could not load its letter reader, so no e-mail can be read. Reinstalling Quillory should restore it.

%1</source>
        <translation>Quillory konnte seinen Leser für E-Mails nicht laden, daher kann keine E-Mail gelesen werden. Eine Neuinstallation von Quillory sollte ihn wiederherstellen.

%1</translation>
    </message>
</context>
<context>
    <name>PageReport</name>
    <message>
        <source>Could not read the journal page.</source>
        <translation>Die Seite der Zeitschrift konnte nicht gelesen werden.</translation>
    </message>
</context>
<context>
    <name>PluginFolders</name>
    <message>
        <source>The file %1 was not found in %2.</source>
        <translation>Die Datei %1 wurde in %2 nicht gefunden.</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>The server did not answer in time.</source>
        <translation>Der Server hat nicht rechtzeitig geantwortet.</translation>
    </message>
    <message>
        <source>The server closed the connection without sending the page.</source>
        <translation>Der Server hat die Verbindung geschlossen, ohne die Seite zu senden.</translation>
    </message>
    <message>
        <source>Could not connect to the server: it refused the connection.</source>
        <translation>Keine Verbindung zum Server: Er hat die Verbindung abgelehnt.</translation>
    </message>
    <message>
        <source>No server with this address could be found.</source>
        <translation>Es wurde kein Server mit dieser Adresse gefunden.</translation>
    </message>
    <message>
        <source>The computer is not connected to the Internet.</source>
        <translation>Der Computer ist nicht mit dem Internet verbunden.</translation>
    </message>
    <message>
        <source>The server cannot be reached from this network.</source>
        <translation>Der Server ist aus diesem Netzwerk nicht erreichbar.</translation>
    </message>
    <message>
        <source>The page could not run the reading script.</source>
        <translation>Die Seite konnte das Leseskript nicht ausführen.</translation>
    </message>
    <message>
        <source>The server&apos;s security certificate is not valid.</source>
        <translation>Das Sicherheitszertifikat des Servers ist nicht gültig.</translation>
    </message>
</context>
<context>
    <name>ReadMailCommand</name>
    <message>
        <source>quillory: %1: %2
</source>
        <translation>quillory: %1: %2
</translation>
    </message>
    <message>
        <source>quillory: can’t read “%1”.
</source>
        <translation>quillory: „%1“ kann nicht gelesen werden.
</translation>
    </message>
    <message>
        <source>quillory: %1
</source>
        <translation>quillory: %1
</translation>
    </message>
</context>
<context>
    <name>RecordChange</name>
    <message>
        <source>Status history</source>
        <translation>Statusverlauf</translation>
    </message>
    <message>
        <source>“%1” is in the list again.</source>
        <translation>„%1“ ist wieder in der Liste.</translation>
    </message>
    <message>
        <source>“%1” was deleted since.</source>
        <translation>„%1“ wurde inzwischen gelöscht.</translation>
    </message>
    <message>
        <source>“%1” was changed elsewhere since: %2.</source>
        <translation>„%1“ wurde inzwischen anderswo geändert: %2.</translation>
    </message>
    <message>
        <source>Nothing was redone.</source>
        <translation>Nichts wurde wiederholt.</translation>
    </message>
    <message>
        <source>Nothing was undone.</source>
        <translation>Nichts wurde rückgängig gemacht.</translation>
    </message>
</context>
<context>
    <name>RecordMerge</name>
    <message>
        <source>“%1”</source>
        <translation>„%1“</translation>
    </message>
    <message>
        <source>, </source>
        <translation>, </translation>
    </message>
    <message>
        <source>Changes made elsewhere: another program changed the database while Quillory had it open, and the two were merged.</source>
        <translation>Anderswo vorgenommene Änderungen: Ein anderes Programm hat die Datenbank geändert, während Quillory sie geöffnet hatte, und beide Stände wurden zusammengeführt.</translation>
    </message>
    <message>
        <source>Changed in both places: %1. The later change was kept; the other version is in the snapshot “%2”.</source>
        <translation>An beiden Stellen geändert: %1. Die spätere Änderung wurde behalten; die andere Fassung liegt im Schnappschuss „%2“.</translation>
    </message>
    <message>
        <source>An older version came back: %1. The newer one was kept; the older version is in the snapshot “%2”.</source>
        <translation>Eine ältere Fassung ist zurückgekehrt: %1. Die neuere wurde behalten; die ältere Fassung liegt im Schnappschuss „%2“.</translation>
    </message>
    <message>
        <source>Missing from the other version without having been deleted, and so kept: %1.</source>
        <translation>Fehlte in der anderen Fassung, ohne gelöscht worden zu sein, und wurde daher behalten: %1.</translation>
    </message>
    <message>
        <source>Deleted in one place and changed in the other, and so kept: %1.</source>
        <translation>An einer Stelle gelöscht und an der anderen geändert, und daher behalten: %1.</translation>
    </message>
</context>
<context>
    <name>ReminderManager</name>
    <message numerus="yes">
        <source>%n papers need a follow-up: %1 and %2 more.</source>
        <translation>
            <numerusform>%n Artikel braucht eine Nachfrage: %1 und %2 weitere.</numerusform>
            <numerusform>%n Artikel brauchen eine Nachfrage: %1 und %2 weitere.</numerusform>
        </translation>
    </message>
    <message>
        <source>Quillory follow-up</source>
        <translation>Quillory: Nachfragen</translation>
    </message>
    <message numerus="yes">
        <source>&quot;%1&quot; has been %2 for %n days.</source>
        <translation>
            <numerusform>„%1“ steht seit %n Tag auf „%2“.</numerusform>
            <numerusform>„%1“ steht seit %n Tagen auf „%2“.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>RestoreJournal</name>
    <message>
        <source>“%1” couldn&apos;t be moved to “%2”.</source>
        <translation>„%1“ konnte nicht nach „%2“ verschoben werden.</translation>
    </message>
    <message>
        <source>“%1” couldn&apos;t be set aside.</source>
        <translation>„%1“ konnte nicht beiseitegelegt werden.</translation>
    </message>
    <message>
        <source>“%1” couldn&apos;t be removed.</source>
        <translation>„%1“ konnte nicht entfernt werden.</translation>
    </message>
    <message>
        <source>The folder “%1” couldn&apos;t be made.</source>
        <translation>Der Ordner „%1“ konnte nicht angelegt werden.</translation>
    </message>
</context>
<context>
    <name>Snapshots</name>
    <message>
        <source>The snapshots folder “%1” could not be made.</source>
        <translation>Der Schnappschussordner „%1“ konnte nicht angelegt werden.</translation>
    </message>
    <message>
        <source>“%1” can&apos;t be read. %2</source>
        <translation>„%1“ kann nicht gelesen werden. %2</translation>
    </message>
    <message>
        <source>“%1” could not be moved into the snapshots folder.</source>
        <translation>„%1“ konnte nicht in den Schnappschussordner verschoben werden.</translation>
    </message>
</context>
<context>
    <name>StatusNotices</name>
    <message>
        <source>Quillory status changed</source>
        <translation>Quillory: Status geändert</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is now %2.</source>
        <translation>„%1“ steht jetzt auf „%2“.</translation>
    </message>
    <message>
        <source>Quillory needs login</source>
        <translation>Quillory: Anmeldung nötig</translation>
    </message>
    <message>
        <source>Sign in again to check %1 at %2.</source>
        <translation>Melden Sie sich erneut an, um %1 bei %2 zu prüfen.</translation>
    </message>
</context>
<context>
    <name>SubmissionHistoryText</name>
    <message>
        <source>Journal not entered</source>
        <translation>Keine Zeitschrift eingetragen</translation>
    </message>
    <message>
        <source>%1 — %2
Submitted: %3
Manuscript ID: %4</source>
        <translation>%1 — %2
Eingereicht: %3
Manuskriptnummer: %4</translation>
    </message>
</context>
<context>
    <name>UserTimer</name>
    <message>
        <source>The folder “%1” could not be made.</source>
        <translation>Der Ordner „%1“ konnte nicht angelegt werden.</translation>
    </message>
    <message>
        <source>systemctl did not answer.</source>
        <translation>systemctl hat nicht geantwortet.</translation>
    </message>
    <message>
        <source>It could not be run.</source>
        <translation>Es konnte nicht ausgeführt werden.</translation>
    </message>
    <message>
        <source>It ended with code %1.</source>
        <translation>Es endete mit dem Code %1.</translation>
    </message>
    <message>
        <source>The service manager could not start the reminder timer, so reminders come only while Quillory is running. “%1” failed: %2</source>
        <translation>Der Dienstmanager konnte den Erinnerungs-Timer nicht starten, daher kommen Erinnerungen nur, solange Quillory läuft. „%1“ ist fehlgeschlagen: %2</translation>
    </message>
</context>
<context>
    <name>WebCheckLoader</name>
    <message>
        <source>%1 is not a Quillory web checker.</source>
        <translation>%1 ist kein Webprüfer von Quillory.</translation>
    </message>
    <message>
        <source>Quillory could not load its web page checker, so journal pages cannot be checked. Reinstalling Quillory should restore it.

%1</source>
        <translation>Quillory konnte seinen Prüfer für Webseiten nicht laden, daher können Seiten von Zeitschriften nicht geprüft werden. Eine Neuinstallation von Quillory sollte ihn wiederherstellen.

%1</translation>
    </message>
    <message>
        <source>Quillory is running as the administrator (root). The web engine that reads journal pages does not run as root with its protective sandbox, so status pages can&apos;t be checked. Start Quillory as your own user to check them.</source>
        <translation>Quillory läuft als Administrator (root). Die Web-Engine, die Zeitschriftenseiten liest, läuft als root nicht mit ihrer schützenden Sandbox, daher können keine Statusseiten geprüft werden. Starten Sie Quillory als Ihr eigener Benutzer, um sie zu prüfen.</translation>
    </message>
</context>
<context>
    <name>WorkbookPackage</name>
    <message>
        <source>Could not create Excel file. The temporary folder “%1” could not be created.</source>
        <translation>Die Excel-Datei konnte nicht erstellt werden. Der temporäre Ordner „%1“ konnte nicht angelegt werden.</translation>
    </message>
    <message>
        <source>Unknown zip error</source>
        <translation>Unbekannter ZIP-Fehler</translation>
    </message>
    <message>
        <source>Could not create Excel file. The program “%1” could not be started: %2</source>
        <translation>Die Excel-Datei konnte nicht erstellt werden. Das Programm „%1“ konnte nicht gestartet werden: %2</translation>
    </message>
    <message>
        <source>Could not create Excel file. “%1” could not be replaced: %2</source>
        <translation>Die Excel-Datei konnte nicht erstellt werden. „%1“ konnte nicht ersetzt werden: %2</translation>
    </message>
</context>
<context>
    <name>Workspace</name>
    <message>
        <source>Install an application for this kind of file, or open the file from your file manager.</source>
        <translation>Installieren Sie ein Programm für diese Art von Datei, oder öffnen Sie die Datei aus Ihrer Dateiverwaltung.</translation>
    </message>
    <message>
        <source>Set up a mail program as the default for e-mail, then try again.</source>
        <translation>Richten Sie ein E-Mail-Programm als Standard für E-Mail ein und versuchen Sie es dann erneut.</translation>
    </message>
    <message>
        <source>Set a default web browser in your desktop&apos;s settings, then try again.</source>
        <translation>Legen Sie in den Einstellungen Ihrer Arbeitsumgebung einen Standard-Webbrowser fest und versuchen Sie es dann erneut.</translation>
    </message>
    <message>
        <source>Nothing could open this file</source>
        <translation>Nichts konnte diese Datei öffnen</translation>
    </message>
    <message>
        <source>Nothing could open this link</source>
        <translation>Nichts konnte diesen Link öffnen</translation>
    </message>
    <message>
        <source>No application on this computer could open “%1”.</source>
        <translation>Kein Programm auf diesem Computer konnte „%1“ öffnen.</translation>
    </message>
    <message>
        <source>No file manager could show this file</source>
        <translation>Keine Dateiverwaltung konnte diese Datei anzeigen</translation>
    </message>
    <message>
        <source>No file manager on this computer could show “%1”. The file is still there; you can reach it at that path.</source>
        <translation>Keine Dateiverwaltung auf diesem Computer konnte „%1“ anzeigen. Die Datei ist noch vorhanden; Sie finden sie unter diesem Pfad.</translation>
    </message>
    <message>
        <source>Saved as “%1”.</source>
        <translation>Gespeichert als „%1“.</translation>
    </message>
    <message>
        <source>Show in Folder</source>
        <translation>Im Ordner zeigen</translation>
    </message>
</context>
<context>
    <name>XlsxReader</name>
    <message>
        <source>It unpacks to more than %1, too large to be a list of papers.</source>
        <translation>Sie entpackt sich zu mehr als %1, zu groß für eine Liste von Artikeln.</translation>
    </message>
    <message>
        <source>It is not a workbook: it holds no “%1”.</source>
        <translation>Sie ist keine Arbeitsmappe: Sie enthält kein „%1“.</translation>
    </message>
    <message>
        <source>Its part “%1” can&apos;t be read.</source>
        <translation>Ihr Teil „%1“ kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>Its part “%1” is damaged.</source>
        <translation>Ihr Teil „%1“ ist beschädigt.</translation>
    </message>
    <message>
        <source>Its part “%1” is not well-formed XML.</source>
        <translation>Ihr Teil „%1“ ist kein wohlgeformtes XML.</translation>
    </message>
    <message>
        <source>It names a cell “%1”, which no sheet has: the workbook is damaged.</source>
        <translation>Sie nennt eine Zelle „%1“, die es in keinem Tabellenblatt gibt: Die Arbeitsmappe ist beschädigt.</translation>
    </message>
    <message>
        <source>It is damaged or not a zip archive.</source>
        <translation>Sie ist beschädigt oder kein ZIP-Archiv.</translation>
    </message>
    <message>
        <source>It is a zip archive but not a workbook Quillory reads: save it from the spreadsheet program as .xlsx or .csv, and import that.</source>
        <translation>Sie ist ein ZIP-Archiv, aber keine Arbeitsmappe, die Quillory liest: Speichern Sie sie im Tabellenprogramm als .xlsx oder .csv und importieren Sie diese.</translation>
    </message>
    <message>
        <source>The workbook holds no sheet.</source>
        <translation>Die Arbeitsmappe enthält kein Tabellenblatt.</translation>
    </message>
    <message>
        <source>The workbook has no such sheet.</source>
        <translation>Die Arbeitsmappe hat kein solches Tabellenblatt.</translation>
    </message>
    <message>
        <source>The workbook does not say where its sheet is.</source>
        <translation>Die Arbeitsmappe gibt nicht an, wo ihr Tabellenblatt liegt.</translation>
    </message>
    <message>
        <source>The sheet holds no rows.</source>
        <translation>Das Tabellenblatt enthält keine Zeilen.</translation>
    </message>
</context>
<context>
    <name>quillory::AboutView</name>
    <message>
        <source>a macOS application</source>
        <translation>ein macOS-Programm</translation>
    </message>
    <message>
        <source>a desktop application</source>
        <translation>ein Desktop-Programm</translation>
    </message>
    <message>
        <source>Quillory is %1 for researchers to organize manuscript submissions, track journal and status histories, manage collaborations and resubmissions, store complete submission files, reuse files across resubmissions, monitor journal status pages, receive follow-up notifications, and export selected records to Excel.</source>
        <translation>Quillory ist %1, mit dem Forschende ihre Manuskripteinreichungen ordnen, die Verläufe von Zeitschriften und Status verfolgen, Kooperationen und Neueinreichungen verwalten, vollständige Einreichungsdateien aufbewahren, Dateien über Neueinreichungen hinweg wiederverwenden, Statusseiten von Zeitschriften beobachten, Erinnerungen zum Nachfragen erhalten und ausgewählte Datensätze nach Excel exportieren.</translation>
    </message>
    <message>
        <source>Your Quillory database is stored locally on your Mac.</source>
        <translation>Ihre Quillory-Datenbank wird lokal auf Ihrem Mac gespeichert.</translation>
    </message>
    <message>
        <source>Your Quillory database is stored locally on your computer.</source>
        <translation>Ihre Quillory-Datenbank wird lokal auf Ihrem Computer gespeichert.</translation>
    </message>
    <message>
        <source>Quillory</source>
        <translation>Quillory</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Version %1</translation>
    </message>
    <message>
        <source>Created by %1</source>
        <translation>Erstellt von %1</translation>
    </message>
    <message>
        <source>Free software under the GNU General Public License, version 3 or later.</source>
        <translation>Freie Software unter der GNU General Public License, Version 3 oder später.</translation>
    </message>
    <message>
        <source>About Quillory</source>
        <translation>Über Quillory</translation>
    </message>
</context>
<context>
    <name>quillory::App</name>
    <message>
        <source>Quillory</source>
        <translation>Quillory</translation>
    </message>
    <message>
        <source>The database folder is missing</source>
        <translation>Der Datenbankordner fehlt</translation>
    </message>
    <message>
        <source>The folder “%1” chosen for the database was not found. Quillory opened “%2” instead; once the folder is back, Quillory opens it again.</source>
        <translation>Der für die Datenbank gewählte Ordner „%1“ wurde nicht gefunden. Quillory hat stattdessen „%2“ geöffnet; sobald der Ordner wieder da ist, öffnet Quillory ihn wieder.</translation>
    </message>
    <message>
        <source>The database folder can&apos;t be changed now</source>
        <translation>Der Datenbankordner kann jetzt nicht geändert werden</translation>
    </message>
    <message>
        <source>Finish or cancel what is open over the main window first.</source>
        <translation>Schließen Sie zuerst ab oder brechen Sie ab, was über dem Hauptfenster geöffnet ist.</translation>
    </message>
    <message>
        <source>The database folder is in use</source>
        <translation>Der Datenbankordner wird verwendet</translation>
    </message>
    <message>
        <source>Another Quillory on this computer has “%1” open. Quit it first, then choose the folder again.</source>
        <translation>Ein anderes Quillory auf diesem Computer hat „%1“ geöffnet. Beenden Sie es zuerst und wählen Sie den Ordner dann erneut.</translation>
    </message>
    <message>
        <source>No letter read decides anything about your papers, or it was applied before.</source>
        <translation>Keiner der gelesenen Briefe entscheidet über einen Ihrer Artikel, oder er wurde schon übernommen.</translation>
    </message>
    <message>
        <source>No letter in %1 decides anything about your papers, or it was applied before.</source>
        <translation>Kein Brief in %1 entscheidet über einen Ihrer Artikel, oder er wurde schon übernommen.</translation>
    </message>
    <message>
        <source>No decisions found</source>
        <translation>Keine Entscheidungen gefunden</translation>
    </message>
</context>
<context>
    <name>quillory::AttachmentManagerWindow</name>
    <message>
        <source>Type</source>
        <translation>Typ</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Datei</translation>
    </message>
    <message>
        <source>Added</source>
        <translation>Hinzugefügt</translation>
    </message>
    <message>
        <source>Show in Finder</source>
        <translation>Im Finder zeigen</translation>
    </message>
    <message>
        <source>Show in Folder</source>
        <translation>Im Ordner zeigen</translation>
    </message>
    <message>
        <source>Submission Files</source>
        <translation>Einreichungsdateien</translation>
    </message>
    <message>
        <source>Keep the complete journal submission package with this manuscript. Quillory stores managed local copies. Files are carried forward automatically when you use Resubmit.</source>
        <translation>Bewahren Sie das vollständige Einreichungspaket der Zeitschrift bei diesem Manuskript auf. Quillory speichert verwaltete lokale Kopien. Beim Neueinreichen werden die Dateien automatisch übernommen.</translation>
    </message>
    <message>
        <source>+ Add File</source>
        <translation>+ Datei hinzufügen</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Entfernen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Select a file</source>
        <translation>Datei auswählen</translation>
    </message>
    <message>
        <source>Please select a submission file first.</source>
        <translation>Bitte wählen Sie zuerst eine Einreichungsdatei aus.</translation>
    </message>
    <message>
        <source>Paper no longer exists</source>
        <translation>Artikel existiert nicht mehr</translation>
    </message>
    <message>
        <source>This paper was deleted while this window was open, so no file can be added to it.</source>
        <translation>Dieser Artikel wurde gelöscht, während dieses Fenster geöffnet war, daher kann ihm keine Datei hinzugefügt werden.</translation>
    </message>
    <message>
        <source>Add submission file</source>
        <translation>Einreichungsdatei hinzufügen</translation>
    </message>
    <message>
        <source>Choose what kind of file you are adding.</source>
        <translation>Wählen Sie, welche Art von Datei Sie hinzufügen.</translation>
    </message>
    <message>
        <source>Choose File…</source>
        <translation>Datei wählen…</translation>
    </message>
    <message>
        <source>Add Files</source>
        <translation>Dateien hinzufügen</translation>
    </message>
    <message>
        <source>Select the files to store with this manuscript.</source>
        <translation>Wählen Sie die Dateien, die bei diesem Manuskript gespeichert werden sollen.</translation>
    </message>
    <message>
        <source>The file couldn&apos;t be added</source>
        <translation>Die Datei konnte nicht hinzugefügt werden</translation>
    </message>
    <message>
        <source>File not found</source>
        <translation>Datei nicht gefunden</translation>
    </message>
    <message>
        <source>The managed copy could not be found at:
%1</source>
        <translation>Die verwaltete Kopie wurde nicht gefunden unter:
%1</translation>
    </message>
    <message>
        <source>Remove this file from the manuscript?</source>
        <translation>Diese Datei aus dem Manuskript entfernen?</translation>
    </message>
    <message>
        <source>This removes the file from this submission record. Quillory keeps the managed copy on disk so an older submission that reuses it is not damaged.</source>
        <translation>Damit wird die Datei aus diesem Einreichungsdatensatz entfernt. Quillory behält die verwaltete Kopie auf dem Datenträger, damit eine ältere Einreichung, die sie wiederverwendet, keinen Schaden nimmt.</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>Dateien</translation>
    </message>
</context>
<context>
    <name>quillory::CheckBrowserWindow</name>
    <message>
        <source>Loading…</source>
        <translation>Wird geladen…</translation>
    </message>
    <message>
        <source>Recheck Current Page</source>
        <translation>Aktuelle Seite erneut prüfen</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Fertig</translation>
    </message>
    <message>
        <source>Quillory Journal Status</source>
        <translation>Quillory: Status bei der Zeitschrift</translation>
    </message>
</context>
<context>
    <name>quillory::ConflictCopyOffer</name>
    <message>
        <source>Merge copies of the database?</source>
        <translation>Kopien der Datenbank zusammenführen?</translation>
    </message>
    <message>
        <source>A sync service left these copies beside the database:

%1

Merging keeps every paper; where a paper differs, the later change wins. Each merged copy is moved into the Snapshots folder, and the database as it is now is kept as a snapshot first.</source>
        <translation>Ein Synchronisierungsdienst hat diese Kopien neben der Datenbank hinterlassen:

%1

Beim Zusammenführen bleibt jeder Artikel erhalten; wo sich ein Artikel unterscheidet, gilt die spätere Änderung. Jede zusammengeführte Kopie wird in den Ordner „Snapshots“ verschoben, und die Datenbank wird vorher in ihrem jetzigen Stand als Schnappschuss festgehalten.</translation>
    </message>
    <message>
        <source>Merge</source>
        <translation>Zusammenführen</translation>
    </message>
    <message>
        <source>Not Now</source>
        <translation>Nicht jetzt</translation>
    </message>
    <message>
        <source>The copies couldn&apos;t be merged</source>
        <translation>Die Kopien konnten nicht zusammengeführt werden</translation>
    </message>
    <message>
        <source>Papers added: %1. Papers updated: %2. Copies merged: %3. The merged copies are in the Snapshots folder.</source>
        <translation>Artikel hinzugefügt: %1. Artikel aktualisiert: %2. Kopien zusammengeführt: %3. Die zusammengeführten Kopien liegen im Ordner „Snapshots“.</translation>
    </message>
    <message>
        <source>These copies couldn&apos;t be read and were left where they are:

%1</source>
        <translation>Diese Kopien konnten nicht gelesen werden und blieben, wo sie sind:

%1</translation>
    </message>
    <message>
        <source>Nothing was merged</source>
        <translation>Es wurde nichts zusammengeführt</translation>
    </message>
    <message>
        <source>Copies merged</source>
        <translation>Kopien zusammengeführt</translation>
    </message>
</context>
<context>
    <name>quillory::DatePicker</name>
    <message>
        <source>Choose from a calendar</source>
        <translation>Aus einem Kalender wählen</translation>
    </message>
    <message>
        <source>No date</source>
        <translation>Kein Datum</translation>
    </message>
    <message>
        <source>Type a date</source>
        <translation>Datum eingeben</translation>
    </message>
    <message>
        <source>Choose a year from %1 to %2</source>
        <translation>Wählen Sie ein Jahr von %1 bis %2</translation>
    </message>
    <message>
        <source>Not a date; type one like %1</source>
        <translation>Kein Datum; geben Sie eines wie %1 ein</translation>
    </message>
</context>
<context>
    <name>quillory::DecisionsWindow</name>
    <message>
        <source>%1, added to the history: the letter is older than the paper’s last status, which stays as it is.</source>
        <translation>%1, in den Verlauf eingetragen: Der Brief ist älter als der letzte Status des Artikels, der bleibt, wie er ist.</translation>
    </message>
    <message>
        <source>New status: %1</source>
        <translation>Neuer Status: %1</translation>
    </message>
    <message>
        <source>%1 — %2</source>
        <translation>%1 — %2</translation>
    </message>
    <message>
        <source>Decisions from E-mail</source>
        <translation>Entscheidungen aus E-Mails</translation>
    </message>
    <message>
        <source>Nothing changes until you apply a letter. Final decisions (accepted, rejected, withdrawn) are applied one by one.</source>
        <translation>Nichts ändert sich, bevor Sie einen Brief übernehmen. Endgültige Entscheidungen (angenommen, abgelehnt, zurückgezogen) werden einzeln übernommen.</translation>
    </message>
    <message>
        <source>No letters are waiting.</source>
        <translation>Keine Briefe warten.</translation>
    </message>
    <message>
        <source>Apply All</source>
        <translation>Alle übernehmen</translation>
    </message>
    <message>
        <source>Applies every row with a paper, except final decisions.</source>
        <translation>Übernimmt jede Zeile mit einem Artikel, außer endgültigen Entscheidungen.</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Übernehmen</translation>
    </message>
    <message>
        <source>Ignore</source>
        <translation>Ignorieren</translation>
    </message>
    <message>
        <source>Apply All skips final decisions: apply this one here.</source>
        <translation>„Alle übernehmen“ lässt endgültige Entscheidungen aus: Übernehmen Sie diese hier.</translation>
    </message>
    <message>
        <source>“%1”, %2</source>
        <translation>„%1“, %2</translation>
    </message>
    <message>
        <source>Revision deadline: %1</source>
        <translation>Frist für die Überarbeitung: %1</translation>
    </message>
    <message>
        <source>A final decision: Apply All leaves it for you to apply.</source>
        <translation>Eine endgültige Entscheidung: „Alle übernehmen“ überlässt sie Ihnen.</translation>
    </message>
    <message>
        <source>No paper fits: choose one…</source>
        <translation>Kein Artikel passt: Wählen Sie einen…</translation>
    </message>
    <message>
        <source>Several papers fit: choose one…</source>
        <translation>Mehrere Artikel passen: Wählen Sie einen…</translation>
    </message>
    <message>
        <source>“%1” is now %2.</source>
        <translation>„%1“ ist jetzt %2.</translation>
    </message>
    <message>
        <source>“%1”: %2 was added to its history.</source>
        <translation>„%1“: %2 wurde in den Verlauf eingetragen.</translation>
    </message>
    <message>
        <source>The letter “%1” was already applied; nothing changed.</source>
        <translation>Der Brief „%1“ wurde schon übernommen; nichts hat sich geändert.</translation>
    </message>
    <message>
        <source>The paper of the letter “%1” is gone; nothing changed.</source>
        <translation>Der Artikel des Briefs „%1“ existiert nicht mehr; nichts hat sich geändert.</translation>
    </message>
    <message>
        <source>The change is not saved yet: see the main window.</source>
        <translation>Die Änderung ist noch nicht gesichert: siehe Hauptfenster.</translation>
    </message>
    <message>
        <source>Letters</source>
        <translation>Briefe</translation>
    </message>
</context>
<context>
    <name>quillory::DesktopNotificationCenter</name>
    <message>
        <source>Show</source>
        <translation>Anzeigen</translation>
    </message>
</context>
<context>
    <name>quillory::ImportLoading</name>
    <message>
        <source>Reading “%1”…</source>
        <translation>„%1“ wird gelesen…</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Importieren</translation>
    </message>
    <message>
        <source>The file couldn&apos;t be imported</source>
        <translation>Die Datei konnte nicht importiert werden</translation>
    </message>
    <message>
        <source>Preparing the preview…</source>
        <translation>Die Vorschau wird vorbereitet…</translation>
    </message>
</context>
<context>
    <name>quillory::ImportPreviewWindow</name>
    <message>
        <source>Add</source>
        <translation>Hinzufügen</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Aktualisieren</translation>
    </message>
    <message>
        <source>Already there</source>
        <translation>Schon vorhanden</translation>
    </message>
    <message>
        <source>Skip</source>
        <translation>Überspringen</translation>
    </message>
    <message>
        <source>Import “%1”</source>
        <translation>„%1“ importieren</translation>
    </message>
    <message>
        <source>Sheet:</source>
        <translation>Tabellenblatt:</translation>
    </message>
    <message>
        <source>Questions</source>
        <translation>Fragen</translation>
    </message>
    <message>
        <source>Problems:</source>
        <translation>Probleme:</translation>
    </message>
    <message>
        <source>Update existing papers</source>
        <translation>Vorhandene Artikel aktualisieren</translation>
    </message>
    <message>
        <source>A row with the title and journal of a paper already in the database replaces that paper&apos;s values instead of being skipped.</source>
        <translation>Eine Zeile mit Titel und Zeitschrift eines Artikels, der schon in der Datenbank ist, ersetzt dessen Werte, statt übersprungen zu werden.</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Importieren</translation>
    </message>
    <message>
        <source>Reading “%1”…</source>
        <translation>„%1“ wird gelesen…</translation>
    </message>
    <message>
        <source>The sheet couldn&apos;t be read</source>
        <translation>Das Tabellenblatt konnte nicht gelesen werden</translation>
    </message>
    <message>
        <source>Import As</source>
        <translation>Importieren als</translation>
    </message>
    <message>
        <source>Field</source>
        <translation>Feld</translation>
    </message>
    <message>
        <source>This file has %L1 columns. Only the first %L2 are shown, and only they can be imported.</source>
        <translation>Diese Datei hat %L1 Spalten. Nur die ersten %L2 werden gezeigt, und nur sie können importiert werden.</translation>
    </message>
    <message>
        <source>Preparing the preview…</source>
        <translation>Die Vorschau wird vorbereitet…</translation>
    </message>
    <message>
        <source>On Import: %1</source>
        <translation>Beim Import: %1</translation>
    </message>
    <message>
        <source>Say which comes first, day or month, to import.</source>
        <translation>Geben Sie zum Importieren an, was zuerst kommt, Tag oder Monat.</translation>
    </message>
    <message>
        <source>%1 (not understood)</source>
        <translation>%1 (nicht verstanden)</translation>
    </message>
    <message>
        <source>Row %1: %2</source>
        <translation>Zeile %1: %2</translation>
    </message>
    <message>
        <source>No problems.</source>
        <translation>Keine Probleme.</translation>
    </message>
    <message>
        <source>Choose…</source>
        <translation>Wählen…</translation>
    </message>
    <message>
        <source>Which comes first in “%1”?</source>
        <translation>Was kommt in „%1“ zuerst?</translation>
    </message>
    <message>
        <source>The day, as in 15/03/2026</source>
        <translation>Der Tag, wie in 15/03/2026</translation>
    </message>
    <message>
        <source>The month, as in 03/15/2026</source>
        <translation>Der Monat, wie in 03/15/2026</translation>
    </message>
    <message>
        <source>What does the status “%1” mean?</source>
        <translation>Was bedeutet der Status „%1“?</translation>
    </message>
    <message>
        <source>The papers couldn&apos;t be imported</source>
        <translation>Die Artikel konnten nicht importiert werden</translation>
    </message>
    <message>
        <source>Import finished</source>
        <translation>Import abgeschlossen</translation>
    </message>
    <message numerus="yes">
        <source>%Ln more problems are not listed.</source>
        <translation>
            <numerusform>%Ln weiteres Problem ist nicht aufgeführt.</numerusform>
            <numerusform>%Ln weitere Probleme sind nicht aufgeführt.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln more statuses are unknown; their rows are skipped.</source>
        <translation>
            <numerusform>%Ln weiterer Status ist unbekannt; seine Zeilen werden übersprungen.</numerusform>
            <numerusform>%Ln weitere Status sind unbekannt; ihre Zeilen werden übersprungen.</numerusform>
        </translation>
    </message>
    <message>
        <source>Rows as they would be imported</source>
        <translation>Zeilen, wie sie importiert würden</translation>
    </message>
    <message>
        <source>Problems</source>
        <translation>Probleme</translation>
    </message>
    <message>
        <source>Import choices</source>
        <translation>Importoptionen</translation>
    </message>
    <message>
        <source>Import “%1” as</source>
        <translation>„%1“ importieren als</translation>
    </message>
</context>
<context>
    <name>quillory::InsightsWindow</name>
    <message>
        <source>No submission decided yet: too few to read a trend into.</source>
        <translation>Noch keine Einreichung entschieden: zu wenige, um einen Trend abzulesen.</translation>
    </message>
    <message numerus="yes">
        <source>Only %n decided submissions: too few to read a trend into.</source>
        <translation>
            <numerusform>Erst eine Einreichung entschieden: zu wenige, um einen Trend abzulesen.</numerusform>
            <numerusform>Erst %n Einreichungen entschieden: zu wenige, um einen Trend abzulesen.</numerusform>
        </translation>
    </message>
    <message>
        <source>Insights</source>
        <translation>Auswertungen</translation>
    </message>
    <message>
        <source>First Decision</source>
        <translation>Erste Entscheidung</translation>
    </message>
    <message>
        <source>Routes</source>
        <translation>Wege</translation>
    </message>
    <message>
        <source>Years</source>
        <translation>Jahre</translation>
    </message>
    <message>
        <source>Works</source>
        <translation>Arbeiten</translation>
    </message>
    <message>
        <source>Year Table</source>
        <translation>Jahrestabelle</translation>
    </message>
    <message>
        <source>Export…</source>
        <translation>Exportieren…</translation>
    </message>
    <message>
        <source>Group:</source>
        <translation>Gruppe:</translation>
    </message>
    <message>
        <source>Years:</source>
        <translation>Jahre:</translation>
    </message>
    <message>
        <source>to</source>
        <translation>bis</translation>
    </message>
    <message numerus="yes">
        <source>%n submissions</source>
        <translation>
            <numerusform>%n Einreichung</numerusform>
            <numerusform>%n Einreichungen</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n journals</source>
        <translation>
            <numerusform>%n Zeitschrift</numerusform>
            <numerusform>%n Zeitschriften</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n works</source>
        <translation>
            <numerusform>%n Arbeit</numerusform>
            <numerusform>%n Arbeiten</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 (n=%2)</source>
        <translation>%1 (n=%2)</translation>
    </message>
    <message>
        <source>Export Insights</source>
        <translation>Auswertungen exportieren</translation>
    </message>
    <message>
        <source>Insights.csv</source>
        <translation>Auswertungen.csv</translation>
    </message>
    <message>
        <source>The insights couldn&apos;t be exported</source>
        <translation>Die Auswertungen konnten nicht exportiert werden</translation>
    </message>
    <message>
        <source>The insights were exported</source>
        <translation>Die Auswertungen wurden exportiert</translation>
    </message>
    <message>
        <source>They are in “%1”.</source>
        <translation>Sie liegen in „%1“.</translation>
    </message>
    <message>
        <source>Show in Folder</source>
        <translation>Im Ordner zeigen</translation>
    </message>
    <message>
        <source>Member:</source>
        <translation>Mitglied:</translation>
    </message>
    <message>
        <source>%1 chart</source>
        <translation>Diagramm %1</translation>
    </message>
    <message>
        <source>Journals</source>
        <translation>Zeitschriften</translation>
    </message>
    <message>
        <source>Charts and tables</source>
        <translation>Diagramme und Tabellen</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>Gruppe</translation>
    </message>
    <message>
        <source>From year</source>
        <translation>Ab Jahr</translation>
    </message>
    <message>
        <source>To year</source>
        <translation>Bis Jahr</translation>
    </message>
</context>
<context>
    <name>quillory::LabListModel</name>
    <message>
        <source>Member</source>
        <translation>Mitglied</translation>
    </message>
</context>
<context>
    <name>quillory::LabWindow</name>
    <message>
        <source>Lab View</source>
        <translation>Laboransicht</translation>
    </message>
    <message>
        <source>Read only: nothing is written into members’ folders.</source>
        <translation>Nur lesend: In die Ordner der Mitglieder wird nichts geschrieben.</translation>
    </message>
    <message>
        <source>Choose Lab Folder…</source>
        <translation>Laborordner wählen…</translation>
    </message>
    <message>
        <source>Add Database Folder…</source>
        <translation>Datenbankordner hinzufügen…</translation>
    </message>
    <message>
        <source>Member</source>
        <translation>Mitglied</translation>
    </message>
    <message>
        <source>Papers</source>
        <translation>Artikel</translation>
    </message>
    <message>
        <source>State</source>
        <translation>Zustand</translation>
    </message>
    <message>
        <source>Double-click a name to rename the member in this view.</source>
        <translation>Doppelklicken Sie auf einen Namen, um das Mitglied in dieser Ansicht umzubenennen.</translation>
    </message>
    <message>
        <source>Search title, journal, group, manuscript ID…</source>
        <translation>Titel, Zeitschrift, Gruppe, Nr. suchen…</translation>
    </message>
    <message>
        <source>All Statuses</source>
        <translation>Alle Status</translation>
    </message>
    <message>
        <source>Needs attention</source>
        <translation>Braucht Aufmerksamkeit</translation>
    </message>
    <message>
        <source>Follow-ups due, revision deadlines within a week or passed, and submissions waiting longer than the journal’s median time to a first decision in this lab</source>
        <translation>Fällige Nachfragen, Überarbeitungsfristen innerhalb einer Woche oder verstrichen, und Einreichungen, die länger warten als der Median dieses Labors bis zur ersten Entscheidung der Zeitschrift</translation>
    </message>
    <message>
        <source>Insights</source>
        <translation>Auswertungen</translation>
    </message>
    <message>
        <source>Export Excel…</source>
        <translation>Als Excel exportieren…</translation>
    </message>
    <message>
        <source>Export CSV…</source>
        <translation>Als CSV exportieren…</translation>
    </message>
    <message>
        <source>Choose Lab Folder</source>
        <translation>Laborordner wählen</translation>
    </message>
    <message>
        <source>Choose the folder whose sub-folders are the members’ database folders.</source>
        <translation>Wählen Sie den Ordner, dessen Unterordner die Datenbankordner der Mitglieder sind.</translation>
    </message>
    <message>
        <source>Add Database Folder</source>
        <translation>Datenbankordner hinzufügen</translation>
    </message>
    <message>
        <source>Choose members’ database folders to add.</source>
        <translation>Wählen Sie Datenbankordner von Mitgliedern zum Hinzufügen.</translation>
    </message>
    <message>
        <source>No members yet: choose a lab folder, or add members’ database folders one by one.</source>
        <translation>Noch keine Mitglieder: Wählen Sie einen Laborordner, oder fügen Sie Datenbankordner von Mitgliedern einzeln hinzu.</translation>
    </message>
    <message>
        <source>read</source>
        <translation>gelesen</translation>
    </message>
    <message>
        <source>Lab Insights</source>
        <translation>Labor-Auswertungen</translation>
    </message>
    <message>
        <source>“%1” lies in the database folder of %2. The lab view writes nothing into members’ folders: choose another place.</source>
        <translation>„%1“ liegt im Datenbankordner von %2. Die Laboransicht schreibt nichts in die Ordner der Mitglieder: Wählen Sie einen anderen Ort.</translation>
    </message>
    <message>
        <source>Export Excel</source>
        <translation>Als Excel exportieren</translation>
    </message>
    <message>
        <source>Export CSV</source>
        <translation>Als CSV exportieren</translation>
    </message>
    <message>
        <source>Lab</source>
        <translation>Labor</translation>
    </message>
    <message>
        <source>The export couldn&apos;t be written</source>
        <translation>Der Export konnte nicht geschrieben werden</translation>
    </message>
    <message>
        <source>Export saved</source>
        <translation>Export gespeichert</translation>
    </message>
    <message>
        <source>%1
Found in the lab folder: it can’t be removed from this view on its own.</source>
        <translation>%1
Im Laborordner gefunden: Dieses Mitglied lässt sich nicht einzeln aus dieser Ansicht entfernen.</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Entfernen</translation>
    </message>
    <message>
        <source>Take the selected members out of this view. Nothing in their folders changes.</source>
        <translation>Nimmt die ausgewählten Mitglieder aus dieser Ansicht. In ihren Ordnern ändert sich nichts.</translation>
    </message>
    <message>
        <source>Select a member added by hand to take it out of this view.</source>
        <translation>Wählen Sie ein von Hand hinzugefügtes Mitglied, um es aus dieser Ansicht zu nehmen.</translation>
    </message>
    <message>
        <source>A member found in the lab folder can’t be removed on its own: it is shown for as long as the lab folder is chosen.</source>
        <translation>Ein im Laborordner gefundenes Mitglied lässt sich nicht einzeln entfernen: Es wird gezeigt, solange der Laborordner gewählt ist.</translation>
    </message>
</context>
<context>
    <name>quillory::MailWatch</name>
    <message>
        <source>Choose a Maildir folder, an mbox file or a mail program’s folder of mailboxes.</source>
        <translation>Wählen Sie einen Maildir-Ordner, eine mbox-Datei oder den Postfachordner eines E-Mail-Programms.</translation>
    </message>
    <message>
        <source>“%1” was not found.</source>
        <translation>„%1“ wurde nicht gefunden.</translation>
    </message>
    <message>
        <source>The Maildir “%1” can’t be read.</source>
        <translation>Der Maildir-Ordner „%1“ kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>The folder “%1” can’t be read.</source>
        <translation>Der Ordner „%1“ kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>“%1” is neither a Maildir (with “new” and “cur” folders) nor a folder of mbox files.</source>
        <translation>„%1“ ist weder ein Maildir-Ordner (mit den Ordnern „new“ und „cur“) noch ein Ordner mit mbox-Dateien.</translation>
    </message>
    <message>
        <source>The file “%1” can’t be read.</source>
        <translation>Die Datei „%1“ kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>“%1” is not an mbox file.</source>
        <translation>„%1“ ist keine mbox-Datei.</translation>
    </message>
    <message>
        <source>Decision e-mail for “%1”</source>
        <translation>Entscheidungs-E-Mail zu „%1“</translation>
    </message>
    <message>
        <source>Proposed status: %1</source>
        <translation>Vorgeschlagener Status: %1</translation>
    </message>
    <message numerus="yes">
        <source>%n decision e-mails</source>
        <translation>
            <numerusform>%n Entscheidungs-E-Mail</numerusform>
            <numerusform>%n Entscheidungs-E-Mails</numerusform>
        </translation>
    </message>
    <message>
        <source>Quillory can’t read “%1”: it can’t be opened, or it is too large for a letter.</source>
        <translation>Quillory kann „%1“ nicht lesen: Die Datei lässt sich nicht öffnen oder ist für ein Schreiben zu groß.</translation>
    </message>
    <message>
        <source>Quillory can’t read “%1”: it is no longer there.</source>
        <translation>Quillory kann „%1“ nicht lesen: Es ist nicht mehr vorhanden.</translation>
    </message>
    <message numerus="yes">
        <source>%n other file(s) can’t be read either.</source>
        <translation>
            <numerusform>Auch %n weitere Datei kann nicht gelesen werden.</numerusform>
            <numerusform>Auch %n weitere Dateien können nicht gelesen werden.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>quillory::MainActions</name>
    <message>
        <source>+ New Paper</source>
        <translation>+ Neuer Artikel</translation>
    </message>
    <message>
        <source>&amp;Edit…</source>
        <translation>&amp;Bearbeiten…</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Bearbeiten</translation>
    </message>
    <message>
        <source>&amp;Update Status…</source>
        <translation>Status &amp;aktualisieren…</translation>
    </message>
    <message>
        <source>Update Status</source>
        <translation>Status aktualisieren</translation>
    </message>
    <message>
        <source>&amp;Open Journal</source>
        <translation>Zeitschrift ö&amp;ffnen</translation>
    </message>
    <message>
        <source>Open Journal</source>
        <translation>Zeitschrift öffnen</translation>
    </message>
    <message>
        <source>&amp;Check Status</source>
        <translation>Status &amp;prüfen</translation>
    </message>
    <message>
        <source>Check Status</source>
        <translation>Status prüfen</translation>
    </message>
    <message>
        <source>&amp;Resubmit…</source>
        <translation>&amp;Neu einreichen…</translation>
    </message>
    <message>
        <source>Resubmit</source>
        <translation>Neu einreichen</translation>
    </message>
    <message>
        <source>&amp;Files…</source>
        <translation>&amp;Dateien…</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>Dateien</translation>
    </message>
    <message>
        <source>Submission &amp;History</source>
        <translation>Einreichungs&amp;verlauf</translation>
    </message>
    <message>
        <source>Submission History</source>
        <translation>Einreichungsverlauf</translation>
    </message>
    <message>
        <source>&amp;Delete…</source>
        <translation>&amp;Löschen…</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Read &amp;Decision E-mails…</source>
        <translation>&amp;Entscheidungen aus E-Mails lesen…</translation>
    </message>
</context>
<context>
    <name>quillory::MainListModel</name>
    <message>
        <source>No papers yet.
Click “+ New Paper” or press %1 to add your first submission.</source>
        <translation>Noch keine Artikel.
Klicken Sie auf „+ Neuer Artikel“ oder drücken Sie %1, um Ihre erste Einreichung hinzuzufügen.</translation>
    </message>
    <message>
        <source>No papers match “%1”.</source>
        <translation>Keine Artikel passen zu „%1“.</translation>
    </message>
    <message>
        <source>No papers have the chosen status and group.</source>
        <translation>Keine Artikel haben den gewählten Status und die gewählte Gruppe.</translation>
    </message>
    <message numerus="yes">
        <source>%n papers</source>
        <translation>
            <numerusform>%n Artikel</numerusform>
            <numerusform>%n Artikel</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n active</source>
        <translation>
            <numerusform>%n aktiv</numerusform>
            <numerusform>%n aktiv</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n accepted/published</source>
        <translation>
            <numerusform>%n angenommen/veröffentlicht</numerusform>
            <numerusform>%n angenommen/veröffentlicht</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n rejected</source>
        <translation>
            <numerusform>%n abgelehnt</numerusform>
            <numerusform>%n abgelehnt</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n groups</source>
        <translation>
            <numerusform>%n Gruppe</numerusform>
            <numerusform>%n Gruppen</numerusform>
        </translation>
    </message>
    <message>
        <source>%1, passed</source>
        <translation>%1, verstrichen</translation>
    </message>
    <message>
        <source>%1, within a week</source>
        <translation>%1, binnen einer Woche</translation>
    </message>
</context>
<context>
    <name>quillory::MainView</name>
    <message>
        <source>Quillory · Created by %1 · %2</source>
        <translation>Quillory · Erstellt von %1 · %2</translation>
    </message>
    <message>
        <source>Quillory</source>
        <translation>Quillory</translation>
    </message>
    <message>
        <source>Track journal submissions, decisions, revisions, collaborations, and follow-ups</source>
        <translation>Einreichungen, Entscheidungen, Überarbeitungen, Kooperationen und Nachfragen bei Zeitschriften verfolgen</translation>
    </message>
    <message>
        <source>Search title, journal, group, manuscript ID…</source>
        <translation>Titel, Zeitschrift, Gruppe, Nr. suchen…</translation>
    </message>
    <message>
        <source>All Statuses</source>
        <translation>Alle Status</translation>
    </message>
    <message numerus="yes">
        <source>%n papers</source>
        <translation>
            <numerusform>%n Artikel</numerusform>
            <numerusform>%n Artikel</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n files</source>
        <translation>
            <numerusform>%n Datei</numerusform>
            <numerusform>%n Dateien</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 — can&apos;t be read</source>
        <translation>%1 — nicht lesbar</translation>
    </message>
    <message>
        <source>%1 — %2</source>
        <translation>%1 — %2</translation>
    </message>
    <message>
        <source>Restore backup?</source>
        <translation>Sicherung wiederherstellen?</translation>
    </message>
    <message>
        <source>This will replace the current Quillory database with %1.</source>
        <translation>Damit wird die aktuelle Quillory-Datenbank durch %1 ersetzt.</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Wiederherstellen</translation>
    </message>
    <message>
        <source>Backup restored</source>
        <translation>Sicherung wiederhergestellt</translation>
    </message>
    <message>
        <source>Quillory now holds %1. The database as it was is kept as a snapshot: File ▸ Restore from Snapshot… brings it back.</source>
        <translation>Quillory enthält jetzt %1. Die Datenbank, wie sie war, ist als Schnappschuss aufbewahrt: Datei ▸ Aus Schnappschuss wiederherstellen… holt sie zurück.</translation>
    </message>
    <message>
        <source>%1 — overridden version of “%2”</source>
        <translation>%1 — überschriebene Fassung von „%2“</translation>
    </message>
    <message>
        <source>The snapshot couldn&apos;t be restored</source>
        <translation>Der Schnappschuss konnte nicht wiederhergestellt werden</translation>
    </message>
    <message>
        <source>Back Up Everything</source>
        <translation>Alles sichern</translation>
    </message>
    <message>
        <source>The backup couldn&apos;t be saved</source>
        <translation>Die Sicherung konnte nicht gespeichert werden</translation>
    </message>
    <message>
        <source>Backup saved</source>
        <translation>Sicherung gespeichert</translation>
    </message>
    <message>
        <source>The backup couldn&apos;t be restored</source>
        <translation>Die Sicherung konnte nicht wiederhergestellt werden</translation>
    </message>
    <message>
        <source>the %1 of this backup</source>
        <translation>die %1 dieser Sicherung</translation>
    </message>
    <message>
        <source>the %1 and %2 of this archive</source>
        <translation>die %1 und %2 dieses Archivs</translation>
    </message>
    <message>
        <source>Some files were replaced</source>
        <translation>Einige Dateien wurden ersetzt</translation>
    </message>
    <message>
        <source>Files of the archive replaced files of the same name with other content. Those files were kept in “%1”.</source>
        <translation>Dateien des Archivs haben gleichnamige Dateien mit anderem Inhalt ersetzt. Diese Dateien wurden in „%1“ aufbewahrt.</translation>
    </message>
    <message>
        <source>No snapshots</source>
        <translation>Keine Schnappschüsse</translation>
    </message>
    <message>
        <source>Quillory keeps a snapshot of the database before a restore, before a merge and at the first change of each day. There is none yet.</source>
        <translation>Quillory hält die Datenbank vor einer Wiederherstellung, vor einem Zusammenführen und bei der ersten Änderung jedes Tages in einem Schnappschuss fest. Noch gibt es keinen.</translation>
    </message>
    <message>
        <source>Restore from Snapshot</source>
        <translation>Aus Schnappschuss wiederherstellen</translation>
    </message>
    <message>
        <source>Choose the snapshot to go back to, or one overridden version of a paper to bring back. The database as it is now is kept as a snapshot first.</source>
        <translation>Wählen Sie den Schnappschuss, zu dem Sie zurückkehren möchten, oder eine überschriebene Fassung eines Artikels, die Sie zurückholen möchten. Die Datenbank wird vorher in ihrem jetzigen Stand als Schnappschuss festgehalten.</translation>
    </message>
    <message>
        <source>Choose group to export</source>
        <translation>Gruppe für den Export wählen</translation>
    </message>
    <message>
        <source>Export all papers or only papers from one group/collaboration.</source>
        <translation>Alle Artikel exportieren oder nur die Artikel einer Gruppe/Kooperation.</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Weiter</translation>
    </message>
    <message>
        <source>Export saved</source>
        <translation>Export gespeichert</translation>
    </message>
    <message>
        <source>The export couldn&apos;t be written</source>
        <translation>Der Export konnte nicht geschrieben werden</translation>
    </message>
    <message>
        <source>Export Excel</source>
        <translation>Als Excel exportieren</translation>
    </message>
    <message>
        <source>Export CSV</source>
        <translation>Als CSV exportieren</translation>
    </message>
    <message>
        <source>Back Up Records Only (JSON)</source>
        <translation>Nur Datensätze sichern (JSON)</translation>
    </message>
    <message>
        <source>Choose a CSV file or an Excel workbook to import.</source>
        <translation>Wählen Sie eine CSV-Datei oder eine Excel-Arbeitsmappe zum Importieren.</translation>
    </message>
    <message>
        <source>The file couldn&apos;t be imported</source>
        <translation>Die Datei konnte nicht importiert werden</translation>
    </message>
    <message>
        <source>Try Again</source>
        <translation>Erneut versuchen</translation>
    </message>
    <message>
        <source>Save Backup…</source>
        <translation>Sicherung speichern…</translation>
    </message>
    <message>
        <source>Show Copy</source>
        <translation>Kopie zeigen</translation>
    </message>
    <message>
        <source>The database could not be read, so the list started empty. Your records are still in the unchanged copy “%1”.</source>
        <translation>Die Datenbank konnte nicht gelesen werden, daher begann die Liste leer. Ihre Datensätze sind noch in der unveränderten Kopie „%1“.</translation>
    </message>
    <message>
        <source>Quillory couldn&apos;t save your changes</source>
        <translation>Quillory konnte Ihre Änderungen nicht speichern</translation>
    </message>
    <message>
        <source>Quit with unsaved changes?</source>
        <translation>Mit ungespeicherten Änderungen beenden?</translation>
    </message>
    <message>
        <source>Your latest changes are only in memory: %1

Save a backup to keep them, or quit and lose them.</source>
        <translation>Ihre letzten Änderungen sind nur im Arbeitsspeicher: %1

Speichern Sie eine Sicherung, um sie zu behalten, oder beenden Sie und verlieren Sie sie.</translation>
    </message>
    <message>
        <source>Quit Without Saving</source>
        <translation>Ohne Speichern beenden</translation>
    </message>
    <message>
        <source>Read Decision E-mails</source>
        <translation>Entscheidungen aus E-Mails lesen</translation>
    </message>
    <message>
        <source>Choose saved messages (.eml) or mailboxes (.mbox) to read.</source>
        <translation>Wählen Sie gesicherte Nachrichten (.eml) oder Postfächer (.mbox) zum Lesen.</translation>
    </message>
    <message numerus="yes">
        <source>%n file(s) couldn&apos;t be read</source>
        <translation>
            <numerusform>%n Datei konnte nicht gelesen werden</numerusform>
            <numerusform>%n Dateien konnten nicht gelesen werden</numerusform>
        </translation>
    </message>
    <message>
        <source>No message could be read from %1. Choose messages saved from a mail program (.eml) or mailboxes (.mbox).</source>
        <translation>Aus %1 konnte keine Nachricht gelesen werden. Wählen Sie aus einem E-Mail-Programm gesicherte Nachrichten (.eml) oder Postfächer (.mbox).</translation>
    </message>
    <message>
        <source>No letter on the clipboard</source>
        <translation>Kein Brief in der Zwischenablage</translation>
    </message>
    <message>
        <source>Copy a whole message (its source), or a letter&apos;s subject, date, sender and text from your web mail, then choose Paste E-mail again.</source>
        <translation>Kopieren Sie eine ganze Nachricht (ihren Quelltext) oder Betreff, Datum, Absender und Text eines Briefs aus Ihrem Webmail und wählen Sie dann erneut „E-Mail einfügen“.</translation>
    </message>
    <message>
        <source>the clipboard</source>
        <translation>der Zwischenablage</translation>
    </message>
    <message>
        <source>No papers to apply decisions to</source>
        <translation>Keine Artikel, auf die Entscheidungen angewendet werden können</translation>
    </message>
    <message>
        <source>Decision e-mails are read for the papers in Quillory. Add your papers first, then read their decision e-mails again.</source>
        <translation>Entscheidungs-E-Mails werden für die Artikel in Quillory gelesen. Fügen Sie zuerst Ihre Artikel hinzu und lesen Sie dann deren Entscheidungs-E-Mails erneut.</translation>
    </message>
    <message>
        <source>Manuscripts</source>
        <translation>Manuskripte</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Suche</translation>
    </message>
    <message>
        <source>Show status</source>
        <translation>Status zeigen</translation>
    </message>
    <message>
        <source>Shows only the papers of one status</source>
        <translation>Zeigt nur die Artikel eines Status</translation>
    </message>
    <message>
        <source>Show group</source>
        <translation>Gruppe zeigen</translation>
    </message>
    <message>
        <source>Shows only the papers of one group</source>
        <translation>Zeigt nur die Artikel einer Gruppe</translation>
    </message>
    <message>
        <source>Clear Search</source>
        <translation>Suche leeren</translation>
    </message>
    <message>
        <source>E-mails can’t be read</source>
        <translation>E-Mails können nicht gelesen werden</translation>
    </message>
</context>
<context>
    <name>quillory::ManuscriptEditorDialog</name>
    <message>
        <source>Has revision deadline</source>
        <translation>Hat eine Frist für die Überarbeitung</translation>
    </message>
    <message>
        <source>New Manuscript</source>
        <translation>Neues Manuskript</translation>
    </message>
    <message>
        <source>Edit Manuscript</source>
        <translation>Manuskript bearbeiten</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Paper title</source>
        <translation>Titel des Artikels</translation>
    </message>
    <message>
        <source>Group / Label</source>
        <translation>Gruppe / Label</translation>
    </message>
    <message>
        <source>Journal</source>
        <translation>Zeitschrift</translation>
    </message>
    <message>
        <source>Quillory checks this list to help prevent accidental resubmission to a journal already used for this manuscript.</source>
        <translation>Quillory prüft diese Liste, um zu verhindern, dass das Manuskript versehentlich erneut bei einer Zeitschrift eingereicht wird, bei der es schon war.</translation>
    </message>
    <message>
        <source>Submission history</source>
        <translation>Einreichungsverlauf</translation>
    </message>
    <message>
        <source>Reusable files</source>
        <translation>Wiederverwendbare Dateien</translation>
    </message>
    <message>
        <source>Corresponding author</source>
        <translation>Korrespondenzautor</translation>
    </message>
    <message>
        <source>Manuscript ID</source>
        <translation>Manuskriptnummer</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Submission date</source>
        <translation>Einreichungsdatum</translation>
    </message>
    <message>
        <source>Journal URL</source>
        <translation>URL der Zeitschrift</translation>
    </message>
    <message>
        <source>DOI</source>
        <translation>DOI</translation>
    </message>
    <message>
        <source>Reminder after days</source>
        <translation>Erinnerung nach Tagen</translation>
    </message>
    <message>
        <source>Notes</source>
        <translation>Notizen</translation>
    </message>
    <message>
        <source>e.g. Tide Lab, Polar Ice Consortium, Personal</source>
        <translation>z. B. Tide Lab, Polar Ice Consortium, Persönlich</translation>
    </message>
    <message>
        <source>Resubmit Anyway</source>
        <translation>Trotzdem neu einreichen</translation>
    </message>
    <message>
        <source>Save Anyway</source>
        <translation>Trotzdem speichern</translation>
    </message>
    <message>
        <source>Private (not shown in a lab view)</source>
        <translation>Privat (in keiner Laboransicht gezeigt)</translation>
    </message>
</context>
<context>
    <name>quillory::ManuscriptStore</name>
    <message>
        <source>Resubmission of the same manuscript/work.</source>
        <translation>Neueinreichung desselben Manuskripts bzw. derselben Arbeit.</translation>
    </message>
    <message>
        <source>Resubmission of the same manuscript/work. Files from the previous submission were carried forward for reuse.</source>
        <translation>Neueinreichung desselben Manuskripts bzw. derselben Arbeit. Die Dateien der vorigen Einreichung wurden zur Wiederverwendung übernommen.</translation>
    </message>
    <message>
        <source>The folder “%1” could not be created.</source>
        <translation>Der Ordner „%1“ konnte nicht angelegt werden.</translation>
    </message>
    <message>
        <source>The file “%1” could not be copied: %2</source>
        <translation>Die Datei „%1“ konnte nicht kopiert werden: %2</translation>
    </message>
    <message>
        <source>The preferences file “%1” could not be read. %2</source>
        <translation>Die Einstellungsdatei „%1“ konnte nicht gelesen werden. %2</translation>
    </message>
    <message>
        <source>

It was kept unchanged as “%1”; Quillory uses the default preferences.</source>
        <translation>

Sie wurde unverändert als „%1“ aufbewahrt; Quillory verwendet die Standardeinstellungen.</translation>
    </message>
    <message>
        <source>Preferences cannot be saved: the preferences file “%1” could not be read and could not be kept aside. %2</source>
        <translation>Einstellungen können nicht gespeichert werden: Die Einstellungsdatei „%1“ konnte weder gelesen noch beiseitegelegt werden. %2</translation>
    </message>
    <message>
        <source>The database file “%1” could not be read. %2</source>
        <translation>Die Datenbankdatei „%1“ konnte nicht gelesen werden. %2</translation>
    </message>
    <message>
        <source>

The unreadable file was kept unchanged as “%1”. Quillory starts with an empty list; your records are still in that file.</source>
        <translation>

Die unlesbare Datei wurde unverändert als „%1“ aufbewahrt. Quillory startet mit einer leeren Liste; Ihre Datensätze sind noch in dieser Datei.</translation>
    </message>
    <message>
        <source>Changes cannot be saved: the database file “%1” could not be read and could not be kept aside, and saving would replace it. %2</source>
        <translation>Änderungen können nicht gespeichert werden: Die Datenbankdatei „%1“ konnte weder gelesen noch beiseitegelegt werden, und Speichern würde sie ersetzen. %2</translation>
    </message>
    <message>
        <source>

The file could not be kept aside, so Quillory will not save over it: changes made now are not saved. %1</source>
        <translation>

Die Datei konnte nicht beiseitegelegt werden, daher speichert Quillory nicht darüber: Jetzt vorgenommene Änderungen werden nicht gespeichert. %1</translation>
    </message>
    <message>
        <source>The database file “%1” is a symbolic link to “%2”.</source>
        <translation>Die Datenbankdatei „%1“ ist ein symbolischer Link auf „%2“.</translation>
    </message>
    <message>
        <source>The preferences file “%1” is a symbolic link to “%2”.</source>
        <translation>Die Einstellungsdatei „%1“ ist ein symbolischer Link auf „%2“.</translation>
    </message>
    <message>
        <source> Quillory neither reads nor writes its files through a link.</source>
        <translation> Quillory liest und schreibt seine Dateien nicht über einen Link.</translation>
    </message>
    <message>
        <source>

The link was moved aside, unchanged, as “%1”. Quillory starts with an empty list.</source>
        <translation>

Der Link wurde unverändert als „%1“ beiseitegelegt. Quillory startet mit einer leeren Liste.</translation>
    </message>
    <message>
        <source>

The link was moved aside, unchanged, as “%1”. Quillory starts with the default preferences.</source>
        <translation>

Der Link wurde unverändert als „%1“ beiseitegelegt. Quillory startet mit den Standardeinstellungen.</translation>
    </message>
    <message>
        <source>

The link could not be moved aside, so Quillory will not save over it: changes made now are not saved.</source>
        <translation>

Der Link konnte nicht beiseitegelegt werden, daher speichert Quillory nicht darüber: Jetzt vorgenommene Änderungen werden nicht gespeichert.</translation>
    </message>
    <message>
        <source> To use the database it points to, choose its folder in Preferences ▸ “Database folder”.</source>
        <translation> Um die Datenbank zu verwenden, auf die er zeigt, wählen Sie ihren Ordner unter Einstellungen ▸ „Datenbankordner“.</translation>
    </message>
    <message>
        <source>There is no free name for a copy in “%1”.</source>
        <translation>In „%1“ ist kein Name für eine Kopie mehr frei.</translation>
    </message>
    <message>
        <source>Changes cannot be saved: %1</source>
        <translation>Änderungen können nicht gespeichert werden: %1</translation>
    </message>
    <message>
        <source>The backup “%1” could not be restored. %2</source>
        <translation>Die Sicherung „%1“ konnte nicht wiederhergestellt werden. %2</translation>
    </message>
    <message>
        <source>Withdrawn to resubmit elsewhere</source>
        <translation>Zurückgezogen, um anderswo einzureichen</translation>
    </message>
    <message>
        <source>Withdrawn to resubmit to %1</source>
        <translation>Zurückgezogen, um bei %1 einzureichen</translation>
    </message>
    <message>
        <source>Nothing was imported: the records as they are couldn&apos;t be kept in a snapshot first. %1</source>
        <translation>Es wurde nichts importiert: Die Datensätze konnten vorher nicht in einem Schnappschuss festgehalten werden. %1</translation>
    </message>
</context>
<context>
    <name>quillory::NoticeLine</name>
    <message>
        <source>Changes are not saved: %1</source>
        <translation>Änderungen sind nicht gespeichert: %1</translation>
    </message>
</context>
<context>
    <name>quillory::PreferencesWindow</name>
    <message>
        <source>Post follow-up reminders as notifications</source>
        <translation>Erinnerungen zum Nachfragen als Benachrichtigung zeigen</translation>
    </message>
    <message>
        <source>Keep a calendar file up to date</source>
        <translation>Eine Kalenderdatei aktuell halten</translation>
    </message>
    <message>
        <source>Remind me when Quillory is not running</source>
        <translation>Erinnern, wenn Quillory nicht läuft</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source> days</source>
        <translation> Tage</translation>
    </message>
    <message>
        <source>After this long in one status a manuscript gets a follow-up reminder, unless it has an interval of its own.</source>
        <translation>Nach so langer Zeit in einem Status erhält ein Manuskript eine Erinnerung zum Nachfragen, außer es hat ein eigenes Intervall.</translation>
    </message>
    <message>
        <source>Default reminder interval:</source>
        <translation>Standardintervall für Erinnerungen:</translation>
    </message>
    <message>
        <source>Database folder:</source>
        <translation>Datenbankordner:</translation>
    </message>
    <message>
        <source>Opened with “--database” for this run only; the next start opens the folder chosen here.</source>
        <translation>Mit „--database“ nur für diesen Lauf geöffnet; beim nächsten Start wird der hier gewählte Ordner geöffnet.</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Choose…</source>
        <translation>Wählen…</translation>
    </message>
    <message>
        <source>Choose Database Folder</source>
        <translation>Datenbankordner wählen</translation>
    </message>
    <message>
        <source>Choose a folder that holds a Quillory database, or an empty folder to move or copy the database to.</source>
        <translation>Wählen Sie einen Ordner mit einer Quillory-Datenbank oder einen leeren Ordner, in den die Datenbank verschoben oder kopiert werden soll.</translation>
    </message>
    <message>
        <source>This folder can&apos;t hold the database</source>
        <translation>Dieser Ordner kann die Datenbank nicht aufnehmen</translation>
    </message>
    <message>
        <source>“%1” lies inside the current database folder. Choose a folder outside it.</source>
        <translation>„%1“ liegt im aktuellen Datenbankordner. Wählen Sie einen Ordner außerhalb davon.</translation>
    </message>
    <message>
        <source>“%1” holds other files but no Quillory database. Choose a folder that holds a database, or an empty folder.</source>
        <translation>„%1“ enthält andere Dateien, aber keine Quillory-Datenbank. Wählen Sie einen Ordner mit einer Datenbank oder einen leeren Ordner.</translation>
    </message>
    <message>
        <source>The database folder can&apos;t be changed now</source>
        <translation>Der Datenbankordner kann jetzt nicht geändert werden</translation>
    </message>
    <message>
        <source>Your latest changes are only in memory: %1

Nothing was changed.</source>
        <translation>Ihre letzten Änderungen sind nur im Arbeitsspeicher: %1

Es wurde nichts geändert.</translation>
    </message>
    <message>
        <source>Some files stayed in the old folder</source>
        <translation>Einige Dateien sind im alten Ordner geblieben</translation>
    </message>
    <message>
        <source>The database now lives in “%1”, but these files could not be removed from “%2”:
%3</source>
        <translation>Die Datenbank liegt jetzt in „%1“, aber diese Dateien konnten nicht aus „%2“ entfernt werden:
%3</translation>
    </message>
    <message>
        <source>The database was moved</source>
        <translation>Die Datenbank wurde verschoben</translation>
    </message>
    <message>
        <source>The database now lives in “%1”. Its files were removed from “%2”.</source>
        <translation>Die Datenbank liegt jetzt in „%1“. Ihre Dateien wurden aus „%2“ entfernt.</translation>
    </message>
    <message>
        <source>Move or copy the database to “%1”?</source>
        <translation>Die Datenbank nach „%1“ verschieben oder kopieren?</translation>
    </message>
    <message>
        <source>Move puts the records, the preferences, the attached files and the snapshots there and removes them from “%1” once the copy has been checked. Copy leaves them in both places. Quillory then works with the new folder.</source>
        <translation>Verschieben legt die Datensätze, die Einstellungen, die angehängten Dateien und die Schnappschüsse dort ab und entfernt sie aus „%1“, sobald die Kopie geprüft ist. Kopieren lässt sie an beiden Orten. Quillory arbeitet danach mit dem neuen Ordner.</translation>
    </message>
    <message>
        <source>Move</source>
        <translation>Verschieben</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>The database couldn&apos;t be copied</source>
        <translation>Die Datenbank konnte nicht kopiert werden</translation>
    </message>
    <message>
        <source>Nothing was changed: Quillory goes on with “%1”.</source>
        <translation>Es wurde nichts geändert: Quillory arbeitet weiter mit „%1“.</translation>
    </message>
    <message>
        <source>The database was copied</source>
        <translation>Die Datenbank wurde kopiert</translation>
    </message>
    <message>
        <source>Quillory now works with the copy in “%1”. The database in “%2” is unchanged.</source>
        <translation>Quillory arbeitet jetzt mit der Kopie in „%1“. Die Datenbank in „%2“ ist unverändert.</translation>
    </message>
    <message>
        <source>Reminders can&apos;t come while Quillory is closed</source>
        <translation>Erinnerungen können nicht kommen, während Quillory geschlossen ist</translation>
    </message>
    <message>
        <source>Watch a mail folder</source>
        <translation>Einen E-Mail-Ordner beobachten</translation>
    </message>
    <message>
        <source>Maildir folder, mbox file or folder of mailboxes</source>
        <translation>Maildir-Ordner, mbox-Datei oder Postfachordner</translation>
    </message>
    <message>
        <source>Decision letters that arrive there are offered for your papers. Quillory only reads the folder; it never changes it.</source>
        <translation>Entscheidungsschreiben, die dort eintreffen, werden Ihren Artikeln zugeordnet angeboten. Quillory liest den Ordner nur und ändert nie etwas daran.</translation>
    </message>
    <message>
        <source>Choose Mail Folder</source>
        <translation>E-Mail-Ordner wählen</translation>
    </message>
    <message>
        <source>Choose Folder…</source>
        <translation>Ordner wählen…</translation>
    </message>
    <message>
        <source>Choose File…</source>
        <translation>Datei wählen…</translation>
    </message>
    <message>
        <source>Choose a Maildir folder or a mail program’s folder of mailboxes.</source>
        <translation>Wählen Sie einen Maildir-Ordner oder den Postfachordner eines E-Mail-Programms.</translation>
    </message>
    <message>
        <source>Choose Mailbox File</source>
        <translation>Postfachdatei wählen</translation>
    </message>
    <message>
        <source>Choose an mbox file, such as the INBOX file in a mail program’s folder.</source>
        <translation>Wählen Sie eine mbox-Datei, etwa die Datei INBOX im Ordner eines E-Mail-Programms.</translation>
    </message>
</context>
<context>
    <name>quillory::StatusCheckRun</name>
    <message numerus="yes">
        <source>%n manuscripts</source>
        <translation>
            <numerusform>%n Manuskript</numerusform>
            <numerusform>%n Manuskripte</numerusform>
        </translation>
    </message>
    <message>
        <source>“%1”</source>
        <translation>„%1“</translation>
    </message>
    <message>
        <source>, </source>
        <translation>, </translation>
    </message>
    <message numerus="yes">
        <source>%1 and %n more</source>
        <translation>
            <numerusform>%1 und %n weiteres</numerusform>
            <numerusform>%1 und %n weitere</numerusform>
        </translation>
    </message>
    <message>
        <source>Status check finished: %1 checked, no status changed.</source>
        <translation>Statusprüfung beendet: %1 geprüft, kein Status geändert.</translation>
    </message>
    <message numerus="yes">
        <source>Status check finished: %1 checked, %n changed status (%2).</source>
        <translation>
            <numerusform>Statusprüfung beendet: %1 geprüft, bei %n hat sich der Status geändert (%2).</numerusform>
            <numerusform>Statusprüfung beendet: %1 geprüft, bei %n hat sich der Status geändert (%2).</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n need you to sign in: %1.</source>
        <translation>
            <numerusform>Bei %n müssen Sie sich anmelden: %1.</numerusform>
            <numerusform>Bei %n müssen Sie sich anmelden: %1.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n pages could not be read: %1.</source>
        <translation>
            <numerusform>%n Seite konnte nicht gelesen werden: %1.</numerusform>
            <numerusform>%n Seiten konnten nicht gelesen werden: %1.</numerusform>
        </translation>
    </message>
    <message>
        <source>Checking status pages…</source>
        <translation>Statusseiten werden geprüft…</translation>
    </message>
    <message>
        <source>Checking “%1”… the last one.</source>
        <translation>„%1“ wird geprüft… als letzte Seite.</translation>
    </message>
    <message numerus="yes">
        <source>Checking “%1”… %n more after this one.</source>
        <translation>
            <numerusform>Prüfe „%1“… danach noch %n weitere.</numerusform>
            <numerusform>Prüfe „%1“… danach noch %n weitere.</numerusform>
        </translation>
    </message>
    <message>
        <source>No active manuscripts with a journal URL are enabled for automatic checking.</source>
        <translation>Keine aktiven Manuskripte mit einer URL der Zeitschrift sind für die automatische Prüfung eingeschaltet.</translation>
    </message>
</context>
<context>
    <name>quillory::StatusMonitor</name>
    <message>
        <source>Nothing to check</source>
        <translation>Nichts zu prüfen</translation>
    </message>
    <message>
        <source>No active manuscripts with a journal URL are enabled for automatic checking.</source>
        <translation>Keine aktiven Manuskripte mit einer URL der Zeitschrift sind für die automatische Prüfung eingeschaltet.</translation>
    </message>
    <message>
        <source>No status link</source>
        <translation>Kein Statuslink</translation>
    </message>
    <message>
        <source>Edit this manuscript and add the journal submission/status URL first.</source>
        <translation>Bearbeiten Sie dieses Manuskript und tragen Sie zuerst die Einreichungs- bzw. Status-URL der Zeitschrift ein.</translation>
    </message>
    <message>
        <source>Checking %1… Sign in here if the journal asks you to.</source>
        <translation>%1 wird geprüft… Melden Sie sich hier an, wenn die Zeitschrift danach fragt.</translation>
    </message>
    <message>
        <source>Quillory — %1</source>
        <translation>Quillory — %1</translation>
    </message>
    <message>
        <source>Status checks are not available</source>
        <translation>Statusprüfungen sind nicht verfügbar</translation>
    </message>
    <message>
        <source>Load failed: </source>
        <translation>Laden fehlgeschlagen: </translation>
    </message>
    <message>
        <source>Could not read page: </source>
        <translation>Seite konnte nicht gelesen werden: </translation>
    </message>
    <message>
        <source>Login required — open Check Status and sign in.</source>
        <translation>Anmeldung erforderlich — öffnen Sie „Status prüfen“ und melden Sie sich an.</translation>
    </message>
    <message>
        <source>Login required. Sign in on this page, then click “Recheck Current Page”.</source>
        <translation>Anmeldung erforderlich. Melden Sie sich auf dieser Seite an und klicken Sie dann auf „Aktuelle Seite erneut prüfen“.</translation>
    </message>
    <message>
        <source>Checked, but Quillory could not recognize the status on this page.</source>
        <translation>Geprüft, aber Quillory konnte den Status auf dieser Seite nicht erkennen.</translation>
    </message>
    <message>
        <source>Page checked, but the status was not recognized automatically.</source>
        <translation>Seite geprüft, aber der Status wurde nicht automatisch erkannt.</translation>
    </message>
    <message>
        <source>Status changed automatically to %1.</source>
        <translation>Status automatisch auf %1 geändert.</translation>
    </message>
    <message>
        <source>Status changed: %1 → %2</source>
        <translation>Status geändert: %1 → %2</translation>
    </message>
    <message>
        <source>Checked — still %1.</source>
        <translation>Geprüft — weiterhin %1.</translation>
    </message>
    <message>
        <source>Checked: %1</source>
        <translation>Geprüft: %1</translation>
    </message>
    <message>
        <source>This manuscript was deleted while its page was being checked.</source>
        <translation>Dieses Manuskript wurde gelöscht, während seine Seite geprüft wurde.</translation>
    </message>
    <message>
        <source>Quillory&apos;s web page checker could not open a page, so journal pages cannot be checked.</source>
        <translation>Die Seitenprüfung von Quillory konnte keine Seite öffnen, daher können keine Zeitschriftenseiten geprüft werden.</translation>
    </message>
</context>
<context>
    <name>quillory::StatusUpdateDialog</name>
    <message>
        <source>Update Manuscript Status</source>
        <translation>Status des Manuskripts aktualisieren</translation>
    </message>
    <message>
        <source>Optional note</source>
        <translation>Optionale Notiz</translation>
    </message>
    <message>
        <source>New status</source>
        <translation>Neuer Status</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>Notiz</translation>
    </message>
    <message>
        <source>Revision deadline</source>
        <translation>Frist für die Überarbeitung</translation>
    </message>
    <message>
        <source>Has revision deadline</source>
        <translation>Hat eine Frist für die Überarbeitung</translation>
    </message>
    <message>
        <source>Save Update</source>
        <translation>Aktualisierung speichern</translation>
    </message>
</context>
<context>
    <name>quillory::SubmissionHistorySheet</name>
    <message>
        <source>Submission History</source>
        <translation>Einreichungsverlauf</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Submission history</source>
        <translation>Einreichungsverlauf</translation>
    </message>
</context>
<context>
    <name>quillory::UndoHistory</name>
    <message>
        <source>New Paper</source>
        <translation>Neuer Artikel</translation>
    </message>
    <message>
        <source>Status Change</source>
        <translation>Statusänderung</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Bearbeiten</translation>
    </message>
    <message>
        <source>Resubmission</source>
        <translation>Neueinreichung</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Importieren</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Wiederherstellen</translation>
    </message>
    <message>
        <source>Decision from E-mail</source>
        <translation>Entscheidung aus E-Mail</translation>
    </message>
    <message>
        <source>Can&apos;t Redo %1</source>
        <translation>Wiederholen nicht möglich: %1</translation>
    </message>
    <message>
        <source>Can&apos;t Undo %1</source>
        <translation>Rückgängig nicht möglich: %1</translation>
    </message>
    <message>
        <source>&amp;Undo %1</source>
        <translation>&amp;Rückgängig: %1</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Rückgängig</translation>
    </message>
    <message>
        <source>&amp;Redo %1</source>
        <translation>&amp;Wiederholen: %1</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>&amp;Wiederholen</translation>
    </message>
</context>
<context>
    <name>quillory::WebEnginePageDriver</name>
    <message>
        <source>The page did not load within %1 seconds.</source>
        <translation>Die Seite wurde nicht innerhalb von %1 Sekunden geladen.</translation>
    </message>
</context>
</TS>

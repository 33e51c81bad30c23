<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>Dialog</name>
    <message>
        <source>About</source>
        <translation>Über</translation>
    </message>
</context>
<context>
    <name>Exam</name>
    <message>
        <source>%1 is damaged and was not opened (its settings or key cannot be read). Nothing was written to it.</source>
        <translation>%1 ist beschädigt und wurde nicht geöffnet (Einstellungen oder Schlüssel sind nicht lesbar). Es wurde nichts hineingeschrieben.</translation>
    </message>
    <message>
        <source>%1 is damaged and was not opened (a decision on %2 cannot be read: %3). Nothing was written to it.</source>
        <translation>%1 ist beschädigt und wurde nicht geöffnet (eine Entscheidung zu %2 ist nicht lesbar: %3). Es wurde nichts hineingeschrieben.</translation>
    </message>
    <message>
        <source>%1 is damaged and was not opened (its class list cannot be read). Nothing was written to it.</source>
        <translation>%1 ist beschädigt und wurde nicht geöffnet (die Klassenliste ist nicht lesbar). Es wurde nichts hineingeschrieben.</translation>
    </message>
    <message>
        <source>The class list kept in %1 was not taken: %2. Open the class list again once it is fixed.</source>
        <translation>Die in %1 gespeicherte Klassenliste wurde nicht übernommen: %2. Öffnen Sie die Klassenliste erneut, sobald sie korrigiert ist.</translation>
    </message>
    <message>
        <source>%1 is damaged and was not opened (sheet %2 cannot be read). Nothing was written to it.</source>
        <translation>%1 ist beschädigt und wurde nicht geöffnet (Bogen %2 ist nicht lesbar). Es wurde nichts hineingeschrieben.</translation>
    </message>
    <message>
        <source>Its record in the exam was changed outside this program; read it again from its scan.</source>
        <translation>Der Eintrag dieses Bogens in der Prüfung wurde außerhalb dieses Programms geändert; lesen Sie den Bogen erneut aus seinem Scan ein.</translation>
    </message>
    <message>
        <source>it holds no sheet</source>
        <translation>er enthält keinen Bogen</translation>
    </message>
    <message>
        <source>it holds one sheet, %1</source>
        <translation>er enthält einen Bogen, %1</translation>
    </message>
    <message>
        <source>it holds %1 sheets, the last %2</source>
        <translation>er enthält %1 Bögen, zuletzt %2</translation>
    </message>
    <message>
        <source>The last run recording into %1 (begun %2) did not end: %3. Read its scans again to complete it.</source>
        <translation>Der letzte Scanvorgang, der in %1 aufgezeichnet wurde (begonnen %2), wurde nicht abgeschlossen: %3. Lesen Sie seine Scans erneut ein, um ihn abzuschließen.</translation>
    </message>
    <message>
        <source>%1: the records of %2 were changed outside this program (they fail their checksum). Those sheets are not graded until they are read again from their scans.</source>
        <translation>%1: Die Einträge von %2 wurden außerhalb dieses Programms geändert (ihre Prüfsumme stimmt nicht). Diese Bögen werden erst bewertet, wenn sie erneut aus ihren Scans gelesen wurden.</translation>
    </message>
    <message>
        <source>a sheet that was not read has nothing to decide on</source>
        <translation>bei einem nicht gelesenen Bogen gibt es nichts zu entscheiden</translation>
    </message>
    <message>
        <source>%1 has changed since it was read; scan the directory again.</source>
        <translation>%1 wurde seit dem Einlesen geändert; scannen Sie den Ordner erneut.</translation>
    </message>
    <message>
        <source>%1, scanned %2</source>
        <translation>%1, gescannt %2</translation>
    </message>
    <message>
        <source>decided in the review</source>
        <translation>in der Überprüfung entschieden</translation>
    </message>
</context>
<context>
    <name>ExamFile</name>
    <message>
        <source>%1 is not a file.</source>
        <translation>%1 ist keine Datei.</translation>
    </message>
    <message>
        <source>There is no exam %1.</source>
        <translation>Es gibt keine Prüfung %1.</translation>
    </message>
    <message>
        <source>%1 is open in another program (%2, process %3 on %4): it is shown read-only, and nothing can be changed here until that program closes it.</source>
        <translation>%1 ist in einem anderen Programm geöffnet (%2, Prozess %3 auf %4): Die Prüfung wird schreibgeschützt angezeigt, und hier kann nichts geändert werden, bis jenes Programm sie schließt.</translation>
    </message>
    <message>
        <source>%1 is shown read-only: its lock file %2 is held but names no program. Close any other program that has this exam open; if there is none, delete %2 and open the exam again.</source>
        <translation>%1 wird schreibgeschützt angezeigt: Die Sperrdatei %2 ist belegt, nennt aber kein Programm. Schließen Sie alle anderen Programme, die diese Prüfung geöffnet haben; gibt es keines, löschen Sie %2 und öffnen Sie die Prüfung erneut.</translation>
    </message>
    <message>
        <source>%1 is shown read-only: its lock file %2 cannot be made (is the folder writable?). To change the exam, copy it to a folder you may write.</source>
        <translation>%1 wird schreibgeschützt angezeigt: Die Sperrdatei %2 kann nicht angelegt werden (ist der Ordner beschreibbar?). Um die Prüfung zu ändern, kopieren Sie sie in einen Ordner, in den Sie schreiben dürfen.</translation>
    </message>
    <message>
        <source>%1 is open in another program under another name (a link to the same file): it is shown read-only, and nothing can be changed here until that program closes it.</source>
        <translation>%1 ist in einem anderen Programm unter einem anderen Namen geöffnet (eine Verknüpfung auf dieselbe Datei): Die Prüfung wird schreibgeschützt angezeigt, und hier kann nichts geändert werden, bis jenes Programm sie schließt.</translation>
    </message>
    <message>
        <source>%1 is read-only: this user may not write the file, so it is shown read-only and nothing can be changed here. To change it, make the file writable, or copy it.</source>
        <translation>%1 ist schreibgeschützt: Dieser Benutzer darf die Datei nicht beschreiben, daher wird sie schreibgeschützt angezeigt, und hier kann nichts geändert werden. Um sie zu ändern, machen Sie die Datei beschreibbar oder kopieren Sie sie.</translation>
    </message>
    <message>
        <source>%1 cannot be opened: %2</source>
        <translation>%1 kann nicht geöffnet werden: %2</translation>
    </message>
    <message>
        <source>%1 was replaced while it was being opened; open it again.</source>
        <translation>%1 wurde während des Öffnens ersetzt; öffnen Sie die Datei erneut.</translation>
    </message>
    <message>
        <source>%1 is not an exam file (it is no database).</source>
        <translation>%1 ist keine Prüfungsdatei (es ist keine Datenbank).</translation>
    </message>
    <message>
        <source>%1 is damaged and was not opened (%2). Nothing was written to it.</source>
        <translation>%1 ist beschädigt und wurde nicht geöffnet (%2). Es wurde nichts hineingeschrieben.</translation>
    </message>
    <message>
        <source>%1 is not an exam file of this program.</source>
        <translation>%1 ist keine Prüfungsdatei dieses Programms.</translation>
    </message>
    <message>
        <source>%1 was written by a newer version of this program (exam format %2; this one reads up to %3). Open it there, or update this program.</source>
        <translation>%1 wurde von einer neueren Version dieses Programms geschrieben (Prüfungsformat %2; diese Version liest bis %3). Öffnen Sie die Datei dort, oder aktualisieren Sie dieses Programm.</translation>
    </message>
    <message>
        <source>%1 is damaged and was not opened (its tables are not those of an exam). Nothing was written to it.</source>
        <translation>%1 ist beschädigt und wurde nicht geöffnet (die Tabellen sind nicht die einer Prüfung). Es wurde nichts hineingeschrieben.</translation>
    </message>
    <message>
        <source>%1 is damaged and was not opened (it holds what no exam of this program holds: %2). Nothing was written to it.</source>
        <translation>%1 ist beschädigt und wurde nicht geöffnet (die Datei enthält etwas, das keine Prüfung dieses Programms enthält: %2). Es wurde nichts hineingeschrieben.</translation>
    </message>
    <message>
        <source>%1 sheets, more than the %2 an exam may hold</source>
        <translation>%1 Bögen, mehr als die %2, die eine Prüfung enthalten darf</translation>
    </message>
    <message>
        <source>a sheet&apos;s reading of %1 bytes</source>
        <translation>ein Leseergebnis eines Bogens mit %1 Bytes</translation>
    </message>
    <message>
        <source>%1 bytes of readings in all</source>
        <translation>%1 Bytes an Leseergebnissen insgesamt</translation>
    </message>
    <message>
        <source>a sheet&apos;s pictures of %1 bytes</source>
        <translation>Bilder eines Bogens mit %1 Bytes</translation>
    </message>
    <message>
        <source>%1 decisions, more than the %2 an exam may hold</source>
        <translation>%1 Entscheidungen, mehr als die %2, die eine Prüfung enthalten darf</translation>
    </message>
    <message>
        <source>a decision, settings or key of more than %1 bytes</source>
        <translation>eine Entscheidung, Einstellungen oder ein Schlüssel mit mehr als %1 Bytes</translation>
    </message>
    <message>
        <source>a class list of more than %1 bytes</source>
        <translation>eine Klassenliste mit mehr als %1 Bytes</translation>
    </message>
    <message>
        <source>%1 is damaged and was not opened (it claims %2). Nothing was written to it.</source>
        <translation>%1 ist beschädigt und wurde nicht geöffnet (die Datei gibt %2 an). Es wurde nichts hineingeschrieben.</translation>
    </message>
    <message>
        <source>it is larger than an exam keeps (%1 bytes)</source>
        <translation>sie ist größer, als eine Prüfung aufnimmt (%1 Bytes)</translation>
    </message>
    <message>
        <source>%1 could not be brought to this version&apos;s exam format: %2</source>
        <translation>%1 konnte nicht in das Prüfungsformat dieser Version umgewandelt werden: %2</translation>
    </message>
    <message>
        <source>the sheet is past what an exam keeps (%1 sheets, %2 bytes a reading)</source>
        <translation>der Bogen übersteigt, was eine Prüfung aufnimmt (%1 Bögen, %2 Bytes je Leseergebnis)</translation>
    </message>
    <message>
        <source>the decision is larger than an exam keeps (%1 bytes)</source>
        <translation>die Entscheidung ist größer, als eine Prüfung aufnimmt (%1 Bytes)</translation>
    </message>
    <message>
        <source>a change of the exam is open already</source>
        <translation>eine Änderung der Prüfung ist bereits offen</translation>
    </message>
</context>
<context>
    <name>Form</name>
    <message>
        <source>&lt;p&gt;No web browser could be opened for %1. To open it, copy this address into a browser:&lt;/p&gt;</source>
        <translation>&lt;p&gt;Für %1 konnte kein Webbrowser geöffnet werden. Um sie zu öffnen, kopieren Sie diese Adresse in einen Browser:&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Markvell&apos;s web page</source>
        <translation>die Webseite von Markvell</translation>
    </message>
    <message>
        <source>Markvell&apos;s support page</source>
        <translation>die Support-Seite von Markvell</translation>
    </message>
    <message>
        <source>&lt;p&gt;Or print the answer sheet from Markvell itself, or save it as a PDF to print later.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Oder drucken Sie den Antwortbogen direkt aus Markvell, oder speichern Sie ihn als PDF, um ihn später zu drucken.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>No web browser</source>
        <translation>Kein Webbrowser</translation>
    </message>
    <message>
        <source>Print blank sheet...</source>
        <translation>Leeren Bogen drucken...</translation>
    </message>
    <message>
        <source>Save blank sheet as PDF...</source>
        <translation>Leeren Bogen als PDF speichern...</translation>
    </message>
    <message>
        <source>Copy address</source>
        <translation>Adresse kopieren</translation>
    </message>
    <message>
        <source>Get the answer sheet</source>
        <translation>Antwortbogen holen</translation>
    </message>
    <message>
        <source>&lt;p&gt;Markvell draws the answer sheet itself: print it at actual size on A4, or save it as a PDF to print later.&lt;/p&gt;&lt;p&gt;The sheet is also on Markvell&apos;s web page:&lt;/p&gt;</source>
        <translation>&lt;p&gt;Markvell zeichnet den Antwortbogen selbst: Drucken Sie ihn in Originalgröße auf A4, oder speichern Sie ihn als PDF, um ihn später zu drucken.&lt;/p&gt;&lt;p&gt;Der Bogen steht auch auf der Webseite von Markvell bereit:&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Open web page</source>
        <translation>Webseite öffnen</translation>
    </message>
    <message>
        <source>Save blank sheet</source>
        <translation>Leeren Bogen speichern</translation>
    </message>
    <message>
        <source>The blank sheet could not be saved to </source>
        <translation>Der leere Bogen konnte nicht gespeichert werden unter </translation>
    </message>
    <message>
        <source>Blank sheet saved to %1; print it at actual size on A4.</source>
        <translation>Leerer Bogen unter %1 gespeichert; drucken Sie ihn in Originalgröße auf A4.</translation>
    </message>
    <message>
        <source>Answer sheet</source>
        <translation>Antwortbogen</translation>
    </message>
    <message>
        <source>The printer&apos;s paper is %1, not A4. The sheet is printed at actual size; on other paper it may be cut off, and a cut-off sheet cannot be read.</source>
        <translation>Das Papier des Druckers ist %1, nicht A4. Der Bogen wird in Originalgröße gedruckt; auf anderem Papier kann er abgeschnitten werden, und ein abgeschnittener Bogen kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>The blank sheet could not be printed: the printer did not start.</source>
        <translation>Der leere Bogen konnte nicht gedruckt werden: Der Drucker hat nicht begonnen.</translation>
    </message>
    <message>
        <source>Blank sheet sent to the printer.</source>
        <translation>Leerer Bogen an den Drucker gesendet.</translation>
    </message>
    <message>
        <source>There is no graded sheet to report on. Scan a directory first.</source>
        <translation>Es gibt keinen bewerteten Bogen für einen Bericht. Scannen Sie zuerst einen Ordner.</translation>
    </message>
    <message>
        <source>Save class report</source>
        <translation>Klassenbericht speichern</translation>
    </message>
    <message>
        <source>The class report could not be saved to </source>
        <translation>Der Klassenbericht konnte nicht gespeichert werden unter </translation>
    </message>
    <message>
        <source>Class report saved to %1</source>
        <translation>Klassenbericht unter %1 gespeichert</translation>
    </message>
    <message>
        <source>The quiz range is %1-%2, but the key file %3 names only questions %4. Questions %5 still hold the sample key (A B C D E A) and would be graded against it.</source>
        <translation>Der Fragenbereich ist %1-%2, aber die Schlüsseldatei %3 nennt nur die Fragen %4. Die Fragen %5 enthalten noch den Beispielschlüssel (A B C D E A) und würden danach bewertet.</translation>
    </message>
    <message>
        <source>Grade questions %1-%2</source>
        <translation>Fragen %1-%2 bewerten</translation>
    </message>
    <message>
        <source>Grade anyway</source>
        <translation>Trotzdem bewerten</translation>
    </message>
    <message>
        <source>Before the scan starts, please check the key:

</source>
        <translation>Bitte prüfen Sie vor dem Scan den Schlüssel:

</translation>
    </message>
    <message>
        <source>These sheets were read but not graded. Give each its version or student code in View &gt; Review...:
</source>
        <translation>Diese Bögen wurden gelesen, aber nicht bewertet. Tragen Sie für jeden unter Ansicht &gt; Überprüfung... die Version oder den Schülercode ein:
</translation>
    </message>
    <message>
        <source>These annotated copies could not be written:
</source>
        <translation>Diese annotierten Kopien konnten nicht geschrieben werden:
</translation>
    </message>
    <message>
        <source>Save Report to a file</source>
        <translation>Bericht in Datei speichern</translation>
    </message>
    <message>
        <source>Report file (*.txt)</source>
        <translation>Berichtsdatei (*.txt)</translation>
    </message>
    <message>
        <source>Warning: Report file not saved. </source>
        <translation>Warnung: Berichtsdatei nicht gespeichert. </translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>Unable to show image file.</source>
        <translation>Die Bilddatei kann nicht angezeigt werden.</translation>
    </message>
    <message>
        <source>Open File</source>
        <translation>Datei öffnen</translation>
    </message>
    <message>
        <source>Scanned bubblesheets (*_scanned.png *_scanned.jpg)</source>
        <translation>Gescannte Antwortbögen (*_scanned.png *_scanned.jpg)</translation>
    </message>
    <message>
        <source>Page view</source>
        <translation>Seitenansicht</translation>
    </message>
    <message>
        <source>The class list %1 was not opened: %2</source>
        <translation>Die Klassenliste %1 wurde nicht geöffnet: %2</translation>
    </message>
    <message>
        <source>a scan is running; open it when the scan has finished.</source>
        <translation>ein Scan läuft; öffnen Sie sie, wenn der Scan beendet ist.</translation>
    </message>
    <message numerus="yes">
        <source>Class list %1: %n students</source>
        <translation>
            <numerusform>Klassenliste %1: %n Schüler</numerusform>
            <numerusform>Klassenliste %1: %n Schüler</numerusform>
        </translation>
    </message>
    <message>
        <source>Open class list</source>
        <translation>Klassenliste öffnen</translation>
    </message>
    <message>
        <source>%1 · %2 to review: View &gt; Review...</source>
        <translation>%1 · %2 zu überprüfen: Ansicht &gt; Überprüfung...</translation>
    </message>
    <message>
        <source>Ready. %1.</source>
        <translation>Bereit. %1.</translation>
    </message>
    <message>
        <source>Students with no sheet</source>
        <translation>Schüler ohne Bogen</translation>
    </message>
    <message>
        <source> and %1 more</source>
        <translation> und %1 weitere</translation>
    </message>
    <message>
        <source>The grades are written into a class list: open one first with File &gt; Open class list...</source>
        <translation>Die Bewertungen werden in eine Klassenliste geschrieben: Öffnen Sie zuerst eine mit Datei &gt; Klassenliste öffnen...</translation>
    </message>
    <message>
        <source>Export grades</source>
        <translation>Bewertungen exportieren</translation>
    </message>
    <message>
        <source>Grades (*.csv)</source>
        <translation>Bewertungen (*.csv)</translation>
    </message>
    <message>
        <source>The grades were not saved. </source>
        <translation>Die Bewertungen wurden nicht gespeichert. </translation>
    </message>
    <message>
        <source>Grades exported to %1</source>
        <translation>Bewertungen nach %1 exportiert</translation>
    </message>
    <message>
        <source>File Directory</source>
        <translation>Dateiordner</translation>
    </message>
    <message>
        <source>Every sheet of %1 is in the exam already; none was read again.</source>
        <translation>Jeder Bogen aus %1 ist bereits in der Prüfung; keiner wurde erneut gelesen.</translation>
    </message>
    <message>
        <source>These files were not read:
</source>
        <translation>Diese Dateien wurden nicht gelesen:
</translation>
    </message>
    <message>
        <source>Scan files</source>
        <translation>Dateien scannen</translation>
    </message>
    <message>
        <source>Scanner files (%1)</source>
        <translation>Scannerdateien (%1)</translation>
    </message>
    <message>
        <source>an annotated copy this program wrote, not a scan</source>
        <translation>eine von diesem Programm geschriebene annotierte Kopie, kein Scan</translation>
    </message>
    <message>
        <source>These files give no sheet to read:

</source>
        <translation>Diese Dateien enthalten keinen lesbaren Bogen:

</translation>
    </message>
    <message>
        <source>The sheets were not added.</source>
        <translation>Die Bögen wurden nicht hinzugefügt.</translation>
    </message>
    <message>
        <source>These sheets are in the batch already and were not read again:

</source>
        <translation>Diese Bögen sind bereits im Stapel und wurden nicht erneut gelesen:

</translation>
    </message>
    <message>
        <source>1 sheet</source>
        <translation>1 Bogen</translation>
    </message>
    <message>
        <source>%1 sheets</source>
        <translation>%1 Bögen</translation>
    </message>
    <message>
        <source>Add the %1 chosen to the batch on hand (%2), or start a new batch with them?</source>
        <translation>Ausgewählt: %1. Zum aktuellen Stapel (%2) hinzufügen oder damit einen neuen Stapel beginnen?</translation>
    </message>
    <message>
        <source>

Added sheets are read as the batch was: questions %1-%2, with its sensitivities.</source>
        <translation>

Hinzugefügte Bögen werden wie der Stapel gelesen: Fragen %1-%2, mit seinen Empfindlichkeiten.</translation>
    </message>
    <message>
        <source>Add to this batch</source>
        <translation>Zu diesem Stapel hinzufügen</translation>
    </message>
    <message>
        <source>New batch</source>
        <translation>Neuer Stapel</translation>
    </message>
    <message>
        <source>Stopping...</source>
        <translation>Wird angehalten...</translation>
    </message>
    <message>
        <source>The scan stopped: %1</source>
        <translation>Der Scan wurde angehalten: %1</translation>
    </message>
    <message>
        <source>%1 warnings while the sheets were read:

</source>
        <translation>%1 Warnungen beim Lesen der Bögen:

</translation>
    </message>
    <message>
        <source>A scan is already running. Wait until it has finished.</source>
        <translation>Ein Scan läuft bereits. Warten Sie, bis er beendet ist.</translation>
    </message>
    <message>
        <source>No sheet can be added: </source>
        <translation>Es kann kein Bogen hinzugefügt werden: </translation>
    </message>
    <message>
        <source>The scan was not started.</source>
        <translation>Der Scan wurde nicht gestartet.</translation>
    </message>
    <message>
        <source>The corrections were not applied: </source>
        <translation>Die Korrekturen wurden nicht übernommen: </translation>
    </message>
    <message>
        <source>The scan was not started: the exam did not take it: </source>
        <translation>Der Scan wurde nicht gestartet: Die Prüfung hat ihn nicht angenommen: </translation>
    </message>
    <message>
        <source>Drawing the copies again: %1 %2</source>
        <translation>Kopien werden neu gezeichnet: %1 %2</translation>
    </message>
    <message>
        <source>Scan stopped after %1 of %2 sheets. Ready</source>
        <translation>Scan nach %1 von %2 Bögen angehalten. Bereit</translation>
    </message>
    <message>
        <source>Ready</source>
        <translation>Bereit</translation>
    </message>
    <message>
        <source>The scan stopped: the exam %1 could not keep a sheet: %2</source>
        <translation>Der Scan wurde angehalten: Die Prüfung %1 konnte einen Bogen nicht speichern: %2</translation>
    </message>
    <message>
        <source>The key changed since the batch was graded: %1 of its sheets were graded again with the key as it stands, and %2 of their annotated copies drawn again.</source>
        <translation>Der Schlüssel wurde geändert, seit der Stapel bewertet wurde: %1 seiner Bögen wurden mit dem aktuellen Schlüssel neu bewertet und %2 ihrer annotierten Kopien neu gezeichnet.</translation>
    </message>
    <message>
        <source>The scan was stopped before %1 copies were drawn again; they are drawn when the review is next closed.</source>
        <translation>Der Scan wurde angehalten, bevor %1 Kopien neu gezeichnet wurden; sie werden beim nächsten Schließen der Überprüfung neu gezeichnet.</translation>
    </message>
    <message>
        <source>These annotated copies still show the earlier grades and could not be drawn again: their scans are gone or have changed since they were read:
</source>
        <translation>Diese annotierten Kopien zeigen noch die früheren Bewertungen und konnten nicht neu gezeichnet werden, da ihre Scans fehlen oder seit dem Lesen geändert wurden:
</translation>
    </message>
    <message>
        <source>These corrections of the review were not applied:
</source>
        <translation>Diese Korrekturen aus der Überprüfung wurden nicht übernommen:
</translation>
    </message>
    <message>
        <source>A scan is running. Review its readings when it has finished.</source>
        <translation>Ein Scan läuft. Überprüfen Sie seine Leseergebnisse, wenn er beendet ist.</translation>
    </message>
    <message>
        <source>The correction was not saved: </source>
        <translation>Die Korrektur wurde nicht gespeichert: </translation>
    </message>
    <message>
        <source>The decision is kept in the exam, but the corrections file beside the scans was not written: </source>
        <translation>Die Entscheidung ist in der Prüfung gespeichert, aber die Korrekturdatei neben den Scans wurde nicht geschrieben: </translation>
    </message>
    <message>
        <source>Grading the decided sheets again</source>
        <translation>Entschiedene Bögen werden neu bewertet</translation>
    </message>
    <message>
        <source>%1: %2/%3 %4</source>
        <translation>%1: %2/%3 %4</translation>
    </message>
    <message>
        <source>The exam could not keep a sheet read again: </source>
        <translation>Die Prüfung konnte einen erneut gelesenen Bogen nicht speichern: </translation>
    </message>
    <message>
        <source>There is no graded batch to grade again. Scan a directory first.</source>
        <translation>Es gibt keinen bewerteten Stapel zum Neubewerten. Scannen Sie zuerst einen Ordner.</translation>
    </message>
    <message>
        <source>The batch was not graded again.</source>
        <translation>Der Stapel wurde nicht neu bewertet.</translation>
    </message>
    <message>
        <source>The batch was not graded again: </source>
        <translation>Der Stapel wurde nicht neu bewertet: </translation>
    </message>
    <message>
        <source>%1 sheets graded again with the key; %2 grades changed.</source>
        <translation>%1 Bögen mit dem Schlüssel neu bewertet; %2 Bewertungen geändert.</translation>
    </message>
    <message>
        <source>Drawing the copies again</source>
        <translation>Kopien werden neu gezeichnet</translation>
    </message>
    <message>
        <source>Export responses</source>
        <translation>Antworten exportieren</translation>
    </message>
    <message>
        <source>Responses (*.csv)</source>
        <translation>Antworten (*.csv)</translation>
    </message>
    <message>
        <source>The responses were not saved. </source>
        <translation>Die Antworten wurden nicht gespeichert. </translation>
    </message>
    <message>
        <source>Responses exported to %1</source>
        <translation>Antworten nach %1 exportiert</translation>
    </message>
    <message>
        <source>The exam could not keep the class list: </source>
        <translation>Die Prüfung konnte die Klassenliste nicht speichern: </translation>
    </message>
    <message>
        <source>A scan is running. Open the exam when it has finished.</source>
        <translation>Ein Scan läuft. Öffnen Sie die Prüfung, wenn er beendet ist.</translation>
    </message>
    <message>
        <source>Exam %1 opened: %2</source>
        <translation>Prüfung %1 geöffnet: %2</translation>
    </message>
    <message>
        <source>Reading damaged sheets again: %1/%2 %3</source>
        <translation>Beschädigte Bögen werden erneut gelesen: %1/%2 %3</translation>
    </message>
    <message>
        <source>These sheets could not be read again, their scans are gone or have changed; they are not graded:
</source>
        <translation>Diese Bögen konnten nicht erneut gelesen werden, da ihre Scans fehlen oder geändert wurden; sie werden nicht bewertet:
</translation>
    </message>
    <message>
        <source>Open exam</source>
        <translation>Prüfung öffnen</translation>
    </message>
    <message>
        <source>A scan is running. Make the exam when it has finished.</source>
        <translation>Ein Scan läuft. Legen Sie die Prüfung an, wenn er beendet ist.</translation>
    </message>
    <message>
        <source>New exam</source>
        <translation>Neue Prüfung</translation>
    </message>
    <message>
        <source>%1 exists already. Open it with File &gt; Open exam..., or choose a new name.</source>
        <translation>%1 existiert bereits. Öffnen Sie die Datei mit Datei &gt; Prüfung öffnen..., oder wählen Sie einen neuen Namen.</translation>
    </message>
    <message>
        <source>The exam was not made: the batch on hand, its name and its key could not be put into %1: %2</source>
        <translation>Die Prüfung wurde nicht angelegt: Der aktuelle Stapel, sein Name und sein Schlüssel konnten nicht in %1 gespeichert werden: %2</translation>
    </message>
    <message numerus="yes">
        <source>Exam %1 made: %n sheets</source>
        <translation>
            <numerusform>Prüfung %1 angelegt: %n Bogen</numerusform>
            <numerusform>Prüfung %1 angelegt: %n Bögen</numerusform>
        </translation>
    </message>
    <message>
        <source>The exam could not keep its name: </source>
        <translation>Die Prüfung konnte ihren Namen nicht speichern: </translation>
    </message>
    <message>
        <source>Exam %1 closed. A scan now is outside any exam.</source>
        <translation>Prüfung %1 geschlossen. Ein Scan gehört jetzt zu keiner Prüfung.</translation>
    </message>
    <message>
        <source>%1 dropped</source>
        <translation>%1 gestrichen</translation>
    </message>
    <message>
        <source>Drop question</source>
        <translation>Frage streichen</translation>
    </message>
    <message>
        <source>Drop question %1</source>
        <translation>Frage %1 streichen</translation>
    </message>
    <message>
        <source>A dropped question gives no points and is left out of the points possible.</source>
        <translation>Eine gestrichene Frage bringt keine Punkte und zählt nicht zu den möglichen Punkten.</translation>
    </message>
    <message>
        <source>Save the key</source>
        <translation>Schlüssel speichern</translation>
    </message>
    <message>
        <source>The key was not saved: questions %1 still hold the sample key. Type the key in, open a key file or scan a key sheet first.</source>
        <translation>Der Schlüssel wurde nicht gespeichert: Die Fragen %1 enthalten noch den Beispielschlüssel. Geben Sie zuerst den Schlüssel ein, öffnen Sie eine Schlüsseldatei oder scannen Sie einen Schlüsselbogen.</translation>
    </message>
    <message>
        <source>Key saved to %1</source>
        <translation>Schlüssel unter %1 gespeichert</translation>
    </message>
    <message>
        <source>The key was saved to %1 with questions %2. Questions %3 of the range still hold the sample key and were not saved.</source>
        <translation>Der Schlüssel wurde mit den Fragen %2 unter %1 gespeichert. Die Fragen %3 des Bereichs enthalten noch den Beispielschlüssel und wurden nicht gespeichert.</translation>
    </message>
    <message>
        <source>The key was not saved.</source>
        <translation>Der Schlüssel wurde nicht gespeichert.</translation>
    </message>
    <message>
        <source>The key could not be saved to </source>
        <translation>Der Schlüssel konnte nicht gespeichert werden unter </translation>
    </message>
    <message>
        <source>No sheet can give this answer: a sheet reads A to E, Z for none or W for several.</source>
        <translation>Diese Antwort kann auf keinem Bogen vorkommen: Ein Bogen ergibt A bis E, Z für keine oder W für mehrere Markierungen.</translation>
    </message>
    <message>
        <source>Open key</source>
        <translation>Schlüssel öffnen</translation>
    </message>
    <message>
        <source>The key file could not be opened: </source>
        <translation>Die Schlüsseldatei konnte nicht geöffnet werden: </translation>
    </message>
    <message>
        <source>This file is too large to be a key file: </source>
        <translation>Diese Datei ist zu groß für eine Schlüsseldatei: </translation>
    </message>
    <message>
        <source>Key file is corrupted.</source>
        <translation>Die Schlüsseldatei ist beschädigt.</translation>
    </message>
    <message>
        <source>Key file is corrupted. %1 more corrupted lines were skipped.</source>
        <translation>Die Schlüsseldatei ist beschädigt. %1 weitere beschädigte Zeilen wurden übersprungen.</translation>
    </message>
    <message>
        <source>line %1: %2</source>
        <translation>Zeile %1: %2</translation>
    </message>
    <message>
        <source>The key file was not loaded: </source>
        <translation>Die Schlüsseldatei wurde nicht geladen: </translation>
    </message>
    <message>
        <source>Key: questions %1 loaded from %2</source>
        <translation>Schlüssel: Fragen %1 aus %2 geladen</translation>
    </message>
    <message>
        <source>The key file names a question more than once; the later line was loaded:
</source>
        <translation>Die Schlüsseldatei nennt eine Frage mehrmals; die spätere Zeile wurde geladen:
</translation>
    </message>
    <message>
        <source>Points must be numbers from %1 to %2:
</source>
        <translation>Punkte müssen Zahlen von %1 bis %2 sein:
</translation>
    </message>
    <message>
        <source>Open key answer</source>
        <translation>Schlüsselbogen öffnen</translation>
    </message>
    <message>
        <source>Unable to set the version. 
 Key sheet should have filled Version section. </source>
        <translation>Die Version kann nicht gesetzt werden. 
 Auf dem Schlüsselbogen sollte das Feld „Version“ ausgefüllt sein. </translation>
    </message>
    <message>
        <source>Form</source>
        <translation>Formular</translation>
    </message>
    <message>
        <source>&amp;Exam name:</source>
        <translation>&amp;Prüfungsname:</translation>
    </message>
    <message>
        <source>printed on the class report</source>
        <translation>wird auf dem Klassenbericht gedruckt</translation>
    </message>
    <message>
        <source>Student code</source>
        <translation>Schülercode</translation>
    </message>
    <message>
        <source>Answer</source>
        <translation>Antwort</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>Adjust sensitivity</source>
        <translation>Empfindlichkeit anpassen</translation>
    </message>
    <message>
        <source>Sensitivity</source>
        <translation>Empfindlichkeit</translation>
    </message>
    <message>
        <source>Create result on bubblesheet</source>
        <translation>Ergebnis auf den Antwortbogen schreiben</translation>
    </message>
    <message>
        <source>Score on sheet</source>
        <translation>Punktzahl auf dem Bogen</translation>
    </message>
    <message>
        <source>Mark correct answer on sheet</source>
        <translation>Richtige Antwort auf dem Bogen markieren</translation>
    </message>
    <message>
        <source>Date time stamp on sheet</source>
        <translation>Datum und Uhrzeit auf dem Bogen</translation>
    </message>
    <message>
        <source>Legend on sheet</source>
        <translation>Legende auf dem Bogen</translation>
    </message>
    <message>
        <source>Subject:</source>
        <translation>Fach:</translation>
    </message>
    <message>
        <source>Report</source>
        <translation>Bericht</translation>
    </message>
    <message>
        <source>Filter versions</source>
        <translation>Versionen filtern</translation>
    </message>
    <message>
        <source>Version A</source>
        <translation>Version A</translation>
    </message>
    <message>
        <source>Version B</source>
        <translation>Version B</translation>
    </message>
    <message>
        <source>Version C</source>
        <translation>Version C</translation>
    </message>
    <message>
        <source>Version D</source>
        <translation>Version D</translation>
    </message>
    <message>
        <source>Version E</source>
        <translation>Version E</translation>
    </message>
    <message>
        <source>Variant F</source>
        <translation>Variante F</translation>
    </message>
    <message>
        <source>Quiz range</source>
        <translation>Fragenbereich</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Anfang</translation>
    </message>
    <message>
        <source>End</source>
        <translation>Ende</translation>
    </message>
    <message>
        <source>Range</source>
        <translation>Bereich</translation>
    </message>
    <message>
        <source>Start scan</source>
        <translation>Scan starten</translation>
    </message>
    <message>
        <source>Reads every scan of a directory (Ctrl+R)</source>
        <translation>Liest jeden Scan eines Ordners (Strg+R)</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stopp</translation>
    </message>
    <message>
        <source>Ends the scan after the current sheet; what is done is kept (Esc)</source>
        <translation>Beendet den Scan nach dem aktuellen Bogen; bereits Erledigtes bleibt erhalten (Esc)</translation>
    </message>
    <message>
        <source>Get Sheet &gt;&gt;</source>
        <translation>Bogen holen &gt;&gt;</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>Only one exam and one key can be open at a time. Drop them one by one.</source>
        <translation>Es können nur eine Prüfung und ein Schlüssel zugleich geöffnet sein. Ziehen Sie sie einzeln herein.</translation>
    </message>
    <message>
        <source>Key loaded from </source>
        <translation>Schlüssel geladen aus </translation>
    </message>
</context>
<context>
    <name>FullView</name>
    <message>
        <source>Detailed report</source>
        <translation>Ausführlicher Bericht</translation>
    </message>
    <message>
        <source>Table</source>
        <translation>Tabelle</translation>
    </message>
    <message>
        <source>Plain text</source>
        <translation>Nur Text</translation>
    </message>
    <message>
        <source>Student-ID</source>
        <translation>Schülercode</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Datei</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Markvell</source>
        <translation>Markvell</translation>
    </message>
    <message>
        <source>Ready</source>
        <translation>Bereit</translation>
    </message>
    <message>
        <source>Ready. %1 doubtful reading%2 to review: View &gt; Review...</source>
        <translation>Bereit. %1 Detail%2 mit unsicherem Leseergebnis zu überprüfen: Ansicht &gt; Überprüfung...</translation>
    </message>
    <message>
        <source>The key table has changes that were not saved. Save them before closing?</source>
        <translation>Die Schlüsseltabelle enthält Änderungen, die nicht gespeichert wurden. Vor dem Schließen speichern?</translation>
    </message>
    <message>
        <source>Open the exam you worked on last time?
%1</source>
        <translation>Die zuletzt bearbeitete Prüfung öffnen?
%1</translation>
    </message>
    <message>
        <source>Open the key used last time?
%1</source>
        <translation>Den zuletzt verwendeten Schlüssel öffnen?
%1</translation>
    </message>
    <message>
        <source>Key loaded from </source>
        <translation>Schlüssel geladen aus </translation>
    </message>
    <message>
        <source>Files are damaged</source>
        <translation>Dateien sind beschädigt</translation>
    </message>
    <message>
        <source>Please download fresh installation. &lt;br&gt;</source>
        <translation>Bitte laden Sie das Installationspaket neu herunter. &lt;br&gt;</translation>
    </message>
    <message>
        <source>&lt;a href=&quot;http://</source>
        <translation>&lt;a href=&quot;http://</translation>
    </message>
    <message>
        <source>MainWindow</source>
        <translation>Hauptfenster</translation>
    </message>
    <message>
        <source>&amp;New exam...</source>
        <translation>&amp;Neue Prüfung...</translation>
    </message>
    <message>
        <source>Op&amp;en exam...</source>
        <translation>Prüfung ö&amp;ffnen...</translation>
    </message>
    <message>
        <source>C&amp;lose exam</source>
        <translation>Prüfung &amp;schließen</translation>
    </message>
    <message>
        <source>Scan &amp;files...</source>
        <translation>&amp;Dateien scannen...</translation>
    </message>
    <message>
        <source>Scan &amp;key...</source>
        <translation>Sc&amp;hlüsselbogen scannen...</translation>
    </message>
    <message>
        <source>&amp;Print blank sheet...</source>
        <translation>Leeren Bo&amp;gen drucken...</translation>
    </message>
    <message>
        <source>Save &amp;blank sheet as PDF...</source>
        <translation>Leeren Bogen als &amp;PDF speichern...</translation>
    </message>
    <message>
        <source>&amp;Open key ...</source>
        <translation>Schlüsse&amp;l öffnen ...</translation>
    </message>
    <message>
        <source>&amp;Save key ...</source>
        <translation>Schlüssel spei&amp;chern ...</translation>
    </message>
    <message>
        <source>Save scan resul&amp;t</source>
        <translation>Scan-&amp;Ergebnis speichern</translation>
    </message>
    <message>
        <source>Export &amp;responses...</source>
        <translation>&amp;Antworten exportieren...</translation>
    </message>
    <message>
        <source>Open class l&amp;ist...</source>
        <translation>&amp;Klassenliste öffnen...</translation>
    </message>
    <message>
        <source>Export gra&amp;des...</source>
        <translation>Bewer&amp;tungen exportieren...</translation>
    </message>
    <message>
        <source>Save &amp;class report...</source>
        <translation>Klassenbe&amp;richt speichern...</translation>
    </message>
    <message>
        <source>&amp;Grade again with the key</source>
        <translation>Mit dem Schlüssel neu be&amp;werten</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>&amp;Detailed Report</source>
        <translation>&amp;Ausführlicher Bericht</translation>
    </message>
    <message>
        <source>S&amp;hort Report</source>
        <translation>&amp;Kurzbericht</translation>
    </message>
    <message>
        <source>&amp;Review...</source>
        <translation>Über&amp;prüfung...</translation>
    </message>
    <message>
        <source>S&amp;tatistics</source>
        <translation>&amp;Statistik</translation>
    </message>
    <message>
        <source>Scanned &amp;pages</source>
        <translation>&amp;Gescannte Seiten</translation>
    </message>
    <message>
        <source>&amp;User Guide</source>
        <translation>&amp;Benutzerhandbuch</translation>
    </message>
    <message>
        <source>&amp;Restore defaults</source>
        <translation>&amp;Standardwerte wiederherstellen</translation>
    </message>
    <message>
        <source>Keeps the batch on hand, and every sheet, decision and key change after it, in an exam file that opens again later.</source>
        <translation>Bewahrt den Stapel auf, mit jedem Bogen, jeder Entscheidung und jeder Schlüsseländerung danach, in einer Prüfungsdatei, die sich später wieder öffnen lässt.</translation>
    </message>
    <message>
        <source>Its reports, review, statistics and exports come back without reading an image; scans add to it.</source>
        <translation>Berichte, Überprüfung, Statistik und Exporte sind wieder da, ohne ein Bild zu lesen; neue Scans kommen hinzu.</translation>
    </message>
    <message>
        <source>Reads PDF, TIFF, JPEG and PNG files from a scanner or copier, and HEIC photos; each page of a PDF or TIFF is a sheet.</source>
        <translation>Liest PDF-, TIFF-, JPEG- und PNG-Dateien eines Scanners oder Kopierers sowie HEIC-Fotos; jede Seite eines PDF oder TIFF ist ein Bogen.</translation>
    </message>
    <message>
        <source>The students of the class (CSV or TSV with a code and a name column): names in the reports, codes checked</source>
        <translation>Die Schüler der Klasse (CSV oder TSV mit einer Code- und einer Namensspalte): Namen in den Berichten, Codes geprüft</translation>
    </message>
    <message>
        <source>The class list back with each student&apos;s points, for the school&apos;s gradebook</source>
        <translation>Die Klassenliste mit den Punkten jedes Schülers, für das Notenbuch der Schule</translation>
    </message>
    <message>
        <source>Grades the last batch again with the key table as it is now, from the answers read; the images are not read again.</source>
        <translation>Bewertet den letzten Stapel neu mit der Schlüsseltabelle, wie sie jetzt ist, aus den gelesenen Antworten; die Bilder werden nicht erneut gelesen.</translation>
    </message>
    <message>
        <source>&amp;Support</source>
        <translation>&amp;Support</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>Ü&amp;ber</translation>
    </message>
    <message>
        <source>Sets the sensitivities, report options, versions and quiz range back to their defaults; the key stays.</source>
        <translation>Setzt Empfindlichkeiten, Berichtsoptionen, Versionen und Fragenbereich auf ihre Standardwerte zurück; der Schlüssel bleibt.</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Ansicht</translation>
    </message>
    <message>
        <source>&amp;Settings</source>
        <translation>&amp;Einstellungen</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>Open Recently &amp;Used</source>
        <translation>&amp;Zuletzt verwendet</translation>
    </message>
    <message>
        <source>%1 is no longer there, so it was taken off the list. Open it from where it is now with Open exam... or Open key ...</source>
        <translation>%1 ist nicht mehr vorhanden und wurde aus der Liste entfernt. Öffnen Sie die Datei an ihrem neuen Ort mit „Prüfung öffnen...“ oder „Schlüssel öffnen ...“.</translation>
    </message>
</context>
<context>
    <name>ReviewView</name>
    <message>
        <source>not read</source>
        <translation>nicht gelesen</translation>
    </message>
    <message>
        <source>version</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>student code</source>
        <translation>Schülercode</translation>
    </message>
    <message>
        <source>question %1</source>
        <translation>Frage %1</translation>
    </message>
    <message>
        <source>Review</source>
        <translation>Überprüfung</translation>
    </message>
    <message>
        <source>the right code, then Enter</source>
        <translation>den richtigen Code, dann Enter</translation>
    </message>
    <message>
        <source>As read</source>
        <translation>Wie gelesen</translation>
    </message>
    <message>
        <source>Take back</source>
        <translation>Zurücknehmen</translation>
    </message>
    <message>
        <source>Undo the decision on this entry: it is graded as read again (Backspace)</source>
        <translation>Entscheidung zu diesem Eintrag zurücknehmen: Er wird wieder wie gelesen bewertet (Rücktaste)</translation>
    </message>
    <message>
        <source>Ctrl+%1   %2</source>
        <translation>Strg+%1   %2</translation>
    </message>
    <message>
        <source>Ctrl+%1   %2   %3</source>
        <translation>Strg+%1   %2   %3</translation>
    </message>
    <message>
        <source>(no name)</source>
        <translation>(kein Name)</translation>
    </message>
    <message>
        <source>Ctrl+%1</source>
        <translation>Strg+%1</translation>
    </message>
    <message>
        <source>   (as likely as %1)</source>
        <translation>   (so wahrscheinlich wie %1)</translation>
    </message>
    <message>
        <source> · read </source>
        <translation> · gelesen </translation>
    </message>
    <message>
        <source> → kept as read</source>
        <translation> → wie gelesen übernommen</translation>
    </message>
    <message>
        <source>Nothing to review: every reading of the last batch was clear.</source>
        <translation>Nichts zu überprüfen: Jedes Leseergebnis des letzten Stapels war eindeutig.</translation>
    </message>
    <message>
        <source>(the file holds no picture to show)</source>
        <translation>(die Datei enthält kein anzeigbares Bild)</translation>
    </message>
    <message>
        <source>&lt;b&gt;%1&lt;/b&gt; — %2</source>
        <translation>&lt;b&gt;%1&lt;/b&gt; — %2</translation>
    </message>
    <message>
        <source>&lt;br&gt;student code %1</source>
        <translation>&lt;br&gt;Schülercode %1</translation>
    </message>
    <message>
        <source> — %1</source>
        <translation> — %1</translation>
    </message>
    <message>
        <source>&lt;br&gt;read: &lt;b&gt;%1&lt;/b&gt;</source>
        <translation>&lt;br&gt;gelesen: &lt;b&gt;%1&lt;/b&gt;</translation>
    </message>
    <message>
        <source>&lt;br&gt;decided: &lt;b&gt;%1&lt;/b&gt;</source>
        <translation>&lt;br&gt;entschieden: &lt;b&gt;%1&lt;/b&gt;</translation>
    </message>
    <message>
        <source>Type the right code and press Enter; arrow keys move between entries.</source>
        <translation>Geben Sie den richtigen Code ein und drücken Sie Enter; mit den Pfeiltasten wechseln Sie zwischen den Einträgen.</translation>
    </message>
    <message>
        <source>Ctrl+1 to Ctrl+%1: the likely code above, as the boxes read; or type the right code and press Enter; arrow keys move between entries.</source>
        <translation>Strg+1 bis Strg+%1: der wahrscheinliche Code oben, wie die Kästchen gelesen wurden; oder geben Sie den richtigen Code ein und drücken Sie Enter; mit den Pfeiltasten wechseln Sie zwischen den Einträgen.</translation>
    </message>
    <message>
        <source>Ctrl+1 to Ctrl+%1: the class list&apos;s code above; or type the right code and press Enter; arrow keys move between entries.</source>
        <translation>Strg+1 bis Strg+%1: der Code aus der Klassenliste oben; oder geben Sie den richtigen Code ein und drücken Sie Enter; mit den Pfeiltasten wechseln Sie zwischen den Einträgen.</translation>
    </message>
    <message>
        <source>A to E: the version · Enter: take it (or what was read) and go on</source>
        <translation>A bis E: die Version · Enter: übernehmen (oder das Gelesene) und weiter</translation>
    </message>
    <message>
        <source>This sheet could not be read: scan it again, or take its photo again. Enter: go on</source>
        <translation>Dieser Bogen konnte nicht gelesen werden: Scannen Sie ihn erneut oder fotografieren Sie ihn noch einmal. Enter: weiter</translation>
    </message>
    <message>
        <source>A box of this code is empty (%1): type the digits the student wrote, then Enter.</source>
        <translation>Ein Kästchen dieses Codes ist leer (%1): Geben Sie die Ziffern ein, die der Schüler geschrieben hat, dann Enter.</translation>
    </message>
    <message>
        <source>This code has %1 digits, not %2. Press Enter again to take it as it is.</source>
        <translation>Dieser Code hat %1 Ziffern, nicht %2. Drücken Sie erneut Enter, um ihn so zu übernehmen.</translation>
    </message>
    <message>
        <source>&lt;br&gt;set: &lt;b&gt;%1&lt;/b&gt; (Enter takes it)</source>
        <translation>&lt;br&gt;gesetzt: &lt;b&gt;%1&lt;/b&gt; (Enter übernimmt)</translation>
    </message>
</context>
<context>
    <name>SheetHeadingDialog</name>
    <message>
        <source>Blank sheet</source>
        <translation>Leerer Bogen</translation>
    </message>
    <message>
        <source>e.g. Physics 3b</source>
        <translation>z. B. Physik 3b</translation>
    </message>
    <message>
        <source>d MMM yyyy</source>
        <translation>dd.MM.yyyy</translation>
    </message>
    <message>
        <source>Printed in the sheet&apos;s title band, each on its line; both may be left empty.</source>
        <translation>Wird im Kopfbereich des Bogens gedruckt, jeweils in einer eigenen Zeile; beide dürfen leer bleiben.</translation>
    </message>
    <message>
        <source>&amp;Exam:</source>
        <translation>&amp;Prüfung:</translation>
    </message>
    <message>
        <source>&amp;Date:</source>
        <translation>&amp;Datum:</translation>
    </message>
</context>
<context>
    <name>ShortView</name>
    <message>
        <source>Short report</source>
        <translation>Kurzbericht</translation>
    </message>
    <message>
        <source>Table</source>
        <translation>Tabelle</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>Student-ID</source>
        <translation>Schülercode</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>Total score</source>
        <translation>Gesamtpunktzahl</translation>
    </message>
    <message>
        <source>Possible</source>
        <translation>Möglich</translation>
    </message>
    <message>
        <source>Percent</source>
        <translation>Prozent</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Datei</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>1 student on the list has no sheet</source>
        <translation>1 Schüler der Liste hat keinen Bogen</translation>
    </message>
    <message>
        <source>%1 students on the list have no sheet</source>
        <translation>%1 Schüler der Liste haben keinen Bogen</translation>
    </message>
</context>
<context>
    <name>Startup</name>
    <message>
        <source>Markvell</source>
        <translation>Markvell</translation>
    </message>
    <message>
        <source>%1 was not opened: Markvell opens exams (.exam), answer keys (.can) and class lists (.csv, .tsv, .txt). Read scans with File &gt; Scan files...</source>
        <translation>%1 wurde nicht geöffnet: Markvell öffnet Prüfungen (.exam), Antwortschlüssel (.can) und Klassenlisten (.csv, .tsv, .txt). Scans lesen Sie mit Datei &gt; Dateien scannen...</translation>
    </message>
</context>
<context>
    <name>StatisticsView</name>
    <message>
        <source>Sheets</source>
        <translation>Bögen</translation>
    </message>
    <message>
        <source>Statistics</source>
        <translation>Statistik</translation>
    </message>
    <message>
        <source>Version:</source>
        <translation>Version:</translation>
    </message>
    <message>
        <source>Click a question to see its options</source>
        <translation>Klicken Sie auf eine Frage, um ihre Optionen zu sehen</translation>
    </message>
    <message>
        <source>Statistics: %1</source>
        <translation>Statistik: %1</translation>
    </message>
    <message>
        <source>No graded sheets yet: scan a directory with a key first.</source>
        <translation>Noch keine bewerteten Bögen: Scannen Sie zuerst einen Ordner mit einem Schlüssel.</translation>
    </message>
    <message>
        <source>%1 (%2 sheets)</source>
        <translation>%1 (%2 Bögen)</translation>
    </message>
    <message>
        <source>Version </source>
        <translation>Version </translation>
    </message>
    <message>
        <source>All sheets</source>
        <translation>Alle Bögen</translation>
    </message>
    <message>
        <source>No totals to show</source>
        <translation>Keine Summen anzuzeigen</translation>
    </message>
    <message>
        <source>Totals of version %1: mean %2 of %3</source>
        <translation>Summen der Version %1: Mittelwert %2 von %3</translation>
    </message>
    <message>
        <source>Total points</source>
        <translation>Gesamtpunkte</translation>
    </message>
    <message>
        <source>The key&apos;s option</source>
        <translation>Option laut Schlüssel</translation>
    </message>
    <message>
        <source>Key</source>
        <translation>Schlüssel</translation>
    </message>
    <message>
        <source>Other options</source>
        <translation>Andere Optionen</translation>
    </message>
    <message>
        <source>Question %1: key %2, %3 right</source>
        <translation>Frage %1: Schlüssel %2, %3 richtig</translation>
    </message>
</context>
<context>
    <name>UserGuideView</name>
    <message>
        <source>Markvell user guide</source>
        <translation>Markvell-Benutzerhandbuch</translation>
    </message>
</context>
<context>
    <name>markvell</name>
    <message>
        <source>%1 MB</source>
        <translation>%1 MB</translation>
    </message>
    <message>
        <source>%1 bytes</source>
        <translation>%1 Bytes</translation>
    </message>
    <message>
        <source>it is a FIFO, not a regular file</source>
        <translation>es ist ein FIFO, keine reguläre Datei</translation>
    </message>
    <message>
        <source>it is a device, not a regular file</source>
        <translation>es ist ein Gerät, keine reguläre Datei</translation>
    </message>
    <message>
        <source>it is a directory, not a regular file</source>
        <translation>es ist ein Ordner, keine reguläre Datei</translation>
    </message>
    <message>
        <source>it is a socket, not a regular file</source>
        <translation>es ist ein Socket, keine reguläre Datei</translation>
    </message>
    <message>
        <source>it is not a regular file</source>
        <translation>es ist keine reguläre Datei</translation>
    </message>
    <message>
        <source>it is larger than %1</source>
        <translation>es ist größer als %1</translation>
    </message>
    <message>
        <source>it is a symbolic link to %1, which does not exist</source>
        <translation>es ist ein symbolischer Link auf das nicht vorhandene Ziel %1</translation>
    </message>
    <message>
        <source>it is a symbolic link that cannot be followed: %1</source>
        <translation>es ist ein symbolischer Link, dem nicht gefolgt werden kann: %1</translation>
    </message>
    <message>
        <source>The picture is %1 x %2 pixels, larger than a page at 1200 dpi; it was not read.</source>
        <translation>Das Bild hat %1 x %2 Pixel, mehr als eine Seite bei 1200 dpi; es wurde nicht gelesen.</translation>
    </message>
    <message>
        <source>upper left corner</source>
        <translation>obere linke Ecke</translation>
    </message>
    <message>
        <source>top edge</source>
        <translation>obere Kante</translation>
    </message>
    <message>
        <source>upper right corner</source>
        <translation>obere rechte Ecke</translation>
    </message>
    <message>
        <source>left edge</source>
        <translation>linke Kante</translation>
    </message>
    <message>
        <source>middle</source>
        <translation>Mitte</translation>
    </message>
    <message>
        <source>right edge</source>
        <translation>rechte Kante</translation>
    </message>
    <message>
        <source>lower left corner</source>
        <translation>untere linke Ecke</translation>
    </message>
    <message>
        <source>bottom edge</source>
        <translation>untere Kante</translation>
    </message>
    <message>
        <source>lower right corner</source>
        <translation>untere rechte Ecke</translation>
    </message>
    <message>
        <source>Sheet not found in the photo.</source>
        <translation>Bogen im Foto nicht gefunden.</translation>
    </message>
    <message>
        <source>The sheet runs off the %1 of the photo: take it again with the whole sheet in view.</source>
        <translation>Der Bogen ragt über das Foto hinaus (%1): Fotografieren Sie ihn erneut, mit dem ganzen Bogen im Bild.</translation>
    </message>
    <message>
        <source>top and bottom edges</source>
        <translation>obere und untere Kante</translation>
    </message>
    <message>
        <source>left and right edges</source>
        <translation>linke und rechte Kante</translation>
    </message>
    <message>
        <source>Sheet %1 not found in the photo.</source>
        <translation>Bogen %1 im Foto nicht gefunden.</translation>
    </message>
    <message>
        <source>Photo blurred, retake.</source>
        <translation>Foto unscharf, bitte neu aufnehmen.</translation>
    </message>
    <message>
        <source>The sheet&apos;s %1 is outside the photo: take it again with the whole sheet in view.</source>
        <translation>Ein Teil des Bogens liegt außerhalb des Fotos (%1): Fotografieren Sie ihn erneut, mit dem ganzen Bogen im Bild.</translation>
    </message>
    <message>
        <source>The sheet&apos;s print is out of place near its %1 (a fold, a hand over it?): take the photo again with the sheet flat and in full view.</source>
        <translation>Der Druck des Bogens ist verschoben (bei: %1 – ein Knick, eine Hand darüber?): Fotografieren Sie ihn erneut, flach und vollständig im Bild.</translation>
    </message>
    <message>
        <source>Warning: Files damaged or missing. Please, reinstall and try again</source>
        <translation>Warnung: Dateien beschädigt oder fehlend. Bitte installieren Sie das Programm neu und versuchen Sie es erneut</translation>
    </message>
    <message>
        <source>Some files are missing. Reinstall the appliction.</source>
        <translation>Einige Dateien fehlen. Installieren Sie die Anwendung neu.</translation>
    </message>
    <message>
        <source>Pages of .%1 files cannot be read here.</source>
        <translation>Seiten von .%1-Dateien können hier nicht gelesen werden.</translation>
    </message>
    <message>
        <source>The file is larger than %1 MB, too large for a scanned sheet; it was not read.</source>
        <translation>Die Datei ist größer als %1 MB, zu groß für einen gescannten Bogen; sie wurde nicht gelesen.</translation>
    </message>
    <message>
        <source>The file cannot be read: %1.</source>
        <translation>Die Datei kann nicht gelesen werden: %1.</translation>
    </message>
    <message>
        <source>The file is truncated: its end is missing.</source>
        <translation>Die Datei ist abgeschnitten: Ihr Ende fehlt.</translation>
    </message>
    <message>
        <source>The file is no JPEG, PNG or TIFF picture.</source>
        <translation>Die Datei ist kein JPEG-, PNG- oder TIFF-Bild.</translation>
    </message>
    <message>
        <source>The file&apos;s header is damaged.</source>
        <translation>Der Dateikopf ist beschädigt.</translation>
    </message>
    <message>
        <source>The photo may hold more sheets than were read: photograph a few at a time. </source>
        <translation>Das Foto enthält möglicherweise mehr Bögen, als gelesen wurden: Fotografieren Sie nur wenige auf einmal. </translation>
    </message>
    <message>
        <source>Bubblesheet file is corrupted. </source>
        <translation>Die Antwortbogen-Datei ist beschädigt. </translation>
    </message>
    <message>
        <source>Too small picture ...</source>
        <translation>Bild zu klein ...</translation>
    </message>
    <message>
        <source>The sheet&apos;s border was not found. </source>
        <translation>Der Rand des Bogens wurde nicht gefunden. </translation>
    </message>
    <message>
        <source>The sheet could not be read (%1). </source>
        <translation>Der Bogen konnte nicht gelesen werden (%1). </translation>
    </message>
    <message>
        <source>The TIFF file has no page %1.</source>
        <translation>Die TIFF-Datei hat keine Seite %1.</translation>
    </message>
    <message>
        <source>Page %1 of the TIFF file is damaged.</source>
        <translation>Seite %1 der TIFF-Datei ist beschädigt.</translation>
    </message>
    <message>
        <source>Page %1 of the TIFF file cannot be decoded.</source>
        <translation>Seite %1 der TIFF-Datei kann nicht dekodiert werden.</translation>
    </message>
    <message>
        <source>Version A</source>
        <translation>Version A</translation>
    </message>
    <message>
        <source>Version B</source>
        <translation>Version B</translation>
    </message>
    <message>
        <source>Version C</source>
        <translation>Version C</translation>
    </message>
    <message>
        <source>Version D</source>
        <translation>Version D</translation>
    </message>
    <message>
        <source>Version E</source>
        <translation>Version E</translation>
    </message>
    <message>
        <source>Version F</source>
        <translation>Version F</translation>
    </message>
    <message>
        <source>The key table still holds the sample key (A B C D E A for every question).</source>
        <translation>Die Schlüsseltabelle enthält noch den Beispielschlüssel (A B C D E A für jede Frage).</translation>
    </message>
    <message>
        <source>question %1 of version %2 (&quot;%3&quot;)</source>
        <translation>Frage %1 von Version %2 („%3“)</translation>
    </message>
    <message>
        <source>%1 key answers can never match a sheet, which reads A to E, Z or W: %2%3</source>
        <translation>%1 Schlüsselantworten können nie zu einem Bogen passen, der A bis E, Z oder W ergibt: %2%3</translation>
    </message>
    <message>
        <source>question %1: Score &quot;%2&quot;</source>
        <translation>Frage %1: Score „%2“</translation>
    </message>
    <message>
        <source>question %1: Specific &quot;%2&quot;</source>
        <translation>Frage %1: Specific „%2“</translation>
    </message>
    <message>
        <source>the points &quot;%1&quot; are not a number from %2 to %3</source>
        <translation>die Punkte „%1“ sind keine Zahl von %2 bis %3</translation>
    </message>
    <message>
        <source>question %1 is given twice, on lines %2 and %3</source>
        <translation>Frage %1 kommt doppelt vor, in den Zeilen %2 und %3</translation>
    </message>
    <message>
        <source>a carriage return inside the line (lines end with LF or CR LF)</source>
        <translation>ein Wagenrücklauf innerhalb der Zeile (Zeilen enden mit LF oder CR LF)</translation>
    </message>
    <message>
        <source>a tab (fields are separated by single blanks)</source>
        <translation>ein Tabulator (Felder werden durch einzelne Leerzeichen getrennt)</translation>
    </message>
    <message>
        <source>%1 fields separated by single blanks instead of 9 (a tenth may only be &quot;%2&quot;)</source>
        <translation>%1 durch einzelne Leerzeichen getrennte Felder statt 9 (ein zehntes darf nur „%2“ sein)</translation>
    </message>
    <message>
        <source>the question number &quot;%1&quot; is not one of 1 to %2</source>
        <translation>die Fragennummer „%1“ liegt nicht zwischen 1 und %2</translation>
    </message>
    <message>
        <source>is not UTF-8 text</source>
        <translation>ist kein UTF-8-Text</translation>
    </message>
    <message>
        <source>the answer &quot;%1&quot; of version %2 can never match a sheet</source>
        <translation>die Antwort „%1“ von Version %2 kann nie zu einem Bogen passen</translation>
    </message>
    <message>
        <source>holds no key lines</source>
        <translation>enthält keine Schlüsselzeilen</translation>
    </message>
    <message>
        <source>holds no question of the range %1-%2</source>
        <translation>enthält keine Frage des Bereichs %1-%2</translation>
    </message>
    <message>
        <source>dropped</source>
        <translation>gestrichen</translation>
    </message>
    <message>
        <source>very hard</source>
        <translation>sehr schwer</translation>
    </message>
    <message>
        <source>very easy</source>
        <translation>sehr leicht</translation>
    </message>
    <message>
        <source>negative discrimination</source>
        <translation>negative Trennschärfe</translation>
    </message>
    <message>
        <source>weak discrimination</source>
        <translation>schwache Trennschärfe</translation>
    </message>
    <message>
        <source>option %1 beats the key in the upper group</source>
        <translation>Option %1 übertrifft den Schlüssel in der oberen Gruppe</translation>
    </message>
    <message>
        <source>no one answered</source>
        <translation>niemand hat geantwortet</translation>
    </message>
    <message>
        <source>no right answer in the key</source>
        <translation>keine richtige Antwort im Schlüssel</translation>
    </message>
    <message>
        <source>n/a</source>
        <translation>k. A.</translation>
    </message>
    <message>
        <source>not defined</source>
        <translation>nicht definiert</translation>
    </message>
    <message>
        <source>Cronbach&apos;s alpha</source>
        <translation>Cronbachs Alpha</translation>
    </message>
    <message>
        <source>KR-20</source>
        <translation>KR-20</translation>
    </message>
    <message>
        <source>none</source>
        <translation>keine</translation>
    </message>
    <message>
        <source>several</source>
        <translation>mehrere</translation>
    </message>
    <message>
        <source>Question</source>
        <translation>Frage</translation>
    </message>
    <message>
        <source>Key</source>
        <translation>Schlüssel</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Richtig</translation>
    </message>
    <message>
        <source>Point-biserial</source>
        <translation>Punktbiserial</translation>
    </message>
    <message>
        <source>Upper-lower</source>
        <translation>Oben-unten</translation>
    </message>
    <message>
        <source>Flags</source>
        <translation>Hinweise</translation>
    </message>
    <message>
        <source>Sheets</source>
        <translation>Bögen</translation>
    </message>
    <message>
        <source>Possible</source>
        <translation>Möglich</translation>
    </message>
    <message>
        <source>Mean</source>
        <translation>Mittelwert</translation>
    </message>
    <message>
        <source>Median</source>
        <translation>Median</translation>
    </message>
    <message>
        <source>Standard deviation</source>
        <translation>Standardabweichung</translation>
    </message>
    <message>
        <source>Lowest</source>
        <translation>Minimum</translation>
    </message>
    <message>
        <source>Highest</source>
        <translation>Maximum</translation>
    </message>
    <message>
        <source>Reliability</source>
        <translation>Reliabilität</translation>
    </message>
    <message>
        <source>it is empty</source>
        <translation>er ist leer</translation>
    </message>
    <message>
        <source>it holds characters other than the digits 0 to 9</source>
        <translation>er enthält andere Zeichen als die Ziffern 0 bis 9</translation>
    </message>
    <message>
        <source>it has %1 digits</source>
        <translation>er hat %1 Ziffern</translation>
    </message>
    <message>
        <source>the text is not valid UTF-16</source>
        <translation>der Text ist kein gültiges UTF-16</translation>
    </message>
    <message>
        <source>the text is UTF-16 without a byte-order mark, and it is not valid UTF-16; save the class list as UTF-8 CSV</source>
        <translation>der Text ist UTF-16 ohne Byte-Order-Mark und kein gültiges UTF-16; speichern Sie die Klassenliste als UTF-8-CSV</translation>
    </message>
    <message>
        <source>line %1: the text is not UTF-8; save the class list as UTF-8 CSV</source>
        <translation>Zeile %1: Der Text ist kein UTF-8; speichern Sie die Klassenliste als UTF-8-CSV</translation>
    </message>
    <message>
        <source>line %1: the text holds a NUL byte, which is no text; save the class list as UTF-8 CSV</source>
        <translation>Zeile %1: Der Text enthält ein NUL-Byte, das kein Text ist; speichern Sie die Klassenliste als UTF-8-CSV</translation>
    </message>
    <message>
        <source>line %1: the text holds the control character U+%2, which is no text; save the class list as UTF-8 CSV</source>
        <translation>Zeile %1: Der Text enthält das Steuerzeichen U+%2, das kein Text ist; speichern Sie die Klassenliste als UTF-8-CSV</translation>
    </message>
    <message>
        <source>line %1: the columns %2 are each headed &quot;%3&quot;; choose one by its number (as &quot;#%4&quot;) or rename the others</source>
        <translation>Zeile %1: Die Spalten %2 sind alle mit „%3“ überschrieben; wählen Sie eine über ihre Nummer (als &quot;#%4&quot;) oder benennen Sie die anderen um</translation>
    </message>
    <message>
        <source>line %1: no column %2: the header has %3 columns</source>
        <translation>Zeile %1: keine Spalte %2: Die Kopfzeile hat %3 Spalten</translation>
    </message>
    <message>
        <source>line %1: no column &quot;%2&quot; in the header</source>
        <translation>Zeile %1: keine Spalte „%2“ in der Kopfzeile</translation>
    </message>
    <message>
        <source>it is larger than 10 MB: no class list</source>
        <translation>sie ist größer als 10 MB: keine Klassenliste</translation>
    </message>
    <message>
        <source>the class list is empty: it has no header row</source>
        <translation>die Klassenliste ist leer: Sie hat keine Kopfzeile</translation>
    </message>
    <message>
        <source>line %1: no code column: the header has none of %2; head the column of the codes so</source>
        <translation>Zeile %1: keine Code-Spalte: Die Kopfzeile enthält keinen der Namen %2; überschreiben Sie die Spalte mit den Codes entsprechend</translation>
    </message>
    <message>
        <source>line %1: the columns %2 could each hold the codes; choose one by its exact name or its number (as &quot;#%3&quot;), or rename the others</source>
        <translation>Zeile %1: Die Spalten %2 könnten jeweils die Codes enthalten; wählen Sie eine über ihren genauen Namen oder ihre Nummer (als &quot;#%3&quot;) oder benennen Sie die anderen um</translation>
    </message>
    <message>
        <source>line %1 has %2 fields, the header %3</source>
        <translation>Zeile %1 hat %2 Felder, die Kopfzeile %3</translation>
    </message>
    <message>
        <source>line %1: column %2 holds %3 characters, more than the %4 a class list takes</source>
        <translation>Zeile %1: Spalte %2 enthält %3 Zeichen, mehr als die %4, die eine Klassenliste aufnimmt</translation>
    </message>
    <message>
        <source>line %1: the code is not 1 to 8 digits (%2)</source>
        <translation>Zeile %1: Der Code besteht nicht aus 1 bis 8 Ziffern (%2)</translation>
    </message>
    <message>
        <source>line %1: the code %2 is on line %3 already</source>
        <translation>Zeile %1: Der Code %2 steht bereits in Zeile %3</translation>
    </message>
    <message>
        <source>line %1 is the header and no student follows it: the class list has no students</source>
        <translation>Zeile %1 ist die Kopfzeile, und ihr folgt kein Schüler: Die Klassenliste enthält keine Schüler</translation>
    </message>
    <message>
        <source>%1 is larger than 10 MB: no class list</source>
        <translation>%1 ist größer als 10 MB: keine Klassenliste</translation>
    </message>
    <message>
        <source>cannot read the class list %1: %2</source>
        <translation>die Klassenliste %1 kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>1 student on the list has no sheet</source>
        <translation>1 Schüler der Liste hat keinen Bogen</translation>
    </message>
    <message>
        <source>%1 students on the list have no sheet</source>
        <translation>%1 Schüler der Liste haben keinen Bogen</translation>
    </message>
    <message>
        <source>entry %1: </source>
        <translation>Eintrag %1: </translation>
    </message>
    <message>
        <source>not an object</source>
        <translation>kein Objekt</translation>
    </message>
    <message>
        <source>unknown field &quot;%1&quot;</source>
        <translation>unbekanntes Feld &quot;%1&quot;</translation>
    </message>
    <message>
        <source>&quot;file&quot; must be the name of a scan</source>
        <translation>&quot;file&quot; muss der Name eines Scans sein</translation>
    </message>
    <message>
        <source>&quot;sha256&quot; must be 64 lower-case hex digits</source>
        <translation>&quot;sha256&quot; muss aus 64 Hexadezimalziffern in Kleinbuchstaben bestehen</translation>
    </message>
    <message>
        <source>&quot;version&quot; must be one of A to E</source>
        <translation>&quot;version&quot; muss A bis E sein</translation>
    </message>
    <message>
        <source>&quot;code&quot; must be 1 to 8 digits</source>
        <translation>&quot;code&quot; muss aus 1 bis 8 Ziffern bestehen</translation>
    </message>
    <message>
        <source>question &quot;%1&quot; is not 1 to %2</source>
        <translation>Frage &quot;%1&quot; liegt nicht zwischen 1 und %2</translation>
    </message>
    <message>
        <source>the answer of question %1 must be A to E, Z or W</source>
        <translation>die Antwort auf Frage %1 muss A bis E, Z oder W sein</translation>
    </message>
    <message>
        <source>larger than %1 bytes</source>
        <translation>größer als %1 Bytes</translation>
    </message>
    <message>
        <source>the name &quot;%1&quot; is given twice in one object (byte %2)</source>
        <translation>der Name &quot;%1&quot; kommt in einem Objekt doppelt vor (Byte %2)</translation>
    </message>
    <message>
        <source>not JSON (%1 at byte %2)</source>
        <translation>kein JSON (%1 bei Byte %2)</translation>
    </message>
    <message>
        <source>not a JSON object</source>
        <translation>kein JSON-Objekt</translation>
    </message>
    <message>
        <source>&quot;%1&quot; must be %2</source>
        <translation>&quot;%1&quot; muss %2 sein</translation>
    </message>
    <message>
        <source>&quot;scans&quot; must be a list</source>
        <translation>&quot;scans&quot; muss eine Liste sein</translation>
    </message>
    <message>
        <source>entry %1: &quot;%2&quot; is corrected twice</source>
        <translation>Eintrag %1: &quot;%2&quot; wird doppelt korrigiert</translation>
    </message>
    <message>
        <source>%1: larger than %2 bytes</source>
        <translation>%1: größer als %2 Bytes</translation>
    </message>
    <message>
        <source>%1: the scan has changed since it was corrected</source>
        <translation>%1: Der Scan wurde seit der Korrektur geändert</translation>
    </message>
    <message>
        <source>%1: there is no such scan</source>
        <translation>%1: Diesen Scan gibt es nicht</translation>
    </message>
    <message>
        <source>%1 sheets in one picture: only the first was read; give each sheet a photo or a page of its own. </source>
        <translation>%1 Bögen in einem Bild: Nur der erste wurde gelesen; geben Sie jedem Bogen ein eigenes Foto oder eine eigene Seite. </translation>
    </message>
    <message>
        <source>The sheet could not be graded (%1). </source>
        <translation>Der Bogen konnte nicht bewertet werden (%1). </translation>
    </message>
    <message>
        <source>it is a link to a file that is not there</source>
        <translation>es ist ein Link auf eine Datei, die nicht vorhanden ist</translation>
    </message>
    <message>
        <source>The HEIC/HEIF photo would decode to more than a page at 1200 dpi; it was not read.</source>
        <translation>Das HEIC/HEIF-Foto wäre dekodiert größer als eine Seite bei 1200 dpi; es wurde nicht gelesen.</translation>
    </message>
    <message>
        <source>The HEIC/HEIF photo cannot be decoded (%1).</source>
        <translation>Das HEIC/HEIF-Foto kann nicht dekodiert werden (%1).</translation>
    </message>
    <message>
        <source>The HEIC/HEIF photo cannot be decoded (out of memory).</source>
        <translation>Das HEIC/HEIF-Foto kann nicht dekodiert werden (nicht genügend Speicher).</translation>
    </message>
    <message>
        <source>The HEIC/HEIF photo holds no picture.</source>
        <translation>Das HEIC/HEIF-Foto enthält kein Bild.</translation>
    </message>
    <message>
        <source>HEIC/HEIF photos need libheif, which this program was built without: install libheif-dev (Debian) and build it again, or save the photo as JPEG.</source>
        <translation>HEIC/HEIF-Fotos benötigen libheif, ohne das dieses Programm erstellt wurde: Installieren Sie libheif-dev (Debian) und erstellen Sie das Programm neu, oder speichern Sie das Foto als JPEG.</translation>
    </message>
    <message>
        <source>The file is larger than %1 MB, too large for a photo of a sheet; it was not read.</source>
        <translation>Die Datei ist größer als %1 MB, zu groß für ein Foto eines Bogens; sie wurde nicht gelesen.</translation>
    </message>
    <message>
        <source>The page is %1 x %2 mm, not shaped like an A4 or Letter sheet; it was drawn at %3 dpi.</source>
        <translation>Die Seite misst %1 x %2 mm und hat nicht die Form eines A4- oder Letter-Blatts; sie wurde mit %3 dpi gerendert.</translation>
    </message>
    <message>
        <source>The PDF file is damaged or is no PDF.</source>
        <translation>Die PDF-Datei ist beschädigt oder keine PDF-Datei.</translation>
    </message>
    <message>
        <source>The PDF file cannot be read.</source>
        <translation>Die PDF-Datei kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>The PDF file is protected by a password; save it from the scanner without one.</source>
        <translation>Die PDF-Datei ist passwortgeschützt; speichern Sie sie am Scanner ohne Passwort.</translation>
    </message>
    <message>
        <source>The PDF file has no page %1.</source>
        <translation>Die PDF-Datei hat keine Seite %1.</translation>
    </message>
    <message>
        <source>Page %1 of the PDF file is damaged.</source>
        <translation>Seite %1 der PDF-Datei ist beschädigt.</translation>
    </message>
    <message>
        <source>Page %1 of the PDF file cannot be drawn.</source>
        <translation>Seite %1 der PDF-Datei kann nicht gerendert werden.</translation>
    </message>
    <message>
        <source>The TIFF file cannot be read or holds no page.</source>
        <translation>Die TIFF-Datei kann nicht gelesen werden oder enthält keine Seite.</translation>
    </message>
    <message>
        <source>The PDF file has no pages.</source>
        <translation>Die PDF-Datei hat keine Seiten.</translation>
    </message>
    <message>
        <source>Only PDF, TIFF, JPEG, PNG and HEIC files hold scanned sheets.</source>
        <translation>Nur PDF-, TIFF-, JPEG-, PNG- und HEIC-Dateien enthalten gescannte Bögen.</translation>
    </message>
    <message>
        <source>the database refused the change</source>
        <translation>die Datenbank hat die Änderung abgelehnt</translation>
    </message>
    <message>
        <source>a file appeared there meanwhile, or the folder cannot be written</source>
        <translation>inzwischen ist dort eine Datei entstanden, oder der Ordner ist nicht beschreibbar</translation>
    </message>
    <message>
        <source>The exam %1 could not be created: %2</source>
        <translation>Die Prüfung %1 konnte nicht angelegt werden: %2</translation>
    </message>
    <message>
        <source>the exam did not take the run</source>
        <translation>die Prüfung hat den Scanvorgang nicht angenommen</translation>
    </message>
    <message>
        <source>1 sheet</source>
        <translation>1 Bogen</translation>
    </message>
    <message>
        <source>%1 sheets</source>
        <translation>%1 Bögen</translation>
    </message>
    <message>
        <source>No sheet was graded, so there are no statistics to report.</source>
        <translation>Es wurde kein Bogen bewertet, daher gibt es keine Statistik.</translation>
    </message>
    <message>
        <source>Summary</source>
        <translation>Zusammenfassung</translation>
    </message>
    <message>
        <source>No sheet has a version, so no question has statistics.</source>
        <translation>Kein Bogen hat eine Version, daher hat keine Frage eine Statistik.</translation>
    </message>
    <message>
        <source>Class report — page %1 of %2</source>
        <translation>Klassenbericht — Seite %1 von %2</translation>
    </message>
    <message>
        <source>Class report — page %1</source>
        <translation>Klassenbericht — Seite %1</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Version %1</translation>
    </message>
    <message>
        <source>All sheets</source>
        <translation>Alle Bögen</translation>
    </message>
    <message>
        <source>Total points</source>
        <translation>Gesamtpunkte</translation>
    </message>
    <message>
        <source>Version %1 — %2</source>
        <translation>Version %1 — %2</translation>
    </message>
    <message>
        <source>No question of this version was graded.</source>
        <translation>Keine Frage dieser Version wurde bewertet.</translation>
    </message>
    <message>
        <source>Version %1, continued</source>
        <translation>Version %1, Fortsetzung</translation>
    </message>
    <message>
        <source>Class report</source>
        <translation>Klassenbericht</translation>
    </message>
    <message>
        <source>Class report: %1</source>
        <translation>Klassenbericht: %1</translation>
    </message>
    <message>
        <source>the report could not be drawn (no graphical application)</source>
        <translation>der Bericht konnte nicht gezeichnet werden (keine grafische Anwendung)</translation>
    </message>
</context>
</TS>

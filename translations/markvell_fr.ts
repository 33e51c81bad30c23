<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>Dialog</name>
    <message>
        <source>About</source>
        <translation>À propos</translation>
    </message>
</context>
<context>
    <name>Exam</name>
    <message>
        <source>%1 is damaged and was not opened (its settings or key cannot be read). Nothing was written to it.</source>
        <translation>%1 est endommagé et n&apos;a pas été ouvert (ses paramètres ou son corrigé sont illisibles). Rien n&apos;y a été écrit.</translation>
    </message>
    <message>
        <source>%1 is damaged and was not opened (a decision on %2 cannot be read: %3). Nothing was written to it.</source>
        <translation>%1 est endommagé et n&apos;a pas été ouvert (une décision sur %2 est illisible&#xa0;: %3). Rien n&apos;y a été écrit.</translation>
    </message>
    <message>
        <source>%1 is damaged and was not opened (its class list cannot be read). Nothing was written to it.</source>
        <translation>%1 est endommagé et n&apos;a pas été ouvert (sa liste de classe est illisible). Rien n&apos;y a été écrit.</translation>
    </message>
    <message>
        <source>The class list kept in %1 was not taken: %2. Open the class list again once it is fixed.</source>
        <translation>La liste de classe conservée dans %1 n&apos;a pas été reprise&#xa0;: %2. Rouvrez la liste de classe une fois qu&apos;elle est corrigée.</translation>
    </message>
    <message>
        <source>%1 is damaged and was not opened (sheet %2 cannot be read). Nothing was written to it.</source>
        <translation>%1 est endommagé et n&apos;a pas été ouvert (la feuille %2 est illisible). Rien n&apos;y a été écrit.</translation>
    </message>
    <message>
        <source>Its record in the exam was changed outside this program; read it again from its scan.</source>
        <translation>Son enregistrement dans l&apos;examen a été modifié en dehors de ce programme&#xa0;; relisez la feuille à partir de sa numérisation.</translation>
    </message>
    <message>
        <source>it holds no sheet</source>
        <translation>il ne contient aucune feuille</translation>
    </message>
    <message>
        <source>it holds one sheet, %1</source>
        <translation>il contient une feuille, %1</translation>
    </message>
    <message>
        <source>it holds %1 sheets, the last %2</source>
        <translation>il contient %1 feuilles, la dernière %2</translation>
    </message>
    <message>
        <source>The last run recording into %1 (begun %2) did not end: %3. Read its scans again to complete it.</source>
        <translation>La dernière analyse enregistrée dans %1 (commencée le %2) ne s&apos;est pas terminée&#xa0;: %3. Relisez ses numérisations pour la compléter.</translation>
    </message>
    <message>
        <source>%1: the records of %2 were changed outside this program (they fail their checksum). Those sheets are not graded until they are read again from their scans.</source>
        <translation>%1&#xa0;: les enregistrements de %2 ont été modifiés en dehors de ce programme (leur somme de contrôle ne correspond pas). Ces feuilles ne sont pas notées tant qu&apos;elles n&apos;ont pas été relues à partir de leurs numérisations.</translation>
    </message>
    <message>
        <source>a sheet that was not read has nothing to decide on</source>
        <translation>une feuille qui n&apos;a pas été lue ne laisse rien à décider</translation>
    </message>
    <message>
        <source>%1 has changed since it was read; scan the directory again.</source>
        <translation>%1 a changé depuis sa lecture&#xa0;; analysez à nouveau le dossier.</translation>
    </message>
    <message>
        <source>%1, scanned %2</source>
        <translation>%1, numérisé le %2</translation>
    </message>
    <message>
        <source>decided in the review</source>
        <translation>décidé lors de la vérification</translation>
    </message>
</context>
<context>
    <name>ExamFile</name>
    <message>
        <source>%1 is not a file.</source>
        <translation>%1 n&apos;est pas un fichier.</translation>
    </message>
    <message>
        <source>There is no exam %1.</source>
        <translation>L&apos;examen %1 n&apos;existe pas.</translation>
    </message>
    <message>
        <source>%1 is open in another program (%2, process %3 on %4): it is shown read-only, and nothing can be changed here until that program closes it.</source>
        <translation>%1 est ouvert dans un autre programme (%2, processus %3 sur %4)&#xa0;: il est affiché en lecture seule, et rien ne peut y être modifié ici tant que ce programme ne l&apos;a pas fermé.</translation>
    </message>
    <message>
        <source>%1 is shown read-only: its lock file %2 is held but names no program. Close any other program that has this exam open; if there is none, delete %2 and open the exam again.</source>
        <translation>%1 est affiché en lecture seule&#xa0;: son fichier de verrou %2 est pris, mais n&apos;indique aucun programme. Fermez tout autre programme dans lequel cet examen est ouvert&#xa0;; s&apos;il n&apos;y en a aucun, supprimez %2 et rouvrez l&apos;examen.</translation>
    </message>
    <message>
        <source>%1 is shown read-only: its lock file %2 cannot be made (is the folder writable?). To change the exam, copy it to a folder you may write.</source>
        <translation>%1 est affiché en lecture seule&#xa0;: son fichier de verrou %2 ne peut pas être créé (le dossier est-il accessible en écriture&#xa0;?). Pour modifier l&apos;examen, copiez-le dans un dossier où vous avez le droit d&apos;écrire.</translation>
    </message>
    <message>
        <source>%1 is open in another program under another name (a link to the same file): it is shown read-only, and nothing can be changed here until that program closes it.</source>
        <translation>%1 est ouvert dans un autre programme sous un autre nom (un lien vers le même fichier)&#xa0;: il est affiché en lecture seule, et rien ne peut y être modifié ici tant que ce programme ne l&apos;a pas fermé.</translation>
    </message>
    <message>
        <source>%1 is read-only: this user may not write the file, so it is shown read-only and nothing can be changed here. To change it, make the file writable, or copy it.</source>
        <translation>%1 est en lecture seule&#xa0;: cet utilisateur n&apos;a pas le droit d&apos;écrire dans le fichier&#xa0;; il est donc affiché en lecture seule et rien ne peut y être modifié ici. Pour le modifier, rendez le fichier accessible en écriture, ou copiez-le.</translation>
    </message>
    <message>
        <source>%1 cannot be opened: %2</source>
        <translation>%1 ne peut pas être ouvert&#xa0;: %2</translation>
    </message>
    <message>
        <source>%1 was replaced while it was being opened; open it again.</source>
        <translation>%1 a été remplacé pendant son ouverture&#xa0;; rouvrez-le.</translation>
    </message>
    <message>
        <source>%1 is not an exam file (it is no database).</source>
        <translation>%1 n&apos;est pas un fichier d&apos;examen (ce n&apos;est pas une base de données).</translation>
    </message>
    <message>
        <source>%1 is damaged and was not opened (%2). Nothing was written to it.</source>
        <translation>%1 est endommagé et n&apos;a pas été ouvert (%2). Rien n&apos;y a été écrit.</translation>
    </message>
    <message>
        <source>%1 is not an exam file of this program.</source>
        <translation>%1 n&apos;est pas un fichier d&apos;examen de ce programme.</translation>
    </message>
    <message>
        <source>%1 was written by a newer version of this program (exam format %2; this one reads up to %3). Open it there, or update this program.</source>
        <translation>%1 a été écrit par une version plus récente de ce programme (format d&apos;examen %2&#xa0;; celle-ci lit jusqu&apos;au format %3). Ouvrez-le avec cette version-là, ou mettez ce programme à jour.</translation>
    </message>
    <message>
        <source>%1 is damaged and was not opened (its tables are not those of an exam). Nothing was written to it.</source>
        <translation>%1 est endommagé et n&apos;a pas été ouvert (ses tables ne sont pas celles d&apos;un examen). Rien n&apos;y a été écrit.</translation>
    </message>
    <message>
        <source>%1 is damaged and was not opened (it holds what no exam of this program holds: %2). Nothing was written to it.</source>
        <translation>%1 est endommagé et n&apos;a pas été ouvert (il contient ce qu&apos;aucun examen de ce programme ne contient&#xa0;: %2). Rien n&apos;y a été écrit.</translation>
    </message>
    <message>
        <source>%1 sheets, more than the %2 an exam may hold</source>
        <translation>%1 feuilles, plus que les %2 qu&apos;un examen peut contenir</translation>
    </message>
    <message>
        <source>a sheet&apos;s reading of %1 bytes</source>
        <translation>une lecture de feuille de %1 octets</translation>
    </message>
    <message>
        <source>%1 bytes of readings in all</source>
        <translation>%1 octets de lectures au total</translation>
    </message>
    <message>
        <source>a sheet&apos;s pictures of %1 bytes</source>
        <translation>des images de feuille de %1 octets</translation>
    </message>
    <message>
        <source>%1 decisions, more than the %2 an exam may hold</source>
        <translation>%1 décisions, plus que les %2 qu&apos;un examen peut contenir</translation>
    </message>
    <message>
        <source>a decision, settings or key of more than %1 bytes</source>
        <translation>une décision, des paramètres ou un corrigé de plus de %1 octets</translation>
    </message>
    <message>
        <source>a class list of more than %1 bytes</source>
        <translation>une liste de classe de plus de %1 octets</translation>
    </message>
    <message>
        <source>%1 is damaged and was not opened (it claims %2). Nothing was written to it.</source>
        <translation>%1 est endommagé et n&apos;a pas été ouvert (il indique %2). Rien n&apos;y a été écrit.</translation>
    </message>
    <message>
        <source>it is larger than an exam keeps (%1 bytes)</source>
        <translation>il dépasse la taille qu&apos;un examen conserve (%1 octets)</translation>
    </message>
    <message>
        <source>%1 could not be brought to this version&apos;s exam format: %2</source>
        <translation>%1 n&apos;a pas pu être converti au format d&apos;examen de cette version&#xa0;: %2</translation>
    </message>
    <message>
        <source>the sheet is past what an exam keeps (%1 sheets, %2 bytes a reading)</source>
        <translation>la feuille dépasse ce qu&apos;un examen conserve (%1 feuilles, %2 octets par lecture)</translation>
    </message>
    <message>
        <source>the decision is larger than an exam keeps (%1 bytes)</source>
        <translation>la décision dépasse la taille qu&apos;un examen conserve (%1 octets)</translation>
    </message>
    <message>
        <source>a change of the exam is open already</source>
        <translation>une modification de l&apos;examen est déjà en cours</translation>
    </message>
</context>
<context>
    <name>Form</name>
    <message>
        <source>&lt;p&gt;No web browser could be opened for %1. To open it, copy this address into a browser:&lt;/p&gt;</source>
        <translation>&lt;p&gt;Aucun navigateur web n&apos;a pu être ouvert pour %1. Pour l&apos;ouvrir, copiez cette adresse dans un navigateur&#xa0;:&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Markvell&apos;s web page</source>
        <translation>Page web de Markvell</translation>
    </message>
    <message>
        <source>Markvell&apos;s support page</source>
        <translation>Page d&apos;assistance de Markvell</translation>
    </message>
    <message>
        <source>&lt;p&gt;Or print the answer sheet from Markvell itself, or save it as a PDF to print later.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Vous pouvez aussi imprimer la feuille de réponses depuis Markvell, ou l&apos;enregistrer en PDF pour l&apos;imprimer plus tard.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>No web browser</source>
        <translation>Aucun navigateur web</translation>
    </message>
    <message>
        <source>Print blank sheet...</source>
        <translation>Imprimer une feuille vierge...</translation>
    </message>
    <message>
        <source>Save blank sheet as PDF...</source>
        <translation>Enregistrer une feuille vierge en PDF...</translation>
    </message>
    <message>
        <source>Copy address</source>
        <translation>Copier l&apos;adresse</translation>
    </message>
    <message>
        <source>Get the answer sheet</source>
        <translation>Obtenir la feuille de réponses</translation>
    </message>
    <message>
        <source>&lt;p&gt;Markvell draws the answer sheet itself: print it at actual size on A4, or save it as a PDF to print later.&lt;/p&gt;&lt;p&gt;The sheet is also on Markvell&apos;s web page:&lt;/p&gt;</source>
        <translation>&lt;p&gt;Markvell dessine lui-même la feuille de réponses&#xa0;: imprimez-la en taille réelle sur du A4, ou enregistrez-la en PDF pour l&apos;imprimer plus tard.&lt;/p&gt;&lt;p&gt;La feuille se trouve aussi sur la page web de Markvell&#xa0;:&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Open web page</source>
        <translation>Ouvrir la page web</translation>
    </message>
    <message>
        <source>Save blank sheet</source>
        <translation>Enregistrer la feuille vierge</translation>
    </message>
    <message>
        <source>The blank sheet could not be saved to </source>
        <translation>Impossible d&apos;enregistrer la feuille vierge dans </translation>
    </message>
    <message>
        <source>Blank sheet saved to %1; print it at actual size on A4.</source>
        <translation>Feuille vierge enregistrée dans %1&#xa0;; imprimez-la en taille réelle sur du A4.</translation>
    </message>
    <message>
        <source>Answer sheet</source>
        <translation>Feuille de réponses</translation>
    </message>
    <message>
        <source>The printer&apos;s paper is %1, not A4. The sheet is printed at actual size; on other paper it may be cut off, and a cut-off sheet cannot be read.</source>
        <translation>Le papier de l&apos;imprimante est au format %1, et non A4. La feuille est imprimée en taille réelle&#xa0;; sur un autre papier, elle risque d&apos;être coupée, et une feuille coupée ne peut pas être lue.</translation>
    </message>
    <message>
        <source>The blank sheet could not be printed: the printer did not start.</source>
        <translation>La feuille vierge n&apos;a pas pu être imprimée&#xa0;: l&apos;imprimante n&apos;a pas démarré.</translation>
    </message>
    <message>
        <source>Blank sheet sent to the printer.</source>
        <translation>Feuille vierge envoyée à l&apos;imprimante.</translation>
    </message>
    <message>
        <source>There is no graded sheet to report on. Scan a directory first.</source>
        <translation>Aucune feuille notée pour établir un rapport. Analysez d&apos;abord un dossier.</translation>
    </message>
    <message>
        <source>Save class report</source>
        <translation>Enregistrer le rapport de classe</translation>
    </message>
    <message>
        <source>The class report could not be saved to </source>
        <translation>Impossible d&apos;enregistrer le rapport de classe dans </translation>
    </message>
    <message>
        <source>Class report saved to %1</source>
        <translation>Rapport de classe enregistré dans %1</translation>
    </message>
    <message>
        <source>The quiz range is %1-%2, but the key file %3 names only questions %4. Questions %5 still hold the sample key (A B C D E A) and would be graded against it.</source>
        <translation>La plage de questions est %1-%2, mais le fichier de corrigé %3 ne contient que les questions %4. Les questions %5 contiennent encore le corrigé d&apos;exemple (A B C D E A) et seraient notées d&apos;après celui-ci.</translation>
    </message>
    <message>
        <source>Grade questions %1-%2</source>
        <translation>Noter les questions %1-%2</translation>
    </message>
    <message>
        <source>Grade anyway</source>
        <translation>Noter quand même</translation>
    </message>
    <message>
        <source>Before the scan starts, please check the key:

</source>
        <translation>Avant de lancer l&apos;analyse, veuillez vérifier le corrigé&#xa0;:

</translation>
    </message>
    <message>
        <source>These sheets were read but not graded. Give each its version or student code in View &gt; Review...:
</source>
        <translation>Ces feuilles ont été lues mais pas notées. Indiquez la version ou le code élève de chacune dans Affichage &gt; Vérification...&#xa0;:
</translation>
    </message>
    <message>
        <source>These annotated copies could not be written:
</source>
        <translation>Ces copies annotées n&apos;ont pas pu être écrites&#xa0;:
</translation>
    </message>
    <message>
        <source>Save Report to a file</source>
        <translation>Enregistrer le rapport dans un fichier</translation>
    </message>
    <message>
        <source>Report file (*.txt)</source>
        <translation>Fichier de rapport (*.txt)</translation>
    </message>
    <message>
        <source>Warning: Report file not saved. </source>
        <translation>Avertissement&#xa0;: le fichier de rapport n&apos;a pas été enregistré. </translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Avertissement</translation>
    </message>
    <message>
        <source>Unable to show image file.</source>
        <translation>Impossible d&apos;afficher le fichier image.</translation>
    </message>
    <message>
        <source>Open File</source>
        <translation>Ouvrir un fichier</translation>
    </message>
    <message>
        <source>Scanned bubblesheets (*_scanned.png *_scanned.jpg)</source>
        <translation>Feuilles de réponses numérisées (*_scanned.png *_scanned.jpg)</translation>
    </message>
    <message>
        <source>Page view</source>
        <translation>Vue de la page</translation>
    </message>
    <message>
        <source>The class list %1 was not opened: %2</source>
        <translation>La liste de classe %1 n&apos;a pas été ouverte&#xa0;: %2</translation>
    </message>
    <message>
        <source>a scan is running; open it when the scan has finished.</source>
        <translation>une analyse est en cours&#xa0;; ouvrez-la quand l&apos;analyse sera terminée.</translation>
    </message>
    <message numerus="yes">
        <source>Class list %1: %n students</source>
        <translation>
            <numerusform>Liste de classe %1&#xa0;: %n élève</numerusform>
            <numerusform>Liste de classe %1&#xa0;: %n élèves</numerusform>
        </translation>
    </message>
    <message>
        <source>Open class list</source>
        <translation>Ouvrir une liste de classe</translation>
    </message>
    <message>
        <source>%1 · %2 to review: View &gt; Review...</source>
        <translation>%1 · %2 à vérifier&#xa0;: Affichage &gt; Vérification...</translation>
    </message>
    <message>
        <source>Ready. %1.</source>
        <translation>Prêt. %1.</translation>
    </message>
    <message>
        <source>Students with no sheet</source>
        <translation>Élèves sans feuille</translation>
    </message>
    <message>
        <source> and %1 more</source>
        <translation> et %1 autres</translation>
    </message>
    <message>
        <source>The grades are written into a class list: open one first with File &gt; Open class list...</source>
        <translation>Les notes sont écrites dans une liste de classe&#xa0;: ouvrez-en d&apos;abord une avec Fichier &gt; Ouvrir une liste de classe...</translation>
    </message>
    <message>
        <source>Export grades</source>
        <translation>Exporter les notes</translation>
    </message>
    <message>
        <source>Grades (*.csv)</source>
        <translation>Notes (*.csv)</translation>
    </message>
    <message>
        <source>The grades were not saved. </source>
        <translation>Les notes n&apos;ont pas été enregistrées. </translation>
    </message>
    <message>
        <source>Grades exported to %1</source>
        <translation>Notes exportées vers %1</translation>
    </message>
    <message>
        <source>File Directory</source>
        <translation>Dossier des fichiers</translation>
    </message>
    <message>
        <source>Every sheet of %1 is in the exam already; none was read again.</source>
        <translation>Toutes les feuilles de %1 sont déjà dans l&apos;examen&#xa0;; aucune n&apos;a été relue.</translation>
    </message>
    <message>
        <source>These files were not read:
</source>
        <translation>Ces fichiers n&apos;ont pas été lus&#xa0;:
</translation>
    </message>
    <message>
        <source>Scan files</source>
        <translation>Analyser des fichiers</translation>
    </message>
    <message>
        <source>Scanner files (%1)</source>
        <translation>Fichiers numérisés (%1)</translation>
    </message>
    <message>
        <source>an annotated copy this program wrote, not a scan</source>
        <translation>une copie annotée écrite par ce programme, et non une numérisation</translation>
    </message>
    <message>
        <source>These files give no sheet to read:

</source>
        <translation>Ces fichiers ne contiennent aucune feuille à lire&#xa0;:

</translation>
    </message>
    <message>
        <source>The sheets were not added.</source>
        <translation>Les feuilles n&apos;ont pas été ajoutées.</translation>
    </message>
    <message>
        <source>These sheets are in the batch already and were not read again:

</source>
        <translation>Ces feuilles sont déjà dans le lot et n&apos;ont pas été relues&#xa0;:

</translation>
    </message>
    <message>
        <source>1 sheet</source>
        <translation>1 feuille</translation>
    </message>
    <message>
        <source>%1 sheets</source>
        <translation>%1 feuilles</translation>
    </message>
    <message>
        <source>Add the %1 chosen to the batch on hand (%2), or start a new batch with them?</source>
        <translation>Ajouter la sélection (%1) au lot en cours (%2), ou commencer un nouveau lot avec elle&#xa0;?</translation>
    </message>
    <message>
        <source>

Added sheets are read as the batch was: questions %1-%2, with its sensitivities.</source>
        <translation>

Les feuilles ajoutées sont lues comme l&apos;a été le lot&#xa0;: questions %1-%2, avec ses sensibilités.</translation>
    </message>
    <message>
        <source>Add to this batch</source>
        <translation>Ajouter à ce lot</translation>
    </message>
    <message>
        <source>New batch</source>
        <translation>Nouveau lot</translation>
    </message>
    <message>
        <source>Stopping...</source>
        <translation>Arrêt en cours...</translation>
    </message>
    <message>
        <source>The scan stopped: %1</source>
        <translation>L&apos;analyse s&apos;est arrêtée&#xa0;: %1</translation>
    </message>
    <message>
        <source>%1 warnings while the sheets were read:

</source>
        <translation>%1 avertissements lors de la lecture des feuilles&#xa0;:

</translation>
    </message>
    <message>
        <source>A scan is already running. Wait until it has finished.</source>
        <translation>Une analyse est déjà en cours. Attendez qu&apos;elle soit terminée.</translation>
    </message>
    <message>
        <source>No sheet can be added: </source>
        <translation>Aucune feuille ne peut être ajoutée&#xa0;: </translation>
    </message>
    <message>
        <source>The scan was not started.</source>
        <translation>L&apos;analyse n&apos;a pas été lancée.</translation>
    </message>
    <message>
        <source>The corrections were not applied: </source>
        <translation>Les corrections n&apos;ont pas été appliquées&#xa0;: </translation>
    </message>
    <message>
        <source>The scan was not started: the exam did not take it: </source>
        <translation>L&apos;analyse n&apos;a pas été lancée&#xa0;: l&apos;examen ne l&apos;a pas acceptée&#xa0;: </translation>
    </message>
    <message>
        <source>Drawing the copies again: %1 %2</source>
        <translation>Régénération des copies&#xa0;: %1 %2</translation>
    </message>
    <message>
        <source>Scan stopped after %1 of %2 sheets. Ready</source>
        <translation>Analyse arrêtée après %1 feuilles sur %2. Prêt</translation>
    </message>
    <message>
        <source>Ready</source>
        <translation>Prêt</translation>
    </message>
    <message>
        <source>The scan stopped: the exam %1 could not keep a sheet: %2</source>
        <translation>L&apos;analyse s&apos;est arrêtée&#xa0;: l&apos;examen %1 n&apos;a pas pu conserver une feuille&#xa0;: %2</translation>
    </message>
    <message>
        <source>The key changed since the batch was graded: %1 of its sheets were graded again with the key as it stands, and %2 of their annotated copies drawn again.</source>
        <translation>Le corrigé a changé depuis la notation du lot&#xa0;: %1 de ses feuilles ont été notées à nouveau avec le corrigé actuel, et %2 de leurs copies annotées ont été régénérées.</translation>
    </message>
    <message>
        <source>The scan was stopped before %1 copies were drawn again; they are drawn when the review is next closed.</source>
        <translation>L&apos;analyse a été arrêtée avant la régénération de %1 copies&#xa0;; elles seront régénérées à la prochaine fermeture de la vérification.</translation>
    </message>
    <message>
        <source>These annotated copies still show the earlier grades and could not be drawn again: their scans are gone or have changed since they were read:
</source>
        <translation>Ces copies annotées affichent encore les anciennes notes et n&apos;ont pas pu être régénérées&#xa0;: leurs numérisations ont disparu ou ont changé depuis leur lecture&#xa0;:
</translation>
    </message>
    <message>
        <source>These corrections of the review were not applied:
</source>
        <translation>Ces corrections de la vérification n&apos;ont pas été appliquées&#xa0;:
</translation>
    </message>
    <message>
        <source>A scan is running. Review its readings when it has finished.</source>
        <translation>Une analyse est en cours. Vérifiez ses lectures quand elle sera terminée.</translation>
    </message>
    <message>
        <source>The correction was not saved: </source>
        <translation>La correction n&apos;a pas été enregistrée&#xa0;: </translation>
    </message>
    <message>
        <source>The decision is kept in the exam, but the corrections file beside the scans was not written: </source>
        <translation>La décision est conservée dans l&apos;examen, mais le fichier de corrections situé à côté des numérisations n&apos;a pas été écrit&#xa0;: </translation>
    </message>
    <message>
        <source>Grading the decided sheets again</source>
        <translation>Nouvelle notation des feuilles décidées</translation>
    </message>
    <message>
        <source>%1: %2/%3 %4</source>
        <translation>%1&#xa0;: %2/%3 %4</translation>
    </message>
    <message>
        <source>The exam could not keep a sheet read again: </source>
        <translation>L&apos;examen n&apos;a pas pu conserver une feuille relue&#xa0;: </translation>
    </message>
    <message>
        <source>There is no graded batch to grade again. Scan a directory first.</source>
        <translation>Aucun lot noté à noter à nouveau. Analysez d&apos;abord un dossier.</translation>
    </message>
    <message>
        <source>The batch was not graded again.</source>
        <translation>Le lot n&apos;a pas été noté à nouveau.</translation>
    </message>
    <message>
        <source>The batch was not graded again: </source>
        <translation>Le lot n&apos;a pas été noté à nouveau&#xa0;: </translation>
    </message>
    <message>
        <source>%1 sheets graded again with the key; %2 grades changed.</source>
        <translation>%1 feuilles notées à nouveau avec le corrigé&#xa0;; %2 notes modifiées.</translation>
    </message>
    <message>
        <source>Drawing the copies again</source>
        <translation>Régénération des copies</translation>
    </message>
    <message>
        <source>Export responses</source>
        <translation>Exporter les réponses</translation>
    </message>
    <message>
        <source>Responses (*.csv)</source>
        <translation>Réponses (*.csv)</translation>
    </message>
    <message>
        <source>The responses were not saved. </source>
        <translation>Les réponses n&apos;ont pas été enregistrées. </translation>
    </message>
    <message>
        <source>Responses exported to %1</source>
        <translation>Réponses exportées vers %1</translation>
    </message>
    <message>
        <source>The exam could not keep the class list: </source>
        <translation>L&apos;examen n&apos;a pas pu conserver la liste de classe&#xa0;: </translation>
    </message>
    <message>
        <source>A scan is running. Open the exam when it has finished.</source>
        <translation>Une analyse est en cours. Ouvrez l&apos;examen quand elle sera terminée.</translation>
    </message>
    <message>
        <source>Exam %1 opened: %2</source>
        <translation>Examen %1 ouvert&#xa0;: %2</translation>
    </message>
    <message>
        <source>Reading damaged sheets again: %1/%2 %3</source>
        <translation>Relecture des feuilles endommagées&#xa0;: %1/%2 %3</translation>
    </message>
    <message>
        <source>These sheets could not be read again, their scans are gone or have changed; they are not graded:
</source>
        <translation>Ces feuilles n&apos;ont pas pu être relues, car leurs numérisations ont disparu ou ont changé&#xa0;; elles ne sont pas notées&#xa0;:
</translation>
    </message>
    <message>
        <source>Open exam</source>
        <translation>Ouvrir un examen</translation>
    </message>
    <message>
        <source>A scan is running. Make the exam when it has finished.</source>
        <translation>Une analyse est en cours. Créez l&apos;examen quand elle sera terminée.</translation>
    </message>
    <message>
        <source>New exam</source>
        <translation>Nouvel examen</translation>
    </message>
    <message>
        <source>%1 exists already. Open it with File &gt; Open exam..., or choose a new name.</source>
        <translation>%1 existe déjà. Ouvrez-le avec Fichier &gt; Ouvrir un examen..., ou choisissez un autre nom.</translation>
    </message>
    <message>
        <source>The exam was not made: the batch on hand, its name and its key could not be put into %1: %2</source>
        <translation>L&apos;examen n&apos;a pas été créé&#xa0;: le lot en cours, son nom et son corrigé n&apos;ont pas pu être enregistrés dans %1&#xa0;: %2</translation>
    </message>
    <message numerus="yes">
        <source>Exam %1 made: %n sheets</source>
        <translation>
            <numerusform>Examen %1 créé&#xa0;: %n feuille</numerusform>
            <numerusform>Examen %1 créé&#xa0;: %n feuilles</numerusform>
        </translation>
    </message>
    <message>
        <source>The exam could not keep its name: </source>
        <translation>L&apos;examen n&apos;a pas pu conserver son nom&#xa0;: </translation>
    </message>
    <message>
        <source>Exam %1 closed. A scan now is outside any exam.</source>
        <translation>Examen %1 fermé. Une analyse se fait désormais hors de tout examen.</translation>
    </message>
    <message>
        <source>%1 dropped</source>
        <translation>%1&#xa0;: neutralisée</translation>
    </message>
    <message>
        <source>Drop question</source>
        <translation>Neutraliser la question</translation>
    </message>
    <message>
        <source>Drop question %1</source>
        <translation>Neutraliser la question %1</translation>
    </message>
    <message>
        <source>A dropped question gives no points and is left out of the points possible.</source>
        <translation>Une question neutralisée ne rapporte aucun point et n&apos;est pas comptée dans le total des points possibles.</translation>
    </message>
    <message>
        <source>Save the key</source>
        <translation>Enregistrer le corrigé</translation>
    </message>
    <message>
        <source>The key was not saved: questions %1 still hold the sample key. Type the key in, open a key file or scan a key sheet first.</source>
        <translation>Le corrigé n&apos;a pas été enregistré&#xa0;: les questions %1 contiennent encore le corrigé d&apos;exemple. Saisissez d&apos;abord le corrigé, ouvrez un fichier de corrigé ou analysez une feuille de corrigé.</translation>
    </message>
    <message>
        <source>Key saved to %1</source>
        <translation>Corrigé enregistré dans %1</translation>
    </message>
    <message>
        <source>The key was saved to %1 with questions %2. Questions %3 of the range still hold the sample key and were not saved.</source>
        <translation>Le corrigé a été enregistré dans %1 avec les questions %2. Les questions %3 de la plage contiennent encore le corrigé d&apos;exemple et n&apos;ont pas été enregistrées.</translation>
    </message>
    <message>
        <source>The key was not saved.</source>
        <translation>Le corrigé n&apos;a pas été enregistré.</translation>
    </message>
    <message>
        <source>The key could not be saved to </source>
        <translation>Impossible d&apos;enregistrer le corrigé dans </translation>
    </message>
    <message>
        <source>No sheet can give this answer: a sheet reads A to E, Z for none or W for several.</source>
        <translation>Aucune feuille ne peut donner cette réponse&#xa0;: une feuille se lit de A à E, Z pour aucune réponse ou W pour plusieurs.</translation>
    </message>
    <message>
        <source>Open key</source>
        <translation>Ouvrir un corrigé</translation>
    </message>
    <message>
        <source>The key file could not be opened: </source>
        <translation>Impossible d&apos;ouvrir le fichier de corrigé&#xa0;: </translation>
    </message>
    <message>
        <source>This file is too large to be a key file: </source>
        <translation>Ce fichier est trop volumineux pour être un fichier de corrigé&#xa0;: </translation>
    </message>
    <message>
        <source>Key file is corrupted.</source>
        <translation>Le fichier de corrigé est corrompu.</translation>
    </message>
    <message>
        <source>Key file is corrupted. %1 more corrupted lines were skipped.</source>
        <translation>Le fichier de corrigé est corrompu. %1 autres lignes corrompues ont été ignorées.</translation>
    </message>
    <message>
        <source>line %1: %2</source>
        <translation>ligne %1&#xa0;: %2</translation>
    </message>
    <message>
        <source>The key file was not loaded: </source>
        <translation>Le fichier de corrigé n&apos;a pas été chargé&#xa0;: </translation>
    </message>
    <message>
        <source>Key: questions %1 loaded from %2</source>
        <translation>Corrigé&#xa0;: questions %1 chargées depuis %2</translation>
    </message>
    <message>
        <source>The key file names a question more than once; the later line was loaded:
</source>
        <translation>Le fichier de corrigé cite une question plus d&apos;une fois&#xa0;; la dernière ligne a été chargée&#xa0;:
</translation>
    </message>
    <message>
        <source>Points must be numbers from %1 to %2:
</source>
        <translation>Les points doivent être des nombres de %1 à %2&#xa0;:
</translation>
    </message>
    <message>
        <source>Open key answer</source>
        <translation>Ouvrir une feuille de corrigé</translation>
    </message>
    <message>
        <source>Unable to set the version. 
 Key sheet should have filled Version section. </source>
        <translation>Impossible de définir la version. 
 La section Version de la feuille de corrigé doit être remplie. </translation>
    </message>
    <message>
        <source>Form</source>
        <translation>Formulaire</translation>
    </message>
    <message>
        <source>&amp;Exam name:</source>
        <translation>Nom de l&apos;&amp;examen&#xa0;:</translation>
    </message>
    <message>
        <source>printed on the class report</source>
        <translation>imprimé sur le rapport de classe</translation>
    </message>
    <message>
        <source>Student code</source>
        <translation>Code élève</translation>
    </message>
    <message>
        <source>Answer</source>
        <translation>Réponse</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>Adjust sensitivity</source>
        <translation>Régler la sensibilité</translation>
    </message>
    <message>
        <source>Sensitivity</source>
        <translation>Sensibilité</translation>
    </message>
    <message>
        <source>Create result on bubblesheet</source>
        <translation>Inscrire le résultat sur la feuille de réponses</translation>
    </message>
    <message>
        <source>Score on sheet</source>
        <translation>Score sur la feuille</translation>
    </message>
    <message>
        <source>Mark correct answer on sheet</source>
        <translation>Marquer la bonne réponse sur la feuille</translation>
    </message>
    <message>
        <source>Date time stamp on sheet</source>
        <translation>Date et heure sur la feuille</translation>
    </message>
    <message>
        <source>Legend on sheet</source>
        <translation>Légende sur la feuille</translation>
    </message>
    <message>
        <source>Subject:</source>
        <translation>Matière&#xa0;:</translation>
    </message>
    <message>
        <source>Report</source>
        <translation>Rapport</translation>
    </message>
    <message>
        <source>Filter versions</source>
        <translation>Filtrer les versions</translation>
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
        <translation>Plage de questions</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Début</translation>
    </message>
    <message>
        <source>End</source>
        <translation>Fin</translation>
    </message>
    <message>
        <source>Range</source>
        <translation>Plage</translation>
    </message>
    <message>
        <source>Start scan</source>
        <translation>Lancer l&apos;analyse</translation>
    </message>
    <message>
        <source>Reads every scan of a directory (Ctrl+R)</source>
        <translation>Lit toutes les numérisations d&apos;un dossier (Ctrl+R)</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Arrêter</translation>
    </message>
    <message>
        <source>Ends the scan after the current sheet; what is done is kept (Esc)</source>
        <translation>Termine l&apos;analyse après la feuille en cours&#xa0;; le travail effectué est conservé (Échap)</translation>
    </message>
    <message>
        <source>Get Sheet &gt;&gt;</source>
        <translation>Obtenir la feuille &gt;&gt;</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Quitter</translation>
    </message>
    <message>
        <source>Only one exam and one key can be open at a time. Drop them one by one.</source>
        <translation>Un seul examen et un seul corrigé peuvent être ouverts à la fois. Déposez-les un par un.</translation>
    </message>
    <message>
        <source>Key loaded from </source>
        <translation>Corrigé chargé depuis </translation>
    </message>
</context>
<context>
    <name>FullView</name>
    <message>
        <source>Detailed report</source>
        <translation>Rapport détaillé</translation>
    </message>
    <message>
        <source>Table</source>
        <translation>Tableau</translation>
    </message>
    <message>
        <source>Plain text</source>
        <translation>Texte brut</translation>
    </message>
    <message>
        <source>Student-ID</source>
        <translation>Code élève</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Fichier</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nom</translation>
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
        <translation>Prêt</translation>
    </message>
    <message>
        <source>Ready. %1 doubtful reading%2 to review: View &gt; Review...</source>
        <translation>Prêt. %1 lecture%2 douteuse%2 à vérifier&#xa0;: Affichage &gt; Vérification...</translation>
    </message>
    <message>
        <source>The key table has changes that were not saved. Save them before closing?</source>
        <translation>Le tableau du corrigé contient des modifications non enregistrées. Les enregistrer avant de fermer&#xa0;?</translation>
    </message>
    <message>
        <source>Open the exam you worked on last time?
%1</source>
        <translation>Ouvrir l&apos;examen sur lequel vous avez travaillé la dernière fois&#xa0;?
%1</translation>
    </message>
    <message>
        <source>Open the key used last time?
%1</source>
        <translation>Ouvrir le corrigé utilisé la dernière fois&#xa0;?
%1</translation>
    </message>
    <message>
        <source>Key loaded from </source>
        <translation>Corrigé chargé depuis </translation>
    </message>
    <message>
        <source>Files are damaged</source>
        <translation>Des fichiers sont endommagés</translation>
    </message>
    <message>
        <source>Please download fresh installation. &lt;br&gt;</source>
        <translation>Veuillez télécharger une nouvelle installation. &lt;br&gt;</translation>
    </message>
    <message>
        <source>&lt;a href=&quot;http://</source>
        <translation>&lt;a href=&quot;http://</translation>
    </message>
    <message>
        <source>MainWindow</source>
        <translation>Fenêtre principale</translation>
    </message>
    <message>
        <source>&amp;New exam...</source>
        <translation>&amp;Nouvel examen...</translation>
    </message>
    <message>
        <source>Op&amp;en exam...</source>
        <translation>&amp;Ouvrir un examen...</translation>
    </message>
    <message>
        <source>C&amp;lose exam</source>
        <translation>&amp;Fermer l&apos;examen</translation>
    </message>
    <message>
        <source>Scan &amp;files...</source>
        <translation>&amp;Analyser des fichiers...</translation>
    </message>
    <message>
        <source>Scan &amp;key...</source>
        <translation>Analyser un &amp;corrigé...</translation>
    </message>
    <message>
        <source>&amp;Print blank sheet...</source>
        <translation>&amp;Imprimer une feuille vierge...</translation>
    </message>
    <message>
        <source>Save &amp;blank sheet as PDF...</source>
        <translation>Enregistrer une feuille vierge en P&amp;DF...</translation>
    </message>
    <message>
        <source>&amp;Open key ...</source>
        <translation>Ou&amp;vrir un corrigé ...</translation>
    </message>
    <message>
        <source>&amp;Save key ...</source>
        <translation>&amp;Enregistrer le corrigé ...</translation>
    </message>
    <message>
        <source>Save scan resul&amp;t</source>
        <translation>Enregistrer le résultat de l&apos;analy&amp;se</translation>
    </message>
    <message>
        <source>Export &amp;responses...</source>
        <translation>Exporter les ré&amp;ponses...</translation>
    </message>
    <message>
        <source>Open class l&amp;ist...</source>
        <translation>Ouvrir une &amp;liste de classe...</translation>
    </message>
    <message>
        <source>Export gra&amp;des...</source>
        <translation>Exporter les no&amp;tes...</translation>
    </message>
    <message>
        <source>Save &amp;class report...</source>
        <translation>Enregistrer le &amp;rapport de classe...</translation>
    </message>
    <message>
        <source>&amp;Grade again with the key</source>
        <translation>Noter à nouveau selon le corri&amp;gé</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Quitter</translation>
    </message>
    <message>
        <source>&amp;Detailed Report</source>
        <translation>&amp;Rapport détaillé</translation>
    </message>
    <message>
        <source>S&amp;hort Report</source>
        <translation>Rapport a&amp;brégé</translation>
    </message>
    <message>
        <source>&amp;Review...</source>
        <translation>&amp;Vérification...</translation>
    </message>
    <message>
        <source>S&amp;tatistics</source>
        <translation>&amp;Statistiques</translation>
    </message>
    <message>
        <source>Scanned &amp;pages</source>
        <translation>&amp;Pages numérisées</translation>
    </message>
    <message>
        <source>&amp;User Guide</source>
        <translation>&amp;Guide de l&apos;utilisateur</translation>
    </message>
    <message>
        <source>&amp;Restore defaults</source>
        <translation>Rétablir les valeurs par &amp;défaut</translation>
    </message>
    <message>
        <source>Keeps the batch on hand, and every sheet, decision and key change after it, in an exam file that opens again later.</source>
        <translation>Conserve le lot, avec chaque feuille, chaque décision et chaque modification du corrigé qui suit, dans un fichier d&apos;examen qui se rouvre plus tard.</translation>
    </message>
    <message>
        <source>Its reports, review, statistics and exports come back without reading an image; scans add to it.</source>
        <translation>Ses rapports, sa vérification, ses statistiques et ses exports reviennent sans relire d&apos;image ; les nouvelles numérisations s&apos;y ajoutent.</translation>
    </message>
    <message>
        <source>Reads PDF, TIFF, JPEG and PNG files from a scanner or copier, and HEIC photos; each page of a PDF or TIFF is a sheet.</source>
        <translation>Lit les fichiers PDF, TIFF, JPEG et PNG d&apos;un scanner ou d&apos;un copieur, et les photos HEIC ; chaque page d&apos;un PDF ou d&apos;un TIFF est une feuille.</translation>
    </message>
    <message>
        <source>The students of the class (CSV or TSV with a code and a name column): names in the reports, codes checked</source>
        <translation>Les élèves de la classe (CSV ou TSV avec une colonne de code et une de nom) : noms dans les rapports, codes vérifiés</translation>
    </message>
    <message>
        <source>The class list back with each student&apos;s points, for the school&apos;s gradebook</source>
        <translation>La liste de classe avec les points de chaque élève, pour le carnet de notes de l&apos;établissement</translation>
    </message>
    <message>
        <source>Grades the last batch again with the key table as it is now, from the answers read; the images are not read again.</source>
        <translation>Recorrige le dernier lot avec le tableau du corrigé tel qu&apos;il est, à partir des réponses lues ; les images ne sont pas relues.</translation>
    </message>
    <message>
        <source>&amp;Support</source>
        <translation>&amp;Assistance</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>À &amp;propos</translation>
    </message>
    <message>
        <source>Sets the sensitivities, report options, versions and quiz range back to their defaults; the key stays.</source>
        <translation>Rétablit les valeurs par défaut des sensibilités, des options de rapport, des versions et de la plage de questions ; le corrigé est conservé.</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Fichier</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Affichage</translation>
    </message>
    <message>
        <source>&amp;Settings</source>
        <translation>&amp;Paramètres</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>Ai&amp;de</translation>
    </message>
    <message>
        <source>Open Recently &amp;Used</source>
        <translation>&amp;Utilisés récemment</translation>
    </message>
    <message>
        <source>%1 is no longer there, so it was taken off the list. Open it from where it is now with Open exam... or Open key ...</source>
        <translation>%1 n&apos;existe plus ; il a été retiré de la liste. Ouvrez-le depuis son nouvel emplacement avec Ouvrir un examen... ou Ouvrir un corrigé ...</translation>
    </message>
</context>
<context>
    <name>ReviewView</name>
    <message>
        <source>not read</source>
        <translation>non lue</translation>
    </message>
    <message>
        <source>version</source>
        <translation>version</translation>
    </message>
    <message>
        <source>student code</source>
        <translation>code élève</translation>
    </message>
    <message>
        <source>question %1</source>
        <translation>question %1</translation>
    </message>
    <message>
        <source>Review</source>
        <translation>Vérification</translation>
    </message>
    <message>
        <source>the right code, then Enter</source>
        <translation>le bon code, puis Entrée</translation>
    </message>
    <message>
        <source>As read</source>
        <translation>Tel que lu</translation>
    </message>
    <message>
        <source>Take back</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Undo the decision on this entry: it is graded as read again (Backspace)</source>
        <translation>Annuler la décision sur cette entrée&#xa0;: elle est de nouveau notée telle que lue (Retour arrière)</translation>
    </message>
    <message>
        <source>Ctrl+%1   %2</source>
        <translation>Ctrl+%1   %2</translation>
    </message>
    <message>
        <source>Ctrl+%1   %2   %3</source>
        <translation>Ctrl+%1   %2   %3</translation>
    </message>
    <message>
        <source>(no name)</source>
        <translation>(sans nom)</translation>
    </message>
    <message>
        <source>Ctrl+%1</source>
        <translation>Ctrl+%1</translation>
    </message>
    <message>
        <source>   (as likely as %1)</source>
        <translation>   (aussi probable que %1)</translation>
    </message>
    <message>
        <source> · read </source>
        <translation> · lu </translation>
    </message>
    <message>
        <source> → kept as read</source>
        <translation> → conservé tel que lu</translation>
    </message>
    <message>
        <source>Nothing to review: every reading of the last batch was clear.</source>
        <translation>Rien à vérifier&#xa0;: toutes les lectures du dernier lot étaient sûres.</translation>
    </message>
    <message>
        <source>(the file holds no picture to show)</source>
        <translation>(le fichier ne contient aucune image à afficher)</translation>
    </message>
    <message>
        <source>&lt;b&gt;%1&lt;/b&gt; — %2</source>
        <translation>&lt;b&gt;%1&lt;/b&gt; — %2</translation>
    </message>
    <message>
        <source>&lt;br&gt;student code %1</source>
        <translation>&lt;br&gt;code élève %1</translation>
    </message>
    <message>
        <source> — %1</source>
        <translation> — %1</translation>
    </message>
    <message>
        <source>&lt;br&gt;read: &lt;b&gt;%1&lt;/b&gt;</source>
        <translation>&lt;br&gt;lu&#xa0;: &lt;b&gt;%1&lt;/b&gt;</translation>
    </message>
    <message>
        <source>&lt;br&gt;decided: &lt;b&gt;%1&lt;/b&gt;</source>
        <translation>&lt;br&gt;décidé&#xa0;: &lt;b&gt;%1&lt;/b&gt;</translation>
    </message>
    <message>
        <source>Type the right code and press Enter; arrow keys move between entries.</source>
        <translation>Saisissez le bon code et appuyez sur Entrée&#xa0;; les touches fléchées permettent de passer d&apos;une entrée à l&apos;autre.</translation>
    </message>
    <message>
        <source>Ctrl+1 to Ctrl+%1: the likely code above, as the boxes read; or type the right code and press Enter; arrow keys move between entries.</source>
        <translation>Ctrl+1 à Ctrl+%1&#xa0;: le code probable ci-dessus, tel que lu dans les cases&#xa0;; ou saisissez le bon code et appuyez sur Entrée&#xa0;; les touches fléchées permettent de passer d&apos;une entrée à l&apos;autre.</translation>
    </message>
    <message>
        <source>Ctrl+1 to Ctrl+%1: the class list&apos;s code above; or type the right code and press Enter; arrow keys move between entries.</source>
        <translation>Ctrl+1 à Ctrl+%1&#xa0;: le code de la liste de classe ci-dessus&#xa0;; ou saisissez le bon code et appuyez sur Entrée&#xa0;; les touches fléchées permettent de passer d&apos;une entrée à l&apos;autre.</translation>
    </message>
    <message>
        <source>A to E: the version · Enter: take it (or what was read) and go on</source>
        <translation>A à E&#xa0;: la version · Entrée&#xa0;: la valider (ou garder ce qui a été lu) et continuer</translation>
    </message>
    <message>
        <source>This sheet could not be read: scan it again, or take its photo again. Enter: go on</source>
        <translation>Cette feuille n&apos;a pas pu être lue&#xa0;: numérisez-la à nouveau, ou reprenez-la en photo. Entrée&#xa0;: continuer</translation>
    </message>
    <message>
        <source>A box of this code is empty (%1): type the digits the student wrote, then Enter.</source>
        <translation>Une case de ce code est vide (%1)&#xa0;: saisissez les chiffres écrits par l&apos;élève, puis Entrée.</translation>
    </message>
    <message>
        <source>This code has %1 digits, not %2. Press Enter again to take it as it is.</source>
        <translation>Ce code a %1 chiffres, et non %2. Appuyez de nouveau sur Entrée pour le valider tel quel.</translation>
    </message>
    <message>
        <source>&lt;br&gt;set: &lt;b&gt;%1&lt;/b&gt; (Enter takes it)</source>
        <translation>&lt;br&gt;défini&#xa0;: &lt;b&gt;%1&lt;/b&gt; (Entrée pour le valider)</translation>
    </message>
</context>
<context>
    <name>SheetHeadingDialog</name>
    <message>
        <source>Blank sheet</source>
        <translation>Feuille vierge</translation>
    </message>
    <message>
        <source>e.g. Physics 3b</source>
        <translation>p. ex. Physique 3e B</translation>
    </message>
    <message>
        <source>d MMM yyyy</source>
        <translation>d MMM yyyy</translation>
    </message>
    <message>
        <source>Printed in the sheet&apos;s title band, each on its line; both may be left empty.</source>
        <translation>Imprimés dans le bandeau de titre de la feuille, chacun sur sa ligne&#xa0;; les deux peuvent rester vides.</translation>
    </message>
    <message>
        <source>&amp;Exam:</source>
        <translation>&amp;Examen&#xa0;:</translation>
    </message>
    <message>
        <source>&amp;Date:</source>
        <translation>&amp;Date&#xa0;:</translation>
    </message>
</context>
<context>
    <name>ShortView</name>
    <message>
        <source>Short report</source>
        <translation>Rapport abrégé</translation>
    </message>
    <message>
        <source>Table</source>
        <translation>Tableau</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Texte</translation>
    </message>
    <message>
        <source>Student-ID</source>
        <translation>Code élève</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>Total score</source>
        <translation>Score total</translation>
    </message>
    <message>
        <source>Possible</source>
        <translation>Points possibles</translation>
    </message>
    <message>
        <source>Percent</source>
        <translation>Pourcentage</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Fichier</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nom</translation>
    </message>
    <message>
        <source>1 student on the list has no sheet</source>
        <translation>1 élève de la liste n&apos;a pas de feuille</translation>
    </message>
    <message>
        <source>%1 students on the list have no sheet</source>
        <translation>%1 élèves de la liste n&apos;ont pas de feuille</translation>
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
        <translation>%1 n&apos;a pas été ouvert : Markvell ouvre les examens (.exam), les corrigés (.can) et les listes de classe (.csv, .tsv, .txt). Lisez les numérisations avec Fichier &gt; Analyser des fichiers...</translation>
    </message>
</context>
<context>
    <name>StatisticsView</name>
    <message>
        <source>Sheets</source>
        <translation>Feuilles</translation>
    </message>
    <message>
        <source>Statistics</source>
        <translation>Statistiques</translation>
    </message>
    <message>
        <source>Version:</source>
        <translation>Version&#xa0;:</translation>
    </message>
    <message>
        <source>Click a question to see its options</source>
        <translation>Cliquez sur une question pour voir ses options</translation>
    </message>
    <message>
        <source>Statistics: %1</source>
        <translation>Statistiques&#xa0;: %1</translation>
    </message>
    <message>
        <source>No graded sheets yet: scan a directory with a key first.</source>
        <translation>Aucune feuille notée pour l&apos;instant&#xa0;: analysez d&apos;abord un dossier avec un corrigé.</translation>
    </message>
    <message>
        <source>%1 (%2 sheets)</source>
        <translation>%1 (%2 feuilles)</translation>
    </message>
    <message>
        <source>Version </source>
        <translation>Version </translation>
    </message>
    <message>
        <source>All sheets</source>
        <translation>Toutes les feuilles</translation>
    </message>
    <message>
        <source>No totals to show</source>
        <translation>Aucun total à afficher</translation>
    </message>
    <message>
        <source>Totals of version %1: mean %2 of %3</source>
        <translation>Totaux de la version %1&#xa0;: moyenne %2 sur %3</translation>
    </message>
    <message>
        <source>Total points</source>
        <translation>Total des points</translation>
    </message>
    <message>
        <source>The key&apos;s option</source>
        <translation>Option du corrigé</translation>
    </message>
    <message>
        <source>Key</source>
        <translation>Corrigé</translation>
    </message>
    <message>
        <source>Other options</source>
        <translation>Autres options</translation>
    </message>
    <message>
        <source>Question %1: key %2, %3 right</source>
        <translation>Question %1&#xa0;: corrigé %2, bonnes réponses&#xa0;: %3</translation>
    </message>
</context>
<context>
    <name>UserGuideView</name>
    <message>
        <source>Markvell user guide</source>
        <translation>Guide de l&apos;utilisateur de Markvell</translation>
    </message>
</context>
<context>
    <name>markvell</name>
    <message>
        <source>%1 MB</source>
        <translation>%1 Mo</translation>
    </message>
    <message>
        <source>%1 bytes</source>
        <translation>%1 octets</translation>
    </message>
    <message>
        <source>it is a FIFO, not a regular file</source>
        <translation>c&apos;est une FIFO, et non un fichier ordinaire</translation>
    </message>
    <message>
        <source>it is a device, not a regular file</source>
        <translation>c&apos;est un périphérique, et non un fichier ordinaire</translation>
    </message>
    <message>
        <source>it is a directory, not a regular file</source>
        <translation>c&apos;est un dossier, et non un fichier ordinaire</translation>
    </message>
    <message>
        <source>it is a socket, not a regular file</source>
        <translation>c&apos;est un socket, et non un fichier ordinaire</translation>
    </message>
    <message>
        <source>it is not a regular file</source>
        <translation>ce n&apos;est pas un fichier ordinaire</translation>
    </message>
    <message>
        <source>it is larger than %1</source>
        <translation>sa taille dépasse %1</translation>
    </message>
    <message>
        <source>it is a symbolic link to %1, which does not exist</source>
        <translation>c&apos;est un lien symbolique vers %1, qui n&apos;existe pas</translation>
    </message>
    <message>
        <source>it is a symbolic link that cannot be followed: %1</source>
        <translation>c&apos;est un lien symbolique impossible à suivre&#xa0;: %1</translation>
    </message>
    <message>
        <source>The picture is %1 x %2 pixels, larger than a page at 1200 dpi; it was not read.</source>
        <translation>L&apos;image fait %1 x %2 pixels, plus qu&apos;une page à 1200 ppp&#xa0;; elle n&apos;a pas été lue.</translation>
    </message>
    <message>
        <source>upper left corner</source>
        <translation>coin supérieur gauche</translation>
    </message>
    <message>
        <source>top edge</source>
        <translation>bord supérieur</translation>
    </message>
    <message>
        <source>upper right corner</source>
        <translation>coin supérieur droit</translation>
    </message>
    <message>
        <source>left edge</source>
        <translation>bord gauche</translation>
    </message>
    <message>
        <source>middle</source>
        <translation>milieu</translation>
    </message>
    <message>
        <source>right edge</source>
        <translation>bord droit</translation>
    </message>
    <message>
        <source>lower left corner</source>
        <translation>coin inférieur gauche</translation>
    </message>
    <message>
        <source>bottom edge</source>
        <translation>bord inférieur</translation>
    </message>
    <message>
        <source>lower right corner</source>
        <translation>coin inférieur droit</translation>
    </message>
    <message>
        <source>Sheet not found in the photo.</source>
        <translation>Feuille introuvable sur la photo.</translation>
    </message>
    <message>
        <source>The sheet runs off the %1 of the photo: take it again with the whole sheet in view.</source>
        <translation>La feuille déborde de la photo (%1)&#xa0;: reprenez-la avec toute la feuille dans le cadre.</translation>
    </message>
    <message>
        <source>top and bottom edges</source>
        <translation>bords supérieur et inférieur</translation>
    </message>
    <message>
        <source>left and right edges</source>
        <translation>bords gauche et droit</translation>
    </message>
    <message>
        <source>Sheet %1 not found in the photo.</source>
        <translation>Feuille %1 introuvable sur la photo.</translation>
    </message>
    <message>
        <source>Photo blurred, retake.</source>
        <translation>Photo floue, reprenez-la.</translation>
    </message>
    <message>
        <source>The sheet&apos;s %1 is outside the photo: take it again with the whole sheet in view.</source>
        <translation>Une partie de la feuille (%1) est hors de la photo&#xa0;: reprenez-la avec toute la feuille dans le cadre.</translation>
    </message>
    <message>
        <source>The sheet&apos;s print is out of place near its %1 (a fold, a hand over it?): take the photo again with the sheet flat and in full view.</source>
        <translation>L&apos;impression de la feuille n&apos;est pas à sa place près de cette zone&#xa0;: %1 (un pli, une main posée dessus&#xa0;?)&#xa0;: reprenez la photo avec la feuille à plat et entièrement visible.</translation>
    </message>
    <message>
        <source>Warning: Files damaged or missing. Please, reinstall and try again</source>
        <translation>Avertissement&#xa0;: fichiers endommagés ou manquants. Veuillez réinstaller et réessayer</translation>
    </message>
    <message>
        <source>Some files are missing. Reinstall the appliction.</source>
        <translation>Certains fichiers sont manquants. Réinstallez l&apos;application.</translation>
    </message>
    <message>
        <source>Pages of .%1 files cannot be read here.</source>
        <translation>Les pages des fichiers .%1 ne peuvent pas être lues ici.</translation>
    </message>
    <message>
        <source>The file is larger than %1 MB, too large for a scanned sheet; it was not read.</source>
        <translation>Le fichier dépasse %1 Mo, c&apos;est trop pour une feuille numérisée&#xa0;; il n&apos;a pas été lu.</translation>
    </message>
    <message>
        <source>The file cannot be read: %1.</source>
        <translation>Le fichier ne peut pas être lu&#xa0;: %1.</translation>
    </message>
    <message>
        <source>The file is truncated: its end is missing.</source>
        <translation>Le fichier est tronqué&#xa0;: sa fin est manquante.</translation>
    </message>
    <message>
        <source>The file is no JPEG, PNG or TIFF picture.</source>
        <translation>Le fichier n&apos;est pas une image JPEG, PNG ou TIFF.</translation>
    </message>
    <message>
        <source>The file&apos;s header is damaged.</source>
        <translation>L&apos;en-tête du fichier est endommagé.</translation>
    </message>
    <message>
        <source>The photo may hold more sheets than were read: photograph a few at a time. </source>
        <translation>La photo contient peut-être plus de feuilles que celles qui ont été lues&#xa0;: photographiez-en quelques-unes à la fois. </translation>
    </message>
    <message>
        <source>Bubblesheet file is corrupted. </source>
        <translation>Le fichier de la feuille de réponses est corrompu. </translation>
    </message>
    <message>
        <source>Too small picture ...</source>
        <translation>Image trop petite ...</translation>
    </message>
    <message>
        <source>The sheet&apos;s border was not found. </source>
        <translation>Le bord de la feuille est introuvable. </translation>
    </message>
    <message>
        <source>The sheet could not be read (%1). </source>
        <translation>La feuille n&apos;a pas pu être lue (%1). </translation>
    </message>
    <message>
        <source>The TIFF file has no page %1.</source>
        <translation>Le fichier TIFF n&apos;a pas de page %1.</translation>
    </message>
    <message>
        <source>Page %1 of the TIFF file is damaged.</source>
        <translation>La page %1 du fichier TIFF est endommagée.</translation>
    </message>
    <message>
        <source>Page %1 of the TIFF file cannot be decoded.</source>
        <translation>La page %1 du fichier TIFF ne peut pas être décodée.</translation>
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
        <translation>Le tableau du corrigé contient encore le corrigé d&apos;exemple (A B C D E A pour chaque question).</translation>
    </message>
    <message>
        <source>question %1 of version %2 (&quot;%3&quot;)</source>
        <translation>question %1 de la version %2 («&#xa0;%3&#xa0;»)</translation>
    </message>
    <message>
        <source>%1 key answers can never match a sheet, which reads A to E, Z or W: %2%3</source>
        <translation>%1 réponses du corrigé ne peuvent jamais correspondre à une feuille, qui se lit de A à E, Z ou W&#xa0;: %2%3</translation>
    </message>
    <message>
        <source>question %1: Score &quot;%2&quot;</source>
        <translation>question %1&#xa0;: Score «&#xa0;%2&#xa0;»</translation>
    </message>
    <message>
        <source>question %1: Specific &quot;%2&quot;</source>
        <translation>question %1&#xa0;: Spécifique «&#xa0;%2&#xa0;»</translation>
    </message>
    <message>
        <source>the points &quot;%1&quot; are not a number from %2 to %3</source>
        <translation>les points «&#xa0;%1&#xa0;» ne sont pas un nombre de %2 à %3</translation>
    </message>
    <message>
        <source>question %1 is given twice, on lines %2 and %3</source>
        <translation>la question %1 figure deux fois, aux lignes %2 et %3</translation>
    </message>
    <message>
        <source>a carriage return inside the line (lines end with LF or CR LF)</source>
        <translation>un retour chariot à l&apos;intérieur de la ligne (les lignes se terminent par LF ou CR LF)</translation>
    </message>
    <message>
        <source>a tab (fields are separated by single blanks)</source>
        <translation>une tabulation (les champs sont séparés par des espaces simples)</translation>
    </message>
    <message>
        <source>%1 fields separated by single blanks instead of 9 (a tenth may only be &quot;%2&quot;)</source>
        <translation>%1 champs séparés par des espaces simples au lieu de 9 (un dixième ne peut être que «&#xa0;%2&#xa0;»)</translation>
    </message>
    <message>
        <source>the question number &quot;%1&quot; is not one of 1 to %2</source>
        <translation>le numéro de question «&#xa0;%1&#xa0;» n&apos;est pas compris entre 1 et %2</translation>
    </message>
    <message>
        <source>is not UTF-8 text</source>
        <translation>n&apos;est pas du texte UTF-8</translation>
    </message>
    <message>
        <source>the answer &quot;%1&quot; of version %2 can never match a sheet</source>
        <translation>la réponse «&#xa0;%1&#xa0;» de la version %2 ne peut jamais correspondre à une feuille</translation>
    </message>
    <message>
        <source>holds no key lines</source>
        <translation>ne contient aucune ligne de corrigé</translation>
    </message>
    <message>
        <source>holds no question of the range %1-%2</source>
        <translation>ne contient aucune question de la plage %1-%2</translation>
    </message>
    <message>
        <source>dropped</source>
        <translation>neutralisée</translation>
    </message>
    <message>
        <source>very hard</source>
        <translation>très difficile</translation>
    </message>
    <message>
        <source>very easy</source>
        <translation>très facile</translation>
    </message>
    <message>
        <source>negative discrimination</source>
        <translation>discrimination négative</translation>
    </message>
    <message>
        <source>weak discrimination</source>
        <translation>discrimination faible</translation>
    </message>
    <message>
        <source>option %1 beats the key in the upper group</source>
        <translation>l&apos;option %1 devance la bonne réponse dans le groupe supérieur</translation>
    </message>
    <message>
        <source>no one answered</source>
        <translation>personne n&apos;a répondu</translation>
    </message>
    <message>
        <source>no right answer in the key</source>
        <translation>aucune bonne réponse dans le corrigé</translation>
    </message>
    <message>
        <source>n/a</source>
        <translation>n/d</translation>
    </message>
    <message>
        <source>not defined</source>
        <translation>non défini</translation>
    </message>
    <message>
        <source>Cronbach&apos;s alpha</source>
        <translation>Alpha de Cronbach</translation>
    </message>
    <message>
        <source>KR-20</source>
        <translation>KR-20</translation>
    </message>
    <message>
        <source>none</source>
        <translation>aucune</translation>
    </message>
    <message>
        <source>several</source>
        <translation>plusieurs</translation>
    </message>
    <message>
        <source>Question</source>
        <translation>Question</translation>
    </message>
    <message>
        <source>Key</source>
        <translation>Corrigé</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Réussite</translation>
    </message>
    <message>
        <source>Point-biserial</source>
        <translation>Point-bisérial</translation>
    </message>
    <message>
        <source>Upper-lower</source>
        <translation>Supérieur-inférieur</translation>
    </message>
    <message>
        <source>Flags</source>
        <translation>Alertes</translation>
    </message>
    <message>
        <source>Sheets</source>
        <translation>Feuilles</translation>
    </message>
    <message>
        <source>Possible</source>
        <translation>Points possibles</translation>
    </message>
    <message>
        <source>Mean</source>
        <translation>Moyenne</translation>
    </message>
    <message>
        <source>Median</source>
        <translation>Médiane</translation>
    </message>
    <message>
        <source>Standard deviation</source>
        <translation>Écart type</translation>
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
        <translation>Fiabilité</translation>
    </message>
    <message>
        <source>it is empty</source>
        <translation>il est vide</translation>
    </message>
    <message>
        <source>it holds characters other than the digits 0 to 9</source>
        <translation>il contient des caractères autres que les chiffres 0 à 9</translation>
    </message>
    <message>
        <source>it has %1 digits</source>
        <translation>il a %1 chiffres</translation>
    </message>
    <message>
        <source>the text is not valid UTF-16</source>
        <translation>le texte n&apos;est pas de l&apos;UTF-16 valide</translation>
    </message>
    <message>
        <source>the text is UTF-16 without a byte-order mark, and it is not valid UTF-16; save the class list as UTF-8 CSV</source>
        <translation>le texte est en UTF-16 sans indicateur d&apos;ordre des octets (BOM), et ce n&apos;est pas de l&apos;UTF-16 valide&#xa0;; enregistrez la liste de classe au format CSV UTF-8</translation>
    </message>
    <message>
        <source>line %1: the text is not UTF-8; save the class list as UTF-8 CSV</source>
        <translation>ligne %1&#xa0;: le texte n&apos;est pas en UTF-8&#xa0;; enregistrez la liste de classe au format CSV UTF-8</translation>
    </message>
    <message>
        <source>line %1: the text holds a NUL byte, which is no text; save the class list as UTF-8 CSV</source>
        <translation>ligne %1&#xa0;: le texte contient un octet NUL, qui n&apos;est pas du texte&#xa0;; enregistrez la liste de classe au format CSV UTF-8</translation>
    </message>
    <message>
        <source>line %1: the text holds the control character U+%2, which is no text; save the class list as UTF-8 CSV</source>
        <translation>ligne %1&#xa0;: le texte contient le caractère de contrôle U+%2, qui n&apos;est pas du texte&#xa0;; enregistrez la liste de classe au format CSV UTF-8</translation>
    </message>
    <message>
        <source>line %1: the columns %2 are each headed &quot;%3&quot;; choose one by its number (as &quot;#%4&quot;) or rename the others</source>
        <translation>ligne %1&#xa0;: les colonnes %2 ont toutes l&apos;en-tête «&#xa0;%3&#xa0;»&#xa0;; choisissez-en une par son numéro (sous la forme &quot;#%4&quot;) ou renommez les autres</translation>
    </message>
    <message>
        <source>line %1: no column %2: the header has %3 columns</source>
        <translation>ligne %1&#xa0;: pas de colonne %2&#xa0;: l&apos;en-tête a %3 colonnes</translation>
    </message>
    <message>
        <source>line %1: no column &quot;%2&quot; in the header</source>
        <translation>ligne %1&#xa0;: pas de colonne «&#xa0;%2&#xa0;» dans l&apos;en-tête</translation>
    </message>
    <message>
        <source>it is larger than 10 MB: no class list</source>
        <translation>il dépasse 10 Mo&#xa0;: ce n&apos;est pas une liste de classe</translation>
    </message>
    <message>
        <source>the class list is empty: it has no header row</source>
        <translation>la liste de classe est vide&#xa0;: elle n&apos;a pas de ligne d&apos;en-tête</translation>
    </message>
    <message>
        <source>line %1: no code column: the header has none of %2; head the column of the codes so</source>
        <translation>ligne %1&#xa0;: pas de colonne de codes&#xa0;: l&apos;en-tête ne contient aucun des noms %2&#xa0;; donnez l&apos;un de ces noms à la colonne des codes</translation>
    </message>
    <message>
        <source>line %1: the columns %2 could each hold the codes; choose one by its exact name or its number (as &quot;#%3&quot;), or rename the others</source>
        <translation>ligne %1&#xa0;: les colonnes %2 pourraient chacune contenir les codes&#xa0;; choisissez-en une par son nom exact ou son numéro (sous la forme &quot;#%3&quot;), ou renommez les autres</translation>
    </message>
    <message>
        <source>line %1 has %2 fields, the header %3</source>
        <translation>la ligne %1 a %2 champs, l&apos;en-tête %3</translation>
    </message>
    <message>
        <source>line %1: column %2 holds %3 characters, more than the %4 a class list takes</source>
        <translation>ligne %1&#xa0;: la colonne %2 contient %3 caractères, plus que les %4 qu&apos;accepte une liste de classe</translation>
    </message>
    <message>
        <source>line %1: the code is not 1 to 8 digits (%2)</source>
        <translation>ligne %1&#xa0;: le code ne compte pas de 1 à 8 chiffres (%2)</translation>
    </message>
    <message>
        <source>line %1: the code %2 is on line %3 already</source>
        <translation>ligne %1&#xa0;: le code %2 figure déjà à la ligne %3</translation>
    </message>
    <message>
        <source>line %1 is the header and no student follows it: the class list has no students</source>
        <translation>la ligne %1 est l&apos;en-tête et aucun élève ne la suit&#xa0;: la liste de classe ne contient aucun élève</translation>
    </message>
    <message>
        <source>%1 is larger than 10 MB: no class list</source>
        <translation>%1 dépasse 10 Mo&#xa0;: ce n&apos;est pas une liste de classe</translation>
    </message>
    <message>
        <source>cannot read the class list %1: %2</source>
        <translation>impossible de lire la liste de classe %1&#xa0;: %2</translation>
    </message>
    <message>
        <source>1 student on the list has no sheet</source>
        <translation>1 élève de la liste n&apos;a pas de feuille</translation>
    </message>
    <message>
        <source>%1 students on the list have no sheet</source>
        <translation>%1 élèves de la liste n&apos;ont pas de feuille</translation>
    </message>
    <message>
        <source>entry %1: </source>
        <translation>entrée %1&#xa0;: </translation>
    </message>
    <message>
        <source>not an object</source>
        <translation>ce n&apos;est pas un objet</translation>
    </message>
    <message>
        <source>unknown field &quot;%1&quot;</source>
        <translation>champ inconnu «&#xa0;%1&#xa0;»</translation>
    </message>
    <message>
        <source>&quot;file&quot; must be the name of a scan</source>
        <translation>&quot;file&quot; doit être le nom d&apos;une numérisation</translation>
    </message>
    <message>
        <source>&quot;sha256&quot; must be 64 lower-case hex digits</source>
        <translation>&quot;sha256&quot; doit être composé de 64 chiffres hexadécimaux en minuscules</translation>
    </message>
    <message>
        <source>&quot;version&quot; must be one of A to E</source>
        <translation>&quot;version&quot; doit être une lettre de A à E</translation>
    </message>
    <message>
        <source>&quot;code&quot; must be 1 to 8 digits</source>
        <translation>&quot;code&quot; doit compter de 1 à 8 chiffres</translation>
    </message>
    <message>
        <source>question &quot;%1&quot; is not 1 to %2</source>
        <translation>la question «&#xa0;%1&#xa0;» n&apos;est pas comprise entre 1 et %2</translation>
    </message>
    <message>
        <source>the answer of question %1 must be A to E, Z or W</source>
        <translation>la réponse à la question %1 doit être A à E, Z ou W</translation>
    </message>
    <message>
        <source>larger than %1 bytes</source>
        <translation>plus de %1 octets</translation>
    </message>
    <message>
        <source>the name &quot;%1&quot; is given twice in one object (byte %2)</source>
        <translation>le nom «&#xa0;%1&#xa0;» figure deux fois dans un même objet (octet %2)</translation>
    </message>
    <message>
        <source>not JSON (%1 at byte %2)</source>
        <translation>ce n&apos;est pas du JSON (%1 à l&apos;octet %2)</translation>
    </message>
    <message>
        <source>not a JSON object</source>
        <translation>ce n&apos;est pas un objet JSON</translation>
    </message>
    <message>
        <source>&quot;%1&quot; must be %2</source>
        <translation>&quot;%1&quot; doit être %2</translation>
    </message>
    <message>
        <source>&quot;scans&quot; must be a list</source>
        <translation>&quot;scans&quot; doit être une liste</translation>
    </message>
    <message>
        <source>entry %1: &quot;%2&quot; is corrected twice</source>
        <translation>entrée %1&#xa0;: «&#xa0;%2&#xa0;» est corrigé deux fois</translation>
    </message>
    <message>
        <source>%1: larger than %2 bytes</source>
        <translation>%1&#xa0;: plus de %2 octets</translation>
    </message>
    <message>
        <source>%1: the scan has changed since it was corrected</source>
        <translation>%1&#xa0;: la numérisation a changé depuis sa correction</translation>
    </message>
    <message>
        <source>%1: there is no such scan</source>
        <translation>%1&#xa0;: cette numérisation n&apos;existe pas</translation>
    </message>
    <message>
        <source>%1 sheets in one picture: only the first was read; give each sheet a photo or a page of its own. </source>
        <translation>%1 feuilles sur une seule image&#xa0;: seule la première a été lue&#xa0;; donnez à chaque feuille sa propre photo ou sa propre page. </translation>
    </message>
    <message>
        <source>The sheet could not be graded (%1). </source>
        <translation>La feuille n&apos;a pas pu être notée (%1). </translation>
    </message>
    <message>
        <source>it is a link to a file that is not there</source>
        <translation>c&apos;est un lien vers un fichier qui n&apos;existe pas</translation>
    </message>
    <message>
        <source>The HEIC/HEIF photo would decode to more than a page at 1200 dpi; it was not read.</source>
        <translation>Une fois décodée, la photo HEIC/HEIF dépasserait une page à 1200 ppp&#xa0;; elle n&apos;a pas été lue.</translation>
    </message>
    <message>
        <source>The HEIC/HEIF photo cannot be decoded (%1).</source>
        <translation>La photo HEIC/HEIF ne peut pas être décodée (%1).</translation>
    </message>
    <message>
        <source>The HEIC/HEIF photo cannot be decoded (out of memory).</source>
        <translation>La photo HEIC/HEIF ne peut pas être décodée (mémoire insuffisante).</translation>
    </message>
    <message>
        <source>The HEIC/HEIF photo holds no picture.</source>
        <translation>La photo HEIC/HEIF ne contient aucune image.</translation>
    </message>
    <message>
        <source>HEIC/HEIF photos need libheif, which this program was built without: install libheif-dev (Debian) and build it again, or save the photo as JPEG.</source>
        <translation>Les photos HEIC/HEIF nécessitent libheif, sans laquelle ce programme a été compilé&#xa0;: installez libheif-dev (Debian) et recompilez-le, ou enregistrez la photo en JPEG.</translation>
    </message>
    <message>
        <source>The file is larger than %1 MB, too large for a photo of a sheet; it was not read.</source>
        <translation>Le fichier dépasse %1 Mo, c&apos;est trop pour la photo d&apos;une feuille&#xa0;; il n&apos;a pas été lu.</translation>
    </message>
    <message>
        <source>The page is %1 x %2 mm, not shaped like an A4 or Letter sheet; it was drawn at %3 dpi.</source>
        <translation>La page mesure %1 x %2 mm, ce qui ne correspond pas à une feuille A4 ou Letter&#xa0;; elle a été rendue à %3 ppp.</translation>
    </message>
    <message>
        <source>The PDF file is damaged or is no PDF.</source>
        <translation>Le fichier PDF est endommagé ou n&apos;est pas un PDF.</translation>
    </message>
    <message>
        <source>The PDF file cannot be read.</source>
        <translation>Le fichier PDF ne peut pas être lu.</translation>
    </message>
    <message>
        <source>The PDF file is protected by a password; save it from the scanner without one.</source>
        <translation>Le fichier PDF est protégé par un mot de passe&#xa0;; enregistrez-le depuis le scanner sans mot de passe.</translation>
    </message>
    <message>
        <source>The PDF file has no page %1.</source>
        <translation>Le fichier PDF n&apos;a pas de page %1.</translation>
    </message>
    <message>
        <source>Page %1 of the PDF file is damaged.</source>
        <translation>La page %1 du fichier PDF est endommagée.</translation>
    </message>
    <message>
        <source>Page %1 of the PDF file cannot be drawn.</source>
        <translation>La page %1 du fichier PDF ne peut pas être rendue.</translation>
    </message>
    <message>
        <source>The TIFF file cannot be read or holds no page.</source>
        <translation>Le fichier TIFF ne peut pas être lu ou ne contient aucune page.</translation>
    </message>
    <message>
        <source>The PDF file has no pages.</source>
        <translation>Le fichier PDF ne contient aucune page.</translation>
    </message>
    <message>
        <source>Only PDF, TIFF, JPEG, PNG and HEIC files hold scanned sheets.</source>
        <translation>Seuls les fichiers PDF, TIFF, JPEG, PNG et HEIC contiennent des feuilles numérisées.</translation>
    </message>
    <message>
        <source>the database refused the change</source>
        <translation>la base de données a refusé la modification</translation>
    </message>
    <message>
        <source>a file appeared there meanwhile, or the folder cannot be written</source>
        <translation>un fichier y est apparu entre-temps, ou le dossier n&apos;est pas accessible en écriture</translation>
    </message>
    <message>
        <source>The exam %1 could not be created: %2</source>
        <translation>L&apos;examen %1 n&apos;a pas pu être créé&#xa0;: %2</translation>
    </message>
    <message>
        <source>the exam did not take the run</source>
        <translation>l&apos;examen n&apos;a pas accepté l&apos;analyse</translation>
    </message>
    <message>
        <source>1 sheet</source>
        <translation>1 feuille</translation>
    </message>
    <message>
        <source>%1 sheets</source>
        <translation>%1 feuilles</translation>
    </message>
    <message>
        <source>No sheet was graded, so there are no statistics to report.</source>
        <translation>Aucune feuille n&apos;a été notée&#xa0;: il n&apos;y a donc aucune statistique à présenter.</translation>
    </message>
    <message>
        <source>Summary</source>
        <translation>Résumé</translation>
    </message>
    <message>
        <source>No sheet has a version, so no question has statistics.</source>
        <translation>Aucune feuille n&apos;a de version&#xa0;: aucune question n&apos;a donc de statistiques.</translation>
    </message>
    <message>
        <source>Class report — page %1 of %2</source>
        <translation>Rapport de classe — page %1 sur %2</translation>
    </message>
    <message>
        <source>Class report — page %1</source>
        <translation>Rapport de classe — page %1</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Version %1</translation>
    </message>
    <message>
        <source>All sheets</source>
        <translation>Toutes les feuilles</translation>
    </message>
    <message>
        <source>Total points</source>
        <translation>Total des points</translation>
    </message>
    <message>
        <source>Version %1 — %2</source>
        <translation>Version %1 — %2</translation>
    </message>
    <message>
        <source>No question of this version was graded.</source>
        <translation>Aucune question de cette version n&apos;a été notée.</translation>
    </message>
    <message>
        <source>Version %1, continued</source>
        <translation>Version %1 (suite)</translation>
    </message>
    <message>
        <source>Class report</source>
        <translation>Rapport de classe</translation>
    </message>
    <message>
        <source>Class report: %1</source>
        <translation>Rapport de classe&#xa0;: %1</translation>
    </message>
    <message>
        <source>the report could not be drawn (no graphical application)</source>
        <translation>le rapport n&apos;a pas pu être dessiné (aucune application graphique)</translation>
    </message>
</context>
</TS>

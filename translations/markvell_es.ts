<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
<context>
    <name>Dialog</name>
    <message>
        <source>About</source>
        <translation>Acerca de</translation>
    </message>
</context>
<context>
    <name>Exam</name>
    <message>
        <source>%1 is damaged and was not opened (its settings or key cannot be read). Nothing was written to it.</source>
        <translation>%1 está dañado y no se abrió (no se pueden leer su configuración ni su clave). No se escribió nada en él.</translation>
    </message>
    <message>
        <source>%1 is damaged and was not opened (a decision on %2 cannot be read: %3). Nothing was written to it.</source>
        <translation>%1 está dañado y no se abrió (no se puede leer una decisión sobre %2: %3). No se escribió nada en él.</translation>
    </message>
    <message>
        <source>%1 is damaged and was not opened (its class list cannot be read). Nothing was written to it.</source>
        <translation>%1 está dañado y no se abrió (no se puede leer su lista de clase). No se escribió nada en él.</translation>
    </message>
    <message>
        <source>The class list kept in %1 was not taken: %2. Open the class list again once it is fixed.</source>
        <translation>No se tomó la lista de clase guardada en %1: %2. Vuelva a abrir la lista de clase cuando esté corregida.</translation>
    </message>
    <message>
        <source>%1 is damaged and was not opened (sheet %2 cannot be read). Nothing was written to it.</source>
        <translation>%1 está dañado y no se abrió (no se puede leer la hoja %2). No se escribió nada en él.</translation>
    </message>
    <message>
        <source>Its record in the exam was changed outside this program; read it again from its scan.</source>
        <translation>Su registro en el examen se modificó fuera de este programa; vuelva a leerlo desde su escaneo.</translation>
    </message>
    <message>
        <source>it holds no sheet</source>
        <translation>no contiene ninguna hoja</translation>
    </message>
    <message>
        <source>it holds one sheet, %1</source>
        <translation>contiene una hoja, %1</translation>
    </message>
    <message>
        <source>it holds %1 sheets, the last %2</source>
        <translation>contiene %1 hojas, la última %2</translation>
    </message>
    <message>
        <source>The last run recording into %1 (begun %2) did not end: %3. Read its scans again to complete it.</source>
        <translation>La última ejecución que grababa en %1 (iniciada el %2) no terminó: %3. Vuelva a leer sus escaneos para completarla.</translation>
    </message>
    <message>
        <source>%1: the records of %2 were changed outside this program (they fail their checksum). Those sheets are not graded until they are read again from their scans.</source>
        <translation>%1: los registros de %2 se modificaron fuera de este programa (no superan la suma de verificación). Esas hojas no se califican hasta que se vuelvan a leer desde sus escaneos.</translation>
    </message>
    <message>
        <source>a sheet that was not read has nothing to decide on</source>
        <translation>una hoja que no se leyó no tiene nada que decidir</translation>
    </message>
    <message>
        <source>%1 has changed since it was read; scan the directory again.</source>
        <translation>%1 ha cambiado desde que se leyó; vuelva a escanear el directorio.</translation>
    </message>
    <message>
        <source>%1, scanned %2</source>
        <translation>%1, escaneado el %2</translation>
    </message>
    <message>
        <source>decided in the review</source>
        <translation>decidido en la revisión</translation>
    </message>
</context>
<context>
    <name>ExamFile</name>
    <message>
        <source>%1 is not a file.</source>
        <translation>%1 no es un archivo.</translation>
    </message>
    <message>
        <source>There is no exam %1.</source>
        <translation>No existe el examen %1.</translation>
    </message>
    <message>
        <source>%1 is open in another program (%2, process %3 on %4): it is shown read-only, and nothing can be changed here until that program closes it.</source>
        <translation>%1 está abierto en otro programa (%2, proceso %3 en %4): se muestra en modo de solo lectura y no se puede cambiar nada aquí hasta que ese programa lo cierre.</translation>
    </message>
    <message>
        <source>%1 is shown read-only: its lock file %2 is held but names no program. Close any other program that has this exam open; if there is none, delete %2 and open the exam again.</source>
        <translation>%1 se muestra en modo de solo lectura: su archivo de bloqueo %2 está ocupado pero no indica ningún programa. Cierre cualquier otro programa que tenga abierto este examen; si no hay ninguno, elimine %2 y vuelva a abrir el examen.</translation>
    </message>
    <message>
        <source>%1 is shown read-only: its lock file %2 cannot be made (is the folder writable?). To change the exam, copy it to a folder you may write.</source>
        <translation>%1 se muestra en modo de solo lectura: no se puede crear su archivo de bloqueo %2 (¿se puede escribir en la carpeta?). Para cambiar el examen, cópielo en una carpeta en la que pueda escribir.</translation>
    </message>
    <message>
        <source>%1 is open in another program under another name (a link to the same file): it is shown read-only, and nothing can be changed here until that program closes it.</source>
        <translation>%1 está abierto en otro programa con otro nombre (un enlace al mismo archivo): se muestra en modo de solo lectura y no se puede cambiar nada aquí hasta que ese programa lo cierre.</translation>
    </message>
    <message>
        <source>%1 is read-only: this user may not write the file, so it is shown read-only and nothing can be changed here. To change it, make the file writable, or copy it.</source>
        <translation>%1 es de solo lectura: este usuario no puede escribir en el archivo, así que se muestra en modo de solo lectura y no se puede cambiar nada aquí. Para cambiarlo, permita escribir en el archivo o cópielo.</translation>
    </message>
    <message>
        <source>%1 cannot be opened: %2</source>
        <translation>No se puede abrir %1: %2</translation>
    </message>
    <message>
        <source>%1 was replaced while it was being opened; open it again.</source>
        <translation>%1 se sustituyó mientras se abría; vuelva a abrirlo.</translation>
    </message>
    <message>
        <source>%1 is not an exam file (it is no database).</source>
        <translation>%1 no es un archivo de examen (no es una base de datos).</translation>
    </message>
    <message>
        <source>%1 is damaged and was not opened (%2). Nothing was written to it.</source>
        <translation>%1 está dañado y no se abrió (%2). No se escribió nada en él.</translation>
    </message>
    <message>
        <source>%1 is not an exam file of this program.</source>
        <translation>%1 no es un archivo de examen de este programa.</translation>
    </message>
    <message>
        <source>%1 was written by a newer version of this program (exam format %2; this one reads up to %3). Open it there, or update this program.</source>
        <translation>%1 se escribió con una versión más reciente de este programa (formato de examen %2; esta lee hasta el %3). Ábralo con esa versión o actualice este programa.</translation>
    </message>
    <message>
        <source>%1 is damaged and was not opened (its tables are not those of an exam). Nothing was written to it.</source>
        <translation>%1 está dañado y no se abrió (sus tablas no son las de un examen). No se escribió nada en él.</translation>
    </message>
    <message>
        <source>%1 is damaged and was not opened (it holds what no exam of this program holds: %2). Nothing was written to it.</source>
        <translation>%1 está dañado y no se abrió (contiene algo que ningún examen de este programa contiene: %2). No se escribió nada en él.</translation>
    </message>
    <message>
        <source>%1 sheets, more than the %2 an exam may hold</source>
        <translation>%1 hojas, más de las %2 que puede contener un examen</translation>
    </message>
    <message>
        <source>a sheet&apos;s reading of %1 bytes</source>
        <translation>una lectura de hoja de %1 bytes</translation>
    </message>
    <message>
        <source>%1 bytes of readings in all</source>
        <translation>%1 bytes de lecturas en total</translation>
    </message>
    <message>
        <source>a sheet&apos;s pictures of %1 bytes</source>
        <translation>unas imágenes de hoja de %1 bytes</translation>
    </message>
    <message>
        <source>%1 decisions, more than the %2 an exam may hold</source>
        <translation>%1 decisiones, más de las %2 que puede contener un examen</translation>
    </message>
    <message>
        <source>a decision, settings or key of more than %1 bytes</source>
        <translation>una decisión, configuración o clave de más de %1 bytes</translation>
    </message>
    <message>
        <source>a class list of more than %1 bytes</source>
        <translation>una lista de clase de más de %1 bytes</translation>
    </message>
    <message>
        <source>%1 is damaged and was not opened (it claims %2). Nothing was written to it.</source>
        <translation>%1 está dañado y no se abrió (declara %2). No se escribió nada en él.</translation>
    </message>
    <message>
        <source>it is larger than an exam keeps (%1 bytes)</source>
        <translation>es mayor de lo que guarda un examen (%1 bytes)</translation>
    </message>
    <message>
        <source>%1 could not be brought to this version&apos;s exam format: %2</source>
        <translation>%1 no se pudo convertir al formato de examen de esta versión: %2</translation>
    </message>
    <message>
        <source>the sheet is past what an exam keeps (%1 sheets, %2 bytes a reading)</source>
        <translation>la hoja supera lo que guarda un examen (%1 hojas, %2 bytes por lectura)</translation>
    </message>
    <message>
        <source>the decision is larger than an exam keeps (%1 bytes)</source>
        <translation>la decisión es mayor de lo que guarda un examen (%1 bytes)</translation>
    </message>
    <message>
        <source>a change of the exam is open already</source>
        <translation>ya hay un cambio del examen en curso</translation>
    </message>
</context>
<context>
    <name>Form</name>
    <message>
        <source>&lt;p&gt;No web browser could be opened for %1. To open it, copy this address into a browser:&lt;/p&gt;</source>
        <translation>&lt;p&gt;No se pudo abrir ningún navegador web para %1. Para abrirla, copie esta dirección en un navegador:&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Markvell&apos;s web page</source>
        <translation>Página web de Markvell</translation>
    </message>
    <message>
        <source>Markvell&apos;s support page</source>
        <translation>Página de soporte de Markvell</translation>
    </message>
    <message>
        <source>&lt;p&gt;Or print the answer sheet from Markvell itself, or save it as a PDF to print later.&lt;/p&gt;</source>
        <translation>&lt;p&gt;O imprima la hoja de respuestas desde el propio Markvell, o guárdela como PDF para imprimirla más tarde.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>No web browser</source>
        <translation>No hay navegador web</translation>
    </message>
    <message>
        <source>Print blank sheet...</source>
        <translation>Imprimir hoja en blanco...</translation>
    </message>
    <message>
        <source>Save blank sheet as PDF...</source>
        <translation>Guardar hoja en blanco como PDF...</translation>
    </message>
    <message>
        <source>Copy address</source>
        <translation>Copiar dirección</translation>
    </message>
    <message>
        <source>Get the answer sheet</source>
        <translation>Obtener la hoja de respuestas</translation>
    </message>
    <message>
        <source>&lt;p&gt;Markvell draws the answer sheet itself: print it at actual size on A4, or save it as a PDF to print later.&lt;/p&gt;&lt;p&gt;The sheet is also on Markvell&apos;s web page:&lt;/p&gt;</source>
        <translation>&lt;p&gt;Markvell dibuja la hoja de respuestas por sí mismo: imprímala a tamaño real en A4, o guárdela como PDF para imprimirla más tarde.&lt;/p&gt;&lt;p&gt;La hoja también está en la página web de Markvell:&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Open web page</source>
        <translation>Abrir página web</translation>
    </message>
    <message>
        <source>Save blank sheet</source>
        <translation>Guardar hoja en blanco</translation>
    </message>
    <message>
        <source>The blank sheet could not be saved to </source>
        <translation>No se pudo guardar la hoja en blanco en </translation>
    </message>
    <message>
        <source>Blank sheet saved to %1; print it at actual size on A4.</source>
        <translation>Hoja en blanco guardada en %1; imprímala a tamaño real en A4.</translation>
    </message>
    <message>
        <source>Answer sheet</source>
        <translation>Hoja de respuestas</translation>
    </message>
    <message>
        <source>The printer&apos;s paper is %1, not A4. The sheet is printed at actual size; on other paper it may be cut off, and a cut-off sheet cannot be read.</source>
        <translation>El papel de la impresora es %1, no A4. La hoja se imprime a tamaño real; en otro papel puede quedar cortada, y una hoja cortada no se puede leer.</translation>
    </message>
    <message>
        <source>The blank sheet could not be printed: the printer did not start.</source>
        <translation>No se pudo imprimir la hoja en blanco: la impresora no se inició.</translation>
    </message>
    <message>
        <source>Blank sheet sent to the printer.</source>
        <translation>Hoja en blanco enviada a la impresora.</translation>
    </message>
    <message>
        <source>There is no graded sheet to report on. Scan a directory first.</source>
        <translation>No hay ninguna hoja calificada para el informe. Escanee primero un directorio.</translation>
    </message>
    <message>
        <source>Save class report</source>
        <translation>Guardar informe de clase</translation>
    </message>
    <message>
        <source>The class report could not be saved to </source>
        <translation>No se pudo guardar el informe de clase en </translation>
    </message>
    <message>
        <source>Class report saved to %1</source>
        <translation>Informe de clase guardado en %1</translation>
    </message>
    <message>
        <source>The quiz range is %1-%2, but the key file %3 names only questions %4. Questions %5 still hold the sample key (A B C D E A) and would be graded against it.</source>
        <translation>El rango de preguntas es %1-%2, pero el archivo de clave %3 solo incluye las preguntas %4. Las preguntas %5 aún tienen la clave de ejemplo (A B C D E A) y se calificarían con ella.</translation>
    </message>
    <message>
        <source>Grade questions %1-%2</source>
        <translation>Calificar las preguntas %1-%2</translation>
    </message>
    <message>
        <source>Grade anyway</source>
        <translation>Calificar de todos modos</translation>
    </message>
    <message>
        <source>Before the scan starts, please check the key:

</source>
        <translation>Antes de iniciar el escaneo, revise la clave:

</translation>
    </message>
    <message>
        <source>These sheets were read but not graded. Give each its version or student code in View &gt; Review...:
</source>
        <translation>Estas hojas se leyeron pero no se calificaron. Asigne a cada una su versión o su código de alumno en Ver &gt; Revisión...:
</translation>
    </message>
    <message>
        <source>These annotated copies could not be written:
</source>
        <translation>No se pudieron escribir estas copias anotadas:
</translation>
    </message>
    <message>
        <source>Save Report to a file</source>
        <translation>Guardar el informe en un archivo</translation>
    </message>
    <message>
        <source>Report file (*.txt)</source>
        <translation>Archivo de informe (*.txt)</translation>
    </message>
    <message>
        <source>Warning: Report file not saved. </source>
        <translation>Advertencia: no se guardó el archivo de informe. </translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Advertencia</translation>
    </message>
    <message>
        <source>Unable to show image file.</source>
        <translation>No se puede mostrar el archivo de imagen.</translation>
    </message>
    <message>
        <source>Open File</source>
        <translation>Abrir archivo</translation>
    </message>
    <message>
        <source>Scanned bubblesheets (*_scanned.png *_scanned.jpg)</source>
        <translation>Hojas de respuestas escaneadas (*_scanned.png *_scanned.jpg)</translation>
    </message>
    <message>
        <source>Page view</source>
        <translation>Vista de página</translation>
    </message>
    <message>
        <source>The class list %1 was not opened: %2</source>
        <translation>No se abrió la lista de clase %1: %2</translation>
    </message>
    <message>
        <source>a scan is running; open it when the scan has finished.</source>
        <translation>hay un escaneo en curso; ábrala cuando termine el escaneo.</translation>
    </message>
    <message numerus="yes">
        <source>Class list %1: %n students</source>
        <translation>
            <numerusform>Lista de clase %1: %n alumno</numerusform>
            <numerusform>Lista de clase %1: %n alumnos</numerusform>
        </translation>
    </message>
    <message>
        <source>Open class list</source>
        <translation>Abrir lista de clase</translation>
    </message>
    <message>
        <source>%1 · %2 to review: View &gt; Review...</source>
        <translation>%1 · %2 por revisar: Ver &gt; Revisión...</translation>
    </message>
    <message>
        <source>Ready. %1.</source>
        <translation>Listo. %1.</translation>
    </message>
    <message>
        <source>Students with no sheet</source>
        <translation>Alumnos sin hoja</translation>
    </message>
    <message>
        <source> and %1 more</source>
        <translation> y %1 más</translation>
    </message>
    <message>
        <source>The grades are written into a class list: open one first with File &gt; Open class list...</source>
        <translation>Las calificaciones se escriben en una lista de clase: abra primero una con Archivo &gt; Abrir lista de clase...</translation>
    </message>
    <message>
        <source>Export grades</source>
        <translation>Exportar calificaciones</translation>
    </message>
    <message>
        <source>Grades (*.csv)</source>
        <translation>Calificaciones (*.csv)</translation>
    </message>
    <message>
        <source>The grades were not saved. </source>
        <translation>No se guardaron las calificaciones. </translation>
    </message>
    <message>
        <source>Grades exported to %1</source>
        <translation>Calificaciones exportadas a %1</translation>
    </message>
    <message>
        <source>File Directory</source>
        <translation>Directorio de archivos</translation>
    </message>
    <message>
        <source>Every sheet of %1 is in the exam already; none was read again.</source>
        <translation>Todas las hojas de %1 ya están en el examen; no se volvió a leer ninguna.</translation>
    </message>
    <message>
        <source>These files were not read:
</source>
        <translation>Estos archivos no se leyeron:
</translation>
    </message>
    <message>
        <source>Scan files</source>
        <translation>Escanear archivos</translation>
    </message>
    <message>
        <source>Scanner files (%1)</source>
        <translation>Archivos del escáner (%1)</translation>
    </message>
    <message>
        <source>an annotated copy this program wrote, not a scan</source>
        <translation>una copia anotada escrita por este programa, no un escaneo</translation>
    </message>
    <message>
        <source>These files give no sheet to read:

</source>
        <translation>Estos archivos no contienen ninguna hoja que leer:

</translation>
    </message>
    <message>
        <source>The sheets were not added.</source>
        <translation>No se añadieron las hojas.</translation>
    </message>
    <message>
        <source>These sheets are in the batch already and were not read again:

</source>
        <translation>Estas hojas ya están en el lote y no se volvieron a leer:

</translation>
    </message>
    <message>
        <source>1 sheet</source>
        <translation>1 hoja</translation>
    </message>
    <message>
        <source>%1 sheets</source>
        <translation>%1 hojas</translation>
    </message>
    <message>
        <source>Add the %1 chosen to the batch on hand (%2), or start a new batch with them?</source>
        <translation>¿Añadir la selección (%1) al lote actual (%2) o empezar un lote nuevo con ella?</translation>
    </message>
    <message>
        <source>

Added sheets are read as the batch was: questions %1-%2, with its sensitivities.</source>
        <translation>

Las hojas añadidas se leen como se leyó el lote: preguntas %1-%2, con sus sensibilidades.</translation>
    </message>
    <message>
        <source>Add to this batch</source>
        <translation>Añadir a este lote</translation>
    </message>
    <message>
        <source>New batch</source>
        <translation>Lote nuevo</translation>
    </message>
    <message>
        <source>Stopping...</source>
        <translation>Deteniendo...</translation>
    </message>
    <message>
        <source>The scan stopped: %1</source>
        <translation>El escaneo se detuvo: %1</translation>
    </message>
    <message>
        <source>%1 warnings while the sheets were read:

</source>
        <translation>%1 avisos durante la lectura de las hojas:

</translation>
    </message>
    <message>
        <source>A scan is already running. Wait until it has finished.</source>
        <translation>Ya hay un escaneo en curso. Espere a que termine.</translation>
    </message>
    <message>
        <source>No sheet can be added: </source>
        <translation>No se puede añadir ninguna hoja: </translation>
    </message>
    <message>
        <source>The scan was not started.</source>
        <translation>No se inició el escaneo.</translation>
    </message>
    <message>
        <source>The corrections were not applied: </source>
        <translation>No se aplicaron las correcciones: </translation>
    </message>
    <message>
        <source>The scan was not started: the exam did not take it: </source>
        <translation>No se inició el escaneo: el examen no lo aceptó: </translation>
    </message>
    <message>
        <source>Drawing the copies again: %1 %2</source>
        <translation>Volviendo a dibujar las copias: %1 %2</translation>
    </message>
    <message>
        <source>Scan stopped after %1 of %2 sheets. Ready</source>
        <translation>Escaneo detenido tras %1 de %2 hojas. Listo</translation>
    </message>
    <message>
        <source>Ready</source>
        <translation>Listo</translation>
    </message>
    <message>
        <source>The scan stopped: the exam %1 could not keep a sheet: %2</source>
        <translation>El escaneo se detuvo: el examen %1 no pudo guardar una hoja: %2</translation>
    </message>
    <message>
        <source>The key changed since the batch was graded: %1 of its sheets were graded again with the key as it stands, and %2 of their annotated copies drawn again.</source>
        <translation>La clave ha cambiado desde que se calificó el lote: %1 de sus hojas se calificaron de nuevo con la clave actual y se volvieron a dibujar %2 de sus copias anotadas.</translation>
    </message>
    <message>
        <source>The scan was stopped before %1 copies were drawn again; they are drawn when the review is next closed.</source>
        <translation>El escaneo se detuvo antes de volver a dibujar %1 copias; se dibujarán la próxima vez que se cierre la revisión.</translation>
    </message>
    <message>
        <source>These annotated copies still show the earlier grades and could not be drawn again: their scans are gone or have changed since they were read:
</source>
        <translation>Estas copias anotadas aún muestran las calificaciones anteriores y no se pudieron volver a dibujar: sus escaneos ya no están o han cambiado desde que se leyeron:
</translation>
    </message>
    <message>
        <source>These corrections of the review were not applied:
</source>
        <translation>Estas correcciones de la revisión no se aplicaron:
</translation>
    </message>
    <message>
        <source>A scan is running. Review its readings when it has finished.</source>
        <translation>Hay un escaneo en curso. Revise sus lecturas cuando termine.</translation>
    </message>
    <message>
        <source>The correction was not saved: </source>
        <translation>No se guardó la corrección: </translation>
    </message>
    <message>
        <source>The decision is kept in the exam, but the corrections file beside the scans was not written: </source>
        <translation>La decisión se guarda en el examen, pero no se pudo escribir el archivo de correcciones junto a los escaneos: </translation>
    </message>
    <message>
        <source>Grading the decided sheets again</source>
        <translation>Calificando de nuevo las hojas decididas</translation>
    </message>
    <message>
        <source>%1: %2/%3 %4</source>
        <translation>%1: %2/%3 %4</translation>
    </message>
    <message>
        <source>The exam could not keep a sheet read again: </source>
        <translation>El examen no pudo guardar una hoja leída de nuevo: </translation>
    </message>
    <message>
        <source>There is no graded batch to grade again. Scan a directory first.</source>
        <translation>No hay ningún lote calificado que volver a calificar. Escanee primero un directorio.</translation>
    </message>
    <message>
        <source>The batch was not graded again.</source>
        <translation>El lote no se volvió a calificar.</translation>
    </message>
    <message>
        <source>The batch was not graded again: </source>
        <translation>El lote no se volvió a calificar: </translation>
    </message>
    <message>
        <source>%1 sheets graded again with the key; %2 grades changed.</source>
        <translation>%1 hojas calificadas de nuevo con la clave; cambiaron %2 calificaciones.</translation>
    </message>
    <message>
        <source>Drawing the copies again</source>
        <translation>Volviendo a dibujar las copias</translation>
    </message>
    <message>
        <source>Export responses</source>
        <translation>Exportar respuestas</translation>
    </message>
    <message>
        <source>Responses (*.csv)</source>
        <translation>Respuestas (*.csv)</translation>
    </message>
    <message>
        <source>The responses were not saved. </source>
        <translation>No se guardaron las respuestas. </translation>
    </message>
    <message>
        <source>Responses exported to %1</source>
        <translation>Respuestas exportadas a %1</translation>
    </message>
    <message>
        <source>The exam could not keep the class list: </source>
        <translation>El examen no pudo guardar la lista de clase: </translation>
    </message>
    <message>
        <source>A scan is running. Open the exam when it has finished.</source>
        <translation>Hay un escaneo en curso. Abra el examen cuando termine.</translation>
    </message>
    <message>
        <source>Exam %1 opened: %2</source>
        <translation>Examen %1 abierto: %2</translation>
    </message>
    <message>
        <source>Reading damaged sheets again: %1/%2 %3</source>
        <translation>Volviendo a leer las hojas dañadas: %1/%2 %3</translation>
    </message>
    <message>
        <source>These sheets could not be read again, their scans are gone or have changed; they are not graded:
</source>
        <translation>Estas hojas no se pudieron volver a leer porque sus escaneos ya no están o han cambiado; no se califican:
</translation>
    </message>
    <message>
        <source>Open exam</source>
        <translation>Abrir examen</translation>
    </message>
    <message>
        <source>A scan is running. Make the exam when it has finished.</source>
        <translation>Hay un escaneo en curso. Cree el examen cuando termine.</translation>
    </message>
    <message>
        <source>New exam</source>
        <translation>Nuevo examen</translation>
    </message>
    <message>
        <source>%1 exists already. Open it with File &gt; Open exam..., or choose a new name.</source>
        <translation>%1 ya existe. Ábralo con Archivo &gt; Abrir examen... o elija otro nombre.</translation>
    </message>
    <message>
        <source>The exam was not made: the batch on hand, its name and its key could not be put into %1: %2</source>
        <translation>No se creó el examen: no se pudieron guardar en %1 el lote actual, su nombre y su clave: %2</translation>
    </message>
    <message numerus="yes">
        <source>Exam %1 made: %n sheets</source>
        <translation>
            <numerusform>Examen %1 creado: %n hoja</numerusform>
            <numerusform>Examen %1 creado: %n hojas</numerusform>
        </translation>
    </message>
    <message>
        <source>The exam could not keep its name: </source>
        <translation>El examen no pudo guardar su nombre: </translation>
    </message>
    <message>
        <source>Exam %1 closed. A scan now is outside any exam.</source>
        <translation>Examen %1 cerrado. Ahora los escaneos quedan fuera de cualquier examen.</translation>
    </message>
    <message>
        <source>%1 dropped</source>
        <translation>%1 anulada</translation>
    </message>
    <message>
        <source>Drop question</source>
        <translation>Anular pregunta</translation>
    </message>
    <message>
        <source>Drop question %1</source>
        <translation>Anular pregunta %1</translation>
    </message>
    <message>
        <source>A dropped question gives no points and is left out of the points possible.</source>
        <translation>Una pregunta anulada no da puntos y no cuenta en los puntos posibles.</translation>
    </message>
    <message>
        <source>Save the key</source>
        <translation>Guardar la clave</translation>
    </message>
    <message>
        <source>The key was not saved: questions %1 still hold the sample key. Type the key in, open a key file or scan a key sheet first.</source>
        <translation>No se guardó la clave: las preguntas %1 aún tienen la clave de ejemplo. Escriba la clave, abra un archivo de clave o escanee antes una hoja de clave.</translation>
    </message>
    <message>
        <source>Key saved to %1</source>
        <translation>Clave guardada en %1</translation>
    </message>
    <message>
        <source>The key was saved to %1 with questions %2. Questions %3 of the range still hold the sample key and were not saved.</source>
        <translation>La clave se guardó en %1 con las preguntas %2. Las preguntas %3 del rango aún tienen la clave de ejemplo y no se guardaron.</translation>
    </message>
    <message>
        <source>The key was not saved.</source>
        <translation>No se guardó la clave.</translation>
    </message>
    <message>
        <source>The key could not be saved to </source>
        <translation>No se pudo guardar la clave en </translation>
    </message>
    <message>
        <source>No sheet can give this answer: a sheet reads A to E, Z for none or W for several.</source>
        <translation>Ninguna hoja puede dar esta respuesta: en una hoja se lee de A a E, Z si no hay ninguna marca o W si hay varias.</translation>
    </message>
    <message>
        <source>Open key</source>
        <translation>Abrir clave</translation>
    </message>
    <message>
        <source>The key file could not be opened: </source>
        <translation>No se pudo abrir el archivo de clave: </translation>
    </message>
    <message>
        <source>This file is too large to be a key file: </source>
        <translation>Este archivo es demasiado grande para ser un archivo de clave: </translation>
    </message>
    <message>
        <source>Key file is corrupted.</source>
        <translation>El archivo de clave está dañado.</translation>
    </message>
    <message>
        <source>Key file is corrupted. %1 more corrupted lines were skipped.</source>
        <translation>El archivo de clave está dañado. Se omitieron otras %1 líneas dañadas.</translation>
    </message>
    <message>
        <source>line %1: %2</source>
        <translation>línea %1: %2</translation>
    </message>
    <message>
        <source>The key file was not loaded: </source>
        <translation>No se cargó el archivo de clave: </translation>
    </message>
    <message>
        <source>Key: questions %1 loaded from %2</source>
        <translation>Clave: preguntas %1 cargadas desde %2</translation>
    </message>
    <message>
        <source>The key file names a question more than once; the later line was loaded:
</source>
        <translation>El archivo de clave incluye una pregunta más de una vez; se cargó la línea posterior:
</translation>
    </message>
    <message>
        <source>Points must be numbers from %1 to %2:
</source>
        <translation>Los puntos deben ser números de %1 a %2:
</translation>
    </message>
    <message>
        <source>Open key answer</source>
        <translation>Abrir hoja de clave</translation>
    </message>
    <message>
        <source>Unable to set the version. 
 Key sheet should have filled Version section. </source>
        <translation>No se puede establecer la versión. 
 La hoja de clave debe tener rellenada la sección Versión. </translation>
    </message>
    <message>
        <source>Form</source>
        <translation>Formulario</translation>
    </message>
    <message>
        <source>&amp;Exam name:</source>
        <translation>Nombre del &amp;examen:</translation>
    </message>
    <message>
        <source>printed on the class report</source>
        <translation>se imprime en el informe de clase</translation>
    </message>
    <message>
        <source>Student code</source>
        <translation>Código de alumno</translation>
    </message>
    <message>
        <source>Answer</source>
        <translation>Respuesta</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Versión</translation>
    </message>
    <message>
        <source>Adjust sensitivity</source>
        <translation>Ajustar sensibilidad</translation>
    </message>
    <message>
        <source>Sensitivity</source>
        <translation>Sensibilidad</translation>
    </message>
    <message>
        <source>Create result on bubblesheet</source>
        <translation>Anotar el resultado en la hoja de respuestas</translation>
    </message>
    <message>
        <source>Score on sheet</source>
        <translation>Puntuación en la hoja</translation>
    </message>
    <message>
        <source>Mark correct answer on sheet</source>
        <translation>Marcar la respuesta correcta en la hoja</translation>
    </message>
    <message>
        <source>Date time stamp on sheet</source>
        <translation>Fecha y hora en la hoja</translation>
    </message>
    <message>
        <source>Legend on sheet</source>
        <translation>Leyenda en la hoja</translation>
    </message>
    <message>
        <source>Subject:</source>
        <translation>Asignatura:</translation>
    </message>
    <message>
        <source>Report</source>
        <translation>Informe</translation>
    </message>
    <message>
        <source>Filter versions</source>
        <translation>Filtrar versiones</translation>
    </message>
    <message>
        <source>Version A</source>
        <translation>Versión A</translation>
    </message>
    <message>
        <source>Version B</source>
        <translation>Versión B</translation>
    </message>
    <message>
        <source>Version C</source>
        <translation>Versión C</translation>
    </message>
    <message>
        <source>Version D</source>
        <translation>Versión D</translation>
    </message>
    <message>
        <source>Version E</source>
        <translation>Versión E</translation>
    </message>
    <message>
        <source>Variant F</source>
        <translation>Variante F</translation>
    </message>
    <message>
        <source>Quiz range</source>
        <translation>Rango de preguntas</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Inicio</translation>
    </message>
    <message>
        <source>End</source>
        <translation>Fin</translation>
    </message>
    <message>
        <source>Range</source>
        <translation>Rango</translation>
    </message>
    <message>
        <source>Start scan</source>
        <translation>Iniciar escaneo</translation>
    </message>
    <message>
        <source>Reads every scan of a directory (Ctrl+R)</source>
        <translation>Lee todos los escaneos de un directorio (Ctrl+R)</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Detener</translation>
    </message>
    <message>
        <source>Ends the scan after the current sheet; what is done is kept (Esc)</source>
        <translation>Termina el escaneo tras la hoja actual; se conserva lo ya hecho (Esc)</translation>
    </message>
    <message>
        <source>Get Sheet &gt;&gt;</source>
        <translation>Obtener hoja &gt;&gt;</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Salir</translation>
    </message>
    <message>
        <source>Only one exam and one key can be open at a time. Drop them one by one.</source>
        <translation>Solo puede haber un examen y una clave abiertos a la vez. Suéltelos de uno en uno.</translation>
    </message>
    <message>
        <source>Key loaded from </source>
        <translation>Clave cargada desde </translation>
    </message>
</context>
<context>
    <name>FullView</name>
    <message>
        <source>Detailed report</source>
        <translation>Informe detallado</translation>
    </message>
    <message>
        <source>Table</source>
        <translation>Tabla</translation>
    </message>
    <message>
        <source>Plain text</source>
        <translation>Texto sin formato</translation>
    </message>
    <message>
        <source>Student-ID</source>
        <translation>Código de alumno</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Archivo</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nombre</translation>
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
        <translation>Listo</translation>
    </message>
    <message>
        <source>Ready. %1 doubtful reading%2 to review: View &gt; Review...</source>
        <translation>Listo. %1 lectura%2 dudosa%2 por revisar: Ver &gt; Revisión...</translation>
    </message>
    <message>
        <source>The key table has changes that were not saved. Save them before closing?</source>
        <translation>La tabla de la clave tiene cambios sin guardar. ¿Desea guardarlos antes de cerrar?</translation>
    </message>
    <message>
        <source>Open the exam you worked on last time?
%1</source>
        <translation>¿Abrir el examen con el que trabajó la última vez?
%1</translation>
    </message>
    <message>
        <source>Open the key used last time?
%1</source>
        <translation>¿Abrir la clave que usó la última vez?
%1</translation>
    </message>
    <message>
        <source>Key loaded from </source>
        <translation>Clave cargada desde </translation>
    </message>
    <message>
        <source>Files are damaged</source>
        <translation>Hay archivos dañados</translation>
    </message>
    <message>
        <source>Please download fresh installation. &lt;br&gt;</source>
        <translation>Descargue una instalación nueva. &lt;br&gt;</translation>
    </message>
    <message>
        <source>&lt;a href=&quot;http://</source>
        <translation>&lt;a href=&quot;http://</translation>
    </message>
    <message>
        <source>MainWindow</source>
        <translation>Ventana principal</translation>
    </message>
    <message>
        <source>&amp;New exam...</source>
        <translation>&amp;Nuevo examen...</translation>
    </message>
    <message>
        <source>Op&amp;en exam...</source>
        <translation>&amp;Abrir examen...</translation>
    </message>
    <message>
        <source>C&amp;lose exam</source>
        <translation>&amp;Cerrar examen</translation>
    </message>
    <message>
        <source>Scan &amp;files...</source>
        <translation>&amp;Escanear archivos...</translation>
    </message>
    <message>
        <source>Scan &amp;key...</source>
        <translation>Escanear c&amp;lave...</translation>
    </message>
    <message>
        <source>&amp;Print blank sheet...</source>
        <translation>&amp;Imprimir hoja en blanco...</translation>
    </message>
    <message>
        <source>Save &amp;blank sheet as PDF...</source>
        <translation>Guardar hoja en &amp;blanco como PDF...</translation>
    </message>
    <message>
        <source>&amp;Open key ...</source>
        <translation>Abrir cla&amp;ve ...</translation>
    </message>
    <message>
        <source>&amp;Save key ...</source>
        <translation>&amp;Guardar clave ...</translation>
    </message>
    <message>
        <source>Save scan resul&amp;t</source>
        <translation>Guardar resul&amp;tado del escaneo</translation>
    </message>
    <message>
        <source>Export &amp;responses...</source>
        <translation>Exportar &amp;respuestas...</translation>
    </message>
    <message>
        <source>Open class l&amp;ist...</source>
        <translation>Abrir lista &amp;de clase...</translation>
    </message>
    <message>
        <source>Export gra&amp;des...</source>
        <translation>E&amp;xportar calificaciones...</translation>
    </message>
    <message>
        <source>Save &amp;class report...</source>
        <translation>Guardar in&amp;forme de clase...</translation>
    </message>
    <message>
        <source>&amp;Grade again with the key</source>
        <translation>Calificar de n&amp;uevo con la clave</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>&amp;Detailed Report</source>
        <translation>Informe &amp;detallado</translation>
    </message>
    <message>
        <source>S&amp;hort Report</source>
        <translation>Informe &amp;breve</translation>
    </message>
    <message>
        <source>&amp;Review...</source>
        <translation>&amp;Revisión...</translation>
    </message>
    <message>
        <source>S&amp;tatistics</source>
        <translation>&amp;Estadísticas</translation>
    </message>
    <message>
        <source>Scanned &amp;pages</source>
        <translation>&amp;Páginas escaneadas</translation>
    </message>
    <message>
        <source>&amp;User Guide</source>
        <translation>&amp;Guía del usuario</translation>
    </message>
    <message>
        <source>&amp;Restore defaults</source>
        <translation>&amp;Restablecer valores predeterminados</translation>
    </message>
    <message>
        <source>Keeps the batch on hand, and every sheet, decision and key change after it, in an exam file that opens again later.</source>
        <translation>Conserva el lote, con cada hoja, decisión y cambio de la clave posterior, en un archivo de examen que se puede volver a abrir más tarde.</translation>
    </message>
    <message>
        <source>Its reports, review, statistics and exports come back without reading an image; scans add to it.</source>
        <translation>Sus informes, revisión, estadísticas y exportaciones vuelven sin leer ninguna imagen; los nuevos escaneos se añaden.</translation>
    </message>
    <message>
        <source>Reads PDF, TIFF, JPEG and PNG files from a scanner or copier, and HEIC photos; each page of a PDF or TIFF is a sheet.</source>
        <translation>Lee archivos PDF, TIFF, JPEG y PNG de un escáner o fotocopiadora, y fotos HEIC; cada página de un PDF o TIFF es una hoja.</translation>
    </message>
    <message>
        <source>The students of the class (CSV or TSV with a code and a name column): names in the reports, codes checked</source>
        <translation>Los alumnos de la clase (CSV o TSV con una columna de código y otra de nombre): nombres en los informes, códigos comprobados</translation>
    </message>
    <message>
        <source>The class list back with each student&apos;s points, for the school&apos;s gradebook</source>
        <translation>La lista de clase con los puntos de cada alumno, para el registro de calificaciones del centro</translation>
    </message>
    <message>
        <source>Grades the last batch again with the key table as it is now, from the answers read; the images are not read again.</source>
        <translation>Vuelve a calificar el último lote con la tabla de la clave tal como está ahora, a partir de las respuestas leídas; las imágenes no se vuelven a leer.</translation>
    </message>
    <message>
        <source>&amp;Support</source>
        <translation>&amp;Soporte</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>&amp;Acerca de</translation>
    </message>
    <message>
        <source>Sets the sensitivities, report options, versions and quiz range back to their defaults; the key stays.</source>
        <translation>Devuelve las sensibilidades, las opciones de informe, las versiones y el rango de preguntas a sus valores predeterminados; la clave se mantiene.</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Archivo</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Ver</translation>
    </message>
    <message>
        <source>&amp;Settings</source>
        <translation>&amp;Configuración</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>A&amp;yuda</translation>
    </message>
    <message>
        <source>Open Recently &amp;Used</source>
        <translation>&amp;Usados recientemente</translation>
    </message>
    <message>
        <source>%1 is no longer there, so it was taken off the list. Open it from where it is now with Open exam... or Open key ...</source>
        <translation>%1 ya no está ahí, así que se ha quitado de la lista. Ábralo desde donde esté ahora con Abrir examen... o Abrir clave ...</translation>
    </message>
</context>
<context>
    <name>ReviewView</name>
    <message>
        <source>not read</source>
        <translation>sin leer</translation>
    </message>
    <message>
        <source>version</source>
        <translation>versión</translation>
    </message>
    <message>
        <source>student code</source>
        <translation>código de alumno</translation>
    </message>
    <message>
        <source>question %1</source>
        <translation>pregunta %1</translation>
    </message>
    <message>
        <source>Review</source>
        <translation>Revisión</translation>
    </message>
    <message>
        <source>the right code, then Enter</source>
        <translation>el código correcto y luego Intro</translation>
    </message>
    <message>
        <source>As read</source>
        <translation>Según lo leído</translation>
    </message>
    <message>
        <source>Take back</source>
        <translation>Deshacer</translation>
    </message>
    <message>
        <source>Undo the decision on this entry: it is graded as read again (Backspace)</source>
        <translation>Deshacer la decisión sobre esta entrada: se vuelve a calificar según lo leído (Retroceso)</translation>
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
        <translation>(sin nombre)</translation>
    </message>
    <message>
        <source>Ctrl+%1</source>
        <translation>Ctrl+%1</translation>
    </message>
    <message>
        <source>   (as likely as %1)</source>
        <translation>   (tan probable como %1)</translation>
    </message>
    <message>
        <source> · read </source>
        <translation> · leído </translation>
    </message>
    <message>
        <source> → kept as read</source>
        <translation> → se mantiene lo leído</translation>
    </message>
    <message>
        <source>Nothing to review: every reading of the last batch was clear.</source>
        <translation>Nada que revisar: todas las lecturas del último lote fueron claras.</translation>
    </message>
    <message>
        <source>(the file holds no picture to show)</source>
        <translation>(el archivo no contiene ninguna imagen que mostrar)</translation>
    </message>
    <message>
        <source>&lt;b&gt;%1&lt;/b&gt; — %2</source>
        <translation>&lt;b&gt;%1&lt;/b&gt; — %2</translation>
    </message>
    <message>
        <source>&lt;br&gt;student code %1</source>
        <translation>&lt;br&gt;código de alumno %1</translation>
    </message>
    <message>
        <source> — %1</source>
        <translation> — %1</translation>
    </message>
    <message>
        <source>&lt;br&gt;read: &lt;b&gt;%1&lt;/b&gt;</source>
        <translation>&lt;br&gt;leído: &lt;b&gt;%1&lt;/b&gt;</translation>
    </message>
    <message>
        <source>&lt;br&gt;decided: &lt;b&gt;%1&lt;/b&gt;</source>
        <translation>&lt;br&gt;decidido: &lt;b&gt;%1&lt;/b&gt;</translation>
    </message>
    <message>
        <source>Type the right code and press Enter; arrow keys move between entries.</source>
        <translation>Escriba el código correcto y pulse Intro; las teclas de flecha pasan de una entrada a otra.</translation>
    </message>
    <message>
        <source>Ctrl+1 to Ctrl+%1: the likely code above, as the boxes read; or type the right code and press Enter; arrow keys move between entries.</source>
        <translation>Ctrl+1 a Ctrl+%1: el código probable de arriba, según se leen las casillas; o escriba el código correcto y pulse Intro; las teclas de flecha pasan de una entrada a otra.</translation>
    </message>
    <message>
        <source>Ctrl+1 to Ctrl+%1: the class list&apos;s code above; or type the right code and press Enter; arrow keys move between entries.</source>
        <translation>Ctrl+1 a Ctrl+%1: el código de la lista de clase de arriba; o escriba el código correcto y pulse Intro; las teclas de flecha pasan de una entrada a otra.</translation>
    </message>
    <message>
        <source>A to E: the version · Enter: take it (or what was read) and go on</source>
        <translation>A a E: la versión · Intro: aceptarla (o lo leído) y continuar</translation>
    </message>
    <message>
        <source>This sheet could not be read: scan it again, or take its photo again. Enter: go on</source>
        <translation>Esta hoja no se pudo leer: escanéela de nuevo o vuelva a fotografiarla. Intro: continuar</translation>
    </message>
    <message>
        <source>A box of this code is empty (%1): type the digits the student wrote, then Enter.</source>
        <translation>Una casilla de este código está vacía (%1): escriba los dígitos que escribió el alumno y pulse Intro.</translation>
    </message>
    <message>
        <source>This code has %1 digits, not %2. Press Enter again to take it as it is.</source>
        <translation>Este código tiene %1 dígitos, no %2. Pulse Intro de nuevo para aceptarlo tal cual.</translation>
    </message>
    <message>
        <source>&lt;br&gt;set: &lt;b&gt;%1&lt;/b&gt; (Enter takes it)</source>
        <translation>&lt;br&gt;establecido: &lt;b&gt;%1&lt;/b&gt; (Intro lo acepta)</translation>
    </message>
</context>
<context>
    <name>SheetHeadingDialog</name>
    <message>
        <source>Blank sheet</source>
        <translation>Hoja en blanco</translation>
    </message>
    <message>
        <source>e.g. Physics 3b</source>
        <translation>p. ej., Física 3b</translation>
    </message>
    <message>
        <source>d MMM yyyy</source>
        <translation>d MMM yyyy</translation>
    </message>
    <message>
        <source>Printed in the sheet&apos;s title band, each on its line; both may be left empty.</source>
        <translation>Se imprimen en la franja del título de la hoja, cada uno en su línea; ambos pueden dejarse vacíos.</translation>
    </message>
    <message>
        <source>&amp;Exam:</source>
        <translation>&amp;Examen:</translation>
    </message>
    <message>
        <source>&amp;Date:</source>
        <translation>&amp;Fecha:</translation>
    </message>
</context>
<context>
    <name>ShortView</name>
    <message>
        <source>Short report</source>
        <translation>Informe breve</translation>
    </message>
    <message>
        <source>Table</source>
        <translation>Tabla</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Texto</translation>
    </message>
    <message>
        <source>Student-ID</source>
        <translation>Código de alumno</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Versión</translation>
    </message>
    <message>
        <source>Total score</source>
        <translation>Puntuación total</translation>
    </message>
    <message>
        <source>Possible</source>
        <translation>Puntos posibles</translation>
    </message>
    <message>
        <source>Percent</source>
        <translation>Porcentaje</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Archivo</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nombre</translation>
    </message>
    <message>
        <source>1 student on the list has no sheet</source>
        <translation>1 alumno de la lista no tiene hoja</translation>
    </message>
    <message>
        <source>%1 students on the list have no sheet</source>
        <translation>%1 alumnos de la lista no tienen hoja</translation>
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
        <translation>%1 no se ha abierto: Markvell abre exámenes (.exam), claves de respuestas (.can) y listas de clase (.csv, .tsv, .txt). Lea los escaneos con Archivo &gt; Escanear archivos...</translation>
    </message>
</context>
<context>
    <name>StatisticsView</name>
    <message>
        <source>Sheets</source>
        <translation>Hojas</translation>
    </message>
    <message>
        <source>Statistics</source>
        <translation>Estadísticas</translation>
    </message>
    <message>
        <source>Version:</source>
        <translation>Versión:</translation>
    </message>
    <message>
        <source>Click a question to see its options</source>
        <translation>Haga clic en una pregunta para ver sus opciones</translation>
    </message>
    <message>
        <source>Statistics: %1</source>
        <translation>Estadísticas: %1</translation>
    </message>
    <message>
        <source>No graded sheets yet: scan a directory with a key first.</source>
        <translation>Aún no hay hojas calificadas: escanee primero un directorio con una clave.</translation>
    </message>
    <message>
        <source>%1 (%2 sheets)</source>
        <translation>%1 (%2 hojas)</translation>
    </message>
    <message>
        <source>Version </source>
        <translation>Versión </translation>
    </message>
    <message>
        <source>All sheets</source>
        <translation>Todas las hojas</translation>
    </message>
    <message>
        <source>No totals to show</source>
        <translation>No hay totales que mostrar</translation>
    </message>
    <message>
        <source>Totals of version %1: mean %2 of %3</source>
        <translation>Totales de la versión %1: media de %2 sobre %3</translation>
    </message>
    <message>
        <source>Total points</source>
        <translation>Puntos totales</translation>
    </message>
    <message>
        <source>The key&apos;s option</source>
        <translation>Opción de la clave</translation>
    </message>
    <message>
        <source>Key</source>
        <translation>Clave</translation>
    </message>
    <message>
        <source>Other options</source>
        <translation>Otras opciones</translation>
    </message>
    <message>
        <source>Question %1: key %2, %3 right</source>
        <translation>Pregunta %1: clave %2, aciertos: %3</translation>
    </message>
</context>
<context>
    <name>UserGuideView</name>
    <message>
        <source>Markvell user guide</source>
        <translation>Guía del usuario de Markvell</translation>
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
        <translation>%1 bytes</translation>
    </message>
    <message>
        <source>it is a FIFO, not a regular file</source>
        <translation>es un FIFO, no un archivo normal</translation>
    </message>
    <message>
        <source>it is a device, not a regular file</source>
        <translation>es un dispositivo, no un archivo normal</translation>
    </message>
    <message>
        <source>it is a directory, not a regular file</source>
        <translation>es un directorio, no un archivo normal</translation>
    </message>
    <message>
        <source>it is a socket, not a regular file</source>
        <translation>es un socket, no un archivo normal</translation>
    </message>
    <message>
        <source>it is not a regular file</source>
        <translation>no es un archivo normal</translation>
    </message>
    <message>
        <source>it is larger than %1</source>
        <translation>es mayor de %1</translation>
    </message>
    <message>
        <source>it is a symbolic link to %1, which does not exist</source>
        <translation>es un enlace simbólico a %1, que no existe</translation>
    </message>
    <message>
        <source>it is a symbolic link that cannot be followed: %1</source>
        <translation>es un enlace simbólico que no se puede seguir: %1</translation>
    </message>
    <message>
        <source>The picture is %1 x %2 pixels, larger than a page at 1200 dpi; it was not read.</source>
        <translation>La imagen tiene %1 x %2 píxeles, más que una página a 1200 ppp; no se ha leído.</translation>
    </message>
    <message>
        <source>upper left corner</source>
        <translation>la esquina superior izquierda</translation>
    </message>
    <message>
        <source>top edge</source>
        <translation>el borde superior</translation>
    </message>
    <message>
        <source>upper right corner</source>
        <translation>la esquina superior derecha</translation>
    </message>
    <message>
        <source>left edge</source>
        <translation>el borde izquierdo</translation>
    </message>
    <message>
        <source>middle</source>
        <translation>el centro</translation>
    </message>
    <message>
        <source>right edge</source>
        <translation>el borde derecho</translation>
    </message>
    <message>
        <source>lower left corner</source>
        <translation>la esquina inferior izquierda</translation>
    </message>
    <message>
        <source>bottom edge</source>
        <translation>el borde inferior</translation>
    </message>
    <message>
        <source>lower right corner</source>
        <translation>la esquina inferior derecha</translation>
    </message>
    <message>
        <source>Sheet not found in the photo.</source>
        <translation>No se encontró la hoja en la foto.</translation>
    </message>
    <message>
        <source>The sheet runs off the %1 of the photo: take it again with the whole sheet in view.</source>
        <translation>La hoja se sale de la foto por %1: vuelva a tomarla con la hoja entera a la vista.</translation>
    </message>
    <message>
        <source>top and bottom edges</source>
        <translation>los bordes superior e inferior</translation>
    </message>
    <message>
        <source>left and right edges</source>
        <translation>los bordes izquierdo y derecho</translation>
    </message>
    <message>
        <source>Sheet %1 not found in the photo.</source>
        <translation>No se encontró la hoja %1 en la foto.</translation>
    </message>
    <message>
        <source>Photo blurred, retake.</source>
        <translation>Foto borrosa; vuelva a tomarla.</translation>
    </message>
    <message>
        <source>The sheet&apos;s %1 is outside the photo: take it again with the whole sheet in view.</source>
        <translation>Parte de la hoja queda fuera de la foto (%1): vuelva a tomarla con la hoja entera a la vista.</translation>
    </message>
    <message>
        <source>The sheet&apos;s print is out of place near its %1 (a fold, a hand over it?): take the photo again with the sheet flat and in full view.</source>
        <translation>La impresión de la hoja aparece fuera de lugar en %1 (¿un pliegue, una mano encima?): vuelva a tomar la foto con la hoja plana y entera a la vista.</translation>
    </message>
    <message>
        <source>Warning: Files damaged or missing. Please, reinstall and try again</source>
        <translation>Advertencia: hay archivos dañados o que faltan. Vuelva a instalar el programa e inténtelo de nuevo</translation>
    </message>
    <message>
        <source>Some files are missing. Reinstall the appliction.</source>
        <translation>Faltan algunos archivos. Vuelva a instalar la aplicación.</translation>
    </message>
    <message>
        <source>Pages of .%1 files cannot be read here.</source>
        <translation>Aquí no se pueden leer páginas de archivos .%1.</translation>
    </message>
    <message>
        <source>The file is larger than %1 MB, too large for a scanned sheet; it was not read.</source>
        <translation>El archivo supera los %1 MB, demasiado para una hoja escaneada; no se ha leído.</translation>
    </message>
    <message>
        <source>The file cannot be read: %1.</source>
        <translation>No se puede leer el archivo: %1.</translation>
    </message>
    <message>
        <source>The file is truncated: its end is missing.</source>
        <translation>El archivo está truncado: le falta el final.</translation>
    </message>
    <message>
        <source>The file is no JPEG, PNG or TIFF picture.</source>
        <translation>El archivo no es una imagen JPEG, PNG ni TIFF.</translation>
    </message>
    <message>
        <source>The file&apos;s header is damaged.</source>
        <translation>La cabecera del archivo está dañada.</translation>
    </message>
    <message>
        <source>The photo may hold more sheets than were read: photograph a few at a time. </source>
        <translation>La foto puede contener más hojas de las que se leyeron: fotografíe unas pocas cada vez. </translation>
    </message>
    <message>
        <source>Bubblesheet file is corrupted. </source>
        <translation>El archivo de la hoja de respuestas está dañado. </translation>
    </message>
    <message>
        <source>Too small picture ...</source>
        <translation>Imagen demasiado pequeña ...</translation>
    </message>
    <message>
        <source>The sheet&apos;s border was not found. </source>
        <translation>No se encontró el borde de la hoja. </translation>
    </message>
    <message>
        <source>The sheet could not be read (%1). </source>
        <translation>No se pudo leer la hoja (%1). </translation>
    </message>
    <message>
        <source>The TIFF file has no page %1.</source>
        <translation>El archivo TIFF no tiene página %1.</translation>
    </message>
    <message>
        <source>Page %1 of the TIFF file is damaged.</source>
        <translation>La página %1 del archivo TIFF está dañada.</translation>
    </message>
    <message>
        <source>Page %1 of the TIFF file cannot be decoded.</source>
        <translation>La página %1 del archivo TIFF no se puede descodificar.</translation>
    </message>
    <message>
        <source>Version A</source>
        <translation>Versión A</translation>
    </message>
    <message>
        <source>Version B</source>
        <translation>Versión B</translation>
    </message>
    <message>
        <source>Version C</source>
        <translation>Versión C</translation>
    </message>
    <message>
        <source>Version D</source>
        <translation>Versión D</translation>
    </message>
    <message>
        <source>Version E</source>
        <translation>Versión E</translation>
    </message>
    <message>
        <source>Version F</source>
        <translation>Versión F</translation>
    </message>
    <message>
        <source>The key table still holds the sample key (A B C D E A for every question).</source>
        <translation>La tabla de la clave aún contiene la clave de ejemplo (A B C D E A en cada pregunta).</translation>
    </message>
    <message>
        <source>question %1 of version %2 (&quot;%3&quot;)</source>
        <translation>pregunta %1 de la versión %2 (&quot;%3&quot;)</translation>
    </message>
    <message>
        <source>%1 key answers can never match a sheet, which reads A to E, Z or W: %2%3</source>
        <translation>%1 respuestas de la clave nunca pueden coincidir con una hoja, en la que se lee de A a E, Z o W: %2%3</translation>
    </message>
    <message>
        <source>question %1: Score &quot;%2&quot;</source>
        <translation>pregunta %1: Puntuación &quot;%2&quot;</translation>
    </message>
    <message>
        <source>question %1: Specific &quot;%2&quot;</source>
        <translation>pregunta %1: Específica &quot;%2&quot;</translation>
    </message>
    <message>
        <source>the points &quot;%1&quot; are not a number from %2 to %3</source>
        <translation>los puntos &quot;%1&quot; no son un número de %2 a %3</translation>
    </message>
    <message>
        <source>question %1 is given twice, on lines %2 and %3</source>
        <translation>la pregunta %1 aparece dos veces, en las líneas %2 y %3</translation>
    </message>
    <message>
        <source>a carriage return inside the line (lines end with LF or CR LF)</source>
        <translation>un retorno de carro dentro de la línea (las líneas terminan en LF o CR LF)</translation>
    </message>
    <message>
        <source>a tab (fields are separated by single blanks)</source>
        <translation>un tabulador (los campos se separan con un solo espacio)</translation>
    </message>
    <message>
        <source>%1 fields separated by single blanks instead of 9 (a tenth may only be &quot;%2&quot;)</source>
        <translation>%1 campos separados por un solo espacio en lugar de 9 (un décimo solo puede ser &quot;%2&quot;)</translation>
    </message>
    <message>
        <source>the question number &quot;%1&quot; is not one of 1 to %2</source>
        <translation>el número de pregunta &quot;%1&quot; no está entre 1 y %2</translation>
    </message>
    <message>
        <source>is not UTF-8 text</source>
        <translation>no es texto UTF-8</translation>
    </message>
    <message>
        <source>the answer &quot;%1&quot; of version %2 can never match a sheet</source>
        <translation>la respuesta &quot;%1&quot; de la versión %2 nunca puede coincidir con una hoja</translation>
    </message>
    <message>
        <source>holds no key lines</source>
        <translation>no contiene líneas de clave</translation>
    </message>
    <message>
        <source>holds no question of the range %1-%2</source>
        <translation>no contiene ninguna pregunta del rango %1-%2</translation>
    </message>
    <message>
        <source>dropped</source>
        <translation>anulada</translation>
    </message>
    <message>
        <source>very hard</source>
        <translation>muy difícil</translation>
    </message>
    <message>
        <source>very easy</source>
        <translation>muy fácil</translation>
    </message>
    <message>
        <source>negative discrimination</source>
        <translation>discriminación negativa</translation>
    </message>
    <message>
        <source>weak discrimination</source>
        <translation>discriminación débil</translation>
    </message>
    <message>
        <source>option %1 beats the key in the upper group</source>
        <translation>la opción %1 supera a la clave en el grupo superior</translation>
    </message>
    <message>
        <source>no one answered</source>
        <translation>nadie respondió</translation>
    </message>
    <message>
        <source>no right answer in the key</source>
        <translation>no hay respuesta correcta en la clave</translation>
    </message>
    <message>
        <source>n/a</source>
        <translation>n/d</translation>
    </message>
    <message>
        <source>not defined</source>
        <translation>no definido</translation>
    </message>
    <message>
        <source>Cronbach&apos;s alpha</source>
        <translation>Alfa de Cronbach</translation>
    </message>
    <message>
        <source>KR-20</source>
        <translation>KR-20</translation>
    </message>
    <message>
        <source>none</source>
        <translation>ninguna</translation>
    </message>
    <message>
        <source>several</source>
        <translation>varias</translation>
    </message>
    <message>
        <source>Question</source>
        <translation>Pregunta</translation>
    </message>
    <message>
        <source>Key</source>
        <translation>Clave</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Aciertos</translation>
    </message>
    <message>
        <source>Point-biserial</source>
        <translation>Biserial puntual</translation>
    </message>
    <message>
        <source>Upper-lower</source>
        <translation>Superior-inferior</translation>
    </message>
    <message>
        <source>Flags</source>
        <translation>Avisos</translation>
    </message>
    <message>
        <source>Sheets</source>
        <translation>Hojas</translation>
    </message>
    <message>
        <source>Possible</source>
        <translation>Puntos posibles</translation>
    </message>
    <message>
        <source>Mean</source>
        <translation>Media</translation>
    </message>
    <message>
        <source>Median</source>
        <translation>Mediana</translation>
    </message>
    <message>
        <source>Standard deviation</source>
        <translation>Desviación estándar</translation>
    </message>
    <message>
        <source>Lowest</source>
        <translation>Mínimo</translation>
    </message>
    <message>
        <source>Highest</source>
        <translation>Máximo</translation>
    </message>
    <message>
        <source>Reliability</source>
        <translation>Fiabilidad</translation>
    </message>
    <message>
        <source>it is empty</source>
        <translation>está vacío</translation>
    </message>
    <message>
        <source>it holds characters other than the digits 0 to 9</source>
        <translation>contiene caracteres distintos de los dígitos 0 a 9</translation>
    </message>
    <message>
        <source>it has %1 digits</source>
        <translation>tiene %1 dígitos</translation>
    </message>
    <message>
        <source>the text is not valid UTF-16</source>
        <translation>el texto no es UTF-16 válido</translation>
    </message>
    <message>
        <source>the text is UTF-16 without a byte-order mark, and it is not valid UTF-16; save the class list as UTF-8 CSV</source>
        <translation>el texto es UTF-16 sin marca de orden de bytes y no es UTF-16 válido; guarde la lista de clase como CSV UTF-8</translation>
    </message>
    <message>
        <source>line %1: the text is not UTF-8; save the class list as UTF-8 CSV</source>
        <translation>línea %1: el texto no es UTF-8; guarde la lista de clase como CSV UTF-8</translation>
    </message>
    <message>
        <source>line %1: the text holds a NUL byte, which is no text; save the class list as UTF-8 CSV</source>
        <translation>línea %1: el texto contiene un byte NUL, que no es texto; guarde la lista de clase como CSV UTF-8</translation>
    </message>
    <message>
        <source>line %1: the text holds the control character U+%2, which is no text; save the class list as UTF-8 CSV</source>
        <translation>línea %1: el texto contiene el carácter de control U+%2, que no es texto; guarde la lista de clase como CSV UTF-8</translation>
    </message>
    <message>
        <source>line %1: the columns %2 are each headed &quot;%3&quot;; choose one by its number (as &quot;#%4&quot;) or rename the others</source>
        <translation>línea %1: las columnas %2 tienen todas el encabezado &quot;%3&quot;; elija una por su número (como &quot;#%4&quot;) o cambie el nombre de las demás</translation>
    </message>
    <message>
        <source>line %1: no column %2: the header has %3 columns</source>
        <translation>línea %1: no hay columna %2: el encabezado tiene %3 columnas</translation>
    </message>
    <message>
        <source>line %1: no column &quot;%2&quot; in the header</source>
        <translation>línea %1: no hay ninguna columna &quot;%2&quot; en el encabezado</translation>
    </message>
    <message>
        <source>it is larger than 10 MB: no class list</source>
        <translation>supera los 10 MB: no es una lista de clase</translation>
    </message>
    <message>
        <source>the class list is empty: it has no header row</source>
        <translation>la lista de clase está vacía: no tiene fila de encabezado</translation>
    </message>
    <message>
        <source>line %1: no code column: the header has none of %2; head the column of the codes so</source>
        <translation>línea %1: no hay columna de códigos: el encabezado no tiene ninguno de %2; ponga uno de ellos como encabezado de la columna de los códigos</translation>
    </message>
    <message>
        <source>line %1: the columns %2 could each hold the codes; choose one by its exact name or its number (as &quot;#%3&quot;), or rename the others</source>
        <translation>línea %1: las columnas %2 podrían contener los códigos; elija una por su nombre exacto o por su número (como &quot;#%3&quot;), o cambie el nombre de las demás</translation>
    </message>
    <message>
        <source>line %1 has %2 fields, the header %3</source>
        <translation>la línea %1 tiene %2 campos y el encabezado, %3</translation>
    </message>
    <message>
        <source>line %1: column %2 holds %3 characters, more than the %4 a class list takes</source>
        <translation>línea %1: la columna %2 contiene %3 caracteres, más de los %4 que admite una lista de clase</translation>
    </message>
    <message>
        <source>line %1: the code is not 1 to 8 digits (%2)</source>
        <translation>línea %1: el código no tiene de 1 a 8 dígitos (%2)</translation>
    </message>
    <message>
        <source>line %1: the code %2 is on line %3 already</source>
        <translation>línea %1: el código %2 ya está en la línea %3</translation>
    </message>
    <message>
        <source>line %1 is the header and no student follows it: the class list has no students</source>
        <translation>la línea %1 es el encabezado y no le sigue ningún alumno: la lista de clase no tiene alumnos</translation>
    </message>
    <message>
        <source>%1 is larger than 10 MB: no class list</source>
        <translation>%1 supera los 10 MB: no es una lista de clase</translation>
    </message>
    <message>
        <source>cannot read the class list %1: %2</source>
        <translation>no se puede leer la lista de clase %1: %2</translation>
    </message>
    <message>
        <source>1 student on the list has no sheet</source>
        <translation>1 alumno de la lista no tiene hoja</translation>
    </message>
    <message>
        <source>%1 students on the list have no sheet</source>
        <translation>%1 alumnos de la lista no tienen hoja</translation>
    </message>
    <message>
        <source>entry %1: </source>
        <translation>entrada %1: </translation>
    </message>
    <message>
        <source>not an object</source>
        <translation>no es un objeto</translation>
    </message>
    <message>
        <source>unknown field &quot;%1&quot;</source>
        <translation>campo desconocido &quot;%1&quot;</translation>
    </message>
    <message>
        <source>&quot;file&quot; must be the name of a scan</source>
        <translation>&quot;file&quot; debe ser el nombre de un escaneo</translation>
    </message>
    <message>
        <source>&quot;sha256&quot; must be 64 lower-case hex digits</source>
        <translation>&quot;sha256&quot; debe tener 64 dígitos hexadecimales en minúscula</translation>
    </message>
    <message>
        <source>&quot;version&quot; must be one of A to E</source>
        <translation>&quot;version&quot; debe ser una letra de A a E</translation>
    </message>
    <message>
        <source>&quot;code&quot; must be 1 to 8 digits</source>
        <translation>&quot;code&quot; debe tener de 1 a 8 dígitos</translation>
    </message>
    <message>
        <source>question &quot;%1&quot; is not 1 to %2</source>
        <translation>la pregunta &quot;%1&quot; no está entre 1 y %2</translation>
    </message>
    <message>
        <source>the answer of question %1 must be A to E, Z or W</source>
        <translation>la respuesta de la pregunta %1 debe ser de A a E, Z o W</translation>
    </message>
    <message>
        <source>larger than %1 bytes</source>
        <translation>mayor de %1 bytes</translation>
    </message>
    <message>
        <source>the name &quot;%1&quot; is given twice in one object (byte %2)</source>
        <translation>el nombre &quot;%1&quot; aparece dos veces en un mismo objeto (byte %2)</translation>
    </message>
    <message>
        <source>not JSON (%1 at byte %2)</source>
        <translation>no es JSON (%1 en el byte %2)</translation>
    </message>
    <message>
        <source>not a JSON object</source>
        <translation>no es un objeto JSON</translation>
    </message>
    <message>
        <source>&quot;%1&quot; must be %2</source>
        <translation>&quot;%1&quot; debe ser %2</translation>
    </message>
    <message>
        <source>&quot;scans&quot; must be a list</source>
        <translation>&quot;scans&quot; debe ser una lista</translation>
    </message>
    <message>
        <source>entry %1: &quot;%2&quot; is corrected twice</source>
        <translation>entrada %1: &quot;%2&quot; se corrige dos veces</translation>
    </message>
    <message>
        <source>%1: larger than %2 bytes</source>
        <translation>%1: mayor de %2 bytes</translation>
    </message>
    <message>
        <source>%1: the scan has changed since it was corrected</source>
        <translation>%1: el escaneo ha cambiado desde que se corrigió</translation>
    </message>
    <message>
        <source>%1: there is no such scan</source>
        <translation>%1: no existe ese escaneo</translation>
    </message>
    <message>
        <source>%1 sheets in one picture: only the first was read; give each sheet a photo or a page of its own. </source>
        <translation>%1 hojas en una imagen: solo se leyó la primera; dé a cada hoja su propia foto o página. </translation>
    </message>
    <message>
        <source>The sheet could not be graded (%1). </source>
        <translation>No se pudo calificar la hoja (%1). </translation>
    </message>
    <message>
        <source>it is a link to a file that is not there</source>
        <translation>es un enlace a un archivo que no existe</translation>
    </message>
    <message>
        <source>The HEIC/HEIF photo would decode to more than a page at 1200 dpi; it was not read.</source>
        <translation>La foto HEIC/HEIF ocuparía al descodificarse más que una página a 1200 ppp; no se ha leído.</translation>
    </message>
    <message>
        <source>The HEIC/HEIF photo cannot be decoded (%1).</source>
        <translation>La foto HEIC/HEIF no se puede descodificar (%1).</translation>
    </message>
    <message>
        <source>The HEIC/HEIF photo cannot be decoded (out of memory).</source>
        <translation>La foto HEIC/HEIF no se puede descodificar (memoria insuficiente).</translation>
    </message>
    <message>
        <source>The HEIC/HEIF photo holds no picture.</source>
        <translation>La foto HEIC/HEIF no contiene ninguna imagen.</translation>
    </message>
    <message>
        <source>HEIC/HEIF photos need libheif, which this program was built without: install libheif-dev (Debian) and build it again, or save the photo as JPEG.</source>
        <translation>Las fotos HEIC/HEIF requieren libheif, sin la cual se compiló este programa: instale libheif-dev (Debian) y vuelva a compilarlo, o guarde la foto como JPEG.</translation>
    </message>
    <message>
        <source>The file is larger than %1 MB, too large for a photo of a sheet; it was not read.</source>
        <translation>El archivo supera los %1 MB, demasiado para una foto de una hoja; no se ha leído.</translation>
    </message>
    <message>
        <source>The page is %1 x %2 mm, not shaped like an A4 or Letter sheet; it was drawn at %3 dpi.</source>
        <translation>La página mide %1 x %2 mm y no tiene la forma de una hoja A4 o Carta; se ha dibujado a %3 ppp.</translation>
    </message>
    <message>
        <source>The PDF file is damaged or is no PDF.</source>
        <translation>El archivo PDF está dañado o no es un PDF.</translation>
    </message>
    <message>
        <source>The PDF file cannot be read.</source>
        <translation>No se puede leer el archivo PDF.</translation>
    </message>
    <message>
        <source>The PDF file is protected by a password; save it from the scanner without one.</source>
        <translation>El archivo PDF está protegido con contraseña; guárdelo desde el escáner sin contraseña.</translation>
    </message>
    <message>
        <source>The PDF file has no page %1.</source>
        <translation>El archivo PDF no tiene página %1.</translation>
    </message>
    <message>
        <source>Page %1 of the PDF file is damaged.</source>
        <translation>La página %1 del archivo PDF está dañada.</translation>
    </message>
    <message>
        <source>Page %1 of the PDF file cannot be drawn.</source>
        <translation>La página %1 del archivo PDF no se puede dibujar.</translation>
    </message>
    <message>
        <source>The TIFF file cannot be read or holds no page.</source>
        <translation>El archivo TIFF no se puede leer o no contiene ninguna página.</translation>
    </message>
    <message>
        <source>The PDF file has no pages.</source>
        <translation>El archivo PDF no tiene páginas.</translation>
    </message>
    <message>
        <source>Only PDF, TIFF, JPEG, PNG and HEIC files hold scanned sheets.</source>
        <translation>Solo los archivos PDF, TIFF, JPEG, PNG y HEIC contienen hojas escaneadas.</translation>
    </message>
    <message>
        <source>the database refused the change</source>
        <translation>la base de datos rechazó el cambio</translation>
    </message>
    <message>
        <source>a file appeared there meanwhile, or the folder cannot be written</source>
        <translation>mientras tanto apareció un archivo en ese lugar, o no se puede escribir en la carpeta</translation>
    </message>
    <message>
        <source>The exam %1 could not be created: %2</source>
        <translation>No se pudo crear el examen %1: %2</translation>
    </message>
    <message>
        <source>the exam did not take the run</source>
        <translation>el examen no aceptó la ejecución</translation>
    </message>
    <message>
        <source>1 sheet</source>
        <translation>1 hoja</translation>
    </message>
    <message>
        <source>%1 sheets</source>
        <translation>%1 hojas</translation>
    </message>
    <message>
        <source>No sheet was graded, so there are no statistics to report.</source>
        <translation>No se calificó ninguna hoja, así que no hay estadísticas que mostrar.</translation>
    </message>
    <message>
        <source>Summary</source>
        <translation>Resumen</translation>
    </message>
    <message>
        <source>No sheet has a version, so no question has statistics.</source>
        <translation>Ninguna hoja tiene versión, así que ninguna pregunta tiene estadísticas.</translation>
    </message>
    <message>
        <source>Class report — page %1 of %2</source>
        <translation>Informe de clase — página %1 de %2</translation>
    </message>
    <message>
        <source>Class report — page %1</source>
        <translation>Informe de clase — página %1</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Versión %1</translation>
    </message>
    <message>
        <source>All sheets</source>
        <translation>Todas las hojas</translation>
    </message>
    <message>
        <source>Total points</source>
        <translation>Puntos totales</translation>
    </message>
    <message>
        <source>Version %1 — %2</source>
        <translation>Versión %1 — %2</translation>
    </message>
    <message>
        <source>No question of this version was graded.</source>
        <translation>No se calificó ninguna pregunta de esta versión.</translation>
    </message>
    <message>
        <source>Version %1, continued</source>
        <translation>Versión %1 (continuación)</translation>
    </message>
    <message>
        <source>Class report</source>
        <translation>Informe de clase</translation>
    </message>
    <message>
        <source>Class report: %1</source>
        <translation>Informe de clase: %1</translation>
    </message>
    <message>
        <source>the report could not be drawn (no graphical application)</source>
        <translation>no se pudo dibujar el informe (no hay aplicación gráfica)</translation>
    </message>
</context>
</TS>

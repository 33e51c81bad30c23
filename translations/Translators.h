#pragma once

// The program in the teacher's language: Qt's own texts (the file dialogs, Save /
// Discard / Cancel) from Debian's Qt translations, and the program's from the files
// shipped beside its images. English, the language the program is written in, needs
// neither; a language with no file of the program's keeps the program's English texts
// and still gets Qt's.

#include <QLocale>
#include <QStringList>

class QCoreApplication;

namespace markvell {

// The languages the program ships its texts in, as "de", "fr", "es".
QStringList shippedLanguages();

// The directory the program's .qm files are in, for a program in programDir (the
// build's bin/translations, or share/markvell/translations of an installation).
QString translationsDir(const QString& programDir);

// Installs Qt's and the program's translators for locale on application; the
// translators live as long as the application. Returns the program's languages that
// were loaded (empty for English or a language not shipped).
QStringList installTranslators(QCoreApplication& application, const QLocale& locale = QLocale());

} // namespace markvell

/*
 * Moves the panel's settings between a PanelSettings value and the "Panel" group of a QSettings
 * store. Reading starts from the struct's defaults and passes numbers and switches through helpers
 * that replace or clamp bad values, while texts and paths are taken as they are. Writing checks
 * nothing, so the limits are enforced on the way in. Both directions must use the same key names.
 */
#include "panel/PanelSettings.h"

#include <QSettings>

#include <algorithm>
#include <cmath>

namespace {
const QString group = QStringLiteral("Panel");
// The position is the index into PanelSettings::versions: A is 0, E is 4. Reading and writing both
// depend on this order.
const char* const versionLetters = "ABCDE";

double sensitivity(const QSettings& store, const QString& key, double fallback)
{
    bool ok = false;
    const double value = store.value(key).toDouble(&ok);
    // NaN has to be caught here, as std::clamp would return it unchanged.
    if (!ok || !std::isfinite(value))
        return fallback;
    return std::clamp(value, 0.5, 1.0);
}

// Clamps a readable number, so 0 with a lowest of 1 gives 1; otherwise the fallback is returned
// unclamped. lowest must not exceed highest, or std::clamp is undefined.
int question(const QSettings& store, const QString& key, int fallback, int lowest, int highest)
{
    bool ok = false;
    const int value = store.value(key).toInt(&ok);
    return ok ? std::clamp(value, lowest, highest) : fallback;
}

// Avoids QVariant::toBool, which takes nearly any non-empty text, "no" included, as true. A
// missing key gives empty text and so the fallback.
bool flag(const QSettings& store, const QString& key, bool fallback)
{
    const QVariant value = store.value(key);
    // A store written by hand may say anything; only a clear true or false counts.
    const QString text = value.toString().toLower();
    if (text == QLatin1String("true") || text == QLatin1String("1"))
        return true;
    if (text == QLatin1String("false") || text == QLatin1String("0"))
        return false;
    return fallback;
}
} // namespace

PanelSettings readPanelSettings(QSettings& store)
{
    PanelSettings settings;
    store.beginGroup(group);
    settings.sensitivities.code = sensitivity(store, QStringLiteral("Code sensitivity"), settings.sensitivities.code);
    settings.sensitivities.version =
        sensitivity(store, QStringLiteral("Version sensitivity"), settings.sensitivities.version);
    settings.sensitivities.answer =
        sensitivity(store, QStringLiteral("Answer sensitivity"), settings.sensitivities.answer);
    constexpr int last = markvell::SheetLayout::questionCount;
    // The limits leave room for two questions, so the sheet must have at least that many.
    settings.testStart = question(store, QStringLiteral("First question"), 1, 1, last - 1);
    settings.testEnd = question(store, QStringLiteral("Last question"), last, 2, last);
    // Each end can be valid alone and the pair still reversed: 5 and 3 become the whole sheet,
    // while 3 and 3 is kept.
    if (settings.testStart > settings.testEnd) {
        settings.testStart = 1;
        settings.testEnd = last;
    }
    settings.createReport = flag(store, QStringLiteral("Create report"), settings.createReport);
    settings.markCorrect = flag(store, QStringLiteral("Mark correct answers"), settings.markCorrect);
    settings.dateTime = flag(store, QStringLiteral("Date and time"), settings.dateTime);
    settings.scoreOnSheet = flag(store, QStringLiteral("Score on sheet"), settings.scoreOnSheet);
    settings.legend = flag(store, QStringLiteral("Legend"), settings.legend);
    settings.subject = store.value(QStringLiteral("Subject")).toString();
    // A missing key keeps all five versions accepted, but a stored empty text accepts none. The
    // match is case-sensitive: "AC" accepts A and C, "ac" neither.
    if (store.contains(QStringLiteral("Versions"))) {
        const QString accepted = store.value(QStringLiteral("Versions")).toString();
        for (int v = 0; v < 5; ++v)
            settings.versions[size_t(v)] = accepted.contains(QLatin1Char(versionLetters[v]));
    }
    settings.keyFile = store.value(QStringLiteral("Key file")).toString();
    settings.examFile = store.value(QStringLiteral("Exam file")).toString();
    settings.classListFile = store.value(QStringLiteral("Class list file")).toString();
    settings.scanDirectory = store.value(QStringLiteral("Scan directory")).toString();
    settings.lastFolder = store.value(QStringLiteral("Last folder")).toString();
    settings.examName = store.value(QStringLiteral("Exam name")).toString();
    store.endGroup();
    return settings;
}

void writePanelSettings(QSettings& store, const PanelSettings& settings)
{
    store.beginGroup(group);
    store.setValue(QStringLiteral("Code sensitivity"), settings.sensitivities.code);
    store.setValue(QStringLiteral("Version sensitivity"), settings.sensitivities.version);
    store.setValue(QStringLiteral("Answer sensitivity"), settings.sensitivities.answer);
    store.setValue(QStringLiteral("First question"), settings.testStart);
    store.setValue(QStringLiteral("Last question"), settings.testEnd);
    store.setValue(QStringLiteral("Create report"), settings.createReport);
    store.setValue(QStringLiteral("Mark correct answers"), settings.markCorrect);
    store.setValue(QStringLiteral("Date and time"), settings.dateTime);
    store.setValue(QStringLiteral("Score on sheet"), settings.scoreOnSheet);
    store.setValue(QStringLiteral("Legend"), settings.legend);
    store.setValue(QStringLiteral("Subject"), settings.subject);
    QString accepted;
    for (int v = 0; v < 5; ++v)
        if (settings.versions[size_t(v)])
            accepted += QLatin1Char(versionLetters[v]);
    // Written even when empty, so that a filter accepting no version is not read back as the
    // default.
    store.setValue(QStringLiteral("Versions"), accepted);
    store.setValue(QStringLiteral("Key file"), settings.keyFile);
    store.setValue(QStringLiteral("Exam file"), settings.examFile);
    store.setValue(QStringLiteral("Class list file"), settings.classListFile);
    store.setValue(QStringLiteral("Scan directory"), settings.scanDirectory);
    store.setValue(QStringLiteral("Last folder"), settings.lastFolder);
    store.setValue(QStringLiteral("Exam name"), settings.examName);
    store.endGroup();
}

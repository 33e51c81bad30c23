#pragma once

// What the scan panel keeps between runs: the sensitivities, the report options, the
// version filter, the quiz range, the exam's name, the last exam and key files, scan directory
// and folder a file dialog was left in. Read back
// into the ranges the panel's controls take, whatever the store holds.

#include "recognition/ReaderParameters.h"
#include "vocabulary/SheetLayout.h"

#include <QString>

#include <array>

class QSettings;

struct PanelSettings
{
    markvell::Sensitivities sensitivities = markvell::defaultSensitivities;
    int testStart = 1;
    int testEnd = markvell::SheetLayout::questionCount;
    bool createReport = true;
    bool markCorrect = true;
    bool dateTime = true;
    bool scoreOnSheet = true;
    bool legend = true;
    QString subject;
    std::array<bool, 5> versions = {true, true, true, true, true}; // A..E accepted
    QString keyFile;                                               // opened or saved last; offered again at start
    QString scanDirectory;                                         // scanned last; where the directory dialog starts
    QString lastFolder;    // where a file dialog was left last; where the next one starts
    QString examName;      // for the class report and the statistics; empty for none
    QString examFile;      // the exam opened or made last; offered again at start
    QString classListFile; // the class list opened last; opened again at start (its path only)
};

// From the store's group "Panel"; a value missing, of the wrong kind or out of range
// gives the default (a sensitivity is clamped into 0.5..1, a quiz range that ends
// before it starts is the whole sheet).
PanelSettings readPanelSettings(QSettings& store);
void writePanelSettings(QSettings& store, const PanelSettings& settings);

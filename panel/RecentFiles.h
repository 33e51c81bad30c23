#pragma once

// The exams and keys opened or saved lately, newest first, for File > Open Recently Used;
// kept in the store's group "Panel" under "Recent files".

#include <QStringList>

class QSettings;

class RecentFiles
{
public:
    // As many as a menu shows at a glance.
    static constexpr int limit = 8;

    const QStringList& paths() const { return list; }
    // Puts path first, once, and lets the oldest go past the limit.
    void add(const QString& path);
    void remove(const QString& path);

    // Paths that are empty or given twice in the store are left out.
    static RecentFiles read(QSettings& store);
    void write(QSettings& store) const;

private:
    QStringList list;
};

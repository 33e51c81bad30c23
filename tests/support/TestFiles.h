#pragma once

// Fixture files written and read whole.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QtTest>

inline void writeFileBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable("cannot write " + path));
    QCOMPARE(file.write(bytes), qint64(bytes.size()));
}

// Empty when the file cannot be read.
inline QByteArray readFileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

#pragma once

// The answer key as the teacher edits it: one row of texts per question (six versions,
// Score, Specific) and whether the question is dropped. The panel's table shows it and
// markvell-batch fills it from a key file; both grade from the version keys it builds.

#include "grading/AnswerKey.h"
#include "grading/KeyFile.h"

#include <QAbstractTableModel>
#include <QVector>

#include <array>

namespace markvell {

// Every row of the key, question 1 first.
using KeyRows = std::array<KeyRowTexts, keyQuestionCount>;

// A table model of keyQuestionCount rows and keyColumnCount columns of texts, as typed:
// a cell holds whatever it was given, and is judged only when the key is built or saved.
// Every change is announced as dataChanged, once for each call that changes something.
class KeyTable : public QAbstractTableModel
{
    Q_OBJECT

public:
    // data() of any cell, and headerData() of a row, under this role: whether the row's
    // question is dropped.
    static constexpr int DroppedRole = Qt::UserRole + 1;

    // Starts as the sample key, no question dropped, no key file's questions named.
    explicit KeyTable(QObject* parent = nullptr);

    // The texts of row r (question r + 1), the dropped field last; all empty for a row
    // outside the key.
    const KeyRowTexts& rowTexts(int row) const;
    // Sets one of the keyColumnCount cells of a row; false when nothing changed, or row
    // or column is outside the table (the dropped field is set with setDropped).
    bool setCell(int row, int column, const QString& text);

    bool isDropped(int row) const;
    // False when nothing changed or the row is outside the key.
    bool setDropped(int row, bool dropped);

    // The whole key at once, as one change. A dropped field other than droppedText is
    // taken as empty. The key file's questions stay as they were.
    const KeyRows& rows() const { return keyRows; }
    void setRows(const KeyRows& rows);
    // The sample key in every row, nothing dropped, and no key file's questions.
    void resetToSample();

    // Puts a key file's rows over the table, later rows over earlier ones for the same
    // question, as one change; rows it does not name keep their texts. Its questions
    // become namedQuestions().
    void fillFromKeyFile(const QVector<KeyFileRow>& rows);
    // The questions (1-based, increasing) that the key file in the table names: set by
    // fillFromKeyFile, or by whoever writes the table's rows to a file.
    const QVector<int>& namedQuestions() const { return named; }
    void setNamedQuestions(QVector<int> questions);

    // The six version keys of questions first..last.
    VersionKeys versionKeys(int first, int last) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // Columns: keyColumnHeaders(); rows: the question number, and DroppedRole.
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    static bool isRow(int row) { return row >= 0 && row < keyQuestionCount; }
    // Quietly, unlike checkIndex(): views ask about invalid indexes.
    bool isCell(const QModelIndex& index) const
    {
        return index.isValid() && index.model() == this && isRow(index.row()) && index.column() >= 0 &&
            index.column() < keyColumnCount;
    }
    void announceRows(int first, int last, const QVector<int>& roles = QVector<int>());

    KeyRows keyRows;
    QVector<int> named;
};

} // namespace markvell

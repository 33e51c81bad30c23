/*
 * Holds the answer key as rows of text and serves it to Qt views as a flat, editable table. Edits
 * of a cell, of the dropped mark or of the whole key change keyRows first and then emit the
 * signals that make views read it again. The dropped field lies beyond the visible columns and is
 * reached through DroppedRole, on cells and on row headers alike. Version keys are built from the
 * current texts on request, so none are stored that could go stale.
 */
#include "grading/KeyTable.h"

#include <algorithm>

namespace markvell {

namespace {
// The field is droppedText or empty, so that a counted row holding the sample key
// compares equal to defaultKeyRow().
KeyRowTexts withPlainDroppedField(KeyRowTexts texts)
{
    if (texts[keyDroppedField] != QLatin1String(droppedText))
        texts[keyDroppedField].clear();
    return texts;
}
} // namespace

KeyTable::KeyTable(QObject* parent)
    : QAbstractTableModel(parent)
{
    keyRows.fill(defaultKeyRow());
}

const KeyRowTexts& KeyTable::rowTexts(int row) const
{
    // The result is a reference, so the empty row for an outside index has to outlive the call.
    static const KeyRowTexts outside;
    return isRow(row) ? keyRows[row] : outside;
}

bool KeyTable::setCell(int row, int column, const QString& text)
{
    // The bound is keyColumnCount and not the length of the row, which keeps the dropped field out
    // of reach here. An equal text returns before any signal is sent.
    if (!isRow(row) || column < 0 || column >= keyColumnCount || keyRows[row][column] == text)
        return false;
    keyRows[row][column] = text;
    const QModelIndex cell = index(row, column);
    emit dataChanged(cell, cell, {Qt::DisplayRole, Qt::EditRole});
    return true;
}

bool KeyTable::isDropped(int row) const
{
    return isRow(row) && keyRows[row][keyDroppedField] == QLatin1String(droppedText);
}

bool KeyTable::setDropped(int row, bool dropped)
{
    if (!isRow(row) || isDropped(row) == dropped)
        return false;
    keyRows[row][keyDroppedField] = dropped ? QString::fromLatin1(droppedText) : QString();
    // The row header answers DroppedRole as well, and dataChanged covers cells only, so both
    // signals are needed.
    emit headerDataChanged(Qt::Vertical, row, row);
    announceRows(row, row, {DroppedRole});
    return true;
}

void KeyTable::setRows(const KeyRows& rows)
{
    std::transform(rows.begin(), rows.end(), keyRows.begin(), withPlainDroppedField);
    emit headerDataChanged(Qt::Vertical, 0, keyQuestionCount - 1);
    announceRows(0, keyQuestionCount - 1);
}

void KeyTable::resetToSample()
{
    // Cleared before setRows sends its signals, so a listener that asks for namedQuestions()
    // already finds it empty.
    named.clear();
    KeyRows sample;
    sample.fill(defaultKeyRow());
    setRows(sample);
}

void KeyTable::fillFromKeyFile(const QVector<KeyFileRow>& rows)
{
    QVector<int> questions;
    // The bounds start crossed, so last stays -1 when no usable row comes. Otherwise they span the
    // changes: rows 4 and 9 announce 4 to 9, including rows between them that kept their texts.
    int first = keyQuestionCount, last = -1;
    for (const KeyFileRow& row : rows) {
        if (!isRow(row.row))
            continue;
        keyRows[row.row] = withPlainDroppedField(row.texts);
        questions.append(row.row + 1);
        first = std::min(first, row.row);
        last = std::max(last, row.row);
    }
    // Set ahead of the signals, and also when no row was usable, in which case the earlier
    // questions are forgotten.
    setNamedQuestions(questions);
    if (last < 0)
        return;
    emit headerDataChanged(Qt::Vertical, first, last);
    announceRows(first, last);
}

void KeyTable::setNamedQuestions(QVector<int> questions)
{
    std::sort(questions.begin(), questions.end());
    // unique removes only neighbours that are equal, so the sort has to come first: 5, 2, 5
    // becomes 2, 5.
    questions.erase(std::unique(questions.begin(), questions.end()), questions.end());
    named = questions;
}

VersionKeys KeyTable::versionKeys(int first, int last) const
{
    return buildVersionKeys(first, last, [this](int row) { return rowTexts(row); });
}

int KeyTable::rowCount(const QModelIndex& parent) const
{
    // A valid parent is a cell, and cells have no children in a flat table.
    return parent.isValid() ? 0 : keyQuestionCount;
}

int KeyTable::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : keyColumnCount;
}

QVariant KeyTable::data(const QModelIndex& index, int role) const
{
    if (!isCell(index))
        return QVariant();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return keyRows[index.row()][index.column()];
    case DroppedRole:
        return isDropped(index.row());
    default:
        return QVariant();
    }
}

bool KeyTable::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !isCell(index))
        return false;
    setCell(index.row(), index.column(), value.toString());
    return true; // the cell holds the value, changed or not
}

Qt::ItemFlags KeyTable::flags(const QModelIndex& index) const
{
    if (!isCell(index))
        return Qt::NoItemFlags;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable;
}

QVariant KeyTable::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal) {
        if (role == Qt::DisplayRole && section >= 0 && section < keyColumnCount)
            return keyColumnHeaders().at(section);
        return QVariant();
    }
    if (!isRow(section))
        return QVariant();
    if (role == Qt::DisplayRole)
        return section + 1;
    if (role == DroppedRole)
        return isDropped(section);
    return QVariant();
}

void KeyTable::announceRows(int first, int last, const QVector<int>& roles)
{
    // An empty list of roles tells views that any role may have changed.
    emit dataChanged(index(first, 0), index(last, keyColumnCount - 1), roles);
}

} // namespace markvell

#pragma once

#include "pipeline/ReviewItems.h"

#include <QDialog>
#include <QImage>
#include <QString>
#include <QVector>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

// The doubtful items of the last batch, one entry each, with the picture of that place on
// the straightened sheet. The teacher accepts what was read or sets what is right, with
// the mouse or the keyboard alone: arrow keys move, A to E set an answer or version, Z
// sets no answer, W several, a code is typed; Enter takes the decision and moves on. A
// code a class list does not hold offers the list's nearest codes, and without a class
// list a code whose boxes the handwriting classifier doubts offers its likeliest codes:
// Ctrl+1 to Ctrl+5, or a click, takes one. Decided entries stay, marked; deciding again changes the decision,
// and Backspace (or Take back) takes it back.
class ReviewView : public QDialog
{
    Q_OBJECT

public:
    struct Entry
    {
        markvell::ReviewItem item;
        QString fileName;
        QString code;
        QImage picture;   // the place on the straightened sheet; for an unread scan, the scan
        QString decision; // what the teacher set; empty while undecided
        QString name;     // the class list's student of the code; empty for none
        // The names of item.offers, the class list's nearest codes, in the same order.
        QStringList offerNames;
    };

    explicit ReviewView(QWidget* parent = nullptr);

    void setEntries(const QVector<Entry>& entries);
    const QVector<Entry>& entries() const { return shown; }
    int currentEntry() const;
    // Shows entry index as decided on value (empty: undecided), as the exam keeps it.
    void showDecision(int index, const QString& value);

signals:
    // The teacher's decision on entry index: an answer ("A".."E", "Z", "W"), a version or a
    // code; empty when the teacher took the entry's decision back.
    void decided(int index, const QString& value);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    // The list would take letters for a search and Enter for itself: the review's keys come first.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setUpWidgets();
    void setUpChoiceButtons();
    void setUpOfferButtons();
    void showOffers(const Entry& entry);
    void showEntry(int index);
    void decide(const QString& value);
    // Takes back the decision of the current entry (Backspace, or the button).
    void takeBack();
    // Takes the typed code, unless a box is still empty; a short code after a warning.
    void decideCode();
    // True when the key was the review's.
    bool handleKey(const QKeyEvent* event);
    QString entryText(const Entry& entry) const;
    void fitListToEntries();

    QVector<Entry> shown;
    QString pending;         // set by a key, taken by Enter
    QString shortCodeWarned; // a code shorter than the boxes, warned of once: Enter again takes it
    QListWidget* entryList = nullptr;
    QLabel* picture = nullptr;
    QLabel* details = nullptr;
    QLabel* hint = nullptr;
    QLineEdit* codeEdit = nullptr;
    // The same decisions by mouse: A to E, none, several, and taking what was read.
    QVector<QPushButton*> choiceButtons;
    QPushButton* acceptButton = nullptr;
    QPushButton* takeBackButton = nullptr;
    QWidget* choices = nullptr;
    // The class list's nearest codes to a code not on it.
    QVector<QPushButton*> offerButtons;
    QWidget* offers = nullptr;
};

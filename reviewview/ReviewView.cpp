/*
 * Leads the user through a list of doubtful readings and signals each decision. List row i always
 * stands for shown[i], and the same index goes out with the decided signal. Keys reach handleKey
 * through the event filter on the list and the code field, or through the dialog's own
 * keyPressEvent; buttons, offers and Enter all end in decide, which stores the value, rewrites the
 * row, emits the signal and moves on. A change of row calls showEntry, which redraws the right
 * side and forgets any key or warning of the entry before. Decisions made elsewhere come in
 * through showDecision, which emits nothing.
 */
#include "reviewview/ReviewView.h"

#include "vocabulary/AnswerCodes.h"
#include "vocabulary/FrameGeometry.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

using markvell::ReviewItem;

namespace {
// As many as the class list's nearest codes offers.
constexpr int maxOffers = 5;

QString kindText(const ReviewItem& item)
{
    switch (item.kind) {
    case ReviewItem::Kind::Unread:
        return QCoreApplication::translate("ReviewView", "not read");
    case ReviewItem::Kind::Version:
        return QCoreApplication::translate("ReviewView", "version");
    case ReviewItem::Kind::Code:
        return QCoreApplication::translate("ReviewView", "student code");
    case ReviewItem::Kind::Answer:
        return QCoreApplication::translate("ReviewView", "question %1").arg(item.question);
    }
    // Reached only by a value outside the enumeration. The switch has no default, so compilers
    // that check enum switches can point out a kind added later.
    return QString();
}

// Turns the two letter codes into words for display only; decisions are stored and signalled as
// "Z" and "W". Versions and student codes pass through unchanged.
QString shownAnswer(const QString& answer)
{
    if (answer == QLatin1String("Z"))
        return QStringLiteral("none");
    if (answer == QLatin1String("W"))
        return QStringLiteral("several");
    return answer;
}
} // namespace

ReviewView::ReviewView(QWidget* parent)
    : QDialog(parent)
{
    setUpWidgets();
}

void ReviewView::setUpWidgets()
{
    setObjectName(QStringLiteral("ReviewView"));
    setWindowTitle(tr("Review"));
    resize(980, 560);

    entryList = new QListWidget(this);
    entryList->setObjectName(QStringLiteral("entryList"));
    entryList->setMinimumWidth(300);
    entryList->setTextElideMode(Qt::ElideMiddle);
    picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("picture"));
    picture->setMinimumSize(620, 260);
    picture->setAlignment(Qt::AlignCenter);
    picture->setFrameShape(QFrame::StyledPanel);
    details = new QLabel(this);
    details->setObjectName(QStringLiteral("details"));
    details->setWordWrap(true);
    details->setTextInteractionFlags(Qt::TextSelectableByMouse);
    codeEdit = new QLineEdit(this);
    codeEdit->setObjectName(QStringLiteral("codeEdit"));
    // The code as read may show an empty box as "_": it can be edited in place, but is
    // taken only once every box holds a digit.
    codeEdit->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9_]{1,8}")), codeEdit));
    codeEdit->setPlaceholderText(tr("the right code, then Enter"));
    hint = new QLabel(this);
    hint->setObjectName(QStringLiteral("hint"));
    hint->setWordWrap(true);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    // Close has the reject role, hence this signal. Nothing is lost by it, since every decision
    // was already emitted when it was made.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    // Both must run before the layout below, which adds the choices and offers widgets they
    // create.
    setUpChoiceButtons();
    setUpOfferButtons();

    auto* side = new QVBoxLayout;
    side->addWidget(picture, 1);
    side->addWidget(details);
    side->addWidget(choices);
    side->addWidget(offers);
    side->addWidget(codeEdit);
    side->addWidget(hint);
    auto* columns = new QHBoxLayout;
    columns->addWidget(entryList);
    columns->addLayout(side, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns, 1);
    layout->addWidget(buttons);

    // One entry shows buttons, offers or the code field that another hides: their room is
    // kept, and the details keep their height, so the window stays as it is from entry
    // to entry.
    for (QWidget* widget : std::initializer_list<QWidget*>{choices, offers, codeEdit, acceptButton, takeBackButton}) {
        QSizePolicy policy = widget->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        widget->setSizePolicy(policy);
    }
    // The container keeps its room when hidden as a whole, but an entry with two offers hides
    // three buttons inside a visible container, so each button needs the policy as well.
    for (QPushButton* button : offerButtons) {
        QSizePolicy policy = button->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        button->setSizePolicy(policy);
    }
    details->setFixedHeight(details->fontMetrics().lineSpacing() * 8);
    details->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    // This connection is what redraws the right side: decide and the arrow keys only change the
    // current row.
    connect(entryList, &QListWidget::currentRowChanged, this, &ReviewView::showEntry);
    entryList->installEventFilter(this);
    codeEdit->installEventFilter(this);
}

void ReviewView::setUpChoiceButtons()
{
    choices = new QWidget(this);
    auto* row = new QHBoxLayout(choices);
    row->setContentsMargins(0, 0, 0, 0);
    // The label first, then the code passed to decide. The code also ends the object name, as in
    // "choiceZ", and showEntry reads it back from there, so it must stay a single character.
    const QList<QPair<QString, QString>> values = {{"A", "A"}, {"B", "B"},    {"C", "C"},      {"D", "D"},
                                                   {"E", "E"}, {"None", "Z"}, {"Several", "W"}};
    for (const auto& value : values) {
        auto* button = new QPushButton(value.first, choices);
        button->setObjectName(QStringLiteral("choice") + value.second);
        button->setFocusPolicy(Qt::NoFocus); // the keys stay with the list
        // The code is copied into the lambda, because the loop variable is gone by the time of a
        // click.
        connect(button, &QPushButton::clicked, this, [this, code = value.second] { decide(code); });
        choiceButtons.append(button);
        row->addWidget(button);
    }
    acceptButton = new QPushButton(tr("As read"), choices);
    acceptButton->setObjectName(QStringLiteral("acceptReading"));
    acceptButton->setFocusPolicy(Qt::NoFocus);
    connect(acceptButton, &QPushButton::clicked, this, [this] {
        // The entry is looked up at the click, not when the button is made, so one button serves
        // every entry.
        const int index = currentEntry();
        if (index >= 0 && index < shown.size())
            decide(shown[index].item.read);
    });
    row->addWidget(acceptButton);
    takeBackButton = new QPushButton(tr("Take back"), choices);
    takeBackButton->setObjectName(QStringLiteral("takeBack"));
    takeBackButton->setFocusPolicy(Qt::NoFocus);
    takeBackButton->setToolTip(tr("Undo the decision on this entry: it is graded as read again (Backspace)"));
    connect(takeBackButton, &QPushButton::clicked, this, &ReviewView::takeBack);
    row->addWidget(takeBackButton);
    row->addStretch(1);
}

void ReviewView::setUpOfferButtons()
{
    offers = new QWidget(this);
    offers->setObjectName(QStringLiteral("offers"));
    auto* column = new QVBoxLayout(offers);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    // The buttons are made once and relabelled by showOffers for each entry. Each remembers only
    // its position k and takes the k-th offer of whichever entry is current when it is clicked.
    for (int k = 0; k < maxOffers; ++k) {
        auto* button = new QPushButton(offers);
        button->setObjectName(QStringLiteral("offer%1").arg(k + 1));
        button->setFocusPolicy(Qt::NoFocus); // the keys stay with the code field
        button->setStyleSheet(QStringLiteral("text-align: left; padding: 3px 8px;"));
        connect(button, &QPushButton::clicked, this, [this, k] {
            const int index = currentEntry();
            if (index >= 0 && index < shown.size() && k < shown[index].item.offers.size())
                decide(shown[index].item.offers.at(k));
        });
        offerButtons.append(button);
        column->addWidget(button);
    }
    offers->hide();
}

void ReviewView::showOffers(const Entry& entry)
{
    const QStringList& codes = entry.item.offers;
    // Only student codes show offers, even if another kind of item should carry some.
    offers->setVisible(entry.item.kind == ReviewItem::Kind::Code && !codes.isEmpty());
    for (int k = 0; k < offerButtons.size(); ++k) {
        QPushButton* button = offerButtons[k];
        button->setVisible(k < codes.size());
        if (k >= codes.size())
            continue;
        // value() gives an empty string when there are fewer names than codes, which the text
        // below shows as "(no name)".
        const QString name = entry.offerNames.value(k);
        // Without a class list the offers are the code reader's own likeliest codes: no names.
        QString text = entry.offerNames.isEmpty()
            ? tr("Ctrl+%1   %2").arg(k + 1).arg(codes.at(k))
            : tr("Ctrl+%1   %2   %3").arg(k + 1).arg(codes.at(k), name.isEmpty() ? tr("(no name)") : name);
        // Offers the reading makes equally likely say so: the name on the sheet decides.
        int first = k;
        // A set flag ties an offer to the one before it, so the walk back finds the start of the
        // group and the loop below runs to its end. With flags 0, 1, 1, 0 and k = 1, first becomes
        // 0, the group is offers 0 to 2, and the button names Ctrl+1 and Ctrl+3.
        while (first > 0 && entry.item.offersTied.value(first))
            --first;
        QStringList alike;
        for (int j = first; j < codes.size() && (j == first || entry.item.offersTied.value(j)); ++j)
            if (j != k)
                alike.append(tr("Ctrl+%1").arg(j + 1));
        if (!alike.isEmpty())
            text += tr("   (as likely as %1)").arg(alike.join(QStringLiteral(", ")));
        button->setText(text);
    }
}

// Builds the list line from the entry's present state, so it has to be called again after each
// change of the decision. A question 4 read as B and set to C gives "✓ scan.jpg · question 4 ·
// read B → C".
QString ReviewView::entryText(const Entry& entry) const
{
    // A decided entry says so at its start, where no narrow list cuts it off.
    QString text = (entry.decision.isEmpty() ? QStringLiteral("○ ") : QStringLiteral("✓ ")) + entry.fileName +
        (entry.name.isEmpty() ? QString() : QStringLiteral(" · ") + entry.name) + QStringLiteral(" · ") +
        kindText(entry.item);
    if (entry.item.kind != ReviewItem::Kind::Unread)
        text += tr(" · read ") + shownAnswer(entry.item.read);
    if (entry.decision.isEmpty())
        return text;
    if (entry.decision == entry.item.read)
        return text + tr(" → kept as read");
    return text + QStringLiteral(" → ") + shownAnswer(entry.decision);
}

void ReviewView::fitListToEntries()
{
    // As wide as its longest entry, up to about 90 characters; longer ones lose their
    // middle, so that the file's name begins the line and the decision ends it.
    const QFontMetrics metrics(entryList->font());
    int widest = 0;
    // Room for the longest decision too, so that deciding never widens the window.
    const int decision = metrics.horizontalAdvance(tr(" → kept as read"));
    for (int row = 0; row < entryList->count(); ++row)
        widest = std::max(widest,
                          metrics.horizontalAdvance(entryList->item(row)->text()) +
                              (shown.value(row).decision.isEmpty() ? decision : 0));
    // What the list needs besides its text: the frame on both sides, the scroll bar, and two
    // letters' width of padding.
    const int chrome = 2 * entryList->frameWidth() + entryList->verticalScrollBar()->sizeHint().width() +
        metrics.horizontalAdvance(QLatin1Char('M')) * 2;
    // The limit never falls below 300, as std::clamp requires its lower bound not to exceed the
    // upper. An average character of 7 pixels gives 630; one of 3 pixels would give 270 and is
    // raised to 300.
    const int limit = std::max(300, metrics.averageCharWidth() * 90);
    entryList->setMinimumWidth(std::clamp(widest + chrome, 300, limit));
}

void ReviewView::setEntries(const QVector<Entry>& entries)
{
    // Stored before the list is touched, because changes of the current row call showEntry, which
    // reads shown.
    shown = entries;
    entryList->clear();
    for (const Entry& entry : shown)
        entryList->addItem(entryText(entry));
    fitListToEntries();
    // showEntry returns early when there is no entry and leaves the widgets as they are, so the
    // picture and texts of an earlier batch are cleared here.
    if (shown.isEmpty()) {
        picture->clear();
        details->setText(tr("Nothing to review: every reading of the last batch was clear."));
        codeEdit->hide();
        choices->hide();
        hint->clear();
        return;
    }
    entryList->setCurrentRow(0);
    // setCurrentRow signals only when the row really changes; the direct call makes sure the first
    // entry is drawn. Drawing it twice does no harm.
    showEntry(0);
}

// Emits nothing, so a receiver of decided may call it without starting a loop. Since decide stores
// the value before it emits, the same value coming back ends at the comparison here and does not
// redraw the entry.
void ReviewView::showDecision(int index, const QString& value)
{
    if (index < 0 || index >= shown.size() || shown[index].decision == value)
        return;
    shown[index].decision = value;
    entryList->item(index)->setText(entryText(shown[index]));
    if (index == currentEntry())
        showEntry(index);
}

int ReviewView::currentEntry() const
{
    return entryList->currentRow();
}

void ReviewView::showEntry(int index)
{
    // A key pressed on one entry must not be taken by Enter on the next, and a short code
    // confirmed for one sheet must not count as confirmed for another.
    pending.clear();
    shortCodeWarned.clear();
    if (index < 0 || index >= shown.size())
        return;
    const Entry& entry = shown[index];
    // The picture is fitted to the label's present size less 8 pixels each way, keeping its
    // proportions: in a label of 620 by 260, a picture of 1224 by 252 is shown as 612 by 126.
    const QImage& image = entry.picture;
    if (image.isNull())
        picture->setText(tr("(the file holds no picture to show)"));
    else
        picture->setPixmap(QPixmap::fromImage(
            image.scaled(picture->size() - QSize(8, 8), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    // The label shows rich text, so names and readings are escaped, or a "<" in a file name would
    // be taken for markup. Passing both values to one arg() call also keeps a "%2" inside the file
    // name from being replaced.
    QString text = tr("<b>%1</b> — %2").arg(entry.fileName.toHtmlEscaped(), kindText(entry.item));
    if (!entry.code.isEmpty())
        text += tr("<br>student code %1").arg(entry.code.toHtmlEscaped());
    if (!entry.name.isEmpty())
        text += tr(" — %1").arg(entry.name.toHtmlEscaped());
    if (entry.item.kind != ReviewItem::Kind::Unread)
        text += tr("<br>read: <b>%1</b>").arg(shownAnswer(entry.item.read).toHtmlEscaped());
    if (!entry.item.why.isEmpty())
        text += QStringLiteral("<br>%1").arg(entry.item.why.toHtmlEscaped().replace(QLatin1Char('\n'), "<br>"));
    if (!entry.decision.isEmpty())
        text += tr("<br>decided: <b>%1</b>").arg(shownAnswer(entry.decision).toHtmlEscaped());
    details->setText(text);

    const bool code = entry.item.kind == ReviewItem::Kind::Code;
    codeEdit->setVisible(code);
    showOffers(entry);
    // Answers take every choice, versions only the letters, codes and unread scans none.
    const bool answer = entry.item.kind == ReviewItem::Kind::Answer;
    const bool version = entry.item.kind == ReviewItem::Kind::Version;
    // A decided code keeps the row for its Take back alone.
    choices->setVisible(answer || version || (code && !entry.decision.isEmpty()));
    // The last letter of the object name is the button's code: for a version "choiceB" stays and
    // "choiceZ" and "choiceW" go.
    for (QPushButton* button : choiceButtons)
        button->setVisible(answer || (version && QStringLiteral("ABCDE").contains(button->objectName().right(1))));
    // A version read as "Z" offers no letter to accept. Codes have no such button either; Enter in
    // the code field takes the reading.
    acceptButton->setVisible(answer || (version && entry.item.read != QLatin1String("Z")));
    takeBackButton->setVisible(!entry.decision.isEmpty());
    if (code) {
        // An earlier decision comes before the reading, so deciding again starts from what was
        // last set. All of it is selected, so that typing replaces it.
        codeEdit->setText(entry.decision.isEmpty() ? entry.item.read : entry.decision);
        codeEdit->setFocus();
        codeEdit->selectAll();
        if (entry.item.offers.isEmpty())
            hint->setText(tr("Type the right code and press Enter; arrow keys move between entries."));
        else if (entry.offerNames.isEmpty())
            hint->setText(tr("Ctrl+1 to Ctrl+%1: the likely code above, as the boxes read; or type the right code "
                             "and press Enter; arrow keys move between entries.")
                              .arg(entry.item.offers.size()));
        else
            hint->setText(tr("Ctrl+1 to Ctrl+%1: the class list's code above; or type the right code and press "
                             "Enter; arrow keys move between entries.")
                              .arg(entry.item.offers.size()));
    } else {
        // With the focus on the list, letters and Enter pass the event filter and reach handleKey.
        entryList->setFocus();
        switch (entry.item.kind) {
        case ReviewItem::Kind::Answer:
            hint->setText(QStringLiteral("A to E: that answer · Z: no answer · W: several · Enter: take it (or "
                                         "what was read) and go on · arrow keys: move · or click a button"));
            break;
        case ReviewItem::Kind::Version:
            hint->setText(tr("A to E: the version · Enter: take it (or what was read) and go on"));
            break;
        default:
            hint->setText(tr("This sheet could not be read: scan it again, or take its photo again. Enter: go on"));
            break;
        }
    }
}

void ReviewView::decideCode()
{
    const QString code = codeEdit->text();
    // Tested before the validator's verdict, because the validator accepts the mark of an empty
    // box and would let such a code through.
    if (code.contains(markvell::emptyCodeBox)) {
        hint->setText(tr("A box of this code is empty (%1): type the digits the student wrote, then Enter.")
                          .arg(markvell::emptyCodeBox));
        return;
    }
    // The pattern asks for at least one character, so Enter in an empty field does nothing and the
    // entry stays current.
    if (!codeEdit->hasAcceptableInput())
        return; // an unfinished code stays where it is
    // A code shorter than the sheet's eight boxes is taken only when asked twice.
    if (code.size() < markvell::FrameGeometry::codeDigits && code != shortCodeWarned) {
        // Remembering the text itself, not just that a warning was given, ties the second Enter to
        // the same code: "12345" is taken on the second Enter, but changed to "123456" it is
        // warned of again.
        shortCodeWarned = code;
        hint->setText(tr("This code has %1 digits, not %2. Press Enter again to take it as it is.")
                          .arg(code.size())
                          .arg(markvell::FrameGeometry::codeDigits));
        return;
    }
    decide(code);
}

// Stays on the entry instead of moving on, so it can be decided anew at once. The empty string
// sent with decided tells the receiver that the decision is gone.
void ReviewView::takeBack()
{
    const int index = currentEntry();
    if (index < 0 || index >= shown.size() || shown[index].decision.isEmpty())
        return;
    Entry& entry = shown[index];
    entry.decision.clear();
    entryList->item(index)->setText(entryText(entry));
    emit decided(index, QString());
    showEntry(index);
}

// Works on the current entry, whoever calls it. The new value replaces any earlier decision.
void ReviewView::decide(const QString& value)
{
    const int index = currentEntry();
    if (index < 0 || index >= shown.size())
        return;
    Entry& entry = shown[index];
    // An unread scan cannot be decided, and an empty value means there is nothing to take; both
    // skip the signal but still move on below.
    if (entry.item.kind != ReviewItem::Kind::Unread && !value.isEmpty()) {
        entry.decision = value;
        entryList->item(index)->setText(entryText(entry));
        emit decided(index, value);
    }
    // Changing the row redraws through showEntry. On the last entry the row stays the same and no
    // signal comes, so it is redrawn directly to show its decision.
    if (index + 1 < shown.size())
        entryList->setCurrentRow(index + 1);
    else
        showEntry(index);
}

// Returning true means the key is used up; false leaves it to the widget that has the focus. The
// order of the tests matters: Ctrl with a digit has to be looked at before keys with Ctrl are
// turned away further down.
bool ReviewView::handleKey(const QKeyEvent* event)
{
    const int index = currentEntry();
    if (index < 0 || index >= shown.size())
        return false;
    const ReviewItem& item = shown[index].item;
    const int key = event->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (item.kind == ReviewItem::Kind::Code) {
            decideCode();
            return true;
        }
        // A key pressed before Enter wins over the reading. For a version read as "Z" with no key
        // pressed, the value is cleared below and decide only moves on.
        QString value = pending.isEmpty() ? item.read : pending;
        // A version read as none has nothing to accept: Enter only moves on.
        if (item.kind == ReviewItem::Kind::Version && !QStringLiteral("ABCDE").contains(value))
            value.clear();
        decide(value);
        return true;
    }
    // Ctrl+1..Ctrl+5 take an offered code of the class list.
    if (item.kind == ReviewItem::Kind::Code && (event->modifiers() & Qt::ControlModifier) && key >= Qt::Key_1 &&
        key < Qt::Key_1 + maxOffers) {
        // The digit keys have consecutive values, so Ctrl+3 gives offer 2. A digit beyond the
        // offers is used up without effect.
        const int offer = key - Qt::Key_1;
        if (offer < item.offers.size())
            decide(item.offers.at(offer));
        return true;
    }
    if (item.kind == ReviewItem::Kind::Code && (key == Qt::Key_Up || key == Qt::Key_Down)) {
        // The code field has the focus; the arrows still move between entries.
        const int next = index + (key == Qt::Key_Up ? -1 : 1);
        if (next >= 0 && next < shown.size())
            entryList->setCurrentRow(next);
        // Used up at the first and last entry too, where there is nowhere to move. For the other
        // kinds the arrows fall through to the list, which moves by itself.
        return true;
    }
    // Keeps shortcuts with their widget: Ctrl+C in the code field still copies, and Ctrl+A on an
    // answer does not set "A".
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return false;
    // Backspace takes a decision back; in the code field it edits the code.
    if ((key == Qt::Key_Backspace || key == Qt::Key_Delete) && item.kind != ReviewItem::Kind::Code &&
        !shown[index].decision.isEmpty()) {
        takeBack();
        return true;
    }
    // Qt reports the same key value with and without Shift, so small and capital letters both
    // count.
    const bool letter = key >= Qt::Key_A && key <= Qt::Key_E;
    const bool answerKey = item.kind == ReviewItem::Kind::Answer && (letter || key == Qt::Key_Z || key == Qt::Key_W);
    const bool versionKey = item.kind == ReviewItem::Kind::Version && letter;
    if (!answerKey && !versionKey)
        return false;
    // Qt's values for the letter keys equal their capital letters, so the key converts directly to
    // the code "A" to "E", "Z" or "W". Nothing is decided yet: a further key replaces this one,
    // and Enter takes the last.
    pending = QString(QChar(key));
    details->setText(details->text() + tr("<br>set: <b>%1</b> (Enter takes it)").arg(shownAnswer(pending)));
    return true;
}

// Serves keys that arrive at the dialog itself, as when neither the list nor the code field has
// the focus. What the review does not use keeps its usual meaning, such as Escape closing the
// dialog.
void ReviewView::keyPressEvent(QKeyEvent* event)
{
    if (!handleKey(event))
        QDialog::keyPressEvent(event);
}

bool ReviewView::eventFilter(QObject* watched, QEvent* event)
{
    // True stops the key before the widget sees it. A key refused here may come back through
    // keyPressEvent if the widget ignores it; that is harmless, as handleKey changes nothing when
    // it returns false.
    if ((watched == entryList || watched == codeEdit) && event->type() == QEvent::KeyPress &&
        handleKey(static_cast<QKeyEvent*>(event)))
        return true;
    return QDialog::eventFilter(watched, event);
}

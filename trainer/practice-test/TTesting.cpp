/*
 * Runs a timed practice test as a fixed-size Qt dialog over a RunningTest, whose question order
 * comes from the setup's ranges. Picking a position in the list loads its question from the
 * QuestionSource. Picking an answer enables the confirm button; confirming stores the answer in
 * the run, marks the position and moves to the next one. A one-second timer counts down the run. A
 * time-out and a closing accepted by the user both end in evaluate(), and RunningTest's
 * claimEvaluation lets only the first of them through. The flags m_askingToEnd and
 * m_timedOutWhileAsking link a time-out to an end question that is still open.
 */
#include "trainer/practice-test/TTesting.h"

#include "platform/text/LocaleTexts.h"
#include "platform/ui/Application.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ModalWindow.h"
#include "trainer/practice-test/Evaluation.h"
#include "trainer/practice-test/QuestionSource.h"
#include "trainer/practice-test/TVyhodnoceni.h"
#include "platform/ui/WidgetLook.h"
#include "ui_TTesting.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QStyle>
#include <QTime>
#include <QTimer>

#include <algorithm>

TTesting *Testing = nullptr;

namespace {

constexpr int MarkLeft = 8;
constexpr int MarkWidth = 49;
constexpr int MarkHeight = 17;

// Marks stand at 0 and 19, then every 20 pixels, beside the list items.
int markTop(int position)
{
    // For example, position 2 stands at 19 and position 5 at 19 + 20 * 3 = 79.
    return position == 1 ? 0 : 19 + 20 * (position - 2);
}

// Gives 1 to 3 only for the keypad digits 1 to 3; the top-row digits and every other key give 0,
// so they are left to the base dialog.
int keypadChoice(const QKeyEvent &event)
{
    if (!(event.modifiers() & Qt::KeypadModifier))
        return 0;
    switch (event.key()) {
    case Qt::Key_1: return 1;
    case Qt::Key_2: return 2;
    case Qt::Key_3: return 3;
    default: return 0;
    }
}

} // namespace

TTesting::TTesting(const TestSetup &setup, QuestionSource &questions,
                   const QString &programVersion, QWidget *parent)
    : FormDialog(parent)
    , ui(std::make_unique<Ui::TTesting>())
    , Timer1(new QTimer(this))
    , m_setup(setup)
    , m_questions(questions)
    , m_programVersion(programVersion)
    , m_run(QuestionDraw::testOrder(setup.ranges))
{
    ui->setupUi(this);
    // This locks the size the designer form gave the dialog after setupUi.
    setFixedSize(size());
    setFocusPolicy(Qt::ClickFocus);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);
    QStringList items;
    // Item k names position k, and currentPosition relies on this by adding 1 to the item index.
    for (int k = 1; k <= RunningTest::Positions; ++k)
        items << QStringLiteral("Otázka %1.").arg(k);
    ui->RadioGroup1->setItems(items);
    buildAnswerMarks();
    ui->BitBtn2->setIcon(style()->standardIcon(QStyle::SP_DialogApplyButton));

    using namespace Colors;
    WidgetLook::setTextColor(ui->Nazev, clMaroon);
    WidgetLook::setTextColor(ui->RadioGroup1, clMaroon);
    WidgetLook::setTextColor(ui->Label3, clNavy);
    WidgetLook::setTextColor(ui->Panel7, clNavy);
    for (QWidget *w : {ui->Label2, ui->Label1, ui->Label8, ui->Poc_bodu, ui->Label15})
        WidgetLook::setTextColor(w, clBlue);
    for (QWidget *w : {ui->Label4, ui->Label5, ui->Label6})
        WidgetLook::setTextColor(w, clRed);
    WidgetLook::setBackground(ui->Panel4, clSilver);
    WidgetLook::setBackground(ui->Panel3, clSilver);
    WidgetLook::setBackground(ui->Otazka, clWhite);
    WidgetLook::setTextColor(ui->Otazka, clBlack);
    for (QWidget *w : {ui->Label9, ui->Label11, ui->Label14}) {
        WidgetLook::setBackground(w, clTeal);
        WidgetLook::setTextColor(w, clYellow);
    }
    WidgetLook::setPlainTextLabels(this);
    WidgetLook::fitAutoSizedLabels(this);

    connect(ui->RadioGroup1, &RadioGroup::clicked, this, &TTesting::RadioGroup1Click);
    for (QRadioButton *button : {ui->RadioButton1, ui->RadioButton2, ui->RadioButton3}) {
        // toggled fires on unchecking as well, and clearAnswerButtons unchecks all three buttons,
        // so only a check enables the confirm button.
        connect(button, &QRadioButton::toggled, this, [this](bool checked) {
            if (checked)
                RadioButtonClick();
        });
    }
    connect(ui->BitBtn2, &QPushButton::clicked, this, &TTesting::BitBtn2Click);
    // The close button goes through closeEvent, and from there through FormCloseQuery.
    connect(ui->BitBtn1, &QPushButton::clicked, this, &QWidget::close);
    connect(Timer1, &QTimer::timeout, this, &TTesting::Timer1Timer);
    ui->BitBtn2->setFocus();
}

TTesting::~TTesting() = default;

void TTesting::buildAnswerMarks()
{
    // The user never ticks a mark: the panel passes no input to them, yet
    // they keep their own colours.
    for (int k = 1; k <= RunningTest::Positions; ++k) {
        auto *mark = new QCheckBox(ui->Panel6);
        // answerMark finds each mark again by this object name, so the two patterns must match.
        mark->setObjectName(QStringLiteral("CheckBox%1").arg(k));
        mark->setGeometry(MarkLeft, markTop(k), MarkWidth, MarkHeight);
        QFont font = mark->font();
        font.setBold(true);
        mark->setFont(font);
        mark->setToolTip(QStringLiteral("Otázka byla zodpovězená ..."));
        mark->setFocusPolicy(Qt::NoFocus);
        mark->setAttribute(Qt::WA_TransparentForMouseEvents);
        WidgetLook::setTextColor(mark, Colors::clAqua);
    }
}

QCheckBox *TTesting::answerMark(int position) const
{
    // findChild returns null for a position with no mark, and the callers use the result without a
    // check.
    return ui->Panel6->findChild<QCheckBox *>(QStringLiteral("CheckBox%1").arg(position));
}

QRadioButton *TTesting::answerButton(int choice) const
{
    switch (choice) {
    case 1: return ui->RadioButton1;
    case 2: return ui->RadioButton2;
    case 3: return ui->RadioButton3;
    default: return nullptr;
    }
}

// Returns the checked choice, 1 to 3, or 0 when no button is checked.
int TTesting::chosenAnswer() const
{
    for (int choice = 1; choice <= 3; ++choice) {
        if (answerButton(choice)->isChecked())
            return choice;
    }
    return 0;
}

void TTesting::clearAnswerButtons()
{
    for (int choice = 1; choice <= 3; ++choice) {
        QRadioButton *button = answerButton(choice);
        // Exclusivity is switched off for a moment, since Qt does not let a checked auto-exclusive
        // button be unchecked.
        button->setAutoExclusive(false);
        button->setChecked(false);
        button->setAutoExclusive(true);
    }
}

int TTesting::currentPosition() const { return ui->RadioGroup1->itemIndex() + 1; }

void TTesting::FormShow()
{
    WidgetLook::setLabelText(ui->Nazev, QStringLiteral("Skupina zbrojního průkazu: ") + m_setup.group);
    // The start time is kept as text and is later passed to the evaluation.
    m_startTime = LocaleTexts::longTime(QTime::currentTime());
    // The start dialog has opened the bank already; opening it again does nothing.
    if (const Result<> opened = m_questions.open(); !opened)
        Application::showErrorBox(this, opened.error());
    ui->RadioGroup1->setItemIndex(0);
    Timer1->start();
    for (int k = 1; k <= RunningTest::Positions; ++k) {
        answerMark(k)->setChecked(false);
        answerMark(k)->setText(QStringLiteral("-"));
    }
    ui->BitBtn2->setEnabled(false);
    // The disabled confirm button cannot hold the focus: the window takes it,
    // so the keypad answers from the start.
    setFocus();
}

void TTesting::RadioGroup1Click() { showQuestion(currentPosition()); }

void TTesting::showQuestion(int position)
{
    const int number = m_run.numberAt(position);
    const Result<std::optional<Question>> found = m_questions.find(number);
    if (!found)
        Application::showErrorBox(this, found.error());
    // A failed lookup leaves m_current empty, and BitBtn2Click passes it on, so that position
    // scores nothing.
    m_current = found ? *found : std::nullopt;
    // With no question, the default Question fills the answer labels, and the text shows the
    // missing number.
    const Question q = m_current.value_or(Question{});
    WidgetLook::setLabelText(ui->Poc_bodu, m_current ? pointsLine(q.points) : QString());
    ui->Otazka->setText(m_current ? q.text : missingQuestionText(number));
    ui->Label9->setText(q.answerA);
    ui->Label11->setText(q.answerB);
    ui->Label14->setText(q.answerC);
    clearAnswerButtons();
    ui->Stav->setText(m_current ? statusLine(q.valid) : QString());
    WidgetLook::setTextColor(ui->Stav, q.valid ? Colors::clMaroon : Colors::clRed);
}

void TTesting::RadioButtonClick()
{
    // Panel5 stays disabled while a chosen answer waits to be confirmed; BitBtn2Click enables it
    // again.
    ui->BitBtn2->setEnabled(true);
    ui->Panel5->setEnabled(false);
}

void TTesting::BitBtn2Click()
{
    const int choice = chosenAnswer();
    if (choice == 0)
        return;
    const int k = currentPosition();
    m_run.confirm(k, choice, m_current);
    QCheckBox *mark = answerMark(k);
    WidgetLook::setTextColor(mark, Colors::clBlue);
    // The choice becomes a letter: choice 2 gives 'A' + 1 = 'B'.
    mark->setText(QString(QChar(u'A' + choice - 1)));
    mark->setChecked(true);
    // nextPosition wraps after the last position to the first; the list index is that position
    // minus one.
    ui->RadioGroup1->setItemIndex(RunningTest::nextPosition(k) - 1);
    ui->BitBtn2->setEnabled(false);
    ui->Panel5->setEnabled(true);
}

bool TTesting::keypadActsHere() const
{
    const QWidget *focus = QApplication::focusWidget();
    const std::initializer_list<const QWidget *> acting{this, ui->RadioButton1, ui->RadioButton2,
                                                        ui->RadioButton3, ui->BitBtn1, ui->BitBtn2};
    // The keypad acts when no widget has the focus, or when the focus is on the dialog itself, an
    // answer button or one of the two push buttons.
    return !focus || std::find(acting.begin(), acting.end(), focus) != acting.end();
}

void TTesting::keyPressEvent(QKeyEvent *event)
{
    if (const int choice = keypadChoice(*event)) {
        FormKeyDown(choice);
        return;
    }
    FormDialog::keyPressEvent(event);
}

void TTesting::FormKeyDown(int choice)
{
    if (!keypadActsHere())
        return;
    QRadioButton *button = answerButton(choice);
    // Checking the button fires toggled, which enables confirm; BitBtn2Click then confirms at
    // once, and it also confirms a button that was already checked.
    if (!button->isChecked())
        button->setChecked(true);
    BitBtn2Click();
}

void TTesting::Timer1Timer()
{
    // tick returns true once, on reaching zero, and never after the evaluation has been claimed.
    const bool timedOut = m_run.tick();
    ui->Panel7->setText(countDownText(m_run.secondsLeft()));
    if (!timedOut)
        return;
    Timer1->stop();
    if (m_askingToEnd) {
        // The end question is taken as answered No; its closing runs the
        // time-out road, outside the question.
        m_timedOutWhileAsking = true;
        // Closing the modal box makes the question in FormCloseQuery return, and FormCloseQuery
        // then sees m_timedOutWhileAsking; the dialog itself is left open here.
        if (QWidget *box = QApplication::activeModalWidget(); box && box != this)
            box->close();
        return;
    }
    if (timeOutRoad())
        close();
}

bool TTesting::timeOutRoad()
{
    // Returns false when the user's closing has already claimed the evaluation, so the result is
    // shown only once.
    if (!m_run.claimEvaluation())
        return false;
    MessageBox::show(this, QStringLiteral("Test byl zastaven, nemáte už volný čas určený k testovaní ..."),
                     QStringLiteral("Vyčerpali jste čas testu !"), MessageBox::Ok);
    evaluate();
    return true;
}

void TTesting::evaluate()
{
    Timer1->stop();
    // The stored points come from the FinishedTest, which takes them from the run's score.
    const FinishedTest finished = FinishedTest::of(m_run, m_setup.group, m_setup.passMark);
    m_achievedPoints = finished.points;
    runModalAs(Vyhodnoceni,
               Evaluation::of(m_setup.group, m_setup.passMark, m_achievedPoints, m_startTime, m_run.order()),
               m_programVersion, finished, m_questions);
}

bool TTesting::FormCloseQuery()
{
    // After the evaluation, closing needs no question.
    if (m_run.evaluated())
        return true;
    m_askingToEnd = true;
    const MessageBox::Result answer = MessageBox::show(
        this, QStringLiteral("Opravdu chcete ukončit test ?"), QStringLiteral("Vaše rozhodnutí:"),
        MessageBox::Yes | MessageBox::No, MessageBox::Icon::None, MessageBox::Yes);
    m_askingToEnd = false;
    // A closing already under way is the time-out road's own.
    if (m_timedOutWhileAsking)
        return timeOutRoad();
    // A No answer, or an evaluation already claimed, keeps the dialog open.
    if (answer != MessageBox::Result::Yes || !m_run.claimEvaluation())
        return false;
    evaluate();
    return true;
}

void TTesting::closeEvent(QCloseEvent *event)
{
    if (FormCloseQuery())
        QDialog::closeEvent(event);
    else
        event->ignore();
}

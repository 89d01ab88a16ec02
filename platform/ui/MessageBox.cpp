/*
 * Shows the programs' message boxes and lets tests answer them. show() either hands the request to
 * the active Script, which records it and returns its next queued answer, or builds a real
 * QMessageBox from the kRow table, runs it and maps the pressed button back to a Result. The same
 * table fixes the buttons' order, captions, default and Esc button. Dialogs of the programs' own
 * run for real under a script: execAnswered posts callbacks into their modal loop that press each
 * scripted answer until the dialog closes.
 */
#include "platform/ui/MessageBox.h"

#include <QDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <array>

namespace MessageBox {

namespace {

// Innermost installed script; each restores the previous one on destruction, so scripts nest in
// scope order.
Script *g_active = nullptr;

struct ButtonInfo
{
    Button button;
    QMessageBox::StandardButton standard;
    const char *text;
    Result result;
};

// The row, in the order the buttons stand in it. Ano and Ne answer to their
// underlined letter, typed alone or with Alt, as the system's own boxes do;
// Storno answers to Esc.
constexpr std::array<ButtonInfo, 4> kRow{{
    {Yes, QMessageBox::Yes, "&Ano", Result::Yes},
    {No, QMessageBox::No, "&Ne", Result::No},
    {Ok, QMessageBox::Ok, "OK", Result::Ok},
    {Cancel, QMessageBox::Cancel, "Storno", Result::Cancel},
}};

QMessageBox::Icon boxIcon(Icon icon)
{
    switch (icon) {
    case Icon::None: return QMessageBox::NoIcon;
    case Icon::Information: return QMessageBox::Information;
    case Icon::Warning: return QMessageBox::Warning;
    case Icon::Error: return QMessageBox::Critical;
    case Icon::Question: return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

// A box without any known button would have no way to close: it gets OK.
Buttons usableButtons(Buttons buttons)
{
    // Only the four known bits count: 0, or bits none of them, becomes OK alone; other bits beside
    // a known one are kept but never shown.
    return (buttons & (Yes | No | Ok | Cancel)) ? buttons : Buttons(Ok);
}

// The wanted button if present, else the first of the row that is present: Ano Ne with OK wanted
// gives Ano.
Button defaultOf(Buttons buttons, Button wanted)
{
    if (buttons & wanted)
        return wanted;
    for (const ButtonInfo &info : kRow) {
        if (buttons & info.button)
            return info.button;
    }
    return Ok;
}

Button escapeOf(Buttons buttons)
{
    // Cancel before No before OK, and a box with only Ano escapes to Ano: Ano Ne gives Ne, Ano Ne
    // Storno gives Storno.
    for (Button candidate : {Cancel, No, Ok}) {
        if (buttons & candidate)
            return candidate;
    }
    return Yes;
}

} // namespace

Script::Script() : m_previous(g_active) { g_active = this; }

Script::~Script() { g_active = m_previous; }

void Script::answer(Result result) { m_answers.push({result, std::nullopt}); }

// Tagged Closed, so take() reads such an answer as Closed while takeCode() uses the code.
void Script::answerCode(int code) { m_answers.push({Result::Closed, code}); }

Script *Script::active() { return g_active; }

Script::Answer Script::next(const Request &request)
{
    // Recorded before the whileOpen action runs, so the action sees its own request in the list.
    m_requests.push_back(request);
    if (m_whileOpen)
        m_whileOpen(request);
    // An empty queue answers OK, with no code.
    if (m_answers.empty())
        return {Result::Ok, std::nullopt};
    const Answer answer = m_answers.front();
    m_answers.pop();
    return answer;
}

Result Script::take(const Request &request)
{
    return next(request).result;
}

int Script::takeCode(const Request &request, const std::function<int(Result)> &codeOf)
{
    const Answer answer = next(request);
    // An answerCode() wins; otherwise codeOf turns the Result into the dialog's code.
    return answer.code ? *answer.code : codeOf(answer.result);
}

QString shownText(const QString &text)
{
    QString shown = text;
    // CR LF must go first: replacing lone CRs first would turn it into two breaks. So "a\r\nb"
    // gives one break and "a\n\rb" gives two.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace(u'\r', u'\n');
    return shown;
}

std::unique_ptr<QMessageBox> createBox(QWidget *owner, const Request &request)
{
    // Started with no buttons so that only the row's buttons, in row order, are added.
    auto box = std::make_unique<QMessageBox>(boxIcon(request.icon), request.caption, shownText(request.text),
                                             QMessageBox::NoButton, owner);
    const Buttons buttons = usableButtons(request.buttons);
    const Button defaultButton = defaultOf(buttons, request.defaultButton);
    const Button escapeButton = escapeOf(buttons);
    for (const ButtonInfo &info : kRow) {
        if (!(buttons & info.button))
            continue;
        QPushButton *button = box->addButton(info.standard);
        // The standard button's label is replaced; the ampersand marks the letter that presses it.
        button->setText(QString::fromUtf8(info.text));
        if (info.button == defaultButton)
            box->setDefaultButton(button);
        if (info.button == escapeButton)
            box->setEscapeButton(button);
    }
    return box;
}

Result resultOf(const QMessageBox &box)
{
    // Esc and the close box count as a click on the escape button; a box closed by no button has
    // no clicked button, which matches no row and gives Closed.
    const QMessageBox::StandardButton pressed = box.standardButton(box.clickedButton());
    for (const ButtonInfo &info : kRow) {
        if (info.standard == pressed)
            return info.result;
    }
    return Result::Closed;
}

namespace {

// Presses the next answer once the dialog's own loop runs, and again for as
// long as the dialog stays open after a press.
void answerWhileOpen(QDialog &dialog, const Request &request, const std::function<int(Result)> &codeOf,
                     const std::function<bool(int)> &press)
{
    // Posted with the dialog as context, so it runs only once the dialog's loop processes events
    // and is dropped with the dialog; the arguments are copied because the callback outlives this
    // call.
    QTimer::singleShot(0, &dialog, [&dialog, request, codeOf, press] {
        Script *script = Script::active();
        // Nothing to do once the script is gone or the dialog has already closed.
        if (!script || !dialog.isVisible())
            return;
        // A code the dialog has no button for closes it as Rejected.
        if (!press(script->takeCode(request, codeOf)))
            dialog.reject();
        // A press that keeps the dialog open schedules the next answer.
        if (dialog.isVisible())
            answerWhileOpen(dialog, request, codeOf, press);
    });
}

} // namespace

int execAnswered(QDialog &dialog, const Request &request, const std::function<int(Result)> &codeOf,
                 const std::function<bool(int code)> &press)
{
    // Presses are scheduled only under a script; the modal loop runs either way.
    if (Script::active())
        answerWhileOpen(dialog, request, codeOf, press);
    return dialog.exec();
}

Result show(QWidget *owner, const QString &text, const QString &caption, Buttons buttons,
            Icon icon, Button defaultButton)
{
    // Only whether an owner was given is recorded, not the owner itself.
    const Request request{text, caption, buttons, icon, owner != nullptr, defaultButton};
    if (Script *script = Script::active())
        return script->take(request);
    const std::unique_ptr<QMessageBox> box = createBox(owner, request);
    box->exec();
    // The box, owned here, is destroyed after its answer is read.
    return resultOf(*box);
}

} // namespace MessageBox

/*
 * Tests the message-box layer in two ways: through scripts, checking that answers come in order,
 * every request is recorded, the whileOpen action runs while a box stands open and nested scripts
 * restore the outer one; and through real boxes built by createBox or run by show(), checking
 * buttons, captions, default and Esc buttons, icons, keys, letters, the close box and line breaks.
 * A final test runs a plain dialog under a script to check that answers are pressed on it while it
 * stays open.
 */
#include "platform/ui/MessageBox.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace MessageBox;

// Lets the enums be used as QTest data columns.
Q_DECLARE_METATYPE(MessageBox::Result)
Q_DECLARE_METATYPE(MessageBox::Button)

namespace {

// Sorted, so only which captions the box carries is compared, not their layout order.
QStringList buttonTexts(const QMessageBox &box)
{
    QStringList texts;
    for (QAbstractButton *button : box.buttons())
        texts << button->text();
    texts.sort();
    return texts;
}

// A request with fixed text and caption and no owner.
Request request(Buttons buttons, Button defaultButton = Ok, Icon icon = Icon::None)
{
    return Request{"Text", "Caption", buttons, icon, false, defaultButton};
}

} // namespace

class MessageBoxTest : public QObject
{
    Q_OBJECT

private slots:
    void scriptAnswersInOrderAndRecords()
    {
        Script script;
        script.answer(Result::No);
        script.answer(Result::Cancel);
        QWidget owner;
        // The first queued answer comes back, not the box's default Ano.
        QCOMPARE(show(&owner, "first", "One", Yes | No, Icon::Question, Yes), Result::No);
        QCOMPARE(script.pending(), 1);
        QCOMPARE(show(nullptr, "second", "Two", Ok | Cancel), Result::Cancel);
        // The queue is empty by now, so the third box answers OK.
        QCOMPARE(show(nullptr, "third", "Three"), Result::Ok);
        QCOMPARE(script.pending(), 0);

        const std::vector<Request> &asked = script.requests();
        QCOMPARE(asked.size(), size_t(3));
        QCOMPARE(asked[0].text, QString("first"));
        QCOMPARE(asked[0].caption, QString("One"));
        QCOMPARE(asked[0].buttons, Buttons(Yes | No));
        QCOMPARE(asked[0].icon, Icon::Question);
        QCOMPARE(asked[0].defaultButton, Yes);
        QVERIFY(asked[0].hadOwner);
        QVERIFY(!asked[1].hadOwner);
        // The defaults of show() are recorded: OK only, no icon.
        QCOMPARE(asked[2].buttons, Buttons(Ok));
        QCOMPARE(asked[2].icon, Icon::None);
        // No real message box was opened along the way.
        for (QWidget *widget : QApplication::topLevelWidgets())
            QVERIFY(!qobject_cast<QMessageBox *>(widget));
    }

    void actionRunsWhileTheBoxIsOpen()
    {
        Script script;
        script.answer(Result::Yes);
        QStringList seen;
        // Runs for each box; only one answer is queued for the two boxes.
        script.whileOpen([&](const Request &open) {
            seen << open.caption;
            // Recorded already, not yet answered.
            QCOMPARE(script.requests().size(), size_t(seen.size()));
            // Before the first answer one remains queued (2 - 1); before the second, none (2 - 2).
            QCOMPARE(script.pending(), 2 - int(seen.size()));
        });
        QCOMPARE(show(nullptr, "first", "One", Yes | No), Result::Yes);
        // The second box finds the queue empty and gets OK.
        QCOMPARE(show(nullptr, "second", "Two"), Result::Ok);
        QCOMPARE(seen, QStringList({"One", "Two"}));
    }

    void nestedScriptsRestoreTheOuterOne()
    {
        QVERIFY(!Script::active());
        {
            Script outer;
            {
                Script inner;
                QCOMPARE(Script::active(), &inner);
                // Goes to the innermost script only.
                show(nullptr, "inner", "Caption");
                QCOMPARE(inner.requests().size(), size_t(1));
            }
            QCOMPARE(Script::active(), &outer);
            // The outer script saw nothing of the inner one's box.
            QVERIFY(outer.requests().empty());
        }
        QVERIFY(!Script::active());
    }

    void boxCarriesTheButtons_data()
    {
        QTest::addColumn<Buttons>("buttons");
        QTest::addColumn<Button>("defaultButton");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QString>("defaultText");
        QTest::addColumn<QString>("escapeText");
        QTest::newRow("OK") << Buttons(Ok) << Ok << QStringList{"OK"} << "OK" << "OK";
        QTest::newRow("OK Storno") << Buttons(Ok | Cancel) << Ok << QStringList{"OK", "Storno"} << "OK" << "Storno";
        // OK is wanted as default but absent, so the first of the row, Ano, becomes the default,
        // and Ne is the escape.
        QTest::newRow("Ano Ne") << Buttons(Yes | No) << Ok << QStringList{"&Ano", "&Ne"} << "&Ano" << "&Ne";
        // A wanted default that is present is honoured; Ne is the escape as well.
        QTest::newRow("Ano Ne, default Ne") << Buttons(Yes | No) << No << QStringList{"&Ano", "&Ne"} << "&Ne"
                                            << "&Ne";
        // Storno, when present, is the escape ahead of Ne.
        QTest::newRow("Ano Ne Storno") << Buttons(Yes | No | Cancel) << Yes
                                       << QStringList{"&Ano", "&Ne", "Storno"} << "&Ano" << "Storno";
        // A box asked with no buttons still gets OK, as both default and escape.
        QTest::newRow("no buttons get OK") << Buttons(0) << Ok << QStringList{"OK"} << "OK" << "OK";
    }
    void boxCarriesTheButtons()
    {
        QFETCH(Buttons, buttons);
        QFETCH(Button, defaultButton);
        QFETCH(QStringList, texts);
        QFETCH(QString, defaultText);
        QFETCH(QString, escapeText);
        // Built but never shown: only its setup is inspected.
        const auto box = createBox(nullptr, request(buttons, defaultButton));
        QCOMPARE(buttonTexts(*box), texts);
        QVERIFY(box->defaultButton());
        QCOMPARE(box->defaultButton()->text(), defaultText);
        QVERIFY(box->escapeButton());
        QCOMPARE(box->escapeButton()->text(), escapeText);
        QCOMPARE(box->windowTitle(), QString("Caption"));
        QCOMPARE(box->text(), QString("Text"));
    }

    void boxShowsTheIcon_data()
    {
        QTest::addColumn<Icon>("icon");
        QTest::addColumn<int>("boxIcon");
        QTest::newRow("none") << Icon::None << int(QMessageBox::NoIcon);
        QTest::newRow("information") << Icon::Information << int(QMessageBox::Information);
        QTest::newRow("warning") << Icon::Warning << int(QMessageBox::Warning);
        QTest::newRow("error") << Icon::Error << int(QMessageBox::Critical);
        QTest::newRow("question") << Icon::Question << int(QMessageBox::Question);
    }
    void boxShowsTheIcon()
    {
        QFETCH(Icon, icon);
        QFETCH(int, boxIcon);
        // Each icon maps to Qt's own; Error shows as Critical.
        QCOMPARE(int(createBox(nullptr, request(Ok, Ok, icon))->icon()), boxIcon);
    }

    void keysAndCloseAnswer_data()
    {
        QTest::addColumn<Buttons>("buttons");
        QTest::addColumn<Button>("defaultButton");
        QTest::addColumn<QString>("how");
        QTest::addColumn<Result>("result");
        QTest::newRow("Enter on OK") << Buttons(Ok) << Ok << "enter" << Result::Ok;
        QTest::newRow("Esc on OK") << Buttons(Ok) << Ok << "escape" << Result::Ok;
        QTest::newRow("Enter on Ano Ne") << Buttons(Yes | No) << Yes << "enter" << Result::Yes;
        QTest::newRow("Enter on Ano Ne, default Ne") << Buttons(Yes | No) << No << "enter" << Result::No;
        // Esc and the close box give the escape button's answer, Ne here, whatever the default.
        QTest::newRow("Esc on Ano Ne") << Buttons(Yes | No) << Yes << "escape" << Result::No;
        QTest::newRow("close on Ano Ne") << Buttons(Yes | No) << Yes << "close" << Result::No;
        QTest::newRow("Esc on Ano Ne Storno") << Buttons(Yes | No | Cancel) << Yes << "escape" << Result::Cancel;
        QTest::newRow("close on OK Storno") << Buttons(Ok | Cancel) << Ok << "close" << Result::Cancel;
    }
    void keysAndCloseAnswer()
    {
        QFETCH(Buttons, buttons);
        QFETCH(Button, defaultButton);
        QFETCH(QString, how);
        QFETCH(Result, result);
        const auto box = createBox(nullptr, request(buttons, defaultButton));
        // Shown non-modally so the test can type into it and go on.
        box->show();
        QVERIFY(QTest::qWaitForWindowExposed(box.get()));
        if (how == "enter")
            QTest::keyClick(box.get(), Qt::Key_Return);
        else if (how == "escape")
            QTest::keyClick(box.get(), Qt::Key_Escape);
        else
            box->close();
        // Every way of answering closes the box.
        QVERIFY(!box->isVisible());
        QCOMPARE(resultOf(*box), result);
    }

    // The real box, run by show() as the programs run it, answered by a key
    // typed into it once it stands open. A key that answers nothing leaves it
    // open, and Esc then closes it.
    void lettersAnswer_data()
    {
        QTest::addColumn<Buttons>("buttons");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<Result>("result");
        const int none = Qt::NoModifier;
        const int alt = Qt::AltModifier;
        QTest::newRow("a on Ano Ne") << Buttons(Yes | No) << int(Qt::Key_A) << none << Result::Yes;
        QTest::newRow("n on Ano Ne") << Buttons(Yes | No) << int(Qt::Key_N) << none << Result::No;
        QTest::newRow("Alt+a on Ano Ne") << Buttons(Yes | No) << int(Qt::Key_A) << alt << Result::Yes;
        QTest::newRow("Alt+n on Ano Ne") << Buttons(Yes | No) << int(Qt::Key_N) << alt << Result::No;
        QTest::newRow("Shift+a on Ano Ne") << Buttons(Yes | No) << int(Qt::Key_A) << int(Qt::ShiftModifier)
                                           << Result::Yes;
        QTest::newRow("a on Ano Ne Storno") << Buttons(Yes | No | Cancel) << int(Qt::Key_A) << none << Result::Yes;
        QTest::newRow("n on Ano Ne Storno") << Buttons(Yes | No | Cancel) << int(Qt::Key_N) << none << Result::No;
        QTest::newRow("Alt+n on Ano Ne Storno") << Buttons(Yes | No | Cancel) << int(Qt::Key_N) << alt
                                                << Result::No;
        // Ctrl does not press the letter, so the later Esc closes the box with Ne.
        QTest::newRow("Ctrl+a answers nothing") << Buttons(Yes | No) << int(Qt::Key_A) << int(Qt::ControlModifier)
                                                << Result::No;
        // x presses nothing; the later Esc gives Storno.
        QTest::newRow("x answers nothing") << Buttons(Yes | No | Cancel) << int(Qt::Key_X) << none << Result::Cancel;
        QTest::newRow("s answers nothing on OK Storno") << Buttons(Ok | Cancel) << int(Qt::Key_S) << none
                                                        << Result::Cancel;
        QTest::newRow("Esc on OK Storno") << Buttons(Ok | Cancel) << int(Qt::Key_Escape) << none << Result::Cancel;
        QTest::newRow("Enter on OK Storno") << Buttons(Ok | Cancel) << int(Qt::Key_Return) << none << Result::Ok;
    }
    void lettersAnswer()
    {
        QFETCH(Buttons, buttons);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(Result, result);
        QObject context;
        int typed = 0;
        QTimer typing;
        // Ticks count only while the box stands open, so the twentieth, about 400 ms in, sends
        // Esc.
        typing.setInterval(20);
        connect(&typing, &QTimer::timeout, &context, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box || !box->isVisible())
                return;
            // Keys go to the focused button, or to the box itself when nothing has focus.
            QWidget *target = box->focusWidget() ? box->focusWidget() : box;
            // The key once; should the box still stand open a while later, Esc.
            if (typed++ == 0)
                QTest::keyClick(target, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
            else if (typed == 20)
                QTest::keyClick(target, Qt::Key_Escape);
        });
        typing.start();
        // The default asked is Ano, yet Enter on OK Storno gives OK, since Ano is not among its
        // buttons.
        QCOMPARE(show(nullptr, "Text", "Caption", buttons, Icon::Question, Yes), result);
        // At least one key reached a standing box, so the answer came from typing.
        QVERIFY(typed > 0);
    }

    void lineBreaksOfEveryKind_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("LF") << "first\nsecond" << QStringList{"first", "second"};
        QTest::newRow("CR") << "first\rsecond" << QStringList{"first", "second"};
        QTest::newRow("CR LF") << "first\r\nsecond" << QStringList{"first", "second"};
        // Two CRs are two breaks with an empty line between them.
        QTest::newRow("CR CR") << "first\r\rsecond" << QStringList{"first", "", "second"};
        QTest::newRow("LF CR") << "first\n\rsecond" << QStringList{"first", "", "second"};
        // Each CR LF is one break, so two give one empty line.
        QTest::newRow("CR LF CR LF") << "first\r\n\r\nsecond" << QStringList{"first", "", "second"};
    }
    void lineBreaksOfEveryKind()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, lines);
        Request asked = request(Ok);
        asked.text = text;
        const auto box = createBox(nullptr, asked);
        // The label Qt's message box uses for its text.
        const auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
        QVERIFY(label);
        QCOMPARE(label->text().split(u'\n'), lines);
        // The function gives the same text the box shows.
        QCOMPARE(shownText(text), lines.join(u'\n'));
    }

    void unansweredBoxIsClosed()
    {
        const auto box = createBox(nullptr, request(Ok));
        // Never shown or pressed, so no button was clicked.
        QCOMPARE(resultOf(*box), Result::Closed);
    }

    // A dialog of the programs' own runs for real under a script: each answer
    // is a press on it while it stands open, a press that leaves it open takes
    // the next answer, and an answer it has no button for closes it.
    void ownDialogIsPressedWhileOpen()
    {
        // A plain dialog with two buttons stands in for one of the programs' own.
        QDialog dialog;
        auto *stay = new QPushButton(QStringLiteral("Ano"), &dialog);
        auto *leave = new QPushButton(QStringLiteral("Ne"), &dialog);
        int stayed = 0;
        connect(stay, &QPushButton::clicked, &dialog, [&stayed] { ++stayed; });
        // Ne ends the dialog with code 7; Ano only counts and leaves it open.
        connect(leave, &QPushButton::clicked, &dialog, [&dialog] { dialog.done(7); });
        const auto press = [&](int code) {
            // 6 and 7 are this test's codes for the two buttons; any other code has no button and
            // press reports false.
            QPushButton *button = code == 6 ? stay : code == 7 ? leave : nullptr;
            if (button)
                button->click();
            return button != nullptr;
        };
        // Cancel maps to 0, a code with no button.
        const auto codeOf = [](Result answer) { return answer == Result::Yes ? 6 : answer == Result::No ? 7 : 0; };

        Script script;
        std::vector<bool> openWhenAsked;
        // Records whether the dialog stood open each time an answer was taken.
        script.whileOpen([&](const Request &) { openWhenAsked.push_back(dialog.isVisible()); });
        script.answer(Result::Yes);
        script.answer(Result::No);
        // Yes gives 6, which presses Ano and keeps the dialog open, so No is taken next: 7 presses
        // Ne and exec returns 7.
        QCOMPARE(execAnswered(dialog, request(Yes | No), codeOf, press), 7);
        QCOMPARE(stayed, 1);
        QCOMPARE(openWhenAsked, std::vector<bool>({true, true}));

        // Cancel becomes 0, which press cannot handle, so the dialog is rejected.
        script.answer(Result::Cancel);
        QCOMPARE(execAnswered(dialog, request(Yes | No), codeOf, press), int(QDialog::Rejected));
        // Requests accumulate across both runs: two, then one.
        QCOMPARE(script.requests().size(), size_t(3));
        QVERIFY(!dialog.isVisible());
    }
};

// Creates the application the real boxes need and runs each private slot, feeding each _data
// slot's rows to its test.
QTEST_MAIN(MessageBoxTest)
#include "MessageBoxTest.moc"

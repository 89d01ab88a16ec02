/*
 * Runs QtTest cases against RunningTest, FinishedTest and the free text helpers the test dialog
 * uses. RunningTest is built from a TestOrder and fed answers through confirm(position, choice,
 * question). The cases then check the score, what each position stores, the wrap-around of
 * positions, the countdown, and the one-time claim of the evaluation. A FinishedTest made from a
 * run must copy that run's numbers, answers and score for every position.
 */
#include "trainer/practice-test/RunningTest.h"

#include "trainer/practice-test/FinishedTest.h"

#include <QTest>

namespace {

// Fills positions 1 to 24 with question numbers 1 to 24; the array index is always the position
// minus one.
TestOrder order()
{
    TestOrder o{};
    for (int k = 0; k < 24; ++k)
        o[static_cast<std::size_t>(k)] = k + 1;
    return o;
}

// Builds a question carrying only the fields scoring reads; passing valid as false makes it a
// cancelled question.
Question question(int correct, int points, bool valid = true)
{
    Question q;
    q.correct = correct;
    q.points = points;
    q.valid = valid;
    return q;
}

} // namespace

class RunningTestTest : public QObject
{
    Q_OBJECT

private slots:
    void nothingAnsweredScoresNothing()
    {
        RunningTest run(order());
        QCOMPARE(run.score(), 0);
        // An unanswered position reports answer 0, the last position included.
        QCOMPARE(run.answerAt(24), 0);
    }

    void scoresOnlyCorrectAnswers()
    {
        RunningTest run(order());
        run.confirm(1, 2, question(2, 3));
        run.confirm(2, 1, question(3, 2));
        run.confirm(24, 3, question(3, 1));
        // Position 1 answers 2 against correct 2 for 3 points, position 2 answers 1 against
        // correct 3 for nothing, and position 24 answers 3 against correct 3 for 1 point, so the
        // total is 3 + 0 + 1 = 4.
        QCOMPARE(run.score(), 4);
        QCOMPARE(run.correctAt(2), 3);
        QCOMPARE(run.pointsAt(2), 2);
    }

    void cancelledQuestionAlwaysScores()
    {
        RunningTest run(order());
        // The chosen answer 1 is stored as the correct answer 3, and the question's 2 points
        // count.
        run.confirm(5, 1, question(3, 2, false));
        QCOMPARE(run.answerAt(5), 3);
        QCOMPARE(run.score(), 2);
    }

    void secondAnswerReplacesTheFirst()
    {
        RunningTest run(order());
        run.confirm(7, 1, question(1, 3));
        run.confirm(7, 2, question(1, 3));
        QCOMPARE(run.answerAt(7), 2);
        // A wrong second answer drops the position to 0; confirming the right answer again gives
        // back 3, not 6.
        QCOMPARE(run.score(), 0);
        run.confirm(7, 1, question(1, 3));
        QCOMPARE(run.score(), 3);
    }

    void missingQuestionScoresNothing()
    {
        RunningTest run(order());
        run.confirm(3, 1, question(1, 3));
        // Confirming with no question keeps answer 1 but sets the position's points to 0, which
        // removes the earlier 3.
        run.confirm(3, 1, std::nullopt);
        QCOMPARE(run.answerAt(3), 1);
        QCOMPARE(run.pointsAt(3), 0);
        QCOMPARE(run.score(), 0);
    }

    void positionAfterTheLastIsTheFirst()
    {
        QCOMPARE(RunningTest::nextPosition(1), 2);
        QCOMPARE(RunningTest::nextPosition(23), 24);
        QCOMPARE(RunningTest::nextPosition(24), 1);
    }

    // The report reads the run's own numbers, answers and score, position by
    // position, the last position included.
    void finishedTestKeepsEveryPosition()
    {
        TestOrder reversed{};
        for (int k = 0; k < 24; ++k)
            reversed[static_cast<std::size_t>(k)] = 194 - k;
        RunningTest run(reversed);
        run.confirm(1, 2, question(2, 3));
        run.confirm(5, 1, question(3, 2, false));
        run.confirm(24, 1, question(3, 1));
        const FinishedTest finished = FinishedTest::of(run, u'D', 43);
        QCOMPARE(finished.group, QChar(u'D'));
        QCOMPARE(finished.passMark, 43);
        QCOMPARE(finished.points, run.score());
        // That is 3 from position 1, plus 2 from the cancelled position 5, plus 0 from position
        // 24, whose answer 1 misses the correct 3.
        QCOMPARE(finished.points, 5);
        for (int k = 1; k <= FinishedTest::Positions; ++k) {
            QCOMPARE(finished.numberAt(k), run.numberAt(k));
            QCOMPARE(finished.answerAt(k), run.answerAt(k));
            QCOMPARE(finished.correctAt(k), run.correctAt(k));
        }
        QCOMPARE(finished.numberAt(24), 171);
        QCOMPARE(finished.answerAt(24), 1);
        QCOMPARE(finished.correctAt(24), 3);
        QCOMPARE(finished.answerAt(2), 0);
    }

    void countDownText_data()
    {
        QTest::addColumn<int>("seconds");
        QTest::addColumn<QString>("text");
        QTest::newRow("start") << 2400 << "40:0";
        QTest::newRow("first tick") << 2399 << "39:59";
        // 2345 = 39 * 60 + 5, and the seconds are not padded to two digits.
        QTest::newRow("unpadded seconds") << 2345 << "39:5";
        QTest::newRow("last minute") << 59 << "0:59";
        QTest::newRow("end") << 0 << "0:0";
    }

    void countDownText()
    {
        QFETCH(int, seconds);
        QFETCH(QString, text);
        QCOMPARE(::countDownText(seconds), text);
    }

    void timeRunsOutOnceAtZero()
    {
        RunningTest run(order());
        // The countdown starts at Duration seconds, so Duration - 1 ticks leave 1 second, and only
        // the tick that reaches zero returns true.
        for (int i = 0; i < RunningTest::Duration - 1; ++i)
            QVERIFY(!run.tick());
        QCOMPARE(run.secondsLeft(), 1);
        QVERIFY(run.tick());
        QCOMPARE(run.secondsLeft(), 0);
        // Once the evaluation is claimed, a further tick reports nothing and the count stays at 0.
        QVERIFY(run.claimEvaluation());
        QVERIFY(!run.tick());
        QCOMPARE(run.secondsLeft(), 0);
    }

    void evaluationIsClaimedOnce()
    {
        RunningTest run(order());
        QVERIFY(!run.evaluated());
        QVERIFY(run.claimEvaluation());
        QVERIFY(!run.claimEvaluation());
        QVERIFY(run.evaluated());
    }

    void timeOutAfterEvaluationDoesNotReport()
    {
        RunningTest run(order());
        QVERIFY(run.claimEvaluation());
        // With the evaluation claimed beforehand, no tick returns true, not even the one that
        // reaches zero.
        for (int i = 0; i < RunningTest::Duration; ++i)
            QVERIFY(!run.tick());
    }

    void questionTexts()
    {
        // The points wording stays the same for any count.
        QCOMPARE(pointsLine(1), QStringLiteral("za 1 bodů."));
        QCOMPARE(pointsLine(3), QStringLiteral("za 3 bodů."));
        QCOMPARE(statusLine(true), QStringLiteral("Platná otázka, odpovídejte"));
        QCOMPARE(statusLine(false), QStringLiteral("Zrušená otázka, vždy správná odpověd."));
        QVERIFY(missingQuestionText(57).contains(QStringLiteral("57")));
    }
};

QTEST_MAIN(RunningTestTest)
#include "RunningTestTest.moc"

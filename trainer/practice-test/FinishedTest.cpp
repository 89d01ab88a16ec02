/*
 * Copies a RunningTest into the FinishedTest the report reads: the group, pass mark and score, and
 * for each 1-based position its number, the answer given and the correct answer, stored at index
 * position minus one.
 */
#include "trainer/practice-test/FinishedTest.h"

#include "trainer/practice-test/RunningTest.h"

static_assert(FinishedTest::Positions == RunningTest::Positions);

FinishedTest FinishedTest::of(const RunningTest &run, QChar group, int passMark)
{
    FinishedTest finished;
    finished.group = group;
    finished.passMark = passMark;
    finished.points = run.score();
    for (int k = 1; k <= Positions; ++k) {
        finished.numbers[std::size_t(k - 1)] = run.numberAt(k);
        finished.answers[std::size_t(k - 1)] = run.answerAt(k);
        finished.correct[std::size_t(k - 1)] = run.correctAt(k);
    }
    return finished;
}

#pragma once

#include "platform/result/Result.h"
#include "trainer/html-pages/PageFile.h"
#include "trainer/practice-test/FinishedTest.h"

#include <QList>
#include <QStringList>

class QuestionSource;

// The wrong-answers report of a test, "Chybovnik.htm".
namespace WrongAnswersPage {

inline const QString FileName = QStringLiteral("Chybovnik.htm");

// The positions whose answer differs from the correct one, in test order: a
// position never answered and an answered cancelled question both match.
QList<int> listedPositions(const FinishedTest &test);

// The questions are looked up by number; one the bank lacks is listed under
// its number with the running test's missing-question text, never with
// another record's texts.
Result<> lines(const FinishedTest &test, QuestionSource &questions, const QString &versionCaption,
               PageText &out);

Result<> write(const FinishedTest &test, QuestionSource &questions, const QString &versionCaption,
               const QString &path);

} // namespace WrongAnswersPage

#pragma once

#include "platform/result/Result.h"

#include <QString>

class QuestionSource;
class QuestionTable;
class QWidget;
struct FinishedTest;

// From a menu or button to a page window: the page is written into the
// program's own temporary folder `tempDir` (empty when there is none), shown,
// and deleted once its window has closed. Each fails with why nothing could
// be shown; a page that could not be written is never shown.
namespace PageRoad {

Result<> showQuestionList(QuestionTable &table, const QString &versionCaption, const QString &tempDir,
                          QWidget *opener);

// The wrong answers' footer quotes the version as the main window's label
// shows it.
Result<> showWrongAnswers(const FinishedTest &test, QuestionSource &questions, const QString &programVersion,
                          const QString &tempDir, QWidget *opener);

} // namespace PageRoad

/*
 * Turns a page request into a shown page window: each function writes an HTML page into the
 * temporary folder, gets the browser windows from BrowserWindowsLoader and hands them the file's
 * path. Path and window failures come back with one common prefix through notShown, while a
 * failure to build the list's text or to write the report is passed back as it is. The two differ
 * in who deletes the page: the question list removes it here, the report leaves it to its window.
 */
#include "trainer/browser-windows/PageRoad.h"

#include "trainer/browser-windows/BrowserWindows.h"
#include "trainer/browser-windows/BrowserWindowsLoader.h"
#include "trainer/html-pages/PageFile.h"
#include "trainer/html-pages/QuestionListPage.h"
#include "trainer/html-pages/WrongAnswersPage.h"
#include "trainer/messages/TrainerMessages.h"

#include <QDir>
#include <QFile>

namespace PageRoad {

namespace {

// Without its folder a page has nowhere to go: its name alone would put it
// into whatever folder is current.
Result<QString> pagePath(const QString &tempDir, const QString &fileName)
{
    if (tempDir.isEmpty())
        return Failure{TrainerMessages::noTemporaryFolder()};
    return QDir(tempDir).filePath(fileName);
}

Failure notShown(const QString &reason)
{
    // The reason goes on its own line under the common message, e.g. the missing-folder message
    // from pagePath.
    return Failure{TrainerMessages::pageNotShown() + u'\n' + reason};
}

} // namespace

Result<> showQuestionList(QuestionTable &table, const QString &versionCaption, const QString &tempDir,
                          QWidget *opener)
{
    PageText text;
    if (Result<> read = QuestionListPage::lines(table, versionCaption, text); !read)
        return read;
    const Result<QString> page = pagePath(tempDir, QuestionListPage::FileName);
    if (!page)
        return notShown(page.error());
    // What stands under the name when it cannot be written is not this page.
    if (const Result<> written = PageFile::write(*page, text); !written)
        return notShown(written.error());
    const Result<BrowserWindows *> windows = BrowserWindowsLoader::windows();
    if (windows)
        (*windows)->showQuestionList(*page, opener);
    // Removed once the window call returns, and also when no browser windows could be had, so the
    // list leaves no page behind either way; the window failure is reported only after that.
    QFile::remove(*page);
    return windows ? Result<>() : Failure{windows.error()};
}

Result<> showWrongAnswers(const FinishedTest &test, QuestionSource &questions, const QString &programVersion,
                          const QString &tempDir, QWidget *opener)
{
    const Result<QString> page = pagePath(tempDir, WrongAnswersPage::FileName);
    if (!page)
        return notShown(page.error());
    if (Result<> written = WrongAnswersPage::write(test, questions, versionCaption(programVersion), *page); !written)
        return written;
    const Result<BrowserWindows *> windows = BrowserWindowsLoader::windows();
    if (!windows) {
        // On success the page stays for the report window, whose closing deletes it.
        QFile::remove(*page);
        return Failure{windows.error()};
    }
    (*windows)->showWrongAnswers(*page, opener);
    return {};
}

} // namespace PageRoad

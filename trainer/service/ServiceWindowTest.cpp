/*
 * Tests the service window that edits the question bank. Each test gets a new temporary folder
 * with a five-question bank, a table on it and a shown window. Checks of saved data read the disk
 * through a separate table, so a change counts only once it has reached the files. The tests cover
 * showing a record, keyboard moves in the grid, saving, cancelling, in-grid editing, failed writes
 * that leave the files unchanged, and insert and delete with confirmation.
 */
#include "trainer/service/QuestionGridModel.h"
#include "trainer/service/TServisni_okno.h"
#include "trainer/test-support/SmallFileSystem.h"
#include "trainer/test-support/TestBank.h"

#include "platform/test-support/TestFiles.h"
#include "platform/table/FileWrites.h"
#include "platform/ui/MessageBox.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

using TestFiles::contentOf;

namespace {

// Size of the shared bank, so the fixture's records are 1 to 5.
constexpr int Questions = 5;

// What the bank holds on disk for a record, read by a table of its own.
struct Stored
{
    QString question;
    int points = 0;
};

// Opens its own table on the path and moves to the record; any failure returns an empty Stored,
// which no check expects.
Stored storedRecord(const QString &tablePath, int record)
{
    QuestionTable table;
    table.setTableName(tablePath);
    if (!table.open())
        return {};
    // moveTo can fail with an error or return false; both give the empty value.
    if (const Result<bool> moved = table.moveTo(record); !moved || !*moved)
        return {};
    return {table.fieldByName(QuestionTable::Otazka).asText(), table.fieldByName(QuestionTable::Poc_bodu).asInteger()};
}

} // namespace

class ServiceWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_folder = std::make_unique<QTemporaryDir>();
        m_path = m_folder->filePath(QStringLiteral("central.vqn"));
        QVERIFY(TestBank::make(m_path, Questions));
        m_table = std::make_unique<QuestionTable>();
        m_table->setTableName(m_path);
        m_window = std::make_unique<TServisni_okno>(*m_table);
        m_window->show();
    }
    // Window first, then table, then folder: the window was built on the table, and the table's
    // files live in the folder.
    void cleanup()
    {
        m_window.reset();
        m_table.reset();
        m_folder.reset();
    }

    void opensOnTheFirstRecordInBrowsing()
    {
        TServisni_okno &w = *m_window;
        QCOMPARE(w.Otazka->toPlainText(), TestBank::questionText(1));
        QCOMPARE(w.Odpoved_c->toPlainText(), TestBank::answerText('c', 1));
        QCOMPARE(w.Kategorie->text(), QStringLiteral("Nauka o zbraních a střelivu"));
        QCOMPARE(w.Pocet_bodu->currentText(), QStringLiteral("za 2 body"));
        QCOMPARE(w.Cislo_otazky->text(), QStringLiteral("1"));
        QCOMPARE(w.Celkem_Otazek->text(), QString::number(Questions));
        QVERIFY(!w.BitBtn1->isEnabled() && !w.BitBtn2->isEnabled() && w.BitBtn3->isEnabled());
        QVERIFY(!w.Editace->isChecked());
        // In browsing mode the grid cells are not editable.
        QVERIFY(!(w.model()->flags(w.model()->index(0, 0)) & Qt::ItemIsEditable));
        // Spravna 2: only the second marker, answer b bold on aqua.
        QVERIFY(!w.Image1->isVisibleTo(&w) && w.Image2->isVisibleTo(&w) && !w.Image3->isVisibleTo(&w));
        QVERIFY(w.Odpoved_b->font().bold() && !w.Odpoved_a->font().bold());
        QCOMPARE(w.Odpoved_b->palette().color(QPalette::Base), QColor(0, 255, 255));
        QCOMPARE(w.Odpoved_a->palette().color(QPalette::Base), QColor(Qt::white));
    }

    // With a bank long enough for the vertical scroll bar the columns fill the
    // grid exactly; moving to the last column must not push the first away.
    void lastColumnKeepsEveryColumnInView()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("central.vqn"));
        // Sixty questions, enough to bring up the vertical scroll bar.
        QVERIFY(TestBank::make(path, 60));
        QuestionTable table;
        table.setTableName(path);
        TServisni_okno w(table);
        w.show();
        // Column widths are settled only once the window is exposed.
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QTest::keyClick(w.DBGrid1, Qt::Key_End);
        QCOMPARE(w.DBGrid1->currentIndex().column(), w.model()->columnCount() - 1);
        // The first column still starts at the viewport's left edge.
        QCOMPARE(w.DBGrid1->columnViewportPosition(0), 0);
    }

    void editorsFollowKeyboardMovesAndSaveWritesThatRecord()
    {
        TServisni_okno &w = *m_window;
        // Through the focus, as a user's keys arrive: loading a record must
        // not take the focus away from the grid.
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QCOMPARE(QApplication::focusWidget(), w.DBGrid1);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        // Two rows down from record 1 lands on record 3.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QCOMPARE(QApplication::focusWidget(), w.DBGrid1);
        QCOMPARE(w.Cislo_otazky->text(), QStringLiteral("3"));
        QCOMPARE(w.Otazka->toPlainText(), TestBank::questionText(3));
        QCOMPARE(w.Kategorie->text(), QStringLiteral("Právní předpisy"));
        QVERIFY(w.Image1->isVisibleTo(&w) && !w.Image2->isVisibleTo(&w));

        w.Otazka->moveCursor(QTextCursor::End);
        QTest::keyClicks(w.Otazka, QStringLiteral(" upravena"));
        // Typing alone switches into editing: Save and Cancel become enabled, and navigation is
        // disabled.
        QVERIFY(w.editing());
        QVERIFY(w.BitBtn1->isEnabled() && w.BitBtn2->isEnabled());
        QVERIFY(!w.BitBtn3->isEnabled() && !w.Panel4->isEnabled());
        // Index 2 is stored as 3 points, as the check on the saved record shows.
        w.Pocet_bodu->setCurrentIndex(2);
        w.BitBtn1->click();

        QVERIFY(!w.editing());
        QVERIFY(w.Panel4->isEnabled() && !w.BitBtn1->isEnabled());
        const Stored saved = storedRecord(m_path, 3);
        QCOMPARE(saved.question, TestBank::questionText(3) + QStringLiteral(" upravena"));
        QCOMPARE(saved.points, 3);
        // Record 1 is untouched on disk.
        QCOMPARE(storedRecord(m_path, 1).question, TestBank::questionText(1));
        QCOMPARE(w.Cislo_otazky->text(), QStringLiteral("3"));
        // Grid row 2 is record 3, and its number column reads 30.
        QCOMPARE(w.model()->index(2, QuestionGridModel::Number).data().toString(), QStringLiteral("30"));

        QTest::keyClick(w.DBGrid1, Qt::Key_Up);
        QCOMPARE(w.Otazka->toPlainText(), TestBank::questionText(2));
    }

    void cancelShowsTheStoredTextsAgain()
    {
        TServisni_okno &w = *m_window;
        // Ctrl+End jumps to the last record, 5.
        QTest::keyClick(w.DBGrid1, Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(w.Cislo_otazky->text(), QString::number(Questions));
        QTest::keyClicks(w.Odpoved_a, QStringLiteral("xyz"));
        QVERIFY(w.editing());
        // Escape cancels the edit and does not close the window.
        QTest::keyClick(&w, Qt::Key_Escape);
        QVERIFY(!w.editing());
        QVERIFY(w.isVisible());
        QCOMPARE(w.Odpoved_a->toPlainText(), TestBank::answerText('a', Questions));
        QCOMPARE(storedRecord(m_path, Questions).question, TestBank::questionText(Questions));
    }

    void savingSwitchesInGridEditingOff()
    {
        TServisni_okno &w = *m_window;
        w.Editace->click();
        QVERIFY(w.model()->flags(w.model()->index(0, 0)) & Qt::ItemIsEditable);
        QTest::keyClicks(w.Odpoved_b, QStringLiteral("!"));
        w.BitBtn1->click();
        QVERIFY(!w.Editace->isChecked());
        QVERIFY(!(w.model()->flags(w.model()->index(0, 0)) & Qt::ItemIsEditable));
    }

    void failedSaveKeepsTheRecordAndSaysWhy()
    {
        TServisni_okno &w = *m_window;
        QTest::keyClick(w.DBGrid1, Qt::Key_Down);
        // Both files' bytes are kept, to show afterwards that the refused save wrote nothing.
        const QByteArray before = contentOf(m_path) + contentOf(m_folder->filePath(QStringLiteral("central.vqt")));
        // A dBASE III+ memo cannot hold the character that ends it.
        w.Otazka->setPlainText(QStringLiteral("text") + QChar(0x1A));
        MessageBox::Script script;
        w.BitBtn1->click();
        QCOMPARE(script.requests().size(), std::size_t(1));
        QVERIFY2(script.requests().front().text.contains(QStringLiteral("0x1A")),
                 qPrintable(script.requests().front().text));
        QVERIFY(w.editing());
        QCOMPARE(contentOf(m_path) + contentOf(m_folder->filePath(QStringLiteral("central.vqt"))), before);
        // The table is back in browse mode while the window stays in editing, so the typed text is
        // kept for another try or a cancel.
        QCOMPARE(m_table->state(), DbfTable::State::Browse);
        // Cancel brings back record 2's stored question.
        w.BitBtn2->click();
        QCOMPARE(w.Otazka->toPlainText(), TestBank::questionText(2));
    }

    // A row change posts what is pending; when the disk refuses that post the
    // window says why and the record stays.
    void aRowChangeWhosePostFailsSaysWhy()
    {
        TServisni_okno &w = *m_window;
        // The edit is started on the table directly, so the pending change exists only in the
        // table and not in the window's editors.
        QVERIFY(m_table->edit());
        QVERIFY(m_table->setText(QuestionTable::Otazka, QStringLiteral("změna")));
        MessageBox::Script script;
        {
            // FailAfter(0) refuses every write while it is in scope; the block ends it before the
            // checks run.
            const FileWrites::FailAfter failing(0);
            QTest::keyClick(w.DBGrid1, Qt::Key_Down);
        }
        QCOMPARE(script.requests().size(), std::size_t(1));
        QCOMPARE(script.requests().front().text, QStringLiteral("Do souboru central.vqt nelze zapisovat: zápis byl odmítnut."));
        // The cursor is still on record 1 and the table is still editing, while the editors show
        // the stored text rather than the pending change.
        QCOMPARE(m_table->recordNumber(), 1);
        QCOMPARE(m_table->state(), DbfTable::State::Edit);
        QCOMPARE(w.Otazka->toPlainText(), TestBank::questionText(1));
        // Drops the pending change left in the table.
        m_table->cancel();
    }

    void saveOnAFullDiskKeepsTheRecord()
    {
        SmallFileSystem small;
        // A small tmpfs is needed to fill the disk; the test is skipped where mounting is not
        // permitted.
        if (!small.mounted())
            QSKIP("Mounting a small tmpfs is not allowed here.");
        const QString path = small.path() + QStringLiteral("/central.vqn");
        QVERIFY(TestBank::make(path, 3));
        // Fills the file system so that the 20000-character question cannot be written.
        QVERIFY(small.fill());
        QuestionTable table;
        table.setTableName(path);
        TServisni_okno w(table);
        w.show();
        const QByteArray before = contentOf(path);
        w.Otazka->setPlainText(QString(20000, u'x'));
        MessageBox::Script script;
        w.BitBtn1->click();
        QCOMPARE(script.requests().size(), std::size_t(1));
        QVERIFY(!script.requests().front().text.isEmpty());
        QVERIFY(w.editing());
        QCOMPARE(contentOf(path), before);
        w.close();
        // After the window closes, the first question stored on disk is unchanged.
        QCOMPARE(storedRecord(path, 1).question, TestBank::questionText(1));
    }

    void gridEditsPostAtOnceOrAreRefused()
    {
        TServisni_okno &w = *m_window;
        w.Editace->click();
        QuestionGridModel &model = *w.model();
        // The grid change reaches the table at once: the correct answer becomes 3, and the third
        // marker shows.
        QVERIFY(model.setData(model.index(0, QuestionGridModel::Correct), QStringLiteral("3")));
        QVERIFY(w.Image3->isVisibleTo(&w) && !w.Image2->isVisibleTo(&w));
        QCOMPARE(storedRecord(m_path, 1).question, TestBank::questionText(1));

        MessageBox::Script script;
        // A non-numeric number is refused with one message; the cell keeps 10 and the table
        // returns to browse mode.
        QVERIFY(!model.setData(model.index(0, QuestionGridModel::Number), QStringLiteral("abc")));
        QCOMPARE(script.requests().size(), std::size_t(1));
        QCOMPARE(model.index(0, QuestionGridModel::Number).data().toString(), QStringLiteral("10"));
        QCOMPARE(m_table->state(), DbfTable::State::Browse);
    }

    void insertAndConfirmedDelete()
    {
        TServisni_okno &w = *m_window;
        w.Editace->click();
        // Insert appends a blank record 6 and moves to it.
        QTest::keyClick(w.DBGrid1, Qt::Key_Insert);
        QCOMPARE(w.Celkem_Otazek->text(), QString::number(Questions + 1));
        QCOMPARE(w.Cislo_otazky->text(), QString::number(Questions + 1));
        QCOMPARE(w.Otazka->toPlainText(), QString());
        // Escape in the grid's editor leaves the new record in place, so the count below is still
        // 6.
        QTest::keyClick(w.DBGrid1->focusWidget(), Qt::Key_Escape);

        MessageBox::Script script;
        // Cancel answers the confirmation, so nothing is deleted.
        script.answer(MessageBox::Result::Cancel);
        QTest::keyClick(w.DBGrid1, Qt::Key_Delete, Qt::ControlModifier);
        QCOMPARE(script.requests().size(), std::size_t(1));
        QCOMPARE(script.requests().front().text, QStringLiteral("Smazat záznam?"));
        QCOMPARE(m_table->recordCount(), Questions + 1);

        // Ctrl+Home moves to record 1, and OK is answered this time, so question 1 goes and
        // question 2 becomes the first record on disk.
        QTest::keyClick(w.DBGrid1, Qt::Key_Home, Qt::ControlModifier);
        script.answer(MessageBox::Result::Ok);
        QTest::keyClick(w.DBGrid1, Qt::Key_Delete, Qt::ControlModifier);
        QCOMPARE(m_table->recordCount(), Questions);
        QCOMPARE(w.Otazka->toPlainText(), TestBank::questionText(2));
        QCOMPARE(storedRecord(m_path, 1).question, TestBank::questionText(2));
    }

private:
    std::unique_ptr<QTemporaryDir> m_folder;
    QString m_path;
    std::unique_ptr<QuestionTable> m_table;
    std::unique_ptr<TServisni_okno> m_window;
};

QTEST_MAIN(ServiceWindowTest)
#include "ServiceWindowTest.moc"
